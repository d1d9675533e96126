/*
 * Runs qlmwc import: parses the family, ID and conflict options, loads the project and then FROM
 * against the project's standard, and picks the rows of FROM to take. Conflicts with the project's
 * IDs are found next. The stop policy reports them and fails; otherwise ImportItems copies or
 * replaces the rows, and the project is saved only when no row failed. The conflicts and the
 * placements refer back to the one rows vector, by pointer and by index.
 */
#include "ImportCommand.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "base/NativePath.h"
#include "CommandProject.h"
#include "base/SystemInterfaces.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "projectfiles/ProjectImport.h"
#include "projectfiles/ProjectLoader.h"

namespace qlmw {

const char* const kImportHelp =
    "Usage: qlmwc import PROJECT.wew FROM.wew [--family FAMILY]... [--id ID]... [--on-conflict stop|duplicate|replace]\n"
    "Copies items of FROM (any project file the program reads) into PROJECT and saves it.\n"
    "Without --id, the items FROM customises or adds are taken; --id names items of FROM,\n"
    "untouched defaults of its standard included. --family limits both to weapons, sensors,\n"
    "ECMs, repairs, trucks, commanders, structures, chassis, propulsions and unit templates.\n"
    "When PROJECT already has an item with the same ID: stop (the default) lists those items\n"
    "and changes nothing; duplicate adds a copy under the ID with the first free \"-2\", \"-3\"\n"
    "... suffix; replace writes the item over PROJECT's.\n";

namespace {

// Rows print with their family's key code rather than its list title.
std::string FamilyWord(int family) { return std::string(GetFamilyInfo(family)->keyCode); }

}  // namespace

int ImportCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--family", "--id", "--on-conflict"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 2) return c.Fail("import needs PROJECT.wew and FROM.wew");
  std::set<int> families;
  std::vector<std::string> ids;
  // Stop is the default, and a repeated --on-conflict keeps its last value.
  std::string policy = "stop";
  for (const auto& [key, value] : p.options) {
    if (key == "--family") {
      const int f = ParseFamily(value);
      if (!IsImportFamily(f)) return c.Fail("cannot import the family \"" + value + "\"");
      families.insert(f);
    } else if (key == "--id") {
      ids.push_back(value);
    } else if (value == "stop" || value == "duplicate" || value == "replace") {
      policy = value;
    } else {
      return c.Fail("--on-conflict takes stop, duplicate or replace");
    }
  }

  std::string error;
  auto loaded = LoadProject(c, p.positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;

  // The other file is read against the project's standard, never shown and
  // never made the open project.
  const std::filesystem::path folder = c.programFolder;
  LoadEnvironment env{*standard, loaded->prompter,
                      [folder](std::string_view name, Standard& out) {
                        // Standards that FROM names are loaded from the program folder, which the
                        // lambda captures by value.
                        return LoadStandard(folder, name, false, out, nullptr);
                      },
                      {}};
  Project incoming;
  Standard incomingStandard;
  if (LoadAnyFile(PathFromUtf8(p.positional[1]), incoming, incomingStandard, env) < 0) {
    return c.Fail("cannot load " + p.positional[1]);
  }

  std::vector<ImportRow> rows;
  for (const ImportRow& row : ImportRows(incoming.Data)) {
    if (!families.empty() && !families.count(row.family)) continue;
    const bool named = std::find(ids.begin(), ids.end(), row.id) != ids.end();
    // Without --id only the rows FROM lists are taken; with --id only the named ones, listed or
    // not. For example, --family weapons --id A, with A a structure, drops A here, and the check
    // below then fails with "has no item A in the families given".
    if (ids.empty() ? row.listed : named) rows.push_back(row);
  }
  for (const std::string& id : ids) {
    if (std::none_of(rows.begin(), rows.end(), [&](const ImportRow& r) { return r.id == id; })) {
      return c.Fail(p.positional[1] + " has no item " + id + (families.empty() ? "" : " in the families given"));
    }
  }
  // This is also reached when the family filter removes every listed row.
  if (rows.empty()) return c.Fail(p.positional[1] + " holds no customised items to import");

  // The pointers point into rows, which is not changed again, so they stay valid for the reports
  // below.
  std::vector<const ImportRow*> conflicts;
  for (const ImportRow& row : rows) {
    if (ImportConflicts(row, project.Data)) conflicts.push_back(&row);
  }
  if (policy == "stop" && !conflicts.empty()) {
    c.out << "Already in " << p.positional[0] << ":\n";
    for (const ImportRow* row : conflicts) c.out << "  " << FamilyWord(row->family) << " " << row->id << "  " << row->name << '\n';
    return c.Fail(std::to_string(conflicts.size()) +
                  " items have IDs the project already has; nothing was imported (see --on-conflict)");
  }

  SystemClock clock;
  const ImportOutcome outcome =
      ImportItems(project, incoming.Data, rows, policy == "replace" ? ImportMode::Replace : ImportMode::Copy, clock);
  PrintGateFindings(c.err, outcome.gate);
  // A single failed row leaves the file unsaved, although the gate findings have already been
  // printed.
  if (!outcome.failed.empty()) return c.Fail("could not add " + outcome.failed.front() + "; nothing was saved");
  if (!loaded->Save(p.positional[0], &error)) return c.Fail(error);
  c.out << "Imported " << outcome.imported << " items into " << project.FilePath << ":\n";
  // Each placement pairs an index into rows with the ID the item got; a different ID shows the
  // duplicate suffix, for example "A as A-2".
  for (const auto& [index, placed] : outcome.placed) {
    const ImportRow& row = rows[index];
    c.out << "  " << FamilyWord(row.family) << " " << row.id;
    if (placed != row.id) {
      c.out << " as " << placed;
    } else if (policy == "replace" && std::find(conflicts.begin(), conflicts.end(), &row) != conflicts.end()) {
      c.out << " (replaced)";
    }
    c.out << '\n';
  }
  return 0;
}

}  // namespace qlmw
