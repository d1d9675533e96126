#include "JsonCommands.h"

#include <ostream>
#include <set>

#include "base/NativePath.h"
#include "CommandProject.h"
#include "ProjectJson.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/StringUtil.h"
#include "base/TempDir.h"
#include "model/Family.h"
#include "model/ValueGate.h"
#include "model/WarheadTerrain.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {
namespace fs = std::filesystem;

const char* const kDumpHelp =
    "Usage: qlmwc dump PROJECT.wew OUT.json\n"
    "Writes the project as JSON that loses nothing the project file keeps: the mod options, the\n"
    "default systems, the warheads chart, the terrain table and every family's listed items in\n"
    "list order, each field by its name. The same project always gives the same text, so the\n"
    "file suits reviews and version control. \"qlmwc undump\" turns it back into a project.\n";
const char* const kUndumpHelp =
    "Usage: qlmwc undump IN.json OUT.wew\n"
    "Rebuilds a project file from the JSON of \"qlmwc dump\"; the file is the one the program\n"
    "saves for that project. An existing OUT is only replaced with --yes.\n";
const char* const kDiffHelp =
    "Usage: qlmwc diff A B\n"
    "Prints, item by item, the fields that differ between two projects (project files or\n"
    "their JSON from \"qlmwc dump\"), one difference a line: where, field, A's value, B's value,\n"
    "separated by tabs.\n";

namespace {

bool IsJsonFile(const fs::path& p) { return ToLowerAscii(Utf8Path(p.extension())) == ".json"; }

// Loads a project file, or the JSON form of one.
bool LoadEither(const CommandContext& c, const std::string& argument, Project& project, std::string* error) {
  const fs::path path = PathFromUtf8(argument);
  if (IsJsonFile(path)) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
      if (error) *error = Utf8Path(path) + " is not valid JSON";
      return false;
    }
    std::string problem;
    if (!ProjectFromJson(j, project, &problem)) {
      if (error) *error = Utf8Path(path) + ": " + problem;
      return false;
    }
    return true;
  }
  auto loaded = LoadProject(c, argument, error);
  if (!loaded) return false;
  project = std::move(loaded->project);
  return true;
}

// Rows of the warheads chart and the terrain table that the project does
// not customise are the standard's. A project file keeps their values only
// when another row of the same table is customised; otherwise the values
// the JSON gives them would be dropped unseen. Names such rows, or "".
std::string RowsTheFileWouldDrop(const Project& project, const DataSet& standard) {
  std::string rows;
  auto name = [&rows](const std::string& row) { rows += (rows.empty() ? "" : ", ") + row; };
  if (!AnyWarheadCustomised(project.Data.Warheads)) {
    for (int r = 1; r <= kWarheadRows; ++r) {
      const auto& own = project.Data.Warheads.Rows[static_cast<std::size_t>(r)].Values;
      const auto& theirs = standard.Warheads.Rows[static_cast<std::size_t>(r)].Values;
      for (int c = 1; c <= kWarheadColumns; ++c) {
        if (own[static_cast<std::size_t>(c)] != theirs[static_cast<std::size_t>(c)]) {
          name("warheads row " + std::to_string(r));
          break;
        }
      }
    }
  }
  if (!AnyTerrainCustomised(project.Data.Terrain)) {
    for (int r = 0; r < kTerrainRows; ++r) {
      if (project.Data.Terrain.Rows[static_cast<std::size_t>(r)].Values !=
          standard.Terrain.Rows[static_cast<std::size_t>(r)].Values) {
        name("terrain row " + std::to_string(r));
      }
    }
  }
  return rows;
}

