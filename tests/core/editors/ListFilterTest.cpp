#include <gtest/gtest.h>

#include "editors/ListFilter.h"

namespace qlmw {
namespace {

struct FilterCase {
  const char* filter;
  int family;
  const char* key;
  const char* text;
  bool kept;
};

// ID and name, any case, blanks around the filter ignored; the key code
// in front of the ID is not part of it.
TEST(ListFilterTest, KeepsRowsWhoseIdOrNameHoldsTheText) {
  const FilterCase cases[] = {
      {"", 1, "WpMortar1", " Mortar", true},
      {"   ", 1, "WpMortar1", " Mortar", true},
      {"mort", 1, "WpQW-Mortar", " Heavy Gun", true},        // ID
      {"HEAVY g", 1, "WpQW-Gun", " Heavy Gun", true},       // name, case
      {"  gun ", 1, "WpQW-Gun", " Heavy Gun", true},        // blanks around
      {"rocket", 1, "WpQW-Gun", " Heavy Gun", false},
      {"wp", 1, "WpQW-Gun", " Heavy Gun", false},           // the key code is no part of the ID
      {"wpq", 1, "WpWPQ", " Thing", true},                  // ... but the ID may hold the same letters
      {"w-g", 1, "WpQW-Gun", " Heavy Gun", true},
      {"Gun  Heavy", 1, "WpQW-Gun", " Heavy Gun", false},   // inner blanks count
      {"\xC9nergie", 2, "SrX", " \xE9nergie", true},        // accented capital finds small
      {"\x8A" "ield", 2, "SrX", " \x9A" "ield", true},      // S caron
      {"\xD7", 2, "SrX", " \xF7", false},                   // times is not the capital of divide
      {"msg_", 13, "MsMSG_ONE", "MSG_ONE", true},           // ID-only families
      {"long name that is longer than anything", 1, "WpA", " B", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("filter \"") + c.filter + "\" on " + c.key);
    ListRow row;
    row.Key = c.key;
    row.Text = c.text;
    EXPECT_EQ(ListFilter(c.filter).Keeps(c.family, row), c.kept);
  }
}

TEST(ListFilterTest, EmptyOnlyForBlankText) {
  EXPECT_TRUE(ListFilter().Empty());
  EXPECT_TRUE(ListFilter(" \t").Empty());
  EXPECT_FALSE(ListFilter(" a").Empty());
}

}  // namespace
}  // namespace qlmw
