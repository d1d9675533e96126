// Feeds arbitrary bytes to "qlmwc compare": two files separated by the byte
// 0x1C, compared as databases or, when the first byte is odd, as game stats
// files. A file lacks no record of itself: compared with a copy, nothing is
// listed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "databases/DatabaseCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace qlmw;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> parts = fuzz::SplitFiles(rest);
  const std::string ext = (data[0] & 1) ? ".txt" : ((data[0] & 2) ? ".sdb" : ".dtb");
  const std::filesystem::path& dir = fuzz::Scratch();
  const auto one = dir / ("one" + ext), copy = dir / ("copy" + ext), two = dir / ("two" + ext);
  fuzz::PutFile(one, parts[0]);
  fuzz::PutFile(copy, parts[0]);
  fuzz::PutFile(two, parts.size() > 1 ? parts[1] : std::string_view());

  const DataSet* chassis = (data[0] & 4) ? &fuzz::SampleStandard().Data : nullptr;
  CompareResult result;
  std::string error;
  CompareFiles(one, two, chassis, result, error);
  result.Text();
  result.Summary();

  CompareResult self;
  if (CompareFiles(one, copy, chassis, self, error)) {
    fuzz::Require(self.Count() == 0, "a file lacks no record of itself", self.Text());
  }
  return 0;
}
