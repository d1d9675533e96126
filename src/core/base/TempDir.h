#pragma once
// A fresh temporary folder, removed with everything in it when the object
// goes away. Used by tests and by tools that stage files.

#include <filesystem>
#include <system_error>

#include "base/Platform.h"

namespace qlmw {

class TempDir {
 public:
  TempDir() : path_(CreateTemporaryFolder("qlmwtest")) {}
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qlmw
