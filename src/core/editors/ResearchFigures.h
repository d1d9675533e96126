#pragma once
// The read-only figures of a research topic: its cost and how long one
// laboratory of a chosen kind takes to research it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

// The laboratories of the "Calibrate" menu with their research points per
// second, in menu order.
struct ResearchRate {
  std::string_view Caption;
  int PointsPerSecond;
};
inline constexpr std::array<ResearchRate, 5> kResearchRates{{
    {"Research Facility", 14},
    {"Research Facility + Module", 26},
    {"End-T1 Research Facility/Module", 49},
    {"End-T2 Research Facility/Module", 72},
    {"End-T3 Research Facility/Module", 96},
}};

class ResearchFigures {
 public:
  // The cap of the "Cost:" figure.
  static constexpr std::int32_t kMaxCost = 450;

  // Whole part of points / 32, at most 450.
  static std::int32_t Cost(std::int32_t points);
  // Whole seconds: whole part of points / rate plus whole part of cost / 50.
  // A rate of 0 or less counts as the first laboratory's.
  static std::int64_t Seconds(std::int32_t points, int pointsPerSecond);
  // "1037.0 sec".
  static std::string TimeText(std::int32_t points, int pointsPerSecond);
  // The rate of a "Calibrate" entry 1..5; the first entry's for any other.
  static int RateOfChoice(int choice);
};

}  // namespace qlmw
