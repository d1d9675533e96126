#pragma once
// The mod archive format written by the packer and read by the create-mod
// wizard, the command line and the tests.
//
// Layout (little-endian):
//   0  "WDG5"                      signature (a base game archive has "WDG4")
//   4  u32 format revision (1)
//   8  16 bytes internal name, zero padded (no terminator when 16 long)
//  24  i32 priority
//  28  u32 count of required mods, then per mod: 16-byte name, i32 priority
//      u32 entry count, then per entry, sorted by path:
//        u16 path length, path ('/' separated, relative to the staging folder)
//        u16 type length, type (the WRF file type, e.g. "IMD")
//        u32 size, u32 stored size, u32 CRC-32 of the data, stored bytes
//        (zlib stream, level 6)
// Nothing depends on time or on the order files were listed in, so the same
// staged files always give the same bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace qlmw {

inline constexpr std::size_t kWdgNameBytes = 16;

struct WdgModRef {
  std::string Name;
  std::int32_t Priority = 0;
  bool operator==(const WdgModRef&) const = default;
};

struct WdgEntry {
  std::string Path;  // "stats/Weapons.txt"
  std::string Type;  // "IMD", "TEXT" ...
  std::string Data;  // uncompressed bytes
  bool operator==(const WdgEntry&) const = default;
};

class WdgArchive {
 public:
  std::string InternalName;
  std::int32_t Priority = 0;
  std::vector<WdgModRef> Requires;
  std::vector<WdgEntry> Entries;

  // Sorts the entries by path (byte order) and drops later duplicates of a
  // path. Serialize calls it on a copy, so callers need not.
  void Normalise();

  // The archive bytes; fails when a name, path or type is too long for the
  // format or compression fails.
  Result<std::string> Serialize() const;

  // Parses archive bytes, checking every length and CRC. Fails for anything
  // malformed (also two entries whose paths differ only in letter case, which
  // would overwrite each other where the game reads them, and bytes after the
  // last entry); the archive is then left empty.
  Status Parse(std::string_view bytes);

  // Reads n bytes at offset of an archive file into out (fewer at its end);
  // false when it cannot be read.
  using RangeReader = std::function<bool(std::uint64_t offset, std::size_t n, std::string& out)>;

  // The packed paths of an archive, read entry head by entry head without
  // the data, so that a large archive costs no memory to check. Fails when
  // the heads are malformed.
  static Result<std::vector<std::string>> ReadEntryPaths(const RangeReader& read);
};

}  // namespace qlmw
