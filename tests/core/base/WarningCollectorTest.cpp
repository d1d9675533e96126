#include "base/WarningCollector.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/CaptureLogSink.h"
#include "base/LogValue.h"

namespace qlmw {
namespace {

struct PlainCase {
  const char* line;
  bool red;
  const char* plain;
  friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.line; }
};

class UserLogTextTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(UserLogTextTest, ReadsAsTheUserWould) {
  const PlainCase& c = GetParam();
  EXPECT_EQ(IsRedLogLine(c.line), c.red) << c.line;
  EXPECT_EQ(UserLogText(c.line), c.plain) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UserLogTextTest,
    ::testing::Values(PlainCase{"]{\\cf12 Error!  Invalid database, cannot load}", true,
                                "Error!  Invalid database, cannot load"},
                      PlainCase{"{\\cf12 Incomplete record QW-X at the end of the section; skipped}", true,
                                "Incomplete record QW-X at the end of the section; skipped"},
                      PlainCase{"{\\cf12 Warning}:  unsafe mod file name ignored: a\\\\b", true,
                                "Warning:  unsafe mod file name ignored: a\\b"},
                      PlainCase{"- Loading data from {\\cf2 Sample.dtb}", false, "- Loading data from Sample.dtb"},
                      PlainCase{"modDTBs.Load_DTB[", false, "modDTBs.Load_DTB"},
                      PlainCase{"{\\ul {\\cf12 /!\\}} Last session", true, "/!} Last session"},
                      PlainCase{"{\\cf120 not a colour of ours}", false, "not a colour of ours"},
                      PlainCase{"]", false, ""},
                      // Wrapped values come out exactly as given, braces and all.
                      PlainCase{"{\\cf12 Record \x01{odd}\\id\x03 skipped}", true, "Record {odd}\\id skipped"}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return "Line" + std::to_string(info.index); });

TEST(WarningCollectorTest, KeepsRedLinesAndPassesEveryLineOn) {
  CaptureLogSink log;
  {
    WarningCollector warnings;
    LogLine("Load[", true);
    LogLine("{\\cf12 first}");
    LogLine("- fine");
    {
      WarningCollector inner;
      LogLine("]{\\cf12 second}");
      EXPECT_EQ(inner.Warnings(), std::vector<std::string>{"second"});
    }
    FlushLog();
    EXPECT_EQ(warnings.Count(), 2);
    EXPECT_EQ(warnings.Warnings(), (std::vector<std::string>{"first", "second"}));
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Load[", "{\\cf12 first}", "- fine", "]{\\cf12 second}"}));
  EXPECT_EQ(log.flushed, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(log.flushes, 1);
  // Gone again: lines reach the capture directly.
  EXPECT_EQ(GetLogSink(), &log);
}

}  // namespace
}  // namespace qlmw
