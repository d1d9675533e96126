/*
 * Tests for PropulsionRatings, the helpers that turn terrain factors, weights, durability and the
 * warhead chart into percentage texts, some coloured. Each formula is pinned by worked figures,
 * including the "-N/A-" text given when a divisor would be zero. The data set tests check which
 * chart value is read (project or standard) and how the weapons are counted by warhead.
 */
#include <gtest/gtest.h>

#include <string>

#include "editors/PropulsionRatings.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

struct SpeedRatingCase {
  int terrain;
  int weightPercent;
  const char* text;
};

class SpeedRatingTest : public ::testing::TestWithParam<SpeedRatingCase> {};

TEST_P(SpeedRatingTest, TerrainOverWeight) {
  const SpeedRatingCase& c = GetParam();
  // The rating is terrain / (1 + weight/100). For example, 100 / 1.2 gives "83.3%", and 150 / 1.5
  // gives "100.0%". A weight of -100 makes the divisor zero, which gives "-N/A-".
  EXPECT_EQ(PropulsionRatings::SpeedRating(c.terrain, c.weightPercent), c.text);
}

INSTANTIATE_TEST_SUITE_P(Figures, SpeedRatingTest,
                         ::testing::Values(SpeedRatingCase{100, 20, "83.3%"}, SpeedRatingCase{100, 0, "100.0%"},
                                           SpeedRatingCase{150, 50, "100.0%"}, SpeedRatingCase{0, 20, "0.0%"},
                                           SpeedRatingCase{100, -100, "-N/A-"}));

// The terrain factor is printed as it stands, followed by "%".
TEST(PropulsionRatingsTest, LoadRatingIsTheTerrainFactor) {
  EXPECT_EQ(PropulsionRatings::LoadRating(100), "100%");
  EXPECT_EQ(PropulsionRatings::LoadRating(0), "0%");
  EXPECT_EQ(PropulsionRatings::LoadRating(175), "175%");
}

struct EffectivenessCase {
  int weakness;
  int durability;
  ColouredFigure expected;
};

class EffectivenessTest : public ::testing::TestWithParam<EffectivenessCase> {};

// The figure is weakness / (1 + durability/100), cut to a whole number and signed. For example,
// 100 / 1.5 gives "+66%". It is red above 100, black at 100 and blue below. A durability of -100
// gives "-N/A-" in black.
TEST_P(EffectivenessTest, WeaknessOverDurability) {
  const EffectivenessCase& c = GetParam();
  EXPECT_EQ(PropulsionRatings::Effectiveness(c.weakness, c.durability), c.expected)
      << c.weakness << " / " << c.durability;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, EffectivenessTest,
    ::testing::Values(EffectivenessCase{150, 50, {"+100%", FigureColour::Black}},
                      EffectivenessCase{100, 50, {"+66%", FigureColour::Blue}},
                      EffectivenessCase{200, 0, {"+200%", FigureColour::Red}},
                      EffectivenessCase{0, 0, {"+0%", FigureColour::Blue}},
                      EffectivenessCase{-10, 0, {"-10%", FigureColour::Blue}},
                      EffectivenessCase{150, -100, {"-N/A-", FigureColour::Black}}));

struct AverageCase {
  const char* what;
  int durability;
  WarheadValues weaknesses;
  ColouredFigure expected;
};

class AverageDurabilityTest : public ::testing::TestWithParam<AverageCase> {};

