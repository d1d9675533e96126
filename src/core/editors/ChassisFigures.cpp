#include "editors/ChassisFigures.h"

#include <limits>

#include "base/NumberFormat.h"

namespace qlmw {

float ChassisFigures::RawSpeed(std::int32_t engine, std::int32_t weight) {
  const float e100 = static_cast<float>(engine) * 100.0f;
  if (weight <= 0) return e100;
  return e100 / static_cast<float>(weight);
}

std::string ChassisFigures::RawSpeedText(std::int32_t engine, std::int32_t weight, int engineUp) {
  const float r = RawSpeed(engine, weight);
  const double upgraded = static_cast<double>(r) * (1.0 + engineUp / 100.0);
  return FormatNumber(r, "###,##0") + " -> " + FormatNumber(upgraded, "###,##0");
}

std::string ChassisFigures::UpgradedText(std::int32_t value, int upgrade) {
  return FormatNumber(static_cast<double>(value) * (1.0 + upgrade / 100.0), "##,##0");
}

std::optional<std::int32_t> ChassisFigures::LockedEngine(std::int32_t oldWeight, std::int32_t oldEngine,
                                                         std::int32_t newWeight) {
  if (oldWeight == 0) return std::nullopt;
  const long long engine = static_cast<long long>(newWeight) * oldEngine / oldWeight;
  if (engine < std::numeric_limits<std::int32_t>::min() || engine > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(engine);
}

}  // namespace qlmw
