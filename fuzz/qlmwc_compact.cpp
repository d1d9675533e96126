// Feeds arbitrary bytes to "qlmwc compact": a database and its base,
// separated by the byte 0x1C. What compact writes loads as a database, and
// unless compact reports base items the file drops or moves (which Edit
// sections cannot express), loading the base and then the compacted file
// gives the items, tables and lists that loading the base and then the file
// gives.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "databases/DatabaseCompact.h"
#include "databases/DatabaseFile.h"
#include "model/Family.h"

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
  // The same items in the same order; their values may differ only where the
  // database layout has no place for a value (a record is written as the
  // writers write it), which the tables do not have.
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& a = actual.Data.Table(f);
    const FamilyTable& e = expected.Data.Table(f);
    std::string ids, wanted;
    for (int s = 1; s <= a.SlotCount(); ++s) ids += a.Items[static_cast<std::size_t>(s)].ID + "\n";
    for (int s = 1; s <= e.SlotCount(); ++s) wanted += e.Items[static_cast<std::size_t>(s)].ID + "\n";
    fuzz::Require(ids == wanted, "base and compacted give the items of base and file",
                  std::string(SectionOfFamily(f)) + "\n" + ids + "----\n" + wanted + "----\n" + result.Bytes);
  }
  fuzz::Require(actual.Data.Terrain == expected.Data.Terrain && actual.Data.Warheads == expected.Data.Warheads &&
                    actual.Graphics == expected.Graphics && actual.Sounds == expected.Sounds &&
                    actual.Wrfs == expected.Wrfs && actual.UsedWrfs == expected.UsedWrfs,
                "base and compacted give the tables and lists of base and file", result.Bytes);
  return 0;
}