// The figure is (1 + durability/100) × 100 / mean weakness − 1. For example, mean 200 with
// durability 0 gives -50%, shown in red; 0 or more is black. A mean of 0 gives "-N/A-".
TEST_P(AverageDurabilityTest, AgainstTheMeanWeakness) {
  const AverageCase& c = GetParam();
  EXPECT_EQ(PropulsionRatings::AverageDurability(c.durability, c.weaknesses), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AverageDurabilityTest,
    ::testing::Values(AverageCase{"all 100", 0, {100, 100, 100, 100, 100, 100}, {"+0%", FigureColour::Black}},
                      AverageCase{"durability 50", 50, {100, 100, 100, 100, 100, 100}, {"+50%", FigureColour::Black}},
                      AverageCase{"weak", 0, {200, 200, 200, 200, 200, 200}, {"-50%", FigureColour::Red}},
                      AverageCase{"all zero", 0, {0, 0, 0, 0, 0, 0}, {"-N/A-", FigureColour::Black}}));

// Weighted mean = 400 / 3 ≈ 133.3. With durability 0: 100 / 133.3 − 1 = -25%. With durability 100:
// 200 / 133.3 − 1 = +50%. No weapons, or all weaknesses zero, give "-N/A-".
TEST(PropulsionRatingsTest, OverallDurabilityWeighsWeaknessesByWeapons) {
  const WarheadValues v{100, 200, 100, 100, 100, 100};
  // Three weapons: two of warhead 1, one of warhead 2.  T = 2*100 + 200 = 400.
  EXPECT_EQ(PropulsionRatings::OverallDurability(0, v, {2, 1, 0, 0, 0, 0}, 3),
            (ColouredFigure{"-25%", FigureColour::Red}));
  EXPECT_EQ(PropulsionRatings::OverallDurability(100, v, {2, 1, 0, 0, 0, 0}, 3),
            (ColouredFigure{"+50%", FigureColour::Black}));
  EXPECT_EQ(PropulsionRatings::OverallDurability(0, v, {0, 0, 0, 0, 0, 0}, 0),
            (ColouredFigure{"-N/A-", FigureColour::Black}));
  EXPECT_EQ(PropulsionRatings::OverallDurability(0, {0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0}, 3),
            (ColouredFigure{"-N/A-", FigureColour::Black}));
}

// The standard chart holds r*100 + col in each cell, so every value shows its row and column.
// Argument 3 reads column 4. Row 2 is customised, so its value 77 comes from the project. Row 3 is
// not, so it reads 304 from the standard. Arguments 9 and -1 give all zeros.
TEST(PropulsionRatingsTest, WeaknessesAreTheChartColumnInForce) {
  DataSet standard;
  DataSet project;
  for (int r = 1; r <= kWarheadRows; ++r)
    for (int col = 1; col <= kWarheadColumns; ++col)
      standard.Warheads.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(col)] =
          static_cast<std::int16_t>(r * 100 + col);
  project.Warheads.Rows[2].Customised = true;
  project.Warheads.Rows[2].Values[4] = 77;
  project.Warheads.Rows[3].Values[4] = 55;  // not customised: never read
  EXPECT_EQ(PropulsionRatings::Weaknesses(project, standard, 3), (WarheadValues{104, 77, 304, 404, 504, 604}));
  EXPECT_EQ(PropulsionRatings::Weaknesses(project, standard, 9), WarheadValues{});
  EXPECT_EQ(PropulsionRatings::Weaknesses(project, standard, -1), WarheadValues{});
}

// Warheads are read from parameter 22. The weapon with warhead 9 falls in the last of the six
// counts and also adds to the total. The record added with no ID is counted in neither.
TEST(PropulsionRatingsTest, WarheadCountsCountEveryWeaponOfTheDataSet) {
  DataSet d;
  auto& w = d.Table(Family::Weapons).Items;
  for (int warhead : {0, 0, 1, 5, 9}) {
    ItemRecord r = NewRecord(1);
    r.ID = "W" + std::to_string(w.size());
    r.SetParm(22, warhead);
    w.push_back(r);
  }
  w.push_back(NewRecord(1));  // a free slot
  int total = 0;
  EXPECT_EQ(PropulsionRatings::WarheadCounts(d, total), (WarheadValues{2, 1, 0, 0, 0, 1}));
  EXPECT_EQ(total, 5);
}

struct ColumnCase {
  double x;
  int column;
};

class BarColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// Positions left of the bar, 0 included, give column 1, and positions past its end give column 6.
// Column 2 begins at 24.
TEST_P(BarColumnTest, ColumnUnderThePointerStaysOnTheBar) {
  EXPECT_EQ(PropulsionRatings::BarColumnAt(GetParam().x), GetParam().column) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(Figures, BarColumnTest,
                         ::testing::Values(ColumnCase{1, 1}, ColumnCase{23, 1}, ColumnCase{24, 2},
                                           ColumnCase{139, 6}, ColumnCase{500, 6}, ColumnCase{-40, 1},
                                           ColumnCase{0, 1}));

}  // namespace
}  // namespace qlmw
