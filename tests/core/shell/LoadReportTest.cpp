/*
 * Tests LoadReport, which turns what a load logs into LoadRecords and renders them as
 * tab-separated text, and LoadStatusText, which builds the status-bar string. While a
 * WarningCollector is in scope it gathers both ReportLoadWarning parts and plain logged warning
 * lines, and Add files them under a title. The report keeps the newest kKeptLoads records, newest
 * first, and Changed fires on each Add and on Clear. Cells turns one warning into five strings in
 * a single chosen encoding, and Text joins those rows under a title and a header row.
 */
#include "shell/LoadReport.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/CaptureLogSink.h"

namespace qlmw {
namespace {

// A warning with every part filled in. It is reused as the expected first entry and as filler in
// the retention test.
const LoadWarning kMortar{"SampleWeapons.dtb", 12, "Weps", "QW-Mortar",
                          "expected 56 values, found 55; record dropped"};

// What a load logs reaches the report in parts, in the order logged, also a
// red line that came without parts.
TEST(LoadReportTest, KeepsWhatTheLoadLoggedInParts) {
  CaptureLogSink log;
  LoadReport report;
  {
    // The collector lives only inside this block. Add takes it as the source of this load's
    // warnings.
    WarningCollector warnings;
    ReportLoadWarning(kMortar);
    // A plain progress line is no warning and must not appear in the record. The braces are
    // rich-text markup.
    LogLine("- Loading data from {\\cf2 SampleWeapons.dtb}");
    // A line tagged as a warning by its colour markup becomes a warning without parts, whose
    // message is the text with the markup stripped.
    LogLine("{\\cf12 Warning}:  item without an ID ignored");
    report.Add("Standard Sample.sdb", warnings);
  }
  ASSERT_EQ(report.Loads().size(), 1u);
  const LoadRecord& load = report.Loads().front();
  EXPECT_EQ(load.Title, "Standard Sample.sdb");
  ASSERT_EQ(load.Warnings.size(), 2u);
  EXPECT_EQ(load.Warnings[0], kMortar);
  // Parts that were never given stay empty and the line number is zero.
  EXPECT_EQ(load.Warnings[1], (LoadWarning{{}, 0, {}, {}, "Warning:  item without an ID ignored"}));
}

TEST(LoadReportTest, TextIsTabSeparatedUnderTitleAndHeader) {
  const LoadRecord load{"Project mod.wew",
                        {kMortar,
                         {{}, 0, {}, {}, "Warning:  item without an ID ignored"},
                         // A tab or a line break inside a part would break the columns.
                         {"a.dtb", 3, "Funcs", "F\t1", "first\r\nsecond"}}};
  // Each row ends in CR LF. A zero line number renders as an empty cell, so the partless warning
  // is four tabs before its message. The tab in the ID and the CR LF in the message each become
  // one space, so "first\r\nsecond" becomes "first  second" with two spaces.
  EXPECT_EQ(LoadReport::Text(load),
            "Project mod.wew\r\n"
            "File\tLine\tSection\tID\tMessage\r\n"
            "SampleWeapons.dtb\t12\tWeps\tQW-Mortar\texpected 56 values, found 55; record dropped\r\n"
            "\t\t\t\tWarning:  item without an ID ignored\r\n"
            "a.dtb\t3\tFuncs\tF 1\tfirst  second\r\n");
}

TEST(LoadReportTest, ACleanLoadSaysSo) {
  // With no warnings, the header row is replaced by a single "No warnings" line.
  EXPECT_EQ(LoadReport::Text(LoadRecord{"Standard Sample.sdb", {}}), "Standard Sample.sdb\r\nNo warnings\r\n");
}

// The file is a path in UTF-8, the other parts Windows-1252 as read: each
// form holds one encoding throughout.
TEST(LoadReportTest, EachFormHoldsOneEncoding) {
  // The file part is UTF-8 while section, ID and message are single-byte Windows-1252. The zero
  // line number gives an empty second cell in both forms.
  const LoadWarning w{"/mods/caf\xC3\xA9/\xD0\xBF.wew", 0, "S\xE9", "Caf\xE9", "na\xEFve"};
  // The Cp1252 form converts only the path. A UTF-8 sequence with a Windows-1252 counterpart
  // becomes that single byte, and one without becomes '?'.
  const auto cp1252 = LoadReport::Cells(w, UserTextForm::Cp1252);
  EXPECT_EQ(cp1252, (std::array<std::string, 5>{"/mods/caf\xE9/?.wew", "", "S\xE9", "Caf\xE9", "na\xEFve"}));
  // The Utf8 form leaves the path as it is and widens each Windows-1252 byte above 127 into its
  // two-byte UTF-8 sequence.
  const auto utf8 = LoadReport::Cells(w, UserTextForm::Utf8);
  EXPECT_EQ(utf8, (std::array<std::string, 5>{"/mods/caf\xC3\xA9/\xD0\xBF.wew", "", "S\xC3\xA9", "Caf\xC3\xA9",
                                              "na\xC3\xAFve"}));
  // Text accepts the form as well and applies it to the title.
  EXPECT_EQ(LoadReport::Text(LoadRecord{"Project \xE9.wew", {}}, UserTextForm::Utf8),
            "Project \xC3\xA9.wew\r\nNo warnings\r\n");
}

TEST(LoadReportTest, KeepsTheLastLoadsNewestFirstAndTellsListeners) {
  LoadReport report;
  // Counts Changed notifications through a connection held until the test ends.
  int told = 0;
  auto connection = report.Changed.Connect([&] { ++told; });
  // Load i carries i copies of kMortar, so a record's warning count tells which load it is.
  for (std::size_t i = 0; i < LoadReport::kKeptLoads + 2; ++i)
    report.Add("Load " + std::to_string(i), std::vector<LoadWarning>(i, kMortar));
  EXPECT_EQ(told, static_cast<int>(LoadReport::kKeptLoads + 2));
  ASSERT_EQ(report.Loads().size(), LoadReport::kKeptLoads);
  // After kKeptLoads + 2 adds, loads 0 and 1 have been dropped. Load kKeptLoads + 1 is at the
  // front and load 2 at the back.
  EXPECT_EQ(report.Loads().front().Title, "Load " + std::to_string(LoadReport::kKeptLoads + 1));
  EXPECT_EQ(report.Loads().front().Warnings.size(), LoadReport::kKeptLoads + 1);
  EXPECT_EQ(report.Loads().back().Title, "Load 2");

  // The whole report: each load as alone, newest first, an empty line between.
  LoadReport two;
  two.Add("Standard Sample.sdb", std::vector<LoadWarning>{kMortar});
  two.Add("Project mod.wew", std::vector<LoadWarning>{});
  // Each single-load text already ends in CR LF, so one more CR LF between them makes the empty
  // line.
  EXPECT_EQ(two.Text(), LoadReport::Text(two.Loads()[0]) + "\r\n" + LoadReport::Text(two.Loads()[1]));

  // Clear notifies too, which brings the count to kKeptLoads + 3.
  report.Clear();
  EXPECT_TRUE(report.Empty());
  EXPECT_EQ(report.Text(), "");
  EXPECT_EQ(told, static_cast<int>(LoadReport::kKeptLoads + 3));
}

// One row of the status table: the incoming status, the warning count, whether a report window can
// show the warnings, and the exact expected string.
struct StatusCase {
  const char* status;
  int warnings;
  bool withReport;
  const char* expected;
  // Gives gtest a readable form of the parameter for failure output.
  friend void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.status << " / " << c.warnings << (c.withReport ? " / report" : " / log");
  }
};

class LoadStatusTextTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(LoadStatusTextTest, CountsTheWarningsAndSaysWhereToReadThem) {
  const StatusCase& c = GetParam();
  EXPECT_EQ(LoadStatusText(c.status, c.warnings, c.withReport), c.expected);
}

// Statuses have the form icon|text|time. With zero warnings, a status that already has a prefix
// stays unchanged, and bare text gets icon 1. Any warning sets icon 4 (icon 5 is kept) and time 0,
// and appends the count with a singular or plural noun. The appended text points to the report, or
// to the activity log when no report is available.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadStatusTextTest,
    ::testing::Values(
        StatusCase{"Loaded a.wew for editing", 0, true, "1|Loaded a.wew for editing"},
        StatusCase{"Loaded a.wew for editing", 2, true,
                   "4|Loaded a.wew for editing; 2 warnings, click here to read them|0"},
        StatusCase{"Loaded a.wew for editing", 1, false,
                   "4|Loaded a.wew for editing; 1 warning logged, click here to read the activity log|0"},
        // A tool's own status keeps its icon and time when nothing was logged.
        StatusCase{"1|Weapons read|3", 0, true, "1|Weapons read|3"},
        StatusCase{"1|Weapons read|3", 3, true, "4|Weapons read; 3 warnings, click here to read them|0"},
        StatusCase{"4|2 items imported", 1, true, "4|2 items imported; 1 warning, click here to read them|0"},
        // An error stays an error.
        StatusCase{"5|Cannot read weapons.txt", 1, true,
                   "5|Cannot read weapons.txt; 1 warning, click here to read them|0"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace qlmw
