#pragma once
// The program-folder side of choosing a standard: listing the standard
// files, naming the default standard in "user.dtb", and locating the
// standard a project file names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// File names (no folder) of every "*.sdb" file in the program folder, in
// ascending byte order.  Folders and other files are left out.
std::vector<std::string> ListStandardFiles(const std::filesystem::path& programDir);

// Rewrites "user.dtb" in the program folder with the two lines "QLMW 2.0"
// and "load " + standardFile (UTF-8, as ListStandardFiles gives it).  Refuses
// a name that is not a bare file name.  False with a message (Windows-1252
// text, as every message) on failure.
bool WriteDefaultStandard(const std::filesystem::path& programDir, std::string_view standardFile,
                          std::string* error = nullptr);

// The path of a standard named inside a project file.  The name is used
// only as a bare file name in the program folder: anything with a folder
// part, a drive or a control character gives nothing.
std::optional<std::filesystem::path> StandardPathInProgramFolder(const std::filesystem::path& programDir,
                                                                 std::string_view standardFile);

}  // namespace qlmw
