#pragma once
// The folder the project file dialogs open in: where the user's projects
// are, not the program's own folder.

#include <filesystem>
#include <string>
#include <vector>

namespace qlmw {

// The open project's folder when it has a file; else the folder last
// chosen in a project dialog; else the folder of the most recent file;
// else the program folder.  A folder that no longer exists is passed over.
// Paths are native (UTF-8 texts for the project and the recent files).
std::filesystem::path ProjectDialogFolder(const std::string& projectPath, const std::filesystem::path& lastChosen,
                                          const std::vector<std::string>& recentFiles,
                                          const std::filesystem::path& programFolder);

}  // namespace qlmw
