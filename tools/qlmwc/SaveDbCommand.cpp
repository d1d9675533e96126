/*
 * Writes database files from a standard's default data or from a project's data set. The writers
 * come from --family, deduplicated, or else from every table entry that has a file prefix. Three
 * passes follow over the same writer list: refuse any file that would be overwritten, build every
 * file, then save them. Because of this order, a refusal or a build error leaves the output folder
 * unchanged.
 */
#include "SaveDbCommand.h"

#include <algorithm>
#include <ostream>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "CommandProject.h"
#include "databases/DatabaseWriters.h"

namespace qlmw {

const char* const kSaveDbHelp =
    "Usage: qlmwc save-db [--standard S.sdb | --project P.wew] [--family FAMILY]... --out DIR\n"
    "Writes database files (\"Weapons - <standard ID>.dtb\" ...) into DIR from the default data of\n"
    "the standard (default: the one \"user.dtb\" names) or from the data set of a project. FAMILY\n"
    "takes the names of the other commands, plus \"terrain\"; a file that holds two families\n"
    "(sensors with ECMs, repair with construction turrets, research topics with messages) is\n"
    "chosen by either. Without --family every file is written. Existing files are only replaced\n"
    "with --yes. What a database cannot hold (an item's exclusion, auto-enable outside research\n"
    "topics, a model name without \".pie\" ...) is written as the format allows and listed on the\n"
    "error output, one line per value.\n";

int SaveDbCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--standard", "--project", "--family", "--out"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (!p.positional.empty()) return c.Fail("save-db takes no positional arguments");
  std::string standardName, projectPath, outDir;
  std::vector<const DatabaseWriterInfo*> writers;
  // The last value of each single option wins. Two families sharing a file give the same writer,
  // so that file is written once.
  for (const auto& [key, value] : p.options) {
    if (key == "--standard") standardName = value;
    if (key == "--project") projectPath = value;
    if (key == "--out") outDir = value;
    if (key == "--family") {
      const DatabaseWriterInfo* w = value == "terrain" ? &TerrainDatabaseWriter() : FindDatabaseWriter(ParseFamily(value));
      if (w == nullptr) return c.Fail("no database writer for family \"" + value + "\"");
      if (std::find(writers.begin(), writers.end(), w) == writers.end()) writers.push_back(w);
    }
  }
  if (outDir.empty()) return c.Fail("save-db needs --out DIR");
  if (!standardName.empty() && !projectPath.empty()) return c.Fail("give --standard or --project, not both");
  if (writers.empty()) {
    // Table entries with an empty FilePrefix are left out of a full run.
    for (const DatabaseWriterInfo& w : DatabaseWriterTable()) {
      if (!w.FilePrefix.empty()) writers.push_back(&w);
    }
  }

  CommandProject opened(c);
  std::string error;
  const DataSet* data = nullptr;
  // File names below take standard->ID in both branches, so the project branch relies on Load
  // filling opened.standard.
  if (!projectPath.empty()) {
    if (!opened.Load(projectPath, &error)) return c.Fail(error);
    data = &opened.project.Data;
  } else {
    opened.standard = opened.session.GetStandard(standardName, &error);
    if (opened.standard == nullptr) return c.Fail(error);
    data = &opened.standard->Data;
  }
  const Standard* standard = opened.standard;

  std::error_code ec;
  // The result of create_directories is not checked; is_directory decides instead, which also
  // accepts a folder that already existed.
  std::filesystem::create_directories(PathFromUtf8(outDir), ec);
  if (!std::filesystem::is_directory(PathFromUtf8(outDir), ec)) return c.Fail("cannot make the folder " + outDir);
  for (const DatabaseWriterInfo* w : writers) {
    const auto target = PathFromUtf8(outDir) / PathFromUtf8(DatabaseFileName(*w, standard->ID));
    if (auto refused = RefuseOverwrite(c, target)) return c.Fail(*refused);
  }
  // Every file is built before the first is written, so a refused value
  // leaves the folder as it was.
  for (const DatabaseWriterInfo* w : writers) {
    // The text is discarded; SaveDatabase builds each file again when it writes it.
    std::string bytes;
    if (!BuildDatabaseText(*w, *data, bytes, error)) return c.Fail(error);
  }
  for (const DatabaseWriterInfo* w : writers) {
    std::filesystem::path written;
    std::vector<std::string> notices;
    // A failing save ends the command, and the files written before it stay.
    if (!SaveDatabase(PathFromUtf8(outDir), *w, standard->ID, *data, &written, error, &notices)) return c.Fail(error);
    c.out << "Wrote " << Utf8Path(written) << '\n';
    for (const std::string& n : notices) c.err << "qlmwc: note: " << Cp1252ToUtf8(n) << '\n';
  }
  return 0;
}

}  // namespace qlmw
