/*
 * Rebuilds a standard's default data from a folder of game stats files, then either writes
 * database files or merges the differences into a project. The chosen reader entries run in the
 * order EveryEntry gives, and all of them write into one copy of the standard's data, so later
 * readers see what earlier ones stored. The families and terrain flag they report decide what is
 * then written or merged. On the database path, every target is checked for overwriting and every
 * file is built before the first one is saved.
 */
#include "RebuildCommand.h"

#include <algorithm>
#include <ostream>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/WarningCollector.h"
#include "CommandProject.h"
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
    "\"terrain\"; without --family every family whose files are there is read, the systems\n"
    "before the templates and structures that name them. Each family's reader also takes what\n"
    "lies beside its files: Upgrades.txt, AutoEnable.vlo, and for research topics the research\n"
    "jumper's cam1Tech.vlo to cam3Tech.vlo and the messages (researchmessages alone reads only\n"
    "those). What the stats files cannot carry (a chassis' hit points, a silent sound's \"-1\"\n"
    "...) keeps the standard's value. --out writes the database files of\n"
    "the families read into DIR (replaced only with --yes); --into-project adds to the project\n"
    "every item (and terrain row) read that the standard lacks or holds differently, and saves\n"
    "it. Nothing is asked: optional files that are missing are skipped, notices go to the error\n"
    "output, and a file that cannot be read ends the command with status 1, naming the file,\n"
    "the line and the column.\n";

