#pragma once
// The numbers behind the design editor's speed table: the factors a
// propulsion brings, the speed of a chassis under an extra load, the points
// of its curve, the grid and the hover text.  Every divisor is guarded, so
// weights of 0 or less (files can hold them) never fail a drawing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// What the chosen propulsion brings to the chart.  Without a propulsion
// ("Chassis only"): limit 1000, factor 100, no extra weight, no lift.
struct PropulsionFactors {
  int Limit = 1000;        // speed limit, the top of the chart
  int Terrain = 100;       // basic speed of the propulsion's terrain row
  int WeightPercent = 0;   // propulsion weight, percent of the chassis'
  bool Lift = false;       // lift propulsions slow heavier chassis
  bool operator==(const PropulsionFactors&) const = default;
};

// A chassis as the chart sees it.
struct ChartChassis {
  std::int32_t Engine = 0;
  std::int32_t Weight = 0;
  int Size = 0;  // 0 light .. 3 super heavy
};

// A grid line of the chart at a pixel position, with its label (empty for
// an unlabelled line).
struct GridLine {
  int Pixel = 0;
  std::string Label;
  bool operator==(const GridLine&) const = default;
};

struct SpeedPoint {
  int ExtraWeight = 0;
  long long Speed = 0;
  bool operator==(const SpeedPoint&) const = default;
};

class SpeedChart {
 public:
  static constexpr int kMaxExtraWeight = 10000;
  static constexpr int kMargin = 20;       // left and right of the plot
  static constexpr int kTopMargin = 10;    // above the limit line
  static constexpr int kBottomMargin = 12; // below the speed 0 line

  // Factors of the propulsion with that ID in the project; terrain values
  // come from the row in force.  "", "0", "ZNULLPROP" and IDs the project
  // lacks give the chassis-only factors.
  static PropulsionFactors Factors(const DataSet& project, const DataSet& standard, std::string_view propulsionId);

  // Share of the speed a chassis keeps on a lift propulsion: heavy 1/4,
  // medium 3/4, any other size all of it.  {numerator, denominator}.
  static std::pair<int, int> LiftShare(int size, bool lift);

  // F × E / (W + W × p / 100 + w), whole-number arithmetic, then the lift
  // share.  Not capped at the limit.  Nothing when the divisor is 0 or less.
  static std::optional<long long> SpeedAtLoad(const ChartChassis& chassis, const PropulsionFactors& f,
                                              int extraWeight);

  // The limit the chart is scaled to: the propulsion's, at least 1.
  static int ChartLimit(const PropulsionFactors& f);

  // Extra weight per pixel for a chart `width` pixels wide: 10,000 over the
  // plot width, rounded, at least 1.
  static int ExtraWeightStep(int width);

  // Speed between horizontal grid lines: a tenth of the chart limit, at
  // least 1.
  static int SpeedGridStep(const PropulsionFactors& f);

  // The smallest of 1, 1.5, 2, 2.5, 3, 4, 5, 6 and 8 times a power of ten
  // that is at least value (1 for values below 1).
  static long long NiceCeiling(long long value);
  // The top of the speed axis: the highest speed the curves reach (each
  // capped at the limit), rounded up by NiceCeiling, never above the
  // chart limit; the chart limit when no curve rises above 0.  Curves far
  // below the limit then fill the chart instead of hugging its floor.
  static int AxisTop(const std::vector<ChartChassis>& chassis, const PropulsionFactors& f, int step);
  // The text at the top left: the limit, "###0", when the axis reaches it;
  // else the axis top and the limit, "400   (limit 1920)".
  static std::string AxisLabel(int top, const PropulsionFactors& f);

  // One point per step from 0 to 10,000, speeds capped at the chart limit;
  // loads whose divisor is 0 or less have no point.
  static std::vector<SpeedPoint> Curve(const ChartChassis& chassis, const PropulsionFactors& f, int step);

  // Pixel column of an extra weight: 20 + weight / step.
  static int PixelX(int extraWeight, int step);
  // Pixel row of a speed on a chart `height` pixels high: the axis top
  // (`limit`) 10 pixels below the top, 0 12 pixels above the bottom;
  // speeds above it at it.
  static int PixelY(long long speed, int limit, int height);

  // Vertical lines every 1,000 of extra weight, labelled every 2,000 as
  // "+##,##0".
  static std::vector<GridLine> WeightGrid(int width);
  // Horizontal lines every tenth of the axis top (at least 1 apart), from
  // 0 up to the top, labelled at the even tenths as "###0".
  static std::vector<GridLine> SpeedGrid(int top, int height);
  // The limit written at the top left, "###0".
  static std::string LimitLabel(const PropulsionFactors& f);

  // Hover text at pixel x of a chart `width` pixels wide: "Weight +400,
  // speed=52", or "..., speed=100+" above a limit above 0; empty outside
  // the plot area or where no speed can be computed.
  static std::string HoverText(const ChartChassis& chassis, const PropulsionFactors& f, int width, int x);
};

}  // namespace qlmw
