/*
 * Places records one at a time into the family lists of a data set, empties a list for a New
 * section, reads neighbour IDs, and logs list sizes. Items[0] is a placeholder, so items live in
 * slots 1 and up. PlaceRecord works through its cases in order: the null ID at slot 1, replacement
 * of the item FindItem finds, the full-list check, and then the position chosen from the
 * neighbours.
 */
#include "databases/ItemPlacement.h"

#include <utility>

#include "base/Log.h"
#include "base/LogValue.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

std::string NullIdOf(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return info ? std::string(info->nullItem) : std::string();
}

int Find(const DataSet& data, int family, const std::string& id) {
  int hint = 0;
  return FindItem(family, data, id, hint);
}

// Slot 1 holds the null item or is the reserved slot waiting for it.
bool SlotOneIsNull(const FamilyTable& table, const std::string& nullId) {
  if (nullId.empty() || table.SlotCount() < 1) return false;
  const std::string& id = table.Items[1].ID;
  return id.empty() || id == nullId;
}

int InsertAt(FamilyTable& table, int slot, ItemRecord record) {
  // A slot outside 1..SlotCount, including 0, appends the record, and its new slot is returned.
  if (slot < 1 || slot > table.SlotCount()) {
    table.Items.push_back(std::move(record));
    return table.SlotCount();
  }
  table.Items.insert(table.Items.begin() + slot, std::move(record));
  return slot;
}

}  // namespace

void EmptyFamily(DataSet& data, int family, bool keepNullSlot) {
  FamilyTable& table = data.Table(family);
  // Slot 0 stays an empty placeholder and the index list starts with a single 0.
  table.Items.assign(1, ItemRecord{});
  table.IndexList.assign(1, 0);
  table.UsedSlots = 0;
  if (keepNullSlot) table.Items.push_back(NewRecord(family));
}

int PlaceRecord(DataSet& data, int family, ItemRecord record, SectionMode mode,
                const std::string& before, const std::string& after) {
  FamilyTable& table = data.Table(family);
  const std::string nullId = NullIdOf(family);
  const bool isNull = !nullId.empty() && record.ID == nullId;

  if (isNull && table.SlotCount() >= 1 && SlotOneIsNull(table, nullId)) {
    table.Items[1] = std::move(record);
    return 1;
  }
  if (!isNull) {
    const int existing = Find(data, family, record.ID);
    if (existing > 0) {
      table.Items[static_cast<std::size_t>(existing)] = std::move(record);
      return existing;
    }
  }
  // This is checked only after replacement, so a full list still takes a replacement of an
  // existing ID.
  if (table.SlotCount() >= kMaxSlots) {
    LogLine("{\\cf12 Too many items; " + LogValue(record.ID) + " dropped}");
    return 0;
  }
  // Inserted in front of slot 1, which moves every item up by one so no item is lost.
  if (isNull) return InsertAt(table, 1, std::move(record));
  // Slot 0 makes InsertAt append.
  if (mode == SectionMode::New) return InsertAt(table, 0, std::move(record));

  // Never in front of the null item or its reserved slot.
  const int lowest = SlotOneIsNull(table, nullId) ? 2 : 1;
  // Example: slot 1 holds the null item, so lowest is 2. If after names slot 1, the slot is
  // clamped to 2, just behind the null item. If only before names slot 3, the record goes to slot
  // 4. If neither is found, it is appended.
  int slot = 0;
  const int next = Find(data, family, after);
  if (next > 0) {
    slot = next;
  } else {
    const int previous = Find(data, family, before);
    if (previous > 0) slot = previous + 1;
  }
  if (slot > 0 && slot < lowest) slot = lowest;
  return InsertAt(table, slot, std::move(record));
}

bool IsNullId(int family, const std::string& id) {
  const std::string nullId = NullIdOf(family);
  return !nullId.empty() && id == nullId;
}

void ReadNeighbours(const DtbSection& s, DtbFieldReader& f, std::string& before, std::string& after,
                    int noneFor, const std::string& id) {
  before.clear();
  after.clear();
  // New sections, and the null item of a noneFor family, carry no neighbour fields, so nothing is
  // consumed. Otherwise before and after are read in that order.
  if (s.IsNew() || (noneFor != 0 && IsNullId(noneFor, id))) return;
  before = f.Text();
  after = f.Text();
}

int FamilyCount(const DataSet& data, int family) { return data.Table(family).SlotCount(); }

void LogFamilyCount(const DataSet& data, int family, const std::string& what) {
  LogLine("]{\\cf3 " + std::to_string(FamilyCount(data, family)) + "} " + what);
}

}  // namespace qlmw
