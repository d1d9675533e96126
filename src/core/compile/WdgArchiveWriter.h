#pragma once
// Writes a mod archive (the layout of WdgArchive) straight from the staged
// files: each file is read and compressed in pieces and its compressed bytes
// written out, so packing holds no file whole, only the compressed bytes of
// the entries in progress (one per worker). The archive goes to a temporary
// file beside the output and replaces it only when complete.

#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "base/Result.h"
#include "compile/WdgArchive.h"

namespace qlmw {

struct WdgSourceFile {
  std::string Path;              // packed path ("stats/Weapons.txt")
  std::string Type;              // the WRF file type
  std::filesystem::path Source;  // the file to read
};

class WdgArchiveWriter {
 public:
  std::string InternalName;
  std::int32_t Priority = 0;
  std::vector<WdgModRef> Requires;
  // Entries compressed at the same time (the processors there are, at most 2).
  std::size_t Workers = std::min(2u, std::max(1u, std::thread::hardware_concurrency()));

  // Packs the files (sorted by path, as WdgArchive orders them; the first of
  // equal paths is kept) into output. On failure the output is left as it
  // was.
  Status Write(std::vector<WdgSourceFile> files, const std::filesystem::path& output) const;

  // The bytes a piece of a file is read and compressed in.
  static constexpr std::size_t kChunk = 256 * 1024;
};

}  // namespace qlmw
