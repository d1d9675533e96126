/*
 * Rounds exact halves to even. RoundHalfEven works from the floor and the distance above it;
 * RoundHalfEvenToInt builds on it and clamps the result to int32.
 */
#include "base/Rounding.h"

#include <cmath>
#include <limits>

namespace qlmw {

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double lower = std::floor(value);
  double diff = value - lower;
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  // For -2.5, the floor is -3 and the distance is 0.5. Since fmod(-3, 2) is -1, the result is -2.
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int32_t RoundHalfEvenToInt(double value) {
  if (std::isnan(value)) return 0;
  double r = RoundHalfEven(value);
  // Results at or beyond the int32 limits clamp to them: 3e9 gives 2147483647.
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(r);
}

}  // namespace qlmw
