#pragma once
// Importing items of another project file into the open project: the rows
// the import lists show, the same-ID questions, and placing the items.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Interfaces.h"
#include "model/AutosaveArm.h"
#include "model/DataSet.h"
#include "model/Project.h"
#include "model/ValueGate.h"

namespace qlmw {

// One item of the import project as the import lists show it.
struct ImportRow {
  int family = 0;
  int slot = 0;            // in the import project
  std::string id;
  std::string name;
  std::string key;         // key code + slot: "Wp12"
  std::string slotText;    // "012"
  std::string familyText;  // "01"
  int subclass = 0;        // Parms 1, for the row icon
  bool listed = false;     // the import file customises or adds it
  bool excluded = false;
  bool operator==(const ImportRow&) const = default;
};

// The families the import offers, in list order: 1 to 8, then 9 and 11.
std::span<const int> ImportFamilies();
bool IsImportFamily(int family);

// A row for every slot of the import families, family by family in list
// order and slot by slot.
std::vector<ImportRow> ImportRows(const DataSet& importData);

// The question asked when the open project already has an item of the
// row's family with the row's ID.
std::string ImportConflictQuestion(std::string_view name);
inline constexpr std::string_view kImportConflictTitle = "QLMW confirmation";

// True when the project already has an item (listed or an untouched
// default) of the row's family with the row's ID.
bool ImportConflicts(const ImportRow& row, const DataSet& project);

// How a row is placed: Copy (Yes, and every row that was not asked) adds
// it under an ID of its own when its ID is taken; Replace (No) writes it
// over the project's item with that ID.
enum class ImportMode { Copy, Replace };

// The ID a copy of `id` gets in the family: `id` itself while no item of
// the family (listed or not) has it, else id + "-2", "-3" ... the first
// that no item has.
std::string FreeCopyId(const FamilyTable& table, std::string_view id);

// Places one record of the family into the project and lists it.  Returns
// its position in the family's list, or -1 when the family is invalid or
// full.  `placedId` receives the ID it was given.  The record passes the
// value gate first (model/ValueGate.h): what a project file cannot hold is
// clamped and listed in `findings`; a record that cannot be clamped is not
// placed and the result is kAddRefused.
int ImportItem(Project& project, int family, const ItemRecord& record, ImportMode mode,
               std::string* placedId = nullptr, std::vector<GateFinding>* findings = nullptr);

struct ImportOutcome {
  bool cancelled = false;          // Cancel on a question: nothing was imported
  int imported = 0;
  std::vector<std::pair<std::size_t, std::string>> placed;  // row index, ID given
  std::vector<std::string> failed;  // names of rows that could not be placed
  // What the value gate clamped in the items placed, and why it refused
  // the rows it did (those rows are among `failed` too).
  std::vector<GateFinding> gate;
  // Every changed family as it was before the import, so the whole import
  // can be taken back as one step.
  std::vector<std::pair<int, FamilyTable>> before;
};

// Imports the rows: first every same-ID question is asked (Yes: a copy,
// No: replace, Cancel: import nothing at all), then the items are placed
// in row order, each family marked changed (major) once per item.  A row
// that cannot be placed is reported with a message and skipped.
ImportOutcome ImportItems(Project& project, const DataSet& importData, std::span<const ImportRow> rows,
                          Prompter& prompter, Clock& clock, AutosaveArm* autosave = nullptr);

// The same with a fixed answer to every same-ID question (none asks).
ImportOutcome ImportItems(Project& project, const DataSet& importData, std::span<const ImportRow> rows,
                          ImportMode onConflict, Clock& clock, AutosaveArm* autosave = nullptr);

// Gives the families back as they were before the import.
void UndoImport(Project& project, const ImportOutcome& outcome);

// The data set as it was before the import, for recording the import as one
// step of the project's history: `now` with the changed families put back.
DataSet DataBeforeImport(const DataSet& now, const ImportOutcome& outcome);

}  // namespace qlmw
