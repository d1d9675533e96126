/*
 * Lists another project's items as import rows and places the chosen rows in the open project.
 * ImportItems first settles each row's mode, either by asking or from a fixed answer, and only
 * then changes anything. Place then runs ImportItem row by row and keeps a copy of each family
 * before its first change, so UndoImport or DataBeforeImport can put the family back. ImportItem
 * runs the value gate first. It then overwrites a listed item that has the same ID, or lists the
 * record anew under an ID that is free.
 */
#include "projectfiles/ProjectImport.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/Log.h"
#include "base/LogValue.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr std::array<int, 10> kImportFamilies = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
// Slots and list positions are stored as 16-bit numbers (ListPos, IndexList), so neither may pass
// 32767.
constexpr int kMaxSlots = 32767;

// Zero-pads value to width digits: Padded(12, 3) gives "012". A longer number keeps all its
// digits.
std::string Padded(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

// Slot 0 of Items holds no item, so the scan starts at 1. It covers listed items and untouched
// defaults alike.
bool HasId(const FamilyTable& t, std::string_view id) {
  for (int s = 1; s <= t.SlotCount(); ++s) {
    if (t.Items[static_cast<std::size_t>(s)].ID == id) return true;
  }
  return false;
}

// Looks the row up again in the import data. A row that no longer matches its family, slot range
// or the ID at that slot yields null, and Place reports it as a failure.
const ItemRecord* RowRecord(const DataSet& data, const ImportRow& row) {
  if (!IsValidFamily(row.family)) return nullptr;
  const FamilyTable& t = data.Table(row.family);
  if (row.slot < 1 || row.slot > t.SlotCount()) return nullptr;
  const ItemRecord& r = t.Items[static_cast<std::size_t>(row.slot)];
  return r.ID == row.id && !r.ID.empty() ? &r : nullptr;
}

ImportOutcome Place(Project& project, const DataSet& importData, std::span<const ImportRow> rows,
                    const std::vector<ImportMode>& modes, Clock& clock, AutosaveArm* autosave, Prompter* prompter) {
  ImportOutcome out;
  LogLine("modImport.ImportData[");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ImportRow& row = rows[i];
    const ItemRecord* rec = RowRecord(importData, row);
    // The copy is taken before ImportItem touches the family, and only once per family, so it
    // holds the family as it was before the first row placed in it.
    const bool known = std::any_of(out.before.begin(), out.before.end(),
                                   [&](const auto& b) { return b.first == row.family; });
    if (rec != nullptr && !known) out.before.emplace_back(row.family, project.Data.Table(row.family));
    std::string placed;
    std::vector<GateFinding> gate;
    const int pos = rec == nullptr ? -1 : ImportItem(project, row.family, *rec, modes[i], &placed, &gate);
    for (const GateFinding& f : gate) LogLine("{\\cf12 Warning: " + LogValue(DescribeClamp(f)) + "}");
    out.gate.insert(out.gate.end(), gate.begin(), gate.end());
    // Tested before the general failure, so a refused row shows the gate's reason and not the
    // internal-error message. Only the first finding that could not be clamped is shown; clampable
    // ones were only logged above.
    if (pos == kAddRefused) {
      out.failed.push_back(row.name);
      if (prompter != nullptr) {
        for (const GateFinding& f : gate) {
          if (f.clampable) continue;
          prompter->Ask("Could not add " + row.name + " to this project: " + DescribeFinding(f) + ".", "QLMW",
                        PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
          break;
        }
      }
      continue;
    }
    // Any other non-positive result (a row that no longer matches, an invalid family or a full
    // family) is reported as an internal error.
    if (pos <= 0) {
      LogLine("{\\cf12 Could not add " + LogValue(row.id) + "}");
      out.failed.push_back(row.name);
      if (prompter != nullptr) {
        prompter->Ask("Internal error: could not add " + row.name + " to this project.", "QLMW", PromptButtons::Ok,
                      PromptIcon::Information, PromptAnswer::Ok);
      }
      continue;
    }
    LogLine("* Imported {\\cf2 " + LogValue(placed) + "}");
    ++out.imported;
    out.placed.emplace_back(i, placed);
    // Each placed item marks its family again, so a family that gets three imported items is
    // marked three times.
    MarkChanged(project, row.family, 2, clock, autosave);
  }
  LogLine("]");
  return out;
}

}  // namespace

std::span<const int> ImportFamilies() { return kImportFamilies; }

bool IsImportFamily(int family) {
  return std::find(kImportFamilies.begin(), kImportFamilies.end(), family) != kImportFamilies.end();
}

std::vector<ImportRow> ImportRows(const DataSet& importData) {
  std::vector<ImportRow> rows;
  for (int f : kImportFamilies) {
    const FamilyTable& t = importData.Table(f);
    // Element s of `listed` stands for slot s. Entries of IndexList outside 1..SlotCount are
    // ignored.
    std::vector<bool> listed(static_cast<std::size_t>(t.SlotCount()) + 1, false);
    for (int p = 1; p <= t.ListCount(); ++p) {
      const int s = t.IndexList[static_cast<std::size_t>(p)];
      if (s >= 1 && s <= t.SlotCount()) listed[static_cast<std::size_t>(s)] = true;
    }
    const std::string_view key = GetFamilyInfo(f)->keyCode;
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& r = t.Items[static_cast<std::size_t>(s)];
      if (r.ID.empty()) continue;  // a free slot holds no item
      // The key is the family's key code followed by the plain slot number. slotText and
      // familyText are the slot padded to three digits and the family padded to two.
      rows.push_back({f, s, r.ID, r.Name, std::string(key) + std::to_string(s), Padded(s, 3), Padded(f, 2), r.Parm(1),
                      listed[static_cast<std::size_t>(s)], r.IsExcluded()});
    }
  }
  return rows;
}

