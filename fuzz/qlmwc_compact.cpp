// Feeds arbitrary bytes to "qlmwc compact": a database and its base,
// separated by the byte 0x1C. What compact writes loads as a database, and
// unless compact reports base items the file drops or moves (which Edit
// sections cannot express), loading the base and then the compacted file
// gives what loading the base and then the file gives.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/core/databases/StandardDump.h"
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

  Standard expected, actual;
  fuzz::Require(LoadDatabaseFile(base, expected, error), "the base loads again", error);
  fuzz::Require(LoadDatabaseFile(file, expected, error), "the file loads again", error);
  fuzz::Require(LoadDatabaseFile(base, actual, error), "the base loads again", error);
  fuzz::Require(LoadDatabaseFile(out, actual, error), "the compacted file loads", error + "\n" + result.Bytes);
  if (!result.Removed.empty() || !result.Reordered.empty()) return 0;
  fuzz::Require(test::DumpStandard(actual) == test::DumpStandard(expected) && actual.Data == expected.Data &&
                    actual.Graphics == expected.Graphics && actual.Sounds == expected.Sounds &&
                    actual.Wrfs == expected.Wrfs && actual.UsedWrfs == expected.UsedWrfs,
                "base and compacted load as base and file", result.Bytes);
  return 0;
}
