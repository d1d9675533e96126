/*
 * Tests the chart helpers of the warhead and terrain tables: the colour and text of a value, the
 * parsing of typed input, and which cells count as impassable. It also tests how weapon, template
 * and structure counts become shares of each row and column. EditorModel edits run through an
 * EditHistory over a project made from TinyStandard, so every edit can be checked for its undo
 * step and its table stamp.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/ChartFigures.h"
#include "editors/EditorModel.h"
#include "model/EffectiveTables.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// ---------------------------------------------------------------- colours

struct ColourCase {
  ChartKind kind;
  int value;
  Rgb colour;
};

class ChartColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ChartColourTest, ScaleByValue) {
  const ColourCase& c = GetParam();
  const Rgb got = ChartValueColour(c.kind, c.value);
  EXPECT_EQ(got, c.colour) << (c.kind == ChartKind::Warheads ? "chart " : "terrain ") << c.value << " gave "
                           << got.R << "," << got.G << "," << got.B;
}

// Warheads show values under 100 in blue and values over 100 in red; Terrain swaps the two
// colours, and 100 is black. Traced: 99 gives 19200 / 149 = 128.86, which rounds to 129; 25 gives
// 256, capped at 255; 199 gives 254.72, which rounds to 255.
INSTANTIATE_TEST_SUITE_P(
    Values, ChartColourTest,
    testing::Values(ColourCase{ChartKind::Warheads, 100, {0, 0, 0}}, ColourCase{ChartKind::Terrain, 100, {0, 0, 0}},
                    // below 100: 19200 / (v + 50)
                    ColourCase{ChartKind::Warheads, 50, {0, 0, 192}}, ColourCase{ChartKind::Terrain, 50, {192, 0, 0}},
                    ColourCase{ChartKind::Warheads, 99, {0, 0, 129}}, ColourCase{ChartKind::Warheads, 70, {0, 0, 160}},
                    ColourCase{ChartKind::Warheads, 25, {0, 0, 255}}, ColourCase{ChartKind::Warheads, 0, {0, 0, 255}},
                    // -50 and below would divide by zero or turn the sign: they count as 0
                    ColourCase{ChartKind::Warheads, -50, {0, 0, 255}}, ColourCase{ChartKind::Terrain, -80, {255, 0, 0}},
                    // above 100: v x 1.28, at most 255
                    ColourCase{ChartKind::Warheads, 101, {129, 0, 0}}, ColourCase{ChartKind::Warheads, 150, {192, 0, 0}},
                    ColourCase{ChartKind::Terrain, 150, {0, 0, 192}}, ColourCase{ChartKind::Warheads, 199, {255, 0, 0}},
                    ColourCase{ChartKind::Warheads, 300, {255, 0, 0}}, ColourCase{ChartKind::Terrain, 300, {0, 0, 255}}));

TEST(ChartIntensity, RoundsToTheNearestWholeNumber) {
  // 19200 / (v + 50) and v x 1.28 never land on an exact half for whole
  // values; these check the rounding on either side.
  EXPECT_EQ(ChartIntensity(78), 150);   // 150.0
  EXPECT_EQ(ChartIntensity(100), 128);  // 128.0
  EXPECT_EQ(ChartIntensity(112), 143);  // 143.36
  EXPECT_EQ(ChartIntensity(190), 243);  // 243.2
}

// ---------------------------------------------------------------- cells

TEST(ChartCells, ImpassableWaterAndCliff) {
  // Rows are propulsion rows and columns are terrain columns. Values outside the table, such as
  // row 9, row -1 or column 10, are never impassable.
  struct Case {
    int row;
    int column;
    bool impassable;
  } cases[] = {
      {1, 8, true},   // WHLS on Water
      {0, 8, true},   // LEGS on Water
      {5, 8, false},  // HOVR on Water
      {8, 8, false},  // VTOL on Water
      {5, 9, true},   // HOVR on Cliff
      {0, 9, true},   {8, 9, false},  // only VTOL crosses cliffs
      {1, 7, false},  {1, 0, false},  {1, 10, false}, {9, 8, false}, {-1, 9, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsImpassableCell(c.row, c.column), c.impassable) << "row " << c.row << " column " << c.column;
  EXPECT_EQ(kImpassableText, "- N/A -");
  EXPECT_EQ(ChartCellText(192), "192%");
  EXPECT_EQ(ChartCellText(0), "0%");
}

// Negative input is stored as 0. Empty or non-numeric input stores nothing. "2.5" is cut to 2, and
// a leading space is allowed.
TEST(ChartCells, TypedValues) {
  struct Case {
    const char* typed;
    std::optional<std::int16_t> stored;
  } cases[] = {{"50", 50}, {"999", 999}, {"0", 0}, {"-5", 0}, {"-", std::nullopt}, {"", std::nullopt},
               {"abc", std::nullopt}, {"2.5", 2}, {" 7", 7}};
  for (const auto& c : cases) EXPECT_EQ(ChartTypedValue(c.typed), c.stored) << "\"" << c.typed << "\"";
}

// ---------------------------------------------------------------- shares

ItemRecord Weapon(const char* id, int warhead, bool excluded = false) {
  // Parm 22 holds the weapon's warhead, and an Excluded value of 255 marks the weapon as excluded.
  ItemRecord w = test::MakeItem(1, id, id);
  w.SetParm(22, warhead);
  w.Excluded = excluded ? 255 : 0;
  return w;
}

// Warhead parm 0 counts in row 1, so W1 and W2 make 2 of 4 counted weapons: 50%. Propulsion parm 1
// picks the column, so type 1 counts in column 2 and type 8 in column 9. Templates are 4 in total,
// the missing propulsion included. The 3 structures use armour parm 9: armour 0 counts in column
// 10 and armour 3 in column 13, giving 1/3 = 33.33% and 2/3 = 66.67%. Shares are shown with two
// decimals.
TEST(ChartShares, CountEveryItemThatIsNotExcluded) {
  DataSet d;
  auto& w = d.Table(Family::Weapons).Items;
  w.push_back(Weapon("W1", 0));
  w.push_back(Weapon("W2", 0));
  w.push_back(Weapon("W3", 1));
  w.push_back(Weapon("W4", 2, true));  // excluded: not counted at all
  w.push_back(Weapon("W5", 9));        // no such warhead: in the total only
  auto& p = d.Table(Family::Propulsions).Items;
  p.push_back(test::MakeItem(9, "Wheels", "Wheels"));
  p.back().SetParm(1, 1);
  p.push_back(test::MakeItem(9, "Lift", "Lift"));
  p.back().SetParm(1, 8);
  auto& t = d.Table(Family::Templates).Items;
  for (const char* prop : {"Wheels", "Wheels", "Lift", "Missing"}) {
    t.push_back(test::MakeItem(11, std::string("T") + prop + std::to_string(t.size()), "T"));
    t.back().SetStri(2, prop);
  }
  auto& s = d.Table(Family::Structures).Items;
  for (int armour : {0, 3, 3}) {
    s.push_back(test::MakeItem(7, "S" + std::to_string(s.size()), "S"));
    s.back().SetParm(9, armour);
  }

  const ChartShares shares = CountChartShares(d);
  EXPECT_EQ(ShareText(shares.Rows[1]), "50.00%");
  EXPECT_EQ(ShareText(shares.Rows[2]), "25.00%");
  EXPECT_EQ(ShareText(shares.Rows[3]), "0.00%");
  EXPECT_EQ(ShareText(shares.Columns[2]), "50.00%");  // WHLS: 2 of 4, the missing propulsion counts in the total
  EXPECT_EQ(ShareText(shares.Columns[9]), "25.00%");  // VTOL
  EXPECT_EQ(ShareText(shares.Columns[1]), "0.00%");
  EXPECT_EQ(ShareText(shares.Columns[10]), "33.33%");  // SOFT
  EXPECT_EQ(ShareText(shares.Columns[13]), "66.67%");  // BNKR
}

// A template's propulsion is the first slot with its ID; when that slot is
// excluded the template counts in the total only, as for a missing one.
TEST(ChartShares, TemplatePropulsionIsTheFirstSlotOfItsId) {
  DataSet d;
  auto& p = d.Table(Family::Propulsions).Items;
  p.push_back(test::MakeItem(9, "Twice", "Twice"));
  p.back().SetParm(1, 1);  // wheels
  p.push_back(test::MakeItem(9, "Twice", "Twice"));
  p.back().SetParm(1, 8);  // lift: never found
  p.push_back(test::MakeItem(9, "Off", "Off"));
  p.back().SetParm(1, 8);
  p.back().Excluded = kByteTrue;
  p.push_back(test::MakeItem(9, "Off", "Off"));
  p.back().SetParm(1, 1);  // behind the excluded first slot: never found
  auto& t = d.Table(Family::Templates).Items;
  // "" and "0" match no propulsion, so of the 4 templates only the first counts in a column: 1 of
  // 4 = 25%.
  for (const char* prop : {"Twice", "Off", "", "0"}) {
    t.push_back(test::MakeItem(11, "T" + std::to_string(t.size()), "T"));
    t.back().SetStri(2, prop);
  }
  const ChartShares shares = CountChartShares(d);
  EXPECT_EQ(ShareText(shares.Columns[2]), "25.00%");  // WHLS: the first "Twice" only
  EXPECT_EQ(ShareText(shares.Columns[9]), "0.00%");   // VTOL: neither lift is found
}

// With nothing counted, every share reads 0.00%.
TEST(ChartShares, EmptyTotalsShowZero) {
  const ChartShares shares = CountChartShares(DataSet{});
  for (int r = 1; r <= kWarheadRows; ++r) EXPECT_EQ(ShareText(shares.Rows[static_cast<std::size_t>(r)]), "0.00%");
  for (int c = 1; c <= kWarheadColumns; ++c) EXPECT_EQ(ShareText(shares.Columns[static_cast<std::size_t>(c)]), "0.00%");
}

// ---------------------------------------------------------------- edits

class TableEditTest : public testing::Test {
 protected:
  // The model is built on the members declared before it. The history is then cleared and marked
  // clean, so each test starts with no steps.
  TableEditTest() : model(project, standard, clock, nullptr, &history) {
    NewProject(project, standard, "Tiny.sdb", clock);
    history.Clear();
    history.SetClean();
  }
  const WarheadRow& Chart(int row) { return project.Data.Warheads.Rows[static_cast<std::size_t>(row)]; }
  const TerrainRow& Terrain(int row) { return project.Data.Terrain.Rows[static_cast<std::size_t>(row)]; }

  DataSet standard = test::TinyStandard();
  Project project;
  test::FakeClock clock;
  EditHistory history{project, clock};
  EditorModel model;
};

// Stamps.Minor[15] is the stamp this test expects for the warhead table and [16] for the terrain
// table. Warhead row 7 and terrain row 9 are refused.
TEST_F(TableEditTest, TickingARowIsOneStepThatMarksTheTableChanged) {
  const DataSet before = project.Data;
  ASSERT_TRUE(model.SetWarheadCustom(2, true));
  EXPECT_TRUE(Chart(2).Customised);
  EXPECT_GT(project.Stamps.Minor[15], 0);
  EXPECT_EQ(history.Count(), 1);
  ASSERT_TRUE(model.SetTerrainCustom(4, true));
  EXPECT_GT(project.Stamps.Minor[16], 0);
  EXPECT_EQ(history.Count(), 2);
  history.Undo();
  history.Undo();
  EXPECT_EQ(project.Data, before);
  EXPECT_TRUE(history.IsClean());
  EXPECT_FALSE(model.SetWarheadCustom(7, true));
  EXPECT_FALSE(model.SetTerrainCustom(9, true));
}

// A cell edit ticks the row. Unticking keeps the typed 50, but the effective value falls back to
// the standard's 124 until the row is ticked again.
TEST_F(TableEditTest, AnUntickedRowKeepsItsValuesButTheStandardsAreInForce) {
  ASSERT_TRUE(model.SetWarheadCell(2, 4, 50));
  EXPECT_TRUE(Chart(2).Customised);
  EXPECT_EQ(EffectiveWarheadValue(project.Data, standard, 2, 4), 50);
  ASSERT_TRUE(model.SetWarheadCustom(2, false));
  EXPECT_EQ(Chart(2).Values[4], 50);  // kept for later
  EXPECT_EQ(EffectiveWarheadValue(project.Data, standard, 2, 4), 124);
  ASSERT_TRUE(model.SetWarheadCustom(2, true));
  EXPECT_EQ(EffectiveWarheadValue(project.Data, standard, 2, 4), 50);
}

TEST_F(TableEditTest, ACellOfADefaultRowStartsFromTheStandardsRowAndUndoClearsTheFlag) {
  // A stale copy of a row the project never customised must not come back.
  project.Data.Terrain.Rows[3].Values[1] = 7;
  const DataSet before = project.Data;
  // The first edit of a row that is not customised copies the standard's row before setting the
  // cell, which replaces the stale 7.
  ASSERT_TRUE(model.SetTerrainCell(3, 2, 55));
  EXPECT_TRUE(Terrain(3).Customised);
  EXPECT_EQ(Terrain(3).Values[2], 55);
  EXPECT_EQ(Terrain(3).Values[1], standard.Terrain.Rows[3].Values[1]);
  history.Undo();
  EXPECT_EQ(project.Data, before);
}

// Each reset is one step, and resetting one table leaves the other alone. After the two redos both
// tables are at their defaults, so one more reset adds no step.
TEST_F(TableEditTest, ResettingATableIsOneStep) {
  model.SetWarheadCell(1, 1, 5);
  model.SetWarheadCell(6, 13, 7);
  model.SetTerrainCell(0, 0, 9);
  const DataSet edited = project.Data;
  const int steps = history.Count();
  ASSERT_TRUE(model.ResetWarheads());
  EXPECT_EQ(history.Count(), steps + 1);
  EXPECT_EQ(project.Data.Warheads.Rows, standard.Warheads.Rows);
  EXPECT_TRUE(Terrain(0).Customised);  // the other table is left alone
  ASSERT_TRUE(model.ResetTerrain());
  EXPECT_EQ(project.Data.Terrain, standard.Terrain);
  history.Undo();
  history.Undo();
  EXPECT_EQ(project.Data, edited);
  // A table already at its defaults leaves no step.
  history.Redo();
  history.Redo();
  const int now = history.Count();
  model.ResetWarheads();
  EXPECT_EQ(history.Count(), now);
}

}  // namespace
}  // namespace qlmw
