#include "base/NativePath.h"

#include "base/Cp1252.h"
#include "base/Utf8.h"

namespace qlmw {

std::string DisplayPath(const std::filesystem::path& path) { return Utf8ToCp1252(path.string()); }

std::string DisplayFileName(const std::filesystem::path& path) { return DisplayPath(path.filename()); }

std::string PathFromStoredText(std::string_view stored) {
  if (IsValidUtf8(stored)) return std::string(stored);
  return Cp1252ToUtf8(stored);
}

}  // namespace qlmw
