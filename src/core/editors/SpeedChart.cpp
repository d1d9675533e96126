/*
 * Computes the design editor's speed chart for one chassis on one propulsion. Factors reads the
 * propulsion once. SpeedAtLoad gives the speed under one extra load, and Curve samples it from 0
 * to kMaxExtraWeight in steps of the extra weight per pixel. AxisTop scales the vertical axis to
 * those curves, and PixelX, PixelY and the two grids turn values into pixels. WeightGrid and
 * HoverText derive the step from the width themselves, so curve points line up with the grid and
 * the hover only when the step passed in is ExtraWeightStep of the same width.
 */
#include "editors/SpeedChart.h"

#include <algorithm>
#include <cmath>

#include "base/NumberFormat.h"
#include "model/BodyFields.h"
#include "model/EffectiveTables.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// The propulsion type value that LiftShare penalises.
constexpr int kLiftType = 8;
// Size codes as in ChartChassis::Size; sizes 0 and 3 keep their full speed on lift.
constexpr int kMediumSize = 1;
constexpr int kHeavySize = 2;

}  // namespace

PropulsionFactors SpeedChart::Factors(const DataSet& project, const DataSet& standard,
                                      std::string_view propulsionId) {
  PropulsionFactors f;
  if (propulsionId.empty() || propulsionId == "0" || propulsionId == "ZNULLPROP") return f;
  int slot = 0;
  // Any ID the project lacks leaves the slot at 0 or below, which returns the defaults.
  const ItemRecord p = GetItem(static_cast<int>(Family::Propulsions), project, propulsionId, &slot);
  if (slot <= 0) return f;
  const int type = p.Parm(propulsion_parm::kType);
  f.Limit = p.Parm(propulsion_parm::kSpeedLimit);
  f.Terrain = EffectiveTerrainValue(project, standard, type, kTerrainSpeedColumn);
  f.WeightPercent = p.Parm(propulsion_parm::kWeight);
  f.Lift = type == kLiftType;
  return f;
}

std::pair<int, int> SpeedChart::LiftShare(int size, bool lift) {
  if (lift && size == kHeavySize) return {1, 4};
  if (lift && size == kMediumSize) return {3, 4};
  return {1, 1};
}

std::optional<long long> SpeedChart::SpeedAtLoad(const ChartChassis& chassis, const PropulsionFactors& f,
                                                 int extraWeight) {
  const long long w = chassis.Weight;
  // Integer division truncates at each step. Example: W 1000, p 50, extra 0 gives 1000 + 500 + 0 =
  // 1500; Terrain 100 × Engine 3000 / 1500 = 200; a medium chassis on lift gives 200 × 3 / 4 =
  // 150.
  const long long divisor = w + w * f.WeightPercent / 100 + extraWeight;
  if (divisor <= 0) return std::nullopt;
  // Computed in long long so that the Terrain × Engine product cannot overflow int.
  const long long speed = static_cast<long long>(f.Terrain) * chassis.Engine / divisor;
  const auto [num, den] = LiftShare(chassis.Size, f.Lift);
  return speed * num / den;
}

int SpeedChart::ChartLimit(const PropulsionFactors& f) { return std::max(1, f.Limit); }

int SpeedChart::ExtraWeightStep(int width) {
  // A width of 440 leaves a 400-pixel plot, and 10000 / 400 = 25 per pixel. With no plot width,
  // the whole range falls into one step.
  const int plot = width - 2 * kMargin;
  if (plot <= 0) return kMaxExtraWeight;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(kMaxExtraWeight) / plot)));
}

int SpeedChart::SpeedGridStep(const PropulsionFactors& f) { return std::max(1, ChartLimit(f) / 10); }

long long SpeedChart::NiceCeiling(long long value) {
  if (value <= 1) return 1;
  // Tenths of each of these make a readable grid.
  static constexpr int kSteps[] = {10, 15, 20, 25, 30, 40, 50, 60, 80};
  // Integer division makes power 1 yield 1, 1, 2, 2, 3, 4, 5, 6, 8. For 37, power 10 gives 10, 15,
  // 20, 25, 30, 40, so the result is 40.
  for (long long power = 1; power <= value; power *= 10) {
    for (int m : kSteps) {
      const long long nice = m * power / 10;
      if (nice >= value && nice > 0) return nice;
    }
  }
  // This is reached when the outer loop stops first. For 95, power 10 tops out at 80 and power 100
  // exceeds 95, so the result is 100.
  for (long long power = 1;; power *= 10) {
    if (power >= value) return power;
  }
}

