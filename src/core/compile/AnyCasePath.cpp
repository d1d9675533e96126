/*
 * Looks up a relative name under a folder, first as written, then part by part with
 * case-insensitive directory scans. The corrected name is checked through ResolveInside again
 * before it is returned.
 */
#include "compile/AnyCasePath.h"

#include <system_error>
#include <vector>

#include "base/SafePath.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace fs = std::filesystem;

std::optional<fs::path> ResolveInsideAnyCase(const fs::path& folder, std::string_view relative) {
  std::optional<fs::path> exact = ResolveInside(folder, relative);
  if (!exact) return std::nullopt;
  std::error_code ec;
  // The exact path is used whenever it exists, with no directory scans.
  if (fs::exists(*exact, ec)) return exact;

  std::string fixed;
  fs::path current = folder;
  std::size_t start = 0;
  // start moves one past each separator. A trailing separator yields an empty part, which is
  // skipped, and start past the end stops the loop.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string part(relative.substr(start, end - start));
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (!fs::exists(current / part, ec)) {
      std::string best;
      for (fs::directory_iterator it(current, ec), stop; !ec && it != stop; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Among several case variants, the byte-wise smallest wins. For "WEAPONS.TXT" with both
        // "weapons.txt" and "Weapons.txt" present, 'W' sorts before 'w', so "Weapons.txt" is used.
        if (EqualsNoCase(name, part) && (best.empty() || name < best)) best = name;
      }
      // No variant at all, or an unreadable folder, gives back the exact path, which does not
      // exist.
      if (best.empty()) return exact;
      part = best;
    }
    current /= part;
    if (!fixed.empty()) fixed += '/';
    fixed += part;
  }
  // The corrected name gets the same confinement checks as the exact one.
  return ResolveInside(folder, fixed);
}

}  // namespace qlmw
