#include "databases/DatabaseCompact.h"

#include <algorithm>
#include <unordered_map>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "databases/DatabaseFile.h"
#include "databases/DatabaseWriters.h"
#include "databases/DtbRecordWriter.h"
#include "databases/DtbSectionScan.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

std::unordered_map<std::string, int> SlotsById(const FamilyTable& table) {
  std::unordered_map<std::string, int> slots;
  for (int slot = 1; slot <= table.SlotCount(); ++slot) slots.emplace(table.Items[static_cast<std::size_t>(slot)].ID, slot);
  return slots;
}

// The items of a family that are new or differ from the base, as an Edit
// section; new items name their neighbours in the file's order.
// False with a message when an item cannot be written as an Edit record.
bool CompactFamily(int family, const DataSet& base, const DataSet& edited, DtbRecordWriter& w, CompactResult& result,
                   std::string& error) {
  const std::string section(SectionOfFamily(family));
  const FamilyTable& before = base.Table(family);
  const FamilyTable& after = edited.Table(family);
  const auto baseSlots = SlotsById(before);
  const auto editedSlots = SlotsById(after);
  w.Print(SectionLine("Edit", section));
  if (before.Items == after.Items) {
    w.Print("End." + section);
    w.Print("");
    return true;
  }
  // An Edit record names its item by ID, so an ID the file gives twice
  // cannot be written.
  if (editedSlots.size() < static_cast<std::size_t>(after.SlotCount())) {
    std::unordered_map<std::string, int> seen;
    for (int slot = 1; slot <= after.SlotCount(); ++slot) {
      const std::string& id = after.Items[static_cast<std::size_t>(slot)].ID;
      if (!seen.emplace(id, slot).second && !id.empty()) {
        error = section + " item " + id + " is given twice; an Edit section can name it only once";
        return false;
      }
    }
  }
  std::vector<std::string> kept;  // base items in the edited order
  for (int slot = 1; slot <= after.SlotCount(); ++slot) {
    const ItemRecord& r = after.Items[static_cast<std::size_t>(slot)];
    const auto known = baseSlots.find(r.ID);
    if (known != baseSlots.end()) {
      kept.push_back(r.ID);
      if (before.Items[static_cast<std::size_t>(known->second)] == r) continue;
    }
    // A slot without an ID is the place a New section keeps for a null item
    // it never gave, and "0" stands for no item: an Edit record can name
    // neither.
    if (r.ID.empty() || r.ID == "0") {
      error = section + " item " + std::to_string(slot) + " has no usable ID (\"" + r.ID +
              "\"); an Edit section cannot name it";
      return false;
    }
    if (known != baseSlots.end()) {
      const Neighbours none;  // an Edit record always has them; a known ID needs none
      WriteItemRecord(w, section, r, &none);
    } else {
      // The loader puts a new item in front of the item named after it, else
      // behind the one named before it, else at the end. New items are read
      // in the file's order, so the next base item (already in the list when
      // it is read) keeps a run of them in place even where the slot in front
      // has no ID to name; the item in front serves at the end of the list.
      Neighbours nbr;
      for (int prev = slot - 1; prev >= 1 && nbr.Before.empty(); --prev) {
        const std::string& id = after.Items[static_cast<std::size_t>(prev)].ID;
        if (!id.empty() && id != "0") nbr.Before = id;
      }
      for (int next = slot + 1; next <= after.SlotCount(); ++next) {
        const std::string& id = after.Items[static_cast<std::size_t>(next)].ID;
        if (baseSlots.contains(id) && FindItem(family, base, id) > 0) {
          nbr.After = id;
          break;
        }
      }
      WriteItemRecord(w, section, r, &nbr);
    }
    ++result.Modifications;
  }
  w.Print("End." + section);
  w.Print("");
  // Counted, so that a base item given twice and kept once is reported too.
  std::unordered_map<std::string, int> left;
  for (int slot = 1; slot <= after.SlotCount(); ++slot) ++left[after.Items[static_cast<std::size_t>(slot)].ID];
  for (int slot = 1; slot <= before.SlotCount(); ++slot) {
    const std::string& id = before.Items[static_cast<std::size_t>(slot)].ID;
    int& n = left[id];
    if (n > 0) {
      --n;
    } else {
      result.Removed.push_back(section + " " + id);
    }
  }
  // Base items keep their base order; say so where the file moved them.
  std::vector<std::string> baseOrder;
  for (int slot = 1; slot <= before.SlotCount(); ++slot) {
    const std::string& id = before.Items[static_cast<std::size_t>(slot)].ID;
    if (editedSlots.contains(id)) baseOrder.push_back(id);
  }
  for (std::size_t i = 0; i < kept.size() && i < baseOrder.size(); ++i) {
    if (kept[i] != baseOrder[i]) {
      result.Reordered.push_back(section + " " + kept[i]);
      break;
    }
  }
  return true;
}

bool TableDiffers(const std::string& name, const Standard& a, const Standard& b) {
  if (EqualsNoCase(name, "Terrain")) return !(a.Data.Terrain == b.Data.Terrain);
  if (EqualsNoCase(name, "Modify")) return !(a.Data.Warheads == b.Data.Warheads);
  if (EqualsNoCase(name, "Graphix")) return !(a.Graphics == b.Graphics);
  if (EqualsNoCase(name, "SoundFX")) return !(a.Sounds == b.Sounds);
  if (EqualsNoCase(name, "WRF")) return !(a.Wrfs == b.Wrfs) || !(a.UsedWrfs == b.UsedWrfs);
  return false;
}

}  // namespace

bool CompactDatabase(const fs::path& file, const fs::path& basePath, CompactResult& result, std::string& error) {
  result = CompactResult{};
  std::string bytes;
  if (!ReadFileBytes(file, bytes, &error)) return false;
  const DtbScan scan = ScanDtbSections(bytes);
  if (scan.FileVersion < 0) {
    error = "\"" + Utf8Path(file.filename()) + "\" is not a QLMW database";
    return false;
  }
  Standard base;
  if (!LoadDatabaseFile(basePath, base, error)) return false;
  Standard edited = base;
  if (!LoadDatabaseFile(file, edited, error)) return false;

  DtbRecordWriter w;
  w.Print("QLMW 2.0.Text");
  w.Print("// Items of " + Utf8Path(file.filename()) + " that are new or differ from " + Utf8Path(basePath.filename()));
  w.Print("");
  std::vector<int> done;
  std::vector<std::string> copied;
  for (const DtbSectionSpan& s : scan.Sections) {
    const std::vector<int> families = FamiliesOfSection(s);
    for (int f : families) {
      if (std::find(done.begin(), done.end(), f) != done.end()) continue;
      done.push_back(f);
      if (!CompactFamily(f, base.Data, edited.Data, w, result, error)) return false;
    }
    if (!families.empty()) continue;
    // Tables and lists have no Edit form: when what the file makes of one
    // differs from the base, every section of its name goes over whole.
    const std::string name = ToLowerAscii(s.Name);
    if (!TableDiffers(s.Name, base, edited)) continue;
    if (std::find(copied.begin(), copied.end(), name) == copied.end()) {
      copied.push_back(name);
      ++result.Modifications;
    }
    for (std::size_t i = s.First; i <= s.Last; ++i) w.Print(scan.Lines[i]);
    w.Print("");
  }
  w.Print("End.File");
  if (!w.Ok()) {
    error = w.Error();
    return false;
  }
  result.Bytes = w.Bytes();
  return true;
}

}  // namespace qlmw
