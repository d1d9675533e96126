/*
 * Table tests for the string helpers: trimming of blanks, tabs and line ends, and ASCII-only case
 * folding and case-insensitive comparison that leave other bytes alone. It also tests ReplaceAll.
 */
#include "base/StringUtil.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(StringUtil, Trim) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(StringUtil, CaseFoldingTouchesAsciiOnly) {
  EXPECT_EQ(ToLowerAscii("AbC\xC9"), "abc\xC9");
  EXPECT_EQ(ToUpperAscii("aBc\xE9"), "ABC\xE9");
}

TEST(StringUtil, NoCaseComparisons) {
  EXPECT_TRUE(EqualsNoCase("User.CFG", "user.cfg"));
  EXPECT_FALSE(EqualsNoCase("user", "users"));
  EXPECT_TRUE(StartsWithNoCase("-FILE:x", "-file:"));
  EXPECT_FALSE(StartsWithNoCase("-fi", "-file:"));
  EXPECT_TRUE(ContainsNoCase("C:\\Path\\File.WEW", ".wew"));
  EXPECT_FALSE(ContainsNoCase("abc", "abd"));
  EXPECT_TRUE(ContainsNoCase("abc", ""));
}

TEST(StringUtil, ReplaceAll) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* out;
  };
  // Inserted text is not searched again, so "a" to "aa" doubles each letter exactly once. An empty
  // search text leaves the input unchanged.
  const Case cases[] = {{"a\\b\\c", "\\", "\\\\", "a\\\\b\\\\c"},
                        {"aaa", "a", "aa", "aaaaaa"},
                        {"abab", "ab", "", ""},
                        {"abc", "", "x", "abc"},
                        {"none", "z", "y", "none"}};
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.out);
}

}  // namespace
}  // namespace qlmw
