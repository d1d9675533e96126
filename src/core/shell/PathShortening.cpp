/*
 * Builds the display forms of file paths for menus. ShortenPath replaces the folder levels after
 * the drive part with " ... " until the text falls under kShortPathLimit. RecentFileCaptions
 * numbers the shortened recent files for the menu.
 */
#include "shell/PathShortening.h"

#include <algorithm>

namespace qlmw {
namespace {

// Both separator kinds are accepted, so mixed paths such as "C:\a/b" split at each one.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t NextSeparator(const std::string& s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (IsSeparator(s[i])) return i;
  }
  return std::string::npos;
}

}  // namespace

std::string ShortenPath(std::string_view path) {
  std::string s(path);
  std::size_t first = NextSeparator(s, 0);
  if (first == std::string::npos) return s;
  while (s.size() >= kShortPathLimit) {
    std::size_t second = NextSeparator(s, first + 1);
    if (second == std::string::npos) break;
    std::size_t third = NextSeparator(s, second + 1);
    if (third == std::string::npos) break;
    // Keep both separators: "C:\a\b\c" -> "C:\ ... \c".
    s.replace(first + 1, third - first - 1, " ... ");
  }
  return s;
}

std::vector<std::string> RecentFileCaptions(const std::vector<std::string>& files, int maxShown) {
  std::vector<std::string> out;
  // The clamp keeps n to a single digit. For example, maxShown 12 with 4 files gives "&1 …" to "&4
  // …", and a negative maxShown gives no captions.
  std::size_t count = std::min<std::size_t>(files.size(), static_cast<std::size_t>(std::clamp(maxShown, 0, 9)));
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back("&" + std::to_string(i + 1) + " " + ShortenPath(files[i]));
  }
  return out;
}

}  // namespace qlmw
