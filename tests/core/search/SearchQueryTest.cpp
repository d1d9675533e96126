// The words of the query language: family names, letter case, and the field
// names a query takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "search/SearchQuery.h"

namespace qlmw {
namespace {

TEST(SearchQueryTest, FamilyWords) {
  struct Case {
    std::string word;
    int family;
  };
  const Case cases[] = {
      {"weapons", 1},
      {"Weapon", 1},
      {"WP", 1},
      {"Ec", 3},
      {"ecms", 3},
      {"truck", 5},
      {"chassis", 8},
      {"functions", 10},
      {"Functions/upgrades", 10},
      {"upgrade", 10},
      {"Unit templates", 11},
      {"unittemplates", 11},
      {"units", 11},
      {"template", 11},
      {"research", 12},
      {"topics", 12},
      {"Rs", 12},
      {"messages", 13},
      {"researchmessages", 13},
      {"features", 14},
      {"feature", 14},
      {"", 0},
      {"boats", 0},
      {"s", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FamilyFromQueryWord(c.word), c.family) << c.word;
}

TEST(SearchQueryTest, FoldsWindows1252Letters) {
  struct Case {
    std::string text;
    std::string folded;
  };
  const Case cases[] = {
      {"QW-Mortar", "qw-mortar"},
      {"\xC0\xC9\xDE", "\xE0\xE9\xFE"},          // À É Þ
      {"\xD7\xDF", "\xD7\xDF"},                  // × and ß stay
      {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},  // Š Œ Ž Ÿ
      {"12 [x]", "12 [x]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

TEST(SearchQueryTest, FieldNamesHaveNoBlanksOrHyphens) {
  std::vector<std::string> names = QueryFieldNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* expected : {"longrange", "shortrangehitchance", "ecmpower", "turret", "thermal", "line1key"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  for (const std::string& n : names) {
    EXPECT_EQ(n.find_first_of(" -ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << n;
    for (const char* reserved : {"family", "id", "name", "listed", "uses", "unused"}) EXPECT_NE(n, reserved);
  }
}

TEST(SearchQueryTest, SplitsTermsAndKeepsQuotedBlanks) {
  QueryParse p = ParseQuery("  family:wp\tname~\"arc  mortar\" longrange>=1,5 \"\" mortar ");
  ASSERT_FALSE(p.Ok);  // 1,5 is not a number
  p = ParseQuery("  family:wp\tname~\"arc  mortar\" longrange>=-15 \"\" mortar ");
  ASSERT_TRUE(p.Ok) << p.Error;
  ASSERT_EQ(p.Query.Terms.size(), 4u);
  EXPECT_EQ(p.Query.Terms[0].Kind, TermKind::Family);
  EXPECT_EQ(p.Query.Terms[1].Kind, TermKind::Name);
  EXPECT_EQ(p.Query.Terms[1].Op, QueryOp::Contains);
  EXPECT_EQ(p.Query.Terms[1].Value, "arc  mortar");
  EXPECT_EQ(p.Query.Terms[2].Op, QueryOp::GreaterEqual);
  EXPECT_TRUE(p.Query.Terms[2].IsNumber);
  EXPECT_EQ(p.Query.Terms[2].Number, -15);
  EXPECT_EQ(p.Query.Terms[3].Kind, TermKind::IdOrName);
  // The field term names every family's field of that name.
  p = ParseQuery("cost<100");
  ASSERT_TRUE(p.Ok);
  EXPECT_GE(p.Query.Terms[0].Fields.size(), 8u);
}

}  // namespace
}  // namespace qlmw
