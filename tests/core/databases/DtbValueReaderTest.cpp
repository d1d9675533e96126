#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databases/DtbFieldReader.h"
#include "databases/DtbLines.h"
#include "databases/DtbValueReader.h"
#include "databases/ModelNames.h"

namespace qlmw {
namespace {

struct ReaderCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> values;
  bool endMarker;      // stopped at an end marker rather than the end of the file
  std::string after;   // first line left for the caller, "" if none
};

class DtbValueReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DtbValueReaderTest, ReadsValues) {
  const ReaderCase& c = GetParam();
  DtbLines lines(c.lines);
  DtbValueReader reader(lines);
  std::vector<std::string> got;
  std::string v;
  while (reader.Next(v)) got.push_back(v);
  EXPECT_EQ(got, c.values);
  EXPECT_EQ(reader.SawEndMarker(), c.endMarker);
  EXPECT_TRUE(reader.Finished());
  EXPECT_FALSE(reader.Next(v));
  std::string next;
  lines.Next(next);
  EXPECT_EQ(next, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DtbValueReaderTest,
    ::testing::Values(
        ReaderCase{"SimpleLine", {"a,b,c", "End.X", "after"}, {"a", "b", "c"}, true, "after"},
        ReaderCase{"RecordOverLines", {"1,2", "3", "4,", "5"}, {"1", "2", "3", "4", "5"}, false, ""},
        ReaderCase{"TrailingCommaAddsNothing", {"1,2,3,", "4,5,6,"}, {"1", "2", "3", "4", "5", "6"}, false, ""},
        ReaderCase{"EmptyBetweenCommas", {"a,,b"}, {"a", "", "b"}, false, ""},
        ReaderCase{"QuotedEmptyIsAValue", {"\"\"", "x"}, {"", "x"}, false, ""},
        ReaderCase{"QuotedEndIsAValue", {"\"End\",\"End.Weps\",1", "End.Weps", "after"}, {"End", "End.Weps", "1"}, true,
                   "after"},
        ReaderCase{"BlankLinesGiveNothing", {"a", "", "   \t", "b"}, {"a", "b"}, false, ""},
        ReaderCase{"QuotedComma", {"\"x, y\",z"}, {"x, y", "z"}, false, ""},
        ReaderCase{"BlanksTrimmedOutsideQuotes", {"  a  , \" b \" ,c"}, {"a", " b ", "c"}, false, ""},
        ReaderCase{"TextAfterClosingQuoteDropped", {"\"a\"junk,b"}, {"a", "b"}, false, ""},
        ReaderCase{"OpenQuoteRunsToLineEnd", {"\"a,b", "c"}, {"a,b", "c"}, false, ""},
        ReaderCase{"EndAloneAnyCase", {"a", "END", "b"}, {"a"}, true, "b"},
        ReaderCase{"EndDotName", {"a,end.weps,b", "c"}, {"a"}, true, "c"},
        ReaderCase{"EndInsideWordIsData", {"Endless,ending,Legend"}, {"Endless", "ending", "Legend"}, false, ""},
        ReaderCase{"NothingAtAll", {}, {}, false, ""}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* text;
  bool ok;
  std::int32_t value;
};

class ParseDtbNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDtbNumberTest, Converts) {
  std::int32_t v = 77;
  EXPECT_EQ(ParseDtbNumber(GetParam().text, v), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseDtbNumberTest,
                         ::testing::Values(NumberCase{"", true, 0}, NumberCase{"42", true, 42},
                                           NumberCase{"-7", true, -7}, NumberCase{" 12 ", true, 12},
                                           NumberCase{"2147483647", true, 2147483647},
                                           NumberCase{"-2147483648", true, INT32_MIN},
                                           NumberCase{"2147483648", false, 0},
                                           NumberCase{"99999999999", false, 0}, NumberCase{"1e12", false, 0},
                                           NumberCase{"2.5", true, 2}, NumberCase{"3.5", true, 4},
                                           NumberCase{"abc", false, 0}, NumberCase{"12abc", false, 0}));

TEST(DtbFieldReaderTest, MarksTruncatedAndBadRecordsButReadsOn) {
  DtbLines lines({"1,x,3", "End.S"});
  DtbValueReader values(lines);
  DtbFieldReader f(values);
  f.BeginRecord();
  EXPECT_EQ(f.Int(), 1);
  EXPECT_EQ(f.Int(), 0);
  EXPECT_TRUE(f.Bad());
  EXPECT_EQ(f.Int(), 3);
  EXPECT_FALSE(f.Truncated());
  EXPECT_EQ(f.Text(), "");
  EXPECT_TRUE(f.Truncated());
  f.BeginRecord();
  EXPECT_FALSE(f.Bad());
  EXPECT_FALSE(f.Truncated());
}

struct ModelCase {
  const char* in;
  const char* model;    // WithModelExtension
  const char* segment;  // WithSegmentExtension
};

class ModelNamesTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelNamesTest, AddsExtension) {
  EXPECT_EQ(WithModelExtension(GetParam().in), GetParam().model);
  EXPECT_EQ(WithSegmentExtension(GetParam().in), GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelNamesTest,
                         ::testing::Values(ModelCase{"", "", ""}, ModelCase{"0", "0", "0"},
                                           ModelCase{"GNMG1", "GNMG1.PIE", "GNMG1.PIE"},
                                           ModelCase{"gnmg1", "gnmg1.Pie", "gnmg1.pie"},
                                           ModelCase{"GnMg1", "GnMg1.Pie", "GnMg1.Pie"},
                                           ModelCase{"a.PIE", "a.PIE", "a.PIE"},
                                           ModelCase{"a.pie.bak", "a.pie.bak", "a.pie.bak.pie"},
                                           ModelCase{"123", "123.PIE", "123.PIE"}));

}  // namespace
}  // namespace qlmw
