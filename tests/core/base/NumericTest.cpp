/*
 * Table tests for IsNumeric, ParseInt32 and ParseDouble. Surrounding blanks and tabs and one
 * leading sign are accepted, and an exponent may be written with E or D. On failure the parse
 * functions leave the output variable untouched.
 */
#include "base/Numeric.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(Numeric, IsNumericTable) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // At least one digit is needed on either side of the point. An exponent marker needs digits
  // after it. Inner blanks, grouping commas and doubled signs are all refused.
  const Case cases[] = {
      {"0", true},     {"123", true},   {"-5", true},   {"+5", true},   {" 42 ", true},
      {"1.5", true},   {".5", true},    {"5.", true},   {"-.5", true},  {"1e3", true},
      {"1E-3", true},  {"2D+2", true},  {"\t7", true},  {"", false},    {"   ", false},
      {".", false},    {"-", false},    {"1.2.3", false}, {"1,000", false}, {"abc", false},
      {"12a", false},  {"1e", false},   {"e5", false},  {"--1", false}, {"1 2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(Numeric, ParseInt32Table) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // The full int32 range parses. 2147483648, one past the top, fails rather than wrapping, and so
  // does a decimal such as "1.0".
  const Case cases[] = {
      {"0", true, 0},          {" 17 ", true, 17},     {"-2147483648", true, -2147483647 - 1},
      {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"+3", true, 3},
      {"1.0", false, 0},       {"", false, 0},         {"x", false, 0}, {"- 1", false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t v = -99;
    EXPECT_EQ(ParseInt32(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }
}

TEST(Numeric, ParseDoubleTable) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // "1D2" is 1 times ten squared, 100; "1e999" overflows a double and is refused.
  const Case cases[] = {{"1.5", true, 1.5},  {" -0.25", true, -0.25}, {"+2", true, 2},
                        {"1D2", true, 100},  {".5", true, 0.5},      {"1e999", false, 0},
                        {"abc", false, 0},   {"", false, 0}};
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }
}

}  // namespace
}  // namespace qlmw
