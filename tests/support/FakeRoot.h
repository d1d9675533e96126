#pragma once
// Folders of the in-memory file systems in tests. They must be absolute on
// every system: the code under test makes relative folders absolute against
// the real working folder, and "/prog" has no drive on Windows.

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw::test {

// "/prog" on POSIX, "C:/prog" on Windows.
inline std::filesystem::path FakeAbsolute(std::string_view posixPath) {
#ifdef _WIN32
  return std::filesystem::path("C:" + std::string(posixPath));
#else
  return std::filesystem::path(posixPath);
#endif
}

}  // namespace qlmw::test
