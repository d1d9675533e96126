#pragma once
// Finding a file that data names (a standard's databases, "user.dtb", the
// standard of a project) in the folder it belongs in, the way a modder who
// wrote the data on a case-insensitive file system expects it to be found.

#include <filesystem>
#include <optional>
#include <string_view>

namespace qlmw {

// The rule for names that come from files: the exact name first, then the
// same name in any ASCII letter case, part by part ("Sub\File.dtb" finds
// "sub/FILE.DTB").  Where several entries differ only in case, the one that
// sorts first wins, so the choice does not depend on the directory order.
//
// Returns nothing when ResolveInside refuses the name (empty, absolute,
// "..", a link leading out of folder).  When no entry matches, returns the
// exact path, which does not exist, so that callers report "not found" as
// for any missing file.
std::optional<std::filesystem::path> FindInsideAnyCase(const std::filesystem::path& folder,
                                                        std::string_view relative);

}  // namespace qlmw
