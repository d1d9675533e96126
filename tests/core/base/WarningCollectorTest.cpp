/*
 * Tests how RTF-marked log lines are read back for users and gathered as warnings. IsRedLogLine
 * and UserLogText find lines coloured \cf12 and strip braces, control words and bracket markers,
 * giving Windows-1252 or UTF-8. A WarningCollector takes the log sink while alive, keeps red
 * lines, passes every line on and stacks with other collectors. ReportLoadWarning logs a warning
 * and gives its parts to every live collector.
 */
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
  // PrintTo makes gtest show the line itself in failure output and parameter names.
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

// A line mixes Windows-1252 (its own text, LogValue) with native UTF-8
// (LogPath): either form asked for holds one encoding throughout.
TEST(UserLogTextForms, OneEncodingThroughout) {
  struct Case {
    std::string line;
    std::string cp1252;
    std::string utf8;
  };
  // LogValue text is converted only for the UTF-8 form, and LogNativeText only for the
  // Windows-1252 form. Braces inside a wrapped path are kept as they are.
  const Case cases[] = {
      {"{\\cf12 Caf\xE9 " + LogValue("na\xEFve") + " in " + LogNativeText("/home/\xC3\xA9t\xC3\xA9/x.wew") + "}",
       "Caf\xE9 na\xEFve in /home/\xE9t\xE9/x.wew", "Caf\xC3\xA9 na\xC3\xAFve in /home/\xC3\xA9t\xC3\xA9/x.wew"},
      // Letters Windows-1252 lacks are "?" there, kept in UTF-8.
      {"{\\cf12 Cannot read " + LogNativeText("/\xD0\xBF/a{b}.wew") + "}", "Cannot read /?/a{b}.wew",
       "Cannot read /\xD0\xBF/a{b}.wew"},
      {"{\\cf12 \\{plain\\}}", "{plain}", "{plain}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserLogText(c.line, UserTextForm::Cp1252), c.cp1252) << c.line;
    EXPECT_EQ(UserLogText(c.line, UserTextForm::Utf8), c.utf8) << c.line;
  }
  CaptureLogSink log;
  // The collector is made after the capture, so it passes lines on to the capture; Warnings()
  // without a form gives Windows-1252.
  WarningCollector warnings;
  LogLine(cases[0].line);
  EXPECT_EQ(warnings.Warnings(UserTextForm::Utf8), std::vector<std::string>{cases[0].utf8});
  EXPECT_EQ(warnings.Warnings(), std::vector<std::string>{cases[0].cp1252});
}

TEST(WarningCollectorTest, KeepsRedLinesAndPassesEveryLineOn) {
  CaptureLogSink log;
  {
    WarningCollector warnings;
    // The flush flag and FlushLog reach the capture through the collectors, and only one flush is
    // counted.
    LogLine("Load[", true);
    LogLine("{\\cf12 first}");
    LogLine("- fine");
    {
      WarningCollector inner;
      LogLine("]{\\cf12 second}");
      // The inner collector sees only lines logged while it lives, and the outer one still
      // receives them.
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

namespace qlmw {
namespace {

// A loader's warning reaches the log as one red line and every collector
// alive with its parts, so a report can list file, line, section and ID.
TEST(WarningCollectorTest, KeepsThePartsOfAReportedWarning) {
  CaptureLogSink log;
  // The parts are file, line, section, ID and message, in the order the Text calls at the end
  // show.
  const LoadWarning mortar{"Caf\xC3\xA9.dtb", 12, "Weps", "QW-{Mortar}", "expected 56 values, found 55; record dropped"};
  WarningCollector outer;
  {
    WarningCollector inner;
    ReportLoadWarning(mortar);
    LogLine("{\\cf12 plain red line}");
    LogLine("- not a warning");
    ASSERT_EQ(inner.Count(), 2);
    EXPECT_EQ(inner.Items()[0], mortar);
    EXPECT_EQ(inner.Items()[1].Message, "plain red line");
    // A plain red line becomes a warning with only its message filled in.
    EXPECT_TRUE(inner.Items()[1].File.empty());
  }
  // This is logged after the inner collector has ended, so only the outer one gets it.
  ReportLoadWarning(LoadWarning{{}, 0, {}, {}, "no parts at all"});
  ASSERT_EQ(outer.Count(), 3);
  EXPECT_EQ(outer.Items()[0], mortar);
  EXPECT_EQ(outer.Warnings(UserTextForm::Utf8),
            (std::vector<std::string>{"Caf\xC3\xA9.dtb line 12 [Weps] QW-{Mortar}: expected 56 values, found 55; record dropped",
                                      "plain red line", "no parts at all"}));
  // Text joins the file, "line N", the section in brackets, the ID, then ": " and the message. The
  // Windows-1252 form converts the UTF-8 file name.
  EXPECT_EQ(outer.Warnings()[0], "Caf\xE9.dtb line 12 [Weps] QW-{Mortar}: expected 56 values, found 55; record dropped");
  // The log line reads the same as the collected text.
  ASSERT_GE(log.raw.size(), 1u);
  EXPECT_TRUE(IsRedLogLine(log.raw[0]));
  EXPECT_EQ(UserLogText(log.raw[0], UserTextForm::Utf8), outer.Warnings(UserTextForm::Utf8)[0]);
  // Only some parts known.
  EXPECT_EQ((LoadWarning{{}, 7, {}, "X", "m"}).Text(), "line 7 X: m");
  EXPECT_EQ((LoadWarning{"a.dtb", 0, "Funcs", {}, "m"}).Text(), "a.dtb [Funcs]: m");
}

}  // namespace
}  // namespace qlmw
