/*
 * Table tests for FormatNumber, which renders a double through a pattern. In the pattern, 0 is a
 * forced digit, # is a digit shown only when needed, commas group thousands, and a point and % are
 * allowed. The file also tests FormatGeneral, the shortest plain decimal form used when a pattern
 * has no digits.
 */
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, Formats) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
      << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(
        FormatCase{0.5, "###.0", ".5"}, FormatCase{12.25, "###.0", "12.3"},
        FormatCase{0, "###.0", ".0"}, FormatCase{1.5, "###.0#", "1.5"},
        FormatCase{1.234, "###.0#", "1.23"}, FormatCase{2, "###.0#", "2.0"},
        FormatCase{0.125, "##0.00", "0.13"}, FormatCase{3, "##0.00", "3.00"},
        FormatCase{-1.005, "##0.00", "-1.01"}, FormatCase{1234567, "#,###,##0", "1,234,567"},
        FormatCase{999, "#,###,##0", "999"}, FormatCase{0, "#,###,##0", "0"},
        FormatCase{-12345, "##,##0", "-12,345"}, FormatCase{1000, "###,##0", "1,000"},
        FormatCase{7, "00", "07"}, FormatCase{123, "00", "123"}, FormatCase{5, "000", "005"},
        FormatCase{42, "0000", "0042"}, FormatCase{3, "00000", "00003"},
        FormatCase{2.5, "0", "3"}, FormatCase{-2.5, "0", "-3"}, FormatCase{0.4, "0", "0"},
        FormatCase{-0.4, "0", "0"}, FormatCase{0.25, "0%", "25%"},
        FormatCase{0.5, "##0%", "50%"}, FormatCase{0.1234, "##0.0%", "12.3%"},
        FormatCase{0.01234, "0.00%", "1.23%"}, FormatCase{270, "###0", "270"},
        FormatCase{0, "###0", "0"}, FormatCase{0, "#", ""}, FormatCase{5, "###.#", "5."},
        FormatCase{1.5, "0.0##", "1.5"}, FormatCase{1.23456, "0.0##", "1.235"},
        FormatCase{9.99, "#0.0", "10.0"}, FormatCase{99.96, "##0.0", "100.0"},
        FormatCase{12, "##0", "12"}, FormatCase{3, " (##0 free)", " (3 free)"},
        FormatCase{1234567890, "###,###,##0", "1,234,567,890"}));

// Output keeps up to 15 significant digits, so 0.1 + 0.2 prints 0.3. Exponent form starts at 1e15
// and is used for 1.5e-7 but not for 0.00001, with at least two exponent digits.
TEST(FormatGeneral, ShortestPlainDecimal) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0"},          {-0.0, "0"},         {0.5, "0.5"},           {-12, "-12"},
      {1234.125, "1234.125"}, {0.1 + 0.2, "0.3"}, {100, "100"},        {1e14, "100000000000000"},
      {1e15, "1E+15"},   {0.00001, "0.00001"}, {1.5e-7, "1.5E-07"},   {2.0 / 3.0, "0.666666666666667"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.value;
}

TEST(FormatNumber, PatternWithoutDigitsFallsBackToGeneral) {
  EXPECT_EQ(FormatNumber(1.5, ""), "1.5");
}

}  // namespace
}  // namespace qlmw
