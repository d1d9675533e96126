#include "base/NativePath.h"

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "base/Utf8.h"

namespace qlmw {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // Windows paths are Unicode: bytes that are not UTF-8 (names in the data
  // files) are read as Windows-1252 there instead of failing. Elsewhere the
  // bytes are the name.
  if (kWindows && !IsValidUtf8(utf8)) {
    const std::string converted = Cp1252ToUtf8(utf8);
    return std::filesystem::path(std::u8string(converted.begin(), converted.end()));
  }
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string DisplayPath(const std::filesystem::path& path) { return Utf8ToCp1252(Utf8Path(path)); }

std::string DisplayFileName(const std::filesystem::path& path) { return DisplayPath(path.filename()); }

std::string PathFromStoredText(std::string_view stored) {
  if (IsValidUtf8(stored)) return std::string(stored);
  return Cp1252ToUtf8(stored);
}

std::string StoredFileNameUtf8(std::string_view stored) { return PathFromStoredText(stored); }

std::filesystem::path PathFromStoredFileName(std::string_view stored) {
  return PathFromUtf8(StoredFileNameUtf8(stored));
}

std::string StoredFileNameText(std::string_view stored) { return Utf8ToCp1252(StoredFileNameUtf8(stored)); }

}  // namespace qlmw
