/*
 * Tests the stats-line layer through the weapons writer. A text holding a comma, CR or LF is
 * refused with an error naming the file, column and item, while other texts, quotes included, go
 * out unchanged. StatsLine::Split cuts a line back into its columns.
 */
#include <gtest/gtest.h>

#include "compile/StatsLine.h"
#include "compile/WeaponsStats.h"
#include "compile/WeaponsWriter.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

// One refused text: stri selects the item text to set, or 0 for the ID; column is the 1-based
// Weapons.txt column and title its name in the error.
struct RefusedTextCase {
  const char* what;
  int stri;        // 0: the ID
  std::string text;
  int column;
  const char* title;
};

class StatsLineRefusesTextTest : public testing::TestWithParam<RefusedTextCase> {};

// A text that would split a line, or end it, cannot go into a stats file: the
// compile stops and says which item and which column.
TEST_P(StatsLineRefusesTextTest, NamesTheFileColumnAndItem) {
  const RefusedTextCase& c = GetParam();
  ItemRecord w = NewRecord(1);
  w.ID = "Gun";
  // The ID is set to Gun first, so cases that change some other text still have an ID without a
  // comma.
  if (c.stri == 0) {
    w.ID = c.text;
  } else {
    w.SetStri(c.stri, c.text);
  }
  std::string line;
  CompileError e = WeaponsWriter::Line(w, false, test::SampleChart(), line);
  ASSERT_EQ(e.Number, kErrInvalidArgument);
  EXPECT_EQ(e.Description, "Weapons.txt column " + std::to_string(c.column) + " (" + c.title + ") of " + w.ID +
                               ": a comma, CR or LF cannot go into the file");
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, StatsLineRefusesTextTest,
    testing::Values(RefusedTextCase{"comma_in_id", 0, "Gun,2", 1, "ID"},
                    RefusedTextCase{"comma_in_model", weapon_stri::kWeaponModel, "a,b.pie", 9, "weapon GFX"},
                    RefusedTextCase{"cr_in_mount", weapon_stri::kMountModel, "a\rb", 10, "mount GFX"},
                    RefusedTextCase{"lf_in_trail", weapon_stri::kSmokeTrail, "a\n", 16, "smoke trail GFX"}),
    [](const testing::TestParamInfo<RefusedTextCase>& info) { return std::string(info.param.what); });

TEST(StatsLineTest, QuotesAndBlanksAreCarriedAsTheyStand) {
  ItemRecord w = NewRecord(1);
  w.ID = "Gun";
  w.SetStri(weapon_stri::kWeaponModel, "my \"gun\".pie");
  std::string line;
  ASSERT_FALSE(WeaponsWriter::Line(w, false, test::SampleChart(), line).Failed());
  // Index 8 is column 9, the weapon GFX column that the refusal cases also use.
  EXPECT_EQ(StatsLine::Split(line)[8], "my \"gun\".pie");
}

TEST(StatsLineTest, SplitKeepsEmptyColumnsAndDropsTheLineEnd) {
  // A trailing CR LF is dropped, an empty line still gives one empty column, and a trailing comma
  // gives an empty last column.
  EXPECT_EQ(StatsLine::Split("a,,b\r\n"), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(StatsLine::Split(""), (std::vector<std::string_view>{""}));
  EXPECT_EQ(StatsLine::Split("a,"), (std::vector<std::string_view>{"a", ""}));
}

}  // namespace
}  // namespace qlmw
