#pragma once
// Confining names that come from files or users to the folder they belong in.

#include <filesystem>
#include <optional>
#include <string_view>

namespace qlmw {

// True for a plain file name: not empty, not "." or "..", and free of
// '/', '\\', ':' and control characters (NUL, CR, LF ...).
bool IsBareFileName(std::string_view name);

// Joins a relative name (parts separated by '\\' or '/') onto folder. Returns
// nothing for an empty or absolute name, a drive letter, a ".." part, a part
// that is not a bare file name, or a result that leaves folder through a
// symbolic link. "." parts are dropped.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   std::string_view relative);

}  // namespace qlmw
