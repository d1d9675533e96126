#include "projectfiles/NibbleCodes.h"

#include <array>

namespace qlmw {
namespace {
// Values of the codes beyond the plain multiples.
constexpr std::array<int, 3> kElevationExtra{15, 45, 75};           // codes 10..12
constexpr std::array<int, 4> kHitExtra{25, 33, 66, 75};             // codes 11..14
constexpr std::array<int, 10> kExplosionExtra{20, 30, 60, 80, 90, 125, 150, 175, 200, 250};  // 5..14
}  // namespace

int ElevationCode(std::int32_t v) {
  if (v <= 0) return 0;
  if (v > 90) return 9;
  if (v % 10 == 0) return v / 10;
  for (std::size_t i = 0; i < kElevationExtra.size(); ++i) {
    if (v == kElevationExtra[i]) return 10 + static_cast<int>(i);
  }
  return kNibbleEscape;
}

int ElevationValue(int code) {
  if (code >= 0 && code <= 9) return code * 10;
  if (code >= 10 && code <= 12) return kElevationExtra[static_cast<std::size_t>(code - 10)];
  return -1;
}

int HitChanceCode(std::int32_t v) {
  if (v <= 0) return 0;
  if (v <= 100 && v % 10 == 0) return v / 10;
  for (std::size_t i = 0; i < kHitExtra.size(); ++i) {
    if (v == kHitExtra[i]) return 11 + static_cast<int>(i);
  }
  return kNibbleEscape;
}

int HitChanceValue(int code) {
  if (code >= 0 && code <= 10) return code * 10;
  if (code >= 11 && code <= 14) return kHitExtra[static_cast<std::size_t>(code - 11)];
  return -1;
}

int ExplosionSizeCode(std::int32_t v) {
  if (v <= 0) return 0;
  if (v <= 100 && v % 25 == 0) return v / 25;
  for (std::size_t i = 0; i < kExplosionExtra.size(); ++i) {
    if (v == kExplosionExtra[i]) return 5 + static_cast<int>(i);
  }
  return kNibbleEscape;
}

int ExplosionSizeValue(int code) {
  if (code >= 0 && code <= 4) return code * 25;
  if (code >= 5 && code <= 14) return kExplosionExtra[static_cast<std::size_t>(code - 5)];
  return -1;
}

}  // namespace qlmw
