#pragma once
// A fresh temporary folder, removed with everything in it when the object
// goes away. Used by tests and by tools that stage files.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qlmw {

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "qlmwtestXXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qlmw
