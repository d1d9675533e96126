/*
 * Derives a topic's cost and research time from its points, using floor division throughout and
 * the laboratory rates of kResearchRates.
 */
#include "editors/ResearchFigures.h"

#include "base/NumberFormat.h"

namespace qlmw {
namespace {

// The whole part as the figures take it: rounded down, also below zero.
std::int64_t WholePart(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  // "/" truncates toward zero, so a nonzero remainder with mixed signs is stepped down one. For
  // example, −5 / 32 gives 0, corrected to −1.
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

}  // namespace

std::int32_t ResearchFigures::Cost(std::int32_t points) {
  // For example, 20000 points gives 625, capped to 450. Negative points give a negative cost that
  // is not capped.
  const std::int64_t cost = WholePart(points, 32);
  return static_cast<std::int32_t>(cost > kMaxCost ? kMaxCost : cost);
}

std::int64_t ResearchFigures::Seconds(std::int32_t points, int pointsPerSecond) {
  const int rate = pointsPerSecond > 0 ? pointsPerSecond : kResearchRates[0].PointsPerSecond;
  // For example, 14000 points at rate 14: 1000 + (437 / 50 = 8) = 1008 seconds.
  return WholePart(points, rate) + WholePart(Cost(points), 50);
}

std::string ResearchFigures::TimeText(std::int32_t points, int pointsPerSecond) {
  return FormatNumber(static_cast<double>(Seconds(points, pointsPerSecond)), "##0.0") + " sec";
}

int ResearchFigures::RateOfChoice(int choice) {
  // Choices are 1-based; anything outside 1..5 falls back to the first laboratory.
  if (choice < 1 || choice > static_cast<int>(kResearchRates.size())) return kResearchRates[0].PointsPerSecond;
  return kResearchRates[static_cast<std::size_t>(choice - 1)].PointsPerSecond;
}

}  // namespace qlmw
