#include "base/FindInsideAnyCase.h"

#include <string>
#include <system_error>
#include <vector>

#include "base/NativePath.h"
#include "base/NativePath.h"
#include "base/Platform.h"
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
    const std::string name = Utf8Path(it->path().filename());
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
  // Where the file system ignores case, the exact name also finds other
  // cases; the walk below then takes each part's name as stored, so that
  // what is found reads the same on every system.
  if (std::filesystem::exists(*exact, ec) && !kCaseInsensitiveFiles) return exact;

  std::string found;
  std::filesystem::path dir = folder;
  for (const std::string& part : Parts(relative)) {
    std::string name = part;
    if (kCaseInsensitiveFiles) {
      name = NameOnDisk(dir / PathFromUtf8(part)).value_or("");
      if (name.empty()) return exact;
    } else if (!std::filesystem::exists(dir / PathFromUtf8(name), ec)) {
      name = MatchAnyCase(dir, part);
      if (name.empty()) return exact;
    }
    dir /= PathFromUtf8(name);
    if (!found.empty()) found += '/';
    found += name;
  }
  // The match is checked like the exact name: a link found this way must
  // not lead out of the folder either.
  std::optional<std::filesystem::path> matched = ResolveInside(folder, found);
  return matched ? matched : exact;
}

}  // namespace qlmw
