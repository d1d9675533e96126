#pragma once
// The shared temporary folder with a helper that writes files into it.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/TempDir.h"

namespace qlmw::test {

class TempFolder : public TempDir {
 public:
  const std::filesystem::path& Path() const { return path(); }

  // Writes a file (creating its folders) below the folder.
  void Put(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = path() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
};

}  // namespace qlmw::test
