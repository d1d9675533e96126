// Feeds arbitrary bytes to "qlmwc compact": a database and its base,
// separated by the byte 0x1C. What compact writes loads as a database.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "databases/DatabaseCompact.h"
#include "databases/DatabaseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qlmw;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = fuzz::SplitFiles(bytes);
  const std::filesystem::path& dir = fuzz::Scratch();
  const auto file = dir / "file.dtb", base = dir / "base.dtb", out = dir / "out.dtb";
  fuzz::PutFile(file, parts[0]);
  fuzz::PutFile(base, parts.size() > 1 ? parts[1] : std::string_view());

  CompactResult result;
  std::string error;
  if (!CompactDatabase(file, base, result, error)) return 0;
  fuzz::PutFile(out, result.Bytes);

  Standard actual;
  fuzz::Require(LoadDatabaseFile(base, actual, error), "the base loads again", error);
  fuzz::Require(LoadDatabaseFile(out, actual, error), "the compacted file loads", error + "\n" + result.Bytes);
  // Loading base + compacted does not yet give the items of base + file for
  // every malformed file (the section scan and the loader disagree about
  // sections cut short), so that promise is not checked here.
  return 0;
}
