#pragma once
// Finding staged files by a name written in any letter case. The game reads
// its files in any case, and standards name them so ("FOLDER:Stats",
// "WEAPONS.TXT"), but the staging folder may lie on a case-sensitive file
// system: the exact name is used when it exists, else the first name (in
// sorted order) that differs only in case.

#include <filesystem>
#include <optional>
#include <string_view>

namespace qlmw {

// The path of relative ("\" or "/" separated) under folder, with each part
// replaced by the existing entry of any case when the exact one is missing.
// Nothing for a name that ResolveInside refuses (absolute, "..", leaving the
// folder); the exact path when no entry of any case exists.
std::optional<std::filesystem::path> ResolveInsideAnyCase(const std::filesystem::path& folder,
                                                          std::string_view relative);

}  // namespace qlmw
