/*
 * Checks the research figures: the points cost and its cap, the time text built from points and a
 * laboratory rate with whole parts only, and the rate each laboratory choice selects.
 */
#include <gtest/gtest.h>

#include "editors/ResearchFigures.h"

namespace qlmw {
namespace {

// The cost cases stop rising at 450: 14,399 points cost 449, while 14,400 and 2,000,000 points
// both cost 450.
struct FigureCase {
  std::int32_t points;
  int rate;
  std::int32_t cost;
  const char* time;
};

class ResearchFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ResearchFigureTest, CostIsCappedAndTimeCountsWholeParts) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(ResearchFigures::Cost(c.points), c.cost) << c.points;
  EXPECT_EQ(ResearchFigures::TimeText(c.points, c.rate), c.time) << c.points << " at " << c.rate;
}

// 14,400 points: 14400/14 = 1028 and 450/50 = 9; at the End-T3 rate
// 14400/96 = 150 + 9.  The time truncates, it never rounds up: 100/14 is
// 7.14 and 3/50 is 0.
INSTANTIATE_TEST_SUITE_P(
    Figures, ResearchFigureTest,
    ::testing::Values(FigureCase{14400, 14, 450, "1037.0 sec"}, FigureCase{14400, 96, 450, "159.0 sec"},
                      FigureCase{100, 14, 3, "7.0 sec"}, FigureCase{14400, 26, 450, "562.0 sec"},
                      FigureCase{27, 14, 0, "1.0 sec"}, FigureCase{13, 14, 0, "0.0 sec"},
                      FigureCase{32, 14, 1, "2.0 sec"}, FigureCase{14399, 14, 449, "1036.0 sec"},
                      FigureCase{2000000, 96, 450, "20842.0 sec"}, FigureCase{0, 49, 0, "0.0 sec"},
                      // A rate that is no rate falls back to the first laboratory's.
                      FigureCase{100, 0, 3, "7.0 sec"}));

TEST(ResearchRateTest, CalibrateEntriesGiveTheirRatesAndOthersTheFirst) {
  // Choices 1 to 5 expect their own rates; choices 0 and 6 expect 14, the first laboratory's rate.
  const int expected[] = {14, 14, 26, 49, 72, 96, 14};
  for (int choice = 0; choice <= 6; ++choice)
    EXPECT_EQ(ResearchFigures::RateOfChoice(choice), expected[choice]) << choice;
  EXPECT_EQ(kResearchRates[4].Caption, "End-T3 Research Facility/Module");
}

}  // namespace
}  // namespace qlmw
