// Each fixture database is loaded into an empty standard; everything the
// load put into the standard and the log lines it wrote must match the
// fixture's ".golden" file.  Set QLMW_UPDATE_GOLDEN=1 to rewrite the golden
// files after a deliberate change, then review the difference.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "StandardDump.h"
#include "base/CaptureLogSink.h"
#include "databases/DtbLoader.h"

namespace qlmw {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QLMW_FIXTURES_DIR) / "databases";

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SectionGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SectionGoldenTest, MatchesGolden) {
  const std::string name = std::string(GetParam()) + ".dtb";
  Standard standard;
  std::string dump;
  {
    CaptureLogSink log;
    ASSERT_EQ(Load_DTB(kFixtures, name, standard), kLoadOk);
    dump = test::DumpStandard(standard);
    for (const auto& line : log.lines) dump += "log: " + line + "\n";
  }
  const auto golden = kFixtures / (std::string(GetParam()) + ".golden");
  if (std::getenv("QLMW_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, ReadAll(golden));
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionGoldenTest,
                         ::testing::Values("weps", "systems", "design", "structures", "research", "tables"));

}  // namespace
}  // namespace qlmw
