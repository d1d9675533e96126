/*
 * Builds paths from relative names so that they stay inside a folder. ResolveInside splits the
 * name at both kinds of separator and checks each part with IsBareFileName before appending it. It
 * then compares canonical forms to catch links that lead outside the folder.
 */
#include "base/SafePath.h"

#include <system_error>

#include "base/NativePath.h"

namespace qlmw {

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    auto b = static_cast<unsigned char>(c);
    // Control bytes, separators and ':' are rejected, which also excludes Windows drive and stream
    // names.
    if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   std::string_view relative) {
  if (relative.empty()) return std::nullopt;
  std::filesystem::path result = folder;
  bool any = false;
  std::size_t start = 0;
  // Using <= also visits the part after the last separator, so "a/" ends with an empty part that
  // is skipped.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part.empty()) {
      // A leading separator means an absolute name; doubled ones are noise.
      if (start == 0) return std::nullopt;
    } else if (part != ".") {
      // ".." fails IsBareFileName, so no part can step out of the folder by name.
      if (!IsBareFileName(part)) return std::nullopt;
      result /= PathFromUtf8(part);
      any = true;
    }
    start = end + 1;
  }
  if (!any) return std::nullopt;
  // Catch links inside the folder that lead out of it.
  std::error_code ec;
  auto base = std::filesystem::weakly_canonical(folder, ec);
  // If canonicalisation fails, the name-checked path is returned without the link check.
  if (ec) return result;
  auto full = std::filesystem::weakly_canonical(result, ec);
  if (ec) return result;
  auto rel = full.lexically_relative(base);
  // An empty relative path or one that starts with ".." means the result resolved outside the
  // folder.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return result;
}

}  // namespace qlmw
