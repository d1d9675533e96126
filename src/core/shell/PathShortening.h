#pragma once
// Shortened paths for menus: folder levels after the drive part give way
// to " ... " until the path is short enough.

#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Paths of this many characters or more are shortened.
inline constexpr std::size_t kShortPathLimit = 48;

// Shortens a path for display.  Both backslash and slash count as folder
// separators.  While the text is kShortPathLimit characters or longer and
// at least two separators follow the first one, the text between the first
// separator and the second separator after it becomes " ... ", so each round
// drops one folder level and the drive part and the tail stay.
std::string ShortenPath(std::string_view path);

// Menu captions of the recent files: "&" + n + " " + shortened path for
// n = 1 up to the list length, at most maxShown (clamped to 0..9) entries.
std::vector<std::string> RecentFileCaptions(const std::vector<std::string>& files, int maxShown);

}  // namespace qlmw
