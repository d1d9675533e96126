#pragma once
// Reduces a database to what differs from a base database: Edit sections,
// written by the database writers, holding the items that are new or differ,
// each new one placed by its neighbours, so that loading the base and then
// the compacted file gives what loading the base and the original gives.

#include <filesystem>
#include <string>
#include <vector>

namespace qlmw {

struct CompactResult {
  std::string Bytes;                  // the compacted database
  int Modifications = 0;              // items written, plus tables copied whole
  std::vector<std::string> Removed;   // "Weps QW-X": base items the file drops, which Edit sections cannot express
  std::vector<std::string> Reordered; // "Weps QW-X": items whose place the compacted file cannot give
};

// Compacts file against base.  Sections without a writer (warheads chart,
// graphics, sounds, WRF lists) are copied whole when they change what the
// base gives.  False with a message when a file cannot be read or a value
// cannot be written.
bool CompactDatabase(const std::filesystem::path& file, const std::filesystem::path& base, CompactResult& result,
                     std::string& error);

}  // namespace qlmw