int SpeedChart::AxisTop(const std::vector<ChartChassis>& chassis, const PropulsionFactors& f, int step) {
  const int limit = ChartLimit(f);
  long long highest = 0;
  for (const ChartChassis& c : chassis) {
    for (const SpeedPoint& p : Curve(c, f, step)) highest = std::max(highest, p.Speed);
  }
  if (highest <= 0) return limit;
  // The curve points are already capped at the limit. For example, a highest speed of 370 with
  // limit 1000 gives NiceCeiling 400.
  return static_cast<int>(std::min<long long>(limit, NiceCeiling(highest)));
}

std::string SpeedChart::AxisLabel(int top, const PropulsionFactors& f) {
  if (top >= ChartLimit(f)) return LimitLabel(f);
  return FormatNumber(top, "###0") + "   (limit " + LimitLabel(f) + ")";
}

std::vector<SpeedPoint> SpeedChart::Curve(const ChartChassis& chassis, const PropulsionFactors& f, int step) {
  step = std::max(1, step);
  const long long limit = ChartLimit(f);
  std::vector<SpeedPoint> points;
  for (int w = 0; w <= kMaxExtraWeight; w += step) {
    const auto speed = SpeedAtLoad(chassis, f, w);
    // Skipped loads leave a gap rather than shifting later points, since each point keeps its own
    // weight.
    if (!speed) continue;
    points.push_back({w, std::min(*speed, limit)});
  }
  return points;
}

int SpeedChart::PixelX(int extraWeight, int step) { return kMargin + extraWeight / std::max(1, step); }

int SpeedChart::PixelY(long long speed, int limit, int height) {
  limit = std::max(1, limit);
  const int top = kTopMargin;
  const int bottom = height - kBottomMargin;
  const long long shown = std::clamp<long long>(speed, 0, limit);
  // Example: height 200 puts the bottom at 188 and the top at 10; half the limit maps to 188 − 89
  // = 99.
  return bottom - static_cast<int>(std::lround(static_cast<double>(shown) * (bottom - top) / limit));
}

std::vector<GridLine> SpeedChart::WeightGrid(int width) {
  std::vector<GridLine> lines;
  const int step = ExtraWeightStep(width);
  // This gives 11 lines from 0 to 10,000; labels fall at 0, 2,000 and so on up to 10,000.
  for (int w = 0; w <= kMaxExtraWeight; w += 1000)
    lines.push_back({PixelX(w, step), w % 2000 == 0 ? "+" + FormatNumber(w, "##,##0") : std::string()});
  return lines;
}

std::vector<GridLine> SpeedChart::SpeedGrid(int top, int height) {
  std::vector<GridLine> lines;
  top = std::max(1, top);
  const int step = std::max(1, top / 10);
  // Example: top 400 gives step 40 and 11 lines, labelled at 0, 80 … 400; top 25 gives step 2 and
  // stops at 24, so the top itself gets no line.
  for (int k = 0; static_cast<long long>(k) * step <= top; ++k) {
    const int speed = k * step;
    lines.push_back({PixelY(speed, top, height), k % 2 == 0 ? FormatNumber(speed, "###0") : std::string()});
  }
  return lines;
}

std::string SpeedChart::LimitLabel(const PropulsionFactors& f) { return FormatNumber(f.Limit, "###0"); }

std::string SpeedChart::HoverText(const ChartChassis& chassis, const PropulsionFactors& f, int width, int x) {
  if (x < kMargin || x > width - kMargin) return {};
  // This reverses PixelX, so the weight is the pixel column's offset times the step.
  const int w = (x - kMargin) * ExtraWeightStep(width);
  const auto speed = SpeedAtLoad(chassis, f, w);
  if (!speed) return {};
  std::string text = "Weight +" + std::to_string(w) + ", speed=";
  // With a limit of 0 or less, the raw speed is shown uncapped.
  if (f.Limit > 0 && *speed > f.Limit) return text + std::to_string(f.Limit) + "+";
  return text + std::to_string(*speed);
}

}  // namespace qlmw
