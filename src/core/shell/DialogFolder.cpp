/*
 * Picks the first existing folder among the open project's folder, the folder last chosen and each
 * recent file's folder, and falls back to the program folder without checking it.
 */
#include "shell/DialogFolder.h"

#include <system_error>

#include "base/NativePath.h"

namespace qlmw {
namespace {

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path ProjectDialogFolder(const std::string& projectPath, const std::filesystem::path& lastChosen,
                                          const std::vector<std::string>& recentFiles,
                                          const std::filesystem::path& programFolder) {
  if (!projectPath.empty()) {
    const std::filesystem::path folder = PathFromUtf8(projectPath).parent_path();
    if (IsFolder(folder)) return folder;
  }
  if (IsFolder(lastChosen)) return lastChosen;
  // Recent files are tried in list order, and the first whose folder still exists wins.
  for (const std::string& file : recentFiles) {
    const std::filesystem::path folder = PathFromUtf8(file).parent_path();
    if (IsFolder(folder)) return folder;
  }
  return programFolder;
}

}  // namespace qlmw