// The values of the project a project file would not give back as they
// are: those the value gate finds past what the file holds (named with the
// limit), then whatever else a save and a load of the file change (fields
// a section does not keep, such as a weapon's system points). Each line
// names the item, the field and the value.
std::vector<std::string> ValuesTheFileWouldChange(const CommandContext& c, const Project& project) {
  std::vector<std::string> lines;
  std::set<std::string> named;  // "where\tfield" of the gate's findings
  Project clamped = project;
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = clamped.Data.Table(f);
    const std::string title(GetFamilyInfo(f)->listTitle);
    for (int p = 1; p <= t.ListCount(); ++p) {
      const int slot = t.IndexList[static_cast<std::size_t>(p)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      for (const GateFinding& g : ClampStoredValues(t.Items[static_cast<std::size_t>(slot)])) {
        lines.push_back(Cp1252ToUtf8(DescribeFinding(g)));
        named.insert(title + " " + Cp1252ToUtf8(g.id) + "\t" + g.field);
      }
    }
  }
  // The clamped copy through a save and a load, as the program would do
  // it, on a session of its own so that its loads print nothing.
  TempDir scratch;
  CliPrompter quiet(c.err, true);
  ProjectSession session(c.programFolder, quiet, nullptr);
  const fs::path file = scratch.path() / "undump.wew";
  std::string error;
  Project reread;
  if (!session.Save(clamped, file, &error) || !session.Load(file, reread, nullptr, &error)) {
    if (lines.empty()) lines.push_back("the project cannot be saved: " + error);
    return lines;
  }
  for (const ProjectDifference& d : CompareProjects(project, reread)) {
    if (named.count(d.where + "\t" + d.field)) continue;
    lines.push_back(d.where + ": " + d.field + " " + (d.left.empty() ? "(none)" : d.left) +
                    " would come back from the project file as " + (d.right.empty() ? "(none)" : d.right));
  }
  return lines;
}

}  // namespace

int DumpCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 2) return c.Fail("dump needs PROJECT.wew and OUT.json");
  Project project;
  std::string error;
  if (!LoadEither(c, args[0], project, &error)) return c.Fail(error);
  std::string text = ProjectToJson(project).dump(2) + "\n";
  if (!WriteFileAtomic(PathFromUtf8(args[1]), text, &error)) return c.Fail("cannot write " + args[1] + ": " + error);
  c.out << "Dumped " << args[0] << " to " << args[1] << '\n';
  return 0;
}

int UndumpCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 2) return c.Fail("undump needs IN.json and OUT.wew");
  CommandProject rebuilt(c);
  Project& project = rebuilt.project;
  std::string error;
  std::string bytes;
  if (!ReadFileBytes(PathFromUtf8(args[0]), bytes, &error)) return c.Fail(error);
  nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) return c.Fail(args[0] + " is not valid JSON");
  if (!ProjectFromJson(j, project, &error)) return c.Fail(args[0] + ": " + error);
  if (auto refused = RefuseOverwrite(c, WewTargetPath(PathFromUtf8(args[1])))) return c.Fail(*refused);
  // A project file is opened on its standard; without it the file written
  // could not be opened, and the standard's chassis it keeps model entries
  // for would be unknown. The JSON stays as it is.
  const Standard* standard = rebuilt.session.GetStandard(project.StandardName, nullptr);
  if (standard == nullptr) {
    return c.Fail(args[0] + ": the standard \"" + Cp1252ToUtf8(project.StandardName) +
                  "\" is not in the program folder; nothing was written");
  }
  const std::string dropped = RowsTheFileWouldDrop(project, standard->Data);
  if (!dropped.empty()) {
    return c.Fail(args[0] + ": the values of " + dropped +
                  " differ from the standard's but are not customised, so the project file would keep "
                  "the standard's; set \"customised\" to true to keep them, or give the standard's values; "
                  "nothing was written");
  }
  AddStandardChassis(standard->Data, project);
  // A value the file would not keep as it is is refused by name, like the
  // table rows above: the file written must give back the JSON it came from.
  const std::vector<std::string> changed = ValuesTheFileWouldChange(c, project);
  if (!changed.empty()) {
    for (const std::string& line : changed) c.err << "qlmwc: " << line << '\n';
    return c.Fail(args[0] + ": a project file cannot keep " + std::to_string(changed.size()) +
                  (changed.size() == 1 ? " value" : " values") + " as the JSON gives " +
                  (changed.size() == 1 ? "it" : "them") + " (listed above); nothing was written");
  }
  if (!rebuilt.Save(args[1], &error)) return c.Fail(error);
  c.out << "Rebuilt " << project.FilePath << " from " << args[0] << '\n';
  return 0;
}

int DiffCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 2) return c.Fail("diff needs two projects");
  Project a, b;
  std::string error;
  if (!LoadEither(c, args[0], a, &error) || !LoadEither(c, args[1], b, &error)) return c.Fail(error);
  std::vector<ProjectDifference> diffs = CompareProjects(a, b);
  for (const ProjectDifference& d : diffs) {
    c.out << d.where << '\t' << d.field << '\t' << d.left << '\t' << d.right << '\n';
  }
  return diffs.empty() ? 0 : 1;
}

}  // namespace qlmw
