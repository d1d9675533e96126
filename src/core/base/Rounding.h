#pragma once
// Round-half-to-even ("banker's rounding"), as used for integer conversion.

#include <cstdint>

namespace qlmw {

// Rounds to the nearest whole number; exact halves go to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN and infinities are returned as they are.
double RoundHalfEven(double value);

// RoundHalfEven, then clamped to the int32 range; NaN gives 0.
std::int32_t RoundHalfEvenToInt(double value);

}  // namespace qlmw
