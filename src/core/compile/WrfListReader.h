#pragma once
// Reads the lines of a WRF list as the packer follows them: "directory"
// lines set the folder of the "file" lines after them. The packer packs what
// a list names and the compile checks the archive against the same reading.

#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

struct WrfListEntry {
  std::string Type;      // the file type ("TEXT", "IMD" ...)
  std::string Relative;  // folder and name joined by "\" ("stats\Weapons.txt")
  int Line = 0;          // 1-based line of the list
};

struct WrfListReading {
  std::vector<WrfListEntry> Entries;
  std::vector<std::string> Warnings;  // lines not understood (ignored)
  std::string Error;                  // a malformed line: the list cannot be used
  int ErrorLine = 0;
};

class WrfListReader {
 public:
  static WrfListReading Read(const std::vector<std::string>& lines);
};

}  // namespace qlmw
