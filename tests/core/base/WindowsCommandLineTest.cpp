/*
 * Checks that QuoteWindowsArgument, WindowsCommandLine and SplitWindowsCommandLine agree. Each
 * table argument must quote to the expected text and split back to itself. A joined line must
 * split into its parts. A program containing a quote, or an argument containing a NUL byte, must
 * be refused. Lines written by other programs must be read by the same runtime rules.
 */
#include "base/WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

// The quoting rules of the Windows C runtime, and the line read back by the
// same rules.
struct QuoteCase {
  const char* name;
  std::string arg;
  std::string quoted;
};

class QuoteTable : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTable, QuotesByTheRuntimeRulesAndReadsBack) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(QuoteWindowsArgument(c.arg), c.quoted);
  // The quoted argument sits between a quoted program path and a plain word. A quote left open, or
  // an escape that leaks, would change the count of three or merge into "next".
  const std::vector<std::string> back = SplitWindowsCommandLine("\"C:\\p\\MakeWDG.exe\" " + c.quoted + " next");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1], c.arg);
  EXPECT_EQ(back[2], "next");
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuoteTable,
    ::testing::Values(
        QuoteCase{"Plain", "plain", "plain"},
        QuoteCase{"Empty", "", "\"\""},
        QuoteCase{"Blank", "two words", "\"two words\""},
        QuoteCase{"Tab", "a\tb", "\"a\tb\""},
        QuoteCase{"BackslashesAloneStay", "C:\\dir\\file.wdg", "C:\\dir\\file.wdg"},
        QuoteCase{"BackslashesInQuotedStay", "C:\\my dir\\f", "\"C:\\my dir\\f\""},
        QuoteCase{"TrailingBackslashDoubledBeforeClosingQuote", "C:\\my dir\\", "\"C:\\my dir\\\\\""},
        QuoteCase{"QuoteEscaped", "say \"hi\"", "\"say \\\"hi\\\"\""},
        QuoteCase{"BackslashesBeforeQuoteDoubled", "a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
        QuoteCase{"OnlyAQuote", "\"", "\"\\\"\""},
        QuoteCase{"ShellCharactersNeedNothing", "%PATH%&|<>^", "%PATH%&|<>^"},
        QuoteCase{"Wildcard", "*.wrf", "*.wrf"},
        QuoteCase{"LeadingDash", "-odd name.wew", "\"-odd name.wew\""},
        QuoteCase{"NonAscii", "caf\xC3\xA9", "caf\xC3\xA9"}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });

TEST(WindowsCommandLine, ProgramQuotedArgumentsJoined) {
  // Only parts containing a blank are quoted: the program path and the output path here. The
  // wildcard "*.wrf" goes through bare.
  auto line = WindowsCommandLine("C:\\Program Files\\QLMW\\MakeWDG.exe", {"-o", "C:\\a b\\My.wdg", "-w", "*.wrf"});
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "\"C:\\Program Files\\QLMW\\MakeWDG.exe\" -o \"C:\\a b\\My.wdg\" -w *.wrf");
  EXPECT_EQ(SplitWindowsCommandLine(*line),
            (std::vector<std::string>{"C:\\Program Files\\QLMW\\MakeWDG.exe", "-o", "C:\\a b\\My.wdg", "-w", "*.wrf"}));
}

TEST(WindowsCommandLine, RefusesWhatTheLineCannotCarry) {
  // Neither a quote in the program part nor a NUL byte in an argument can be carried by a line
  // that splits back the same, so both yield no value.
  EXPECT_FALSE(WindowsCommandLine("C:\\a\"b.exe", {}).has_value());
  EXPECT_FALSE(WindowsCommandLine("C:\\p.exe", {std::string("a\0b", 3)}).has_value());
  EXPECT_TRUE(WindowsCommandLine("C:\\p.exe", {}).has_value());
}

// The reader follows the runtime on lines other programs write too.
TEST(WindowsCommandLine, ReadsLinesAsTheRuntimeDoes) {
  struct {
    std::string line;
    std::vector<std::string> args;
  } cases[] = {
      {"p a b", {"p", "a", "b"}},
      {"p  \"a b\"c  d", {"p", "a bc", "d"}},
      {"p a\\\\b", {"p", "a\\\\b"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},
      {"\"C:\\x y\\p.exe\" z", {"C:\\x y\\p.exe", "z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args) << c.line;
}

}  // namespace
}  // namespace qlmw
