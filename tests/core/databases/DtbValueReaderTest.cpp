/*
 * Tests the layers under the loader, which stack on one another. DtbLines splits raw bytes into
 * lines and can step back one line. DtbValueReader reads comma-separated values across those
 * lines, stops at an End marker, reports line positions and can seek back to saved marks.
 * DtbFieldReader takes typed fields from a value reader and flags bad or cut-short records.
 * ParseDtbNumber and the model-name helpers are checked against tables. Because readers share the
 * lines object they wrap, whatever a reader leaves unread stays there for the next caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databases/DtbFieldReader.h"
#include "databases/DtbLines.h"
#include "databases/DtbValueReader.h"
#include "databases/ModelNames.h"

namespace qlmw {
namespace {

// One reader scenario: input lines, the values expected in order, and where reading must stop.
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
  // The next line from the underlying DtbLines shows what the reader left. An End marker line is
  // consumed, so "after" follows it directly.
  lines.Next(next);
  EXPECT_EQ(next, c.after);
}

// Only an unquoted "End" alone or "End.<name>", in any case, ends reading. The rest of the
// marker's line is dropped, so in "a,end.weps,b" only "a" is read and "c" is left. Quoted markers
// and words merely starting with "end" are data.
INSTANTIATE_TEST_SUITE_P(
    Cases, DtbValueReaderTest,
    ::testing::Values(
        ReaderCase{"SimpleLine", {"a,b,c", "End.X", "after"}, {"a", "b", "c"}, true, "after"},
        ReaderCase{"RecordOverLines", {"1,2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}, false, ""},
        // A comma that ends a line is followed by an empty value.
        ReaderCase{"TrailingCommaGivesAnEmptyLastValue", {"1,2,3,", "4,5,6, "}, {"1", "2", "3", "", "4", "5", "6", ""},
                   false, ""},
        ReaderCase{"CommaAloneGivesTwoEmptyValues", {",", "x"}, {"", "", "x"}, false, ""},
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

// The terrain table's rows end with a comma that only closes the line.
TEST(DtbValueReaderTest, TrailingCommaClosesTheLineWhenAsked) {
  DtbLines lines(std::vector<std::string>{"1,2,3,", "4,5,6, ", "7"});
  DtbValueReader reader(lines);
  // With this set, "1,2,3," gives three values instead of four, and a comma followed only by
  // blanks counts the same.
  reader.SetTrailingCommaEndsLine(true);
  std::vector<std::string> got;
  std::string v;
  while (reader.Next(v)) got.push_back(v);
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

// A reader can go back to a place and read the same values again, with the
// line of each value and whether it opens its line.
TEST(DtbValueReaderTest, SeeksBackAndTellsLines) {
  DtbLines lines(std::vector<std::string>{"a,b", "c,", "d", "End.X"});
  DtbValueReader reader(lines);
  std::string v;
  ASSERT_TRUE(reader.Next(v));
  // Here saves the position after "a", mid-line. LineStart below saves the start of c's line.
  const DtbValueReader::Mark afterA = reader.Here();
  ASSERT_TRUE(reader.Next(v));  // b
  EXPECT_FALSE(reader.MoreOnLine());
  ASSERT_TRUE(reader.Next(v));  // c
  EXPECT_EQ(v, "c");
  EXPECT_EQ(reader.LineNumber(), 2u);
  EXPECT_TRUE(reader.AtLineStart());
  EXPECT_TRUE(reader.MoreOnLine());  // the empty value after its comma
  const DtbValueReader::Mark lineOfC = reader.LineStart();
  ASSERT_TRUE(reader.Next(v));
  EXPECT_TRUE(v.empty());
  EXPECT_TRUE(reader.TrailingEmpty());
  ASSERT_TRUE(reader.Next(v));
  EXPECT_EQ(v, "d");
  EXPECT_FALSE(reader.Next(v));
  EXPECT_TRUE(reader.SawEndMarker());

  // Seeking works even after the reader has hit the End marker. Straight after a seek to a line
  // start, MoreOnLine reads false until the next value is taken.
  reader.Seek(lineOfC);
  EXPECT_FALSE(reader.MoreOnLine());
  ASSERT_TRUE(reader.Next(v));
  EXPECT_EQ(v, "c");
  EXPECT_TRUE(reader.AtLineStart());
  reader.Seek(afterA);
  ASSERT_TRUE(reader.Next(v));
  EXPECT_EQ(v, "b");
  EXPECT_FALSE(reader.AtLineStart());
  EXPECT_EQ(reader.LineNumber(), 1u);
}

// Lines that end in a carriage return alone are lines.
TEST(DtbLinesTest, ReadsCarriageReturnOnlyLines) {
  // When the bytes hold carriage returns but no line feeds, each carriage return ends a line. The
  // final one does not add an empty line.
  DtbLines lines = DtbLines::FromBytes(std::string("QLMW 2.0.Text\rNew.X\r1,2\rEnd.X\r"));
  EXPECT_TRUE(lines.CrOnly());
  std::vector<std::string> got;
  std::string line;
  while (lines.Next(line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"QLMW 2.0.Text", "New.X", "1,2", "End.X"}));
  // A file with line feeds keeps a stray carriage return inside a line.
  DtbLines mixed = DtbLines::FromBytes(std::string("a\rb\r\nc\n"));
  // Any line feed makes line feeds the only line ends, so "a\rb" stays one line.
  EXPECT_FALSE(mixed.CrOnly());
  got.clear();
  while (mixed.Next(line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a\rb", "c"}));
}

struct NumberCase {
  const char* text;
  bool ok;
  std::int32_t value;
};

class ParseDtbNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDtbNumberTest, Converts) {
  // v starts at 77, so the empty-text case proves the parser writes 0 rather than leaving v alone.
  std::int32_t v = 77;
  EXPECT_EQ(ParseDtbNumber(GetParam().text, v), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
  }
}

// Empty text is 0 and blanks and a plus sign are allowed. The full int32 range passes and one past
// it fails. Exponents count, so 1e3 is 1000 but 1e12 overflows. Halves round to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. Trailing letters or a bare "-" fail.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDtbNumberTest,
                         ::testing::Values(NumberCase{"", true, 0}, NumberCase{"42", true, 42},
                                           NumberCase{"-7", true, -7}, NumberCase{" 12 ", true, 12},
                                           NumberCase{"2147483647", true, 2147483647},
                                           NumberCase{"-2147483648", true, INT32_MIN},
                                           NumberCase{"2147483648", false, 0},
                                           NumberCase{"99999999999", false, 0}, NumberCase{"1e12", false, 0},
                                           NumberCase{"2.5", true, 2}, NumberCase{"3.5", true, 4},
                                           NumberCase{"abc", false, 0}, NumberCase{"12abc", false, 0},
                                           NumberCase{"+5", true, 5}, NumberCase{"-", false, 0},
                                           NumberCase{"007", true, 7}, NumberCase{"999999999", true, 999999999},
                                           NumberCase{"-1000000000", true, -1000000000},
                                           NumberCase{"1e3", true, 1000}, NumberCase{"-0", true, 0}));

// The field reader reads plain digits on the spot and everything else as
// ParseDtbNumber does: the same table must give the same numbers.
TEST_P(ParseDtbNumberTest, FieldReaderAgrees) {
  const NumberCase& c = GetParam();
  // Quoting keeps blanks and empty text inside the value. The 9 after it checks that exactly one
  // value was consumed even when the first failed.
  DtbLines lines({std::string("\"") + c.text + "\",9"});
  DtbValueReader values(lines);
  DtbFieldReader f(values);
  f.BeginRecord();
  const std::int32_t v = f.Int();
  EXPECT_EQ(!f.Bad(), c.ok) << c.text;
  // A value that fails to convert reads as 0.
  EXPECT_EQ(v, c.ok ? c.value : 0) << c.text;
  EXPECT_EQ(f.Int(), 9);
}

struct LinesCase {
  const char* name;
  const char* bytes;
  std::vector<std::string> lines;
  std::size_t toSectionEnd;  // LinesToSectionEnd at the start
};

class DtbLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DtbLinesTest, SplitsAndStepsBack) {
  const LinesCase& c = GetParam();
  DtbLines lines = DtbLines::FromBytes(std::string(c.bytes));
  // LinesToSectionEnd counts the lines before the first End marker line, which may have leading
  // blanks and any case. With no marker it counts every line: "SectionEndCounted" gives 2,
  // "EmptyLinesKept" gives 4.
  EXPECT_EQ(lines.LinesToSectionEnd(), c.toSectionEnd);
  std::vector<std::string> read;
  std::string line;
  while (lines.Next(line)) {
    read.push_back(line);
    // Stepping back gives the same line again, once.
    lines.Back();
    // Position after one Next equals the lines read so far, so a second Back must not step past
    // the most recent line.
    lines.Back();
    std::string again;
    ASSERT_TRUE(lines.Next(again));
    EXPECT_EQ(again, line);
    EXPECT_EQ(lines.Position(), read.size());
  }
  EXPECT_EQ(read, c.lines);
  EXPECT_TRUE(lines.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DtbLinesTest,
    ::testing::Values(LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}, 2},
                      LinesCase{"LfAndLastLineWithoutEnd", "a\nb", {"a", "b"}, 2},
                      LinesCase{"EmptyLinesKept", "a\r\n\r\n\nb\n", {"a", "", "", "b"}, 4},
                      LinesCase{"LoneCrStays", "a\rb\n", {"a\rb"}, 1},
                      LinesCase{"SectionEndCounted", "1,2\r\n3\r\n  END.Weps\r\nx\r\n", {"1,2", "3", "  END.Weps", "x"}, 2},
                      LinesCase{"Nothing", "", {}, 0}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// "x" makes Int return 0 and set Bad, yet the next value 3 is still read. Asking past the last
// value before End.S returns "" and sets Truncated. BeginRecord clears both flags.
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

// Empty text and "0" are left alone, as is a name already ending in ".pie" in any case. An
// all-lower-case name gets ".Pie" in model form but ".pie" in segment form, mixed case gets ".Pie"
// in both, and names without lower-case letters get ".PIE". "a.pie.bak" keeps its name in model
// form only.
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
