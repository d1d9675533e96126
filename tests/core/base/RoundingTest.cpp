/*
 * Checks half-to-even rounding: exact halves go to the even neighbour. RoundHalfEvenToInt also
 * clamps to the int32 range and maps NaN to 0.
 */
#include "base/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qlmw {
namespace {

TEST(Rounding, HalfToEven) {
  struct Case {
    double in;
    double out;
  };
  // 0.49999999999999994, the largest double below 0.5, must give 0. 1e16 + 2 has no fraction and
  // stays as it is.
  const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0}, {-1.5, -2},
                        {-2.5, -2}, {2.4, 2},   {2.6, 3},   {-2.6, -3},  {7, 7},    {1e16 + 2, 1e16 + 2},
                        {2.5000001, 3}, {0.49999999999999994, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, ToIntClampsAndHandlesNaN) {
  EXPECT_EQ(RoundHalfEvenToInt(4.5), 4);
  EXPECT_EQ(RoundHalfEvenToInt(-3.5), -4);
  EXPECT_EQ(RoundHalfEvenToInt(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(RoundHalfEvenToInt(-1e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(RoundHalfEvenToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace qlmw
