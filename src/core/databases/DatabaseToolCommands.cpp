/*
 * Runs the Debug menu's database tools and turns each outcome into status text whose leading digit
 * gives its kind. Each function calls into the writer, compare or compact code and writes its
 * output with WriteFileAtomic. It then logs the path and any notices in lines with "{\cf..}"
 * colour markup and builds the status from counts. DefaultCompactBase reads the current standard's
 * description to propose the first database it names.
 */
#include "databases/DatabaseToolCommands.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "databases/DatabaseCompact.h"
#include "databases/DatabaseCompare.h"
#include "databases/DatabaseFile.h"
#include "databases/DatabaseWriters.h"

namespace qlmw {

std::string RunSaveDatabase(const std::filesystem::path& programFolder, int index, const Standard& standard,
                            const DataSet& data) {
  const auto writers = DatabaseWriterTable();
  const DatabaseWriterInfo* writer = nullptr;
  for (const DatabaseWriterInfo& w : writers) {
    // The writer table has unique menu indexes, so at most one entry matches.
    if (w.MenuIndex == index) writer = &w;
  }
  // An unknown index, or an entry with an empty prefix (Warhead, ECM, Construction), returns
  // empty, meaning nothing was done.
  if (writer == nullptr || writer->FilePrefix.empty()) return {};
  std::filesystem::path written;
  std::string error;
  std::vector<std::string> notices;
  if (!SaveDatabase(programFolder, *writer, standard.ID, data, &written, error, &notices)) {
    LogLine("{\\cf12 " + LogValue(error) + "}");
    return "5|" + error;
  }
  LogLine("* Database written to {\\cf3 " + LogPath(written) + "}");
  for (const std::string& n : notices) LogLine("- {\\cf12 " + LogValue(n) + "}");
  if (!notices.empty()) {
    std::string status = "4|" + DisplayFileName(written) + " written; " + notices.front();
    if (notices.size() > 1) status += " (" + std::to_string(notices.size() - 1) + " more in the activity log)";
    return status;
  }
  return "1|" + DisplayFileName(written) + " written";
}

std::string RunCompareData(const std::filesystem::path& programFolder, const std::filesystem::path& file1,
                           const std::filesystem::path& file2, const DataSet* chassis) {
  CompareResult result;
  std::string error;
  if (!CompareFiles(file1, file2, chassis, result, error)) {
    // Comparing a file with itself is a refusal ("4|"). Every other failure is an error ("5|").
    return (error == "Cannot compare one file with itself" ? "4|" : "5|") + error;
  }
  // A database's differences are no database: the list is a text file.
  std::string name = "Compared" + Utf8Path(file1.filename());
  // ".txt" is added only when the name lacks it. For example, "Weapons.dtb" becomes
  // "ComparedWeapons.dtb.txt", while "a.txt" becomes "Compareda.txt".
  if (!ToLowerAscii(name).ends_with(".txt")) name += ".txt";
  const std::filesystem::path out = programFolder / PathFromUtf8(name);
  const std::string header = "// Records of " + DisplayFileName(file1) + " that " + DisplayFileName(file2) +
                             " lacks, as " + DisplayFileName(file1) + " holds them\r\n";
  if (!WriteFileAtomic(out, header + result.Text(), &error)) return "5|" + error;
  LogLine("* Differences written to {\\cf3 " + LogPath(out) + "}");
  // The list file is written even when nothing differs; only the status then leaves out its name.
  if (result.Count() == 0) return "3|" + result.Summary();
  return "3|" + result.Summary() + ", listed in " + DisplayFileName(out);
}

std::string RunCompactDatabase(const std::filesystem::path& file, const std::filesystem::path& base,
                               std::vector<std::string>* notes) {
  CompactResult result;
  std::string error;
  if (!CompactDatabase(file, base, result, error)) return "5|" + error;
  // ".dtb" is appended to the whole path, so "Mod.dtb" becomes "Mod.dtb.dtb" beside it and the
  // input file is never overwritten.
  const std::filesystem::path out = PathFromUtf8(Utf8Path(file) + ".dtb");
  if (!WriteFileAtomic(out, result.Bytes, &error)) return "5|" + error;
  std::vector<std::string> listed;
  for (const std::string& r : result.Removed) listed.push_back("removed, cannot be expressed: " + r);
  for (const std::string& r : result.Reordered) listed.push_back("moved, the base order stays: " + r);
  for (const std::string& line : listed) LogLine("{\\cf12 " + LogValue(line) + "}");
  // The caller receives exactly the lines that were logged, in the same order.
  if (notes) *notes = listed;
  std::string status = "3|" + std::to_string(result.Modifications) + " modifications found";
  if (!result.Removed.empty()) status += "; " + std::to_string(result.Removed.size()) + " removed items not expressed";
  if (!result.Reordered.empty()) status += "; " + std::to_string(result.Reordered.size()) + " moved items keep the base order";
  return status;
}

std::filesystem::path DefaultCompactBase(const std::filesystem::path& programFolder, const Standard& standard) {
  const auto described = ResolveInside(programFolder, Cp1252ToUtf8(standard.FileName));
  const std::vector<std::filesystem::path> databases =
      described ? DescribedDatabases(*described) : std::vector<std::filesystem::path>();
  // A missing or unreadable description, or one without matching "sref=" lines, falls back to
  // "Basic.dtb" in the program folder.
  return databases.empty() ? programFolder / "Basic.dtb" : databases.front();
}

}  // namespace qlmw
