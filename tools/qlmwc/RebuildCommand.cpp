#include "RebuildCommand.h"

#include <algorithm>
#include <ostream>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/WarningCollector.h"
#include "CliPrompter.h"
#include "ProjectSession.h"
#include "compile/DatabaseRebuild.h"
#include "compile/NamesReader.h"
#include "databases/DatabaseWriters.h"
#include "model/Family.h"

namespace qlmw {

const char* const kRebuildHelp =
    "Usage: qlmwc rebuild STATSDIR [--standard S.sdb] [--family FAMILY]... (--out DIR | --into-project P.wew)\n"
    "Reads the game stats files of STATSDIR (found by name in any letter case) into the default\n"
    "data of the standard (default: the one \"user.dtb\" names), as the Debug menu's Rebuild\n"
    "Database does, family by family: FAMILY takes the names of the other commands plus\n"
    "\"terrain\"; without --family every family whose files are there is read. --out writes the\n"
    "database files of the families read into DIR (replaced only with --yes); --into-project\n"
    "adds to the project every item read that the standard lacks or holds differently, and\n"
    "saves it. Nothing is asked: optional files that are missing are skipped, notices go to\n"
    "the error output, and a file that cannot be read ends the command with status 1, naming\n"
    "the file and the line.\n";

namespace {

// Every reader of the menu, in menu order, the research tree last.
std::vector<const RebuildEntry*> AllEntries() {
  std::vector<const RebuildEntry*> all;
  for (int i = 0; const RebuildEntry* e = DatabaseRebuild::Entry(i); ++i) {
    if (e->Reader) all.push_back(e);
  }
  all.push_back(DatabaseRebuild::ResearchEntry(0));
  return all;
}

bool Has(const std::vector<const RebuildEntry*>& list, const RebuildEntry* e) {
  return std::find(list.begin(), list.end(), e) != list.end();
}

}  // namespace

int RebuildCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--standard", "--family", "--out", "--into-project"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 1) return c.Fail("rebuild needs STATSDIR");
  const std::filesystem::path statsDir = PathFromUtf8(p.positional[0]);
  std::string standardName, outDir, projectPath;
  std::vector<const RebuildEntry*> chosen;
  for (const auto& [key, value] : p.options) {
    if (key == "--standard") standardName = value;
    if (key == "--out") outDir = value;
    if (key == "--into-project") projectPath = value;
    if (key == "--family") {
      const RebuildEntry* e =
          value == "terrain" ? DatabaseRebuild::Entry(5) : DatabaseRebuild::EntryOfFamily(ParseFamily(value));
      if (e == nullptr) return c.Fail("no stats reader for family \"" + value + "\"");
      if (!Has(chosen, e)) chosen.push_back(e);
    }
  }
  if (outDir.empty() == projectPath.empty()) return c.Fail("rebuild needs either --out DIR or --into-project P.wew");
  std::error_code ec;
  if (!std::filesystem::is_directory(statsDir, ec)) return c.Fail(Utf8Path(statsDir) + " is not a folder");
  const bool every = chosen.empty();
  const std::vector<const RebuildEntry*> entries = every ? AllEntries() : chosen;

  CliPrompter prompter(c.err, c.assumeYes);
  ProjectSession session(c.programFolder, prompter, c.warnings);
  std::string error;
  Project project;
  const Standard* standard = nullptr;
  if (!projectPath.empty()) {
    if (!session.Load(PathFromUtf8(projectPath), project, &standard, &error)) return c.Fail(error);
  } else {
    standard = session.GetStandard(standardName, &error);
    if (standard == nullptr) return c.Fail(error);
  }

  DataSet data = standard->Data;
  NamesReader names(prompter, c.programFolder);
  StatsReadEnv env{&prompter, &names};
  const auto locate = [&](std::string_view name, bool) { return FindResourceFile(statsDir, name); };
  std::vector<int> families;
  bool terrain = false;
  for (const RebuildEntry* e : entries) {
    // Reading every family skips those whose files are not there.
    if (every && !locate(e->Reader->Files.front().Name, true)) {
      c.err << "qlmwc: skipped " << e->Reader->Label << ": no " << e->Reader->Files.front().Name << '\n';
      continue;
    }
    const StatsReadResult r = DatabaseRebuild::Run(*e->Reader, data, locate, env);
    if (!r.Ok()) {
      std::string where = r.File.empty() ? std::string() : r.File + (r.Line > 0 ? " line " + std::to_string(r.Line) : "");
      return c.Fail(std::string(e->Reader->Label) + ": " + (where.empty() ? "" : where + ": ") + r.Message);
    }
    c.out << "Read " << e->Reader->Label << '\n';
    for (int f : e->Families) {
      if (std::find(families.begin(), families.end(), f) == families.end()) families.push_back(f);
    }
    terrain = terrain || e == DatabaseRebuild::Entry(5);
  }

  if (!projectPath.empty()) {
    int brought = 0;
    {
      // Values past what the project file holds are clamped on the way in, and logged.
      WarningCollector clamped;
      for (int f : families) brought += DatabaseRebuild::MergeFamily(project, standard->Data, f, data);
      for (const std::string& w : clamped.Warnings(UserTextForm::Utf8)) c.err << "qlmwc: warning: " << w << '\n';
    }
    if (terrain) project.Data.Terrain = data.Terrain;
    if (!session.Save(project, PathFromUtf8(projectPath), &error)) return c.Fail(error);
    c.out << brought << " items brought into " << projectPath << '\n';
    return 0;
  }

  std::vector<const DatabaseWriterInfo*> writers;
  for (int f : families) {
    const DatabaseWriterInfo* w = FindDatabaseWriter(f);
    if (w && std::find(writers.begin(), writers.end(), w) == writers.end()) writers.push_back(w);
  }
  if (terrain) writers.push_back(&TerrainDatabaseWriter());
  std::filesystem::create_directories(PathFromUtf8(outDir), ec);
  for (const DatabaseWriterInfo* w : writers) {
    const auto target = PathFromUtf8(outDir) / PathFromUtf8(DatabaseFileName(*w, standard->ID));
    if (!c.assumeYes && std::filesystem::exists(target, ec)) return c.Fail(Utf8Path(target) + " exists; give --yes to replace it");
  }
  for (const DatabaseWriterInfo* w : writers) {
    std::string bytes;
    if (!BuildDatabaseText(*w, data, bytes, error)) return c.Fail(error);
  }
  for (const DatabaseWriterInfo* w : writers) {
    std::filesystem::path written;
    std::vector<std::string> notices;
    if (!SaveDatabase(PathFromUtf8(outDir), *w, standard->ID, data, &written, error, &notices)) return c.Fail(error);
    c.out << "Wrote " << Utf8Path(written) << '\n';
    for (const std::string& n : notices) c.err << "qlmwc: note: " << Cp1252ToUtf8(n) << '\n';
  }
  return 0;
}

}  // namespace qlmw