namespace {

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
  // Options are taken in the order given, so the last --standard, --out or --into-project wins.
  // Repeated --family values are kept only once.
  for (const auto& [key, value] : p.options) {
    if (key == "--standard") standardName = value;
    if (key == "--out") outDir = value;
    if (key == "--into-project") projectPath = value;
    if (key == "--family") {
      // "terrain" has its own entry outside the family readers. A family name for which
      // EntryOfFamily returns null ends the command.
      const RebuildEntry* e = value == "terrain" ? &DatabaseRebuild::TerrainEntry()
                                                 : DatabaseRebuild::EntryOfFamily(ParseFamily(value));
      if (e == nullptr) return c.Fail("no stats reader for family \"" + value + "\"");
      if (!Has(chosen, e)) chosen.push_back(e);
    }
  }
  // Exactly one target is allowed: giving both targets, or neither, fails.
  if (outDir.empty() == projectPath.empty()) return c.Fail("rebuild needs either --out DIR or --into-project P.wew");
  std::error_code ec;
  // The error_code overload makes a missing path return false instead of throwing.
  if (!std::filesystem::is_directory(statsDir, ec)) return c.Fail(Utf8Path(statsDir) + " is not a folder");
  const bool every = chosen.empty();
  std::vector<const RebuildEntry*> entries = every ? DatabaseRebuild::EveryEntry() : chosen;
  // Chosen families are read in the same order as all of them.
  if (!every) {
    const std::vector<const RebuildEntry*> order = DatabaseRebuild::EveryEntry();
    // The rank is the entry's index in EveryEntry. An entry not found there gets order.size() and
    // sorts last, and stable_sort keeps the given order among equal ranks.
    const auto rank = [&](const RebuildEntry* e) {
      return std::find(order.begin(), order.end(), e) - order.begin();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const RebuildEntry* a, const RebuildEntry* b) { return rank(a) < rank(b); });
  }

  CommandProject opened(c);
  std::string error;
  if (!projectPath.empty()) {
    if (!opened.Load(projectPath, &error)) return c.Fail(error);
  } else {
    opened.standard = opened.session.GetStandard(standardName, &error);
    if (opened.standard == nullptr) return c.Fail(error);
  }
  Project& project = opened.project;
  const Standard* standard = opened.standard;
  CliPrompter& prompter = opened.prompter;

  // The readers change this copy only, so standard->Data stays the baseline that the merge below
  // compares against.
  DataSet data = standard->Data;
  NamesReader names(prompter, c.programFolder);
  StatsReadEnv env{&prompter, &names};
  // The second argument is ignored: every file is looked up by name in statsDir alone.
  const auto locate = [&](std::string_view name, bool) { return FindResourceFile(statsDir, name); };
  std::vector<int> families;
  bool terrain = false;
  for (const RebuildEntry* e : entries) {
    // Reading every family skips those whose files are not there.
    if (every && !locate(e->Reader->Files.front().Name, true)) {
      c.err << "qlmwc: skipped " << e->Reader->Label << ": no " << e->Reader->Files.front().Name << '\n';
      continue;
    }
    const StatsReadResult r = DatabaseRebuild::RunEntry(*e, data, locate, env);
    // The reader's message names the file, line and column.
    if (!r.Ok()) return c.Fail(std::string(e->Reader->Label) + ": " + r.Message);
    c.out << "Read " << e->Reader->Label << '\n';
    // A single entry can cover several families, and entries can share one, so the list stays free
    // of duplicates.
    for (int f : e->Families) {
      if (std::find(families.begin(), families.end(), f) == families.end()) families.push_back(f);
    }
    terrain = terrain || e->Terrain;
  }

  if (!projectPath.empty()) {
    int brought = 0;
    int rows = 0;
    {
      // Values past what the project file holds are clamped on the way in, and logged.
      WarningCollector clamped;
      // The merge compares the rebuilt data against the untouched standard data, and the counts it
      // returns feed the totals printed below.
      for (int f : families) brought += DatabaseRebuild::MergeFamily(project, standard->Data, f, data);
      if (terrain) rows = DatabaseRebuild::MergeTerrain(project, standard->Data, data);
      for (const std::string& w : clamped.Warnings(UserTextForm::Utf8)) c.err << "qlmwc: warning: " << w << '\n';
    }
    if (!opened.Save(projectPath, &error)) return c.Fail(error);
    c.out << brought << " items brought into " << projectPath << '\n';
    if (terrain) c.out << rows << " terrain rows brought into " << projectPath << '\n';
    return 0;
  }

  std::vector<const DatabaseWriterInfo*> writers;
  for (int f : families) {
    // Only their auto-enable flags come with the weapons, which a database
    // cannot hold.
    if (f == static_cast<int>(Family::Commanders)) continue;
    const DatabaseWriterInfo* w = FindDatabaseWriter(f);
    // Families stored in the same file map to one writer, which is kept once. A family without a
    // writer is passed over.
    if (w && std::find(writers.begin(), writers.end(), w) == writers.end()) writers.push_back(w);
  }
  if (terrain) writers.push_back(&TerrainDatabaseWriter());
  // The error is ignored here; an unusable folder shows up when the files are saved.
  std::filesystem::create_directories(PathFromUtf8(outDir), ec);
  // Every target is checked before anything is written, so a refusal leaves DIR as it was.
  for (const DatabaseWriterInfo* w : writers) {
    const auto target = PathFromUtf8(outDir) / PathFromUtf8(DatabaseFileName(*w, standard->ID));
    if (auto refused = RefuseOverwrite(c, target)) return c.Fail(*refused);
  }
  for (const DatabaseWriterInfo* w : writers) {
    // The built text is discarded. This pass only proves that every file can be built before the
    // first one is saved.
    std::string bytes;
    if (!BuildDatabaseText(*w, data, bytes, error)) return c.Fail(error);
  }
  for (const DatabaseWriterInfo* w : writers) {
    std::filesystem::path written;
    std::vector<std::string> notices;
    // Notices come back in Cp1252 and are converted for the error output. A failing save ends the
    // command, and files written before it stay.
    if (!SaveDatabase(PathFromUtf8(outDir), *w, standard->ID, data, &written, error, &notices)) return c.Fail(error);
    c.out << "Wrote " << Utf8Path(written) << '\n';
    for (const std::string& n : notices) c.err << "qlmwc: note: " << Cp1252ToUtf8(n) << '\n';
  }
  return 0;
}

}  // namespace qlmw
