#include "base/FindInsideAnyCase.h"

#include <string>
#include <system_error>
#include <vector>

#include "base/SafePath.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

// The parts of a relative name, "." parts dropped (ResolveInside has
// already refused everything else that is not a plain part).
std::vector<std::string> Parts(std::string_view relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

// The entry of dir whose name equals part in any case; the smallest such
// name when there are several; empty when none.
std::string MatchAnyCase(const std::filesystem::path& dir, const std::string& part) {
  std::string best;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (EqualsNoCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

}  // namespace

std::optional<std::filesystem::path> FindInsideAnyCase(const std::filesystem::path& folder,
                                                        std::string_view relative) {
  std::optional<std::filesystem::path> exact = ResolveInside(folder, relative);
  if (!exact) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::exists(*exact, ec)) return exact;

  std::string found;
  std::filesystem::path dir = folder;
  for (const std::string& part : Parts(relative)) {
    std::string name = part;
    if (!std::filesystem::exists(dir / name, ec)) {
      name = MatchAnyCase(dir, part);
      if (name.empty()) return exact;
    }
    dir /= name;
    if (!found.empty()) found += '/';
    found += name;
  }
  // The match is checked like the exact name: a link found this way must
  // not lead out of the folder either.
  std::optional<std::filesystem::path> matched = ResolveInside(folder, found);
  return matched ? matched : exact;
}

}  // namespace qlmw
