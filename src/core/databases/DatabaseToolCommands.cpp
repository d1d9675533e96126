#include "databases/DatabaseToolCommands.h"

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "databases/DatabaseCompact.h"
#include "databases/DatabaseCompare.h"
#include "databases/DatabaseWriters.h"

namespace qlmw {

std::string RunSaveDatabase(const std::filesystem::path& programFolder, int index, const Standard& standard,
                            const DataSet& data) {
  const auto writers = DatabaseWriterTable();
  const DatabaseWriterInfo* writer = nullptr;
  for (const DatabaseWriterInfo& w : writers) {
    if (w.MenuIndex == index) writer = &w;
  }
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
  if (!notices.empty()) return "4|" + DisplayFileName(written) + " written; " + notices.front();
  return "1|" + DisplayFileName(written) + " written";
}

std::string RunCompareData(const std::filesystem::path& programFolder, const std::filesystem::path& file1,
                           const std::filesystem::path& file2, const DataSet* chassis) {
  CompareResult result;
  std::string error;
  if (!CompareFiles(file1, file2, chassis, result, error)) {
    return (error == "Cannot compare one file with itself" ? "4|" : "5|") + error;
  }
  const std::filesystem::path out = programFolder / PathFromUtf8("Compared" + Utf8Path(file1.filename()));
  if (!WriteFileAtomic(out, result.Text(), &error)) return "5|" + error;
  return "3|" + result.Summary();
}

std::string RunCompactDatabase(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
  CompactResult result;
  std::string error;
  if (!CompactDatabase(file, programFolder / "Basic.dtb", result, error)) return "5|" + error;
  const std::filesystem::path out = PathFromUtf8(Utf8Path(file) + ".dtb");
  if (!WriteFileAtomic(out, result.Bytes, &error)) return "5|" + error;
  for (const std::string& r : result.Removed) LogLine("{\\cf12 Removed, cannot be expressed: " + LogValue(r) + "}");
  std::string status = "3|" + std::to_string(result.Modifications) + " modifications found";
  if (!result.Removed.empty()) status += "; " + std::to_string(result.Removed.size()) + " removed items not expressed";
  return status;
}

}  // namespace qlmw