std::string ImportConflictQuestion(std::string_view name) {
  return "The " + std::string(name) +
         " item uses the same internal ID as another already in your project.  Would you like to add this item "
         "under a different template?  (Pressing No will overwrite the item in your current project)";
}

bool ImportConflicts(const ImportRow& row, const DataSet& project) {
  return IsValidFamily(row.family) && HasId(project.Table(row.family), row.id);
}

std::string FreeCopyId(const FamilyTable& table, std::string_view id) {
  if (!HasId(table, id)) return std::string(id);
  // Suffixes start at 2: when "gun" and "gun-2" are taken, the result is "gun-3". The loop ends
  // because the family holds only finitely many IDs.
  for (int n = 2;; ++n) {
    std::string candidate = std::string(id) + "-" + std::to_string(n);
    if (!HasId(table, candidate)) return candidate;
  }
}

int ImportItem(Project& project, int family, const ItemRecord& record, ImportMode mode, std::string* placedId,
               std::vector<GateFinding>* findings) {
  // Cleared first, so a caller never sees the findings of an earlier call when this one fails
  // early.
  if (findings) findings->clear();
  if (!IsValidFamily(family) || record.ID.empty()) return -1;
  FamilyTable& t = project.Data.Table(family);
  ItemRecord rec = record;
  rec.Family = static_cast<std::uint8_t>(family);
  std::vector<GateFinding> found = ClampStoredValues(rec);
  const bool refused = AnyRefused(found);
  if (findings) *findings = std::move(found);
  if (refused) return kAddRefused;

  int slot = 0;
  // Replace first looks for a listed item with the ID; it is overwritten in its slot, keeps its
  // list position, and that position is returned. Otherwise the record reuses the slot FindSlot
  // gives and is listed at the end, as below.
  if (mode == ImportMode::Replace) {
    const int listed = FindListed(family, project.Data, rec.ID);
    if (listed > 0) {
      slot = t.IndexList[static_cast<std::size_t>(listed)];
      rec.ListPos = static_cast<std::int16_t>(listed);
      t.Items[static_cast<std::size_t>(slot)] = std::move(rec);
      if (placedId) *placedId = t.Items[static_cast<std::size_t>(slot)].ID;
      return listed;
    }
    slot = FindSlot(family, project.Data, rec.ID);
  } else {
    // Copy never reuses a slot: slot stays 0, so the record goes into a new slot at the end of the
    // table.
    rec.ID = FreeCopyId(t, rec.ID);
  }
  // Both limits are checked before anything changes, so a full family returns -1 and its table is
  // left untouched.
  const int position = t.ListCount() + 1;
  if (position > kMaxSlots) return -1;
  if (slot == 0) {
    if (t.SlotCount() >= kMaxSlots) return -1;
    t.Items.emplace_back();
    slot = t.SlotCount();
  }
  rec.ListPos = static_cast<std::int16_t>(position);
  if (placedId) *placedId = rec.ID;
  t.Items[static_cast<std::size_t>(slot)] = std::move(rec);
  t.IndexList.push_back(static_cast<std::int16_t>(slot));
  return position;
}

ImportOutcome ImportItems(Project& project, const DataSet& importData, std::span<const ImportRow> rows,
                          Prompter& prompter, Clock& clock, AutosaveArm* autosave) {
  // Every question comes before any change, so Cancel leaves the project
  // exactly as it was.
  std::vector<ImportMode> modes(rows.size(), ImportMode::Copy);
  // Only rows whose ID is already in the project ask. Yes keeps Copy and No sets Replace. Any
  // other answer returns a cancelled outcome before any change is made.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!ImportConflicts(rows[i], project.Data)) continue;
    const PromptAnswer a = prompter.Ask(ImportConflictQuestion(rows[i].name), kImportConflictTitle,
                                        PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes);
    if (a == PromptAnswer::No) {
      modes[i] = ImportMode::Replace;
    } else if (a != PromptAnswer::Yes) {
      LogLine("modImport.ImportData: user selected cancel");
      ImportOutcome cancelled;
      cancelled.cancelled = true;
      return cancelled;
    }
  }
  return Place(project, importData, rows, modes, clock, autosave, &prompter);
}

ImportOutcome ImportItems(Project& project, const DataSet& importData, std::span<const ImportRow> rows,
                          ImportMode onConflict, Clock& clock, AutosaveArm* autosave) {
  // Rows without a conflict stay Copy; FreeCopyId then hands back their own ID unchanged.
  std::vector<ImportMode> modes(rows.size(), ImportMode::Copy);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (ImportConflicts(rows[i], project.Data)) modes[i] = onConflict;
  }
  return Place(project, importData, rows, modes, clock, autosave, nullptr);
}

// Families the import did not touch are taken from `now` as they stand.
DataSet DataBeforeImport(const DataSet& now, const ImportOutcome& outcome) {
  DataSet before = now;
  for (const auto& [family, table] : outcome.before) before.Table(family) = table;
  return before;
}

// Only the families copied in `before` are written back; every other family is left as it is.
void UndoImport(Project& project, const ImportOutcome& outcome) {
  for (const auto& [family, table] : outcome.before) project.Data.Table(family) = table;
}

}  // namespace qlmw
