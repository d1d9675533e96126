/*
 * Tests the speed chart's arithmetic: propulsion factors read from a propulsion record and the
 * terrain row in force, whole-number speeds at a load with lift shares, the sampled curve and its
 * axis top, and the pixels, grid lines and hover text of a 289 by 153 chart. Speed is divided by
 * the chassis weight plus the load, so many cases check what happens when that divisor is zero or
 * negative.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/SpeedChart.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// A family-9 propulsion record: parm 1 is the type, which picks the terrain row, parm 6 the added
// weight percent and parm 8 the speed limit.
ItemRecord Propulsion(const std::string& id, int type, int weightPercent, int limit) {
  ItemRecord p = NewRecord(9);
  p.ID = id;
  p.SetParm(1, type);
  p.SetParm(6, weightPercent);
  p.SetParm(8, limit);
  return p;
}

// Standard terrain speeds 100 + type; the project customises the hover row.
struct ChartData {
  DataSet standard;
  DataSet project;
  ChartData() {
    for (int t = 0; t < kTerrainRows; ++t) standard.Terrain.Rows[static_cast<std::size_t>(t)].Values[0] =
        static_cast<std::int16_t>(100 + t);
    project.Terrain.Rows[5].Values[0] = 999;  // not customised: never read
    // Row 3 is customised in the project, so Tracks (type 3) reads 150, while Hover (type 5) reads
    // the standard 105.
    project.Terrain.Rows[3].Customised = true;
    project.Terrain.Rows[3].Values[0] = 150;
    auto& items = project.Table(Family::Propulsions).Items;
    items.push_back(Propulsion("ZNULLPROP", 0, 0, 0));
    items.push_back(Propulsion("Wheels", 1, 20, 700));
    items.push_back(Propulsion("Tracks", 3, 50, 400));
    items.push_back(Propulsion("Hover", 5, 0, 900));
    items.push_back(Propulsion("Lift", 8, 10, 2000));
    ItemRecord off = Propulsion("Gone", 1, 0, 5);
    off.Excluded = kByteTrue;
    items.push_back(off);
  }
};

// Expected factors, in the order limit, terrain speed, added weight percent and lift flag.
struct FactorCase {
  const char* id;
  PropulsionFactors expected;
};

class PropulsionFactorsTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(PropulsionFactorsTest, FromThePropulsionAndTheTerrainRowInForce) {
  const ChartData d;
  EXPECT_EQ(SpeedChart::Factors(d.project, d.standard, GetParam().id), GetParam().expected) << GetParam().id;
}

// An empty or "0" ID, the null propulsion, an unknown ID and an excluded record all give the
// defaults {1000, 100, 0, false}; of these cases only type 8 sets the lift flag.
INSTANTIATE_TEST_SUITE_P(
    Figures, PropulsionFactorsTest,
    ::testing::Values(FactorCase{"", {1000, 100, 0, false}}, FactorCase{"0", {1000, 100, 0, false}},
                      FactorCase{"ZNULLPROP", {1000, 100, 0, false}}, FactorCase{"Nowhere", {1000, 100, 0, false}},
                      FactorCase{"Gone", {1000, 100, 0, false}}, FactorCase{"Wheels", {700, 101, 20, false}},
                      FactorCase{"Tracks", {400, 150, 50, false}}, FactorCase{"Hover", {900, 105, 0, false}},
                      FactorCase{"Lift", {2000, 108, 10, true}}));

// Chassis, factors and extra load, with the expected speed or nullopt where no speed exists.
struct LoadCase {
  const char* what;
  ChartChassis chassis;
  PropulsionFactors factors;
  int extra;
  std::optional<long long> speed;
};

class SpeedAtLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SpeedAtLoadTest, WholeNumberSpeed) {
  const LoadCase& c = GetParam();
  EXPECT_EQ(SpeedChart::SpeedAtLoad(c.chassis, c.factors, c.extra), c.speed) << c.what;
}

const PropulsionFactors kChassisOnly{};
const PropulsionFactors kLift{2000, 100, 0, true};

// Speed is the terrain speed times the chassis's first figure over the weight plus the load: 100 x
// 600 / (1000 + 1000) = 30, and a 20% propulsion weight gives 60000 / 1200 = 50. A divisor of 0 or
// below, such as 0 + 0 or -2000 + 1000, gives nullopt. With lift, a third figure of 1 keeps 3/4
// and 2 keeps 1/4; 99 x 3/4 = 74.25 truncates to 74.
INSTANTIATE_TEST_SUITE_P(
    Figures, SpeedAtLoadTest,
    ::testing::Values(LoadCase{"chassis only, unloaded", {600, 1000, 0}, kChassisOnly, 0, 60},
                      LoadCase{"chassis only, +1000", {600, 1000, 0}, kChassisOnly, 1000, 30},
                      LoadCase{"propulsion adds 20% weight", {600, 1000, 0}, {700, 100, 20, false}, 0, 50},
                      LoadCase{"weight 0 at load 0 has no speed", {600, 0, 0}, kChassisOnly, 0, std::nullopt},
                      LoadCase{"weight 0 under load", {600, 0, 0}, kChassisOnly, 600, 100},
                      LoadCase{"negative weight", {600, -2000, 0}, kChassisOnly, 1000, std::nullopt},
                      LoadCase{"lift, light", {1000, 1000, 0}, kLift, 0, 100},
                      LoadCase{"lift, medium 3/4", {1000, 1000, 1}, kLift, 0, 75},
                      LoadCase{"lift, heavy 1/4", {1000, 1000, 2}, kLift, 0, 25},
                      LoadCase{"lift, super heavy", {1000, 1000, 3}, kLift, 0, 100},
                      LoadCase{"no lift, heavy", {1000, 1000, 2}, kChassisOnly, 0, 100},
                      LoadCase{"lift share on the whole speed", {99, 100, 1}, kLift, 0, 74}));

TEST(SpeedChartTest, LiftShares) {
  // The pair is a numerator and a denominator; without lift, or with a third figure of 0, the
  // whole speed is kept.
  EXPECT_EQ(SpeedChart::LiftShare(2, true), (std::pair<int, int>{1, 4}));
  EXPECT_EQ(SpeedChart::LiftShare(1, true), (std::pair<int, int>{3, 4}));
  EXPECT_EQ(SpeedChart::LiftShare(0, true), (std::pair<int, int>{1, 1}));
  EXPECT_EQ(SpeedChart::LiftShare(2, false), (std::pair<int, int>{1, 1}));
}

TEST(SpeedChartTest, CurveCapsAtTheLimitAndStepsToTenThousand) {
  const PropulsionFactors f{50, 100, 0, false};
  // Samples loads from 0 to 10000 every 2500; 60000 / 3500 = 17.1 and 60000 / 11000 = 5.45
  // truncate to 17 and 5.
  const auto points = SpeedChart::Curve({600, 1000, 0}, f, 2500);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0], (SpeedPoint{0, 50}));  // 60 drawn at the limit
  EXPECT_EQ(points[1], (SpeedPoint{2500, 17}));
  EXPECT_EQ(points[4], (SpeedPoint{10000, 5}));
}

TEST(SpeedChartTest, CurveSkipsLoadsWithoutADivisor) {
  // With weight 0 the load-0 point has no divisor and is dropped, and at 2500 the speed is 60000 /
  // 2500 = 24. At weight -20000 even the full 10000 load leaves the divisor negative, so no point
  // remains.
  const auto points = SpeedChart::Curve({600, 0, 0}, kChassisOnly, 2500);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points.front(), (SpeedPoint{2500, 24}));
  EXPECT_TRUE(SpeedChart::Curve({600, -20000, 0}, kChassisOnly, 2500).empty());
}

TEST(SpeedChartTest, LimitBelowOneScalesAsOne) {
  const PropulsionFactors zero{0, 100, 0, false};
  // A limit of 0 or -5 charts as 1; the grid step is 1 for limits 0 and 15 but 100 for the default
  // 1000.
  EXPECT_EQ(SpeedChart::ChartLimit(zero), 1);
  EXPECT_EQ(SpeedChart::SpeedGridStep(zero), 1);
  EXPECT_EQ(SpeedChart::ChartLimit({-5, 100, 0, false}), 1);
  EXPECT_EQ(SpeedChart::SpeedGridStep(kChassisOnly), 100);
  EXPECT_EQ(SpeedChart::SpeedGridStep({15, 100, 0, false}), 1);
  // Every point, from 60 at no load downward, is held to the chart limit 1.
  const auto points = SpeedChart::Curve({600, 1000, 0}, zero, 5000);
  ASSERT_EQ(points.size(), 3u);
  for (const SpeedPoint& p : points) EXPECT_EQ(p.Speed, 1);
}

struct StepCase {
  int width;
  int step;
};

class ExtraWeightStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ExtraWeightStepTest, TenThousandOverThePlotWidth) {
  EXPECT_EQ(SpeedChart::ExtraWeightStep(GetParam().width), GetParam().step) << GetParam().width;
}

// The cases fit 10000 over the width less 40, truncated and at least 1: 289 leaves 249 pixels and
// 10000 / 249 gives 40, while widths of 40 and 0 give the whole 10000.
INSTANTIATE_TEST_SUITE_P(Figures, ExtraWeightStepTest,
                         ::testing::Values(StepCase{289, 40}, StepCase{140, 100}, StepCase{20040, 1},
                                           StepCase{100000, 1}, StepCase{40, 10000}, StepCase{0, 10000}));

struct HoverCase {
  const char* what;
  ChartChassis chassis;
  PropulsionFactors factors;
  int x;
  const char* text;
};

class HoverTextTest : public ::testing::TestWithParam<HoverCase> {};

TEST_P(HoverTextTest, NamesLoadAndSpeed) {
  const HoverCase& c = GetParam();
  // For this width, x maps to a load of (x - 20) x 40, so x 45 gives +1000 and a speed of 30.
  EXPECT_EQ(SpeedChart::HoverText(c.chassis, c.factors, 289, c.x), c.text) << c.what;
}

// A speed above the limit shows as the limit with "+", unless the limit is 0. x 19 and x 270 lie
// outside the plot, and a load with no speed gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Figures, HoverTextTest,
    ::testing::Values(HoverCase{"left edge", {600, 1000, 0}, kChassisOnly, 20, "Weight +0, speed=60"},
                      HoverCase{"25 pixels in", {600, 1000, 0}, kChassisOnly, 45, "Weight +1000, speed=30"},
                      HoverCase{"above the limit", {600, 1000, 0}, {50, 100, 0, false}, 20, "Weight +0, speed=50+"},
                      HoverCase{"limit 0 shows the speed", {600, 1000, 0}, {0, 100, 0, false}, 20,
                                "Weight +0, speed=60"},
                      HoverCase{"left of the plot", {600, 1000, 0}, kChassisOnly, 19, ""},
                      HoverCase{"right of the plot", {600, 1000, 0}, kChassisOnly, 270, ""},
                      HoverCase{"weight 0 at load 0", {600, 0, 0}, kChassisOnly, 20, ""}));

// The 289 x 153 chart: 40 of extra weight per pixel; the limit 10 pixels
// below the top, speed 0 12 pixels above the bottom.
TEST(SpeedChartTest, PixelsOfTheChart) {
  // PixelX is 20 plus the load over the step: 4000 / 40 = 100 gives 120.
  EXPECT_EQ(SpeedChart::PixelX(0, 40), 20);
  EXPECT_EQ(SpeedChart::PixelX(4000, 40), 120);
  EXPECT_EQ(SpeedChart::PixelY(0, 1000, 153), 141);
  EXPECT_EQ(SpeedChart::PixelY(1000, 1000, 153), 10);
  EXPECT_EQ(SpeedChart::PixelY(5000, 1000, 153), 10);  // above the limit: at the limit
  EXPECT_EQ(SpeedChart::PixelY(500, 1000, 153), 75);   // 141 - 65.5 rounded up
  // Negative speeds are drawn at the speed-0 row.
  EXPECT_EQ(SpeedChart::PixelY(-3, 1000, 153), 141);
  EXPECT_EQ(SpeedChart::PixelY(1, 0, 153), 10);  // a limit below 1 scales as 1
}

TEST(SpeedChartTest, WeightGridLabelsEveryTwoThousand) {
  const auto lines = SpeedChart::WeightGrid(289);
  // Eleven lines, one every 1000 of load and 25 pixels apart, with every other line labelled using
  // a thousands separator.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], (GridLine{20, "+0"}));
  EXPECT_EQ(lines[1], (GridLine{45, ""}));
  EXPECT_EQ(lines[2], (GridLine{70, "+2,000"}));
  EXPECT_EQ(lines[10], (GridLine{270, "+10,000"}));
}

// For a propulsion's chart limit: the expected line count, the non-empty labels and the limit
// label.
struct GridCase {
  const char* what;
  PropulsionFactors factors;
  std::size_t lines;
  std::vector<std::string> labels;  // of the labelled lines, bottom up
  const char* limit;
};

class SpeedGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(SpeedGridTest, TenthsOfTheLimit) {
  const GridCase& c = GetParam();
  const auto lines = SpeedChart::SpeedGrid(SpeedChart::ChartLimit(c.factors), 153);
  EXPECT_EQ(lines.size(), c.lines) << c.what;
  std::vector<std::string> labels;
  for (const GridLine& l : lines)
    if (!l.Label.empty()) labels.push_back(l.Label);
  EXPECT_EQ(labels, c.labels) << c.what;
  EXPECT_EQ(SpeedChart::LimitLabel(c.factors), c.limit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, SpeedGridTest,
    ::testing::Values(GridCase{"chassis only", kChassisOnly, 11u, {"0", "200", "400", "600", "800", "1000"}, "1000"},
                      GridCase{"limit 700", {700, 100, 0, false}, 11u, {"0", "140", "280", "420", "560", "700"}, "700"},
                      // A limit of 0 must not give a grid step of 0.
                      GridCase{"limit 0", {0, 100, 0, false}, 2u, {"0"}, "0"},
                      GridCase{"limit 15", {15, 100, 0, false}, 16u, {"0", "2", "4", "6", "8", "10", "12", "14"}, "15"}));

struct NiceCase {
  long long value;
  long long nice;
};

TEST(SpeedChartTest, NiceCeilingRoundsUpToReadableTops) {
  const NiceCase cases[] = {{-5, 1},   {0, 1},     {1, 1},     {2, 2},       {7, 8},        {9, 10},
                            {11, 15},  {151, 200}, {201, 250}, {260, 300},   {301, 400},    {450, 500},
                            {599, 600}, {601, 800}, {801, 1000}, {1920, 2000}, {2001, 2500}, {12345, 15000}};
  // Every expected top is 1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten, found at or above
  // the value: 11 becomes 15 and 301 becomes 400, while values up to 1 give 1.
  for (const NiceCase& c : cases) EXPECT_EQ(SpeedChart::NiceCeiling(c.value), c.nice) << c.value;
}

TEST(SpeedChartTest, AxisFollowsTheCurvesButNeverPassesTheLimit) {
  const PropulsionFactors fast{1920, 100, 0, false};
  const int step = SpeedChart::ExtraWeightStep(289);
  // Raw speed 100 x 600 / 1000 = 60: the axis ends at 60, not at 1920.
  EXPECT_EQ(SpeedChart::AxisTop({{600, 1000, 0}}, fast, step), 60);
  // The second chassis reaches 100 x 1300 / 1000 = 130, which rises to the readable top 150.
  EXPECT_EQ(SpeedChart::AxisTop({{600, 1000, 0}, {1300, 1000, 0}}, fast, step), 150);
  // A curve at the limit: the axis is the limit, its line the top line.
  EXPECT_EQ(SpeedChart::AxisTop({{60000, 1000, 0}}, fast, step), 1920);
  // Nothing to draw: the limit.
  EXPECT_EQ(SpeedChart::AxisTop({}, fast, step), 1920);
  // A chassis whose first figure is 0 draws speed 0 at every load, so the axis falls back to the
  // limit, as it does for an empty list.
  EXPECT_EQ(SpeedChart::AxisTop({{0, 1000, 0}}, fast, step), 1920);
  EXPECT_EQ(SpeedChart::AxisLabel(1920, fast), "1920");
  // The limit is added to the label only when the axis stops short of it.
  EXPECT_EQ(SpeedChart::AxisLabel(150, fast), "150   (limit 1920)");
  // The grid runs to the axis top; the curve's top is the chart's top.
  const auto lines = SpeedChart::SpeedGrid(150, 153);
  // The grid's top line sits at pixel 10, the row PixelY gives the axis top.
  EXPECT_EQ(lines.back(), (GridLine{10, "150"}));
  EXPECT_EQ(lines.front(), (GridLine{141, "0"}));
  EXPECT_EQ(SpeedChart::PixelY(150, 150, 153), 10);
}

}  // namespace
}  // namespace qlmw
