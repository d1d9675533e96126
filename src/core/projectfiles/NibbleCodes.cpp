#include "projectfiles/NibbleCodes.h"

#include <array>
#include <span>

namespace qlmw {
namespace {

// Values of the codes beyond the plain multiples.
constexpr std::array<int, 3> kElevationExtra{15, 45, 75};           // codes 10..12
constexpr std::array<int, 4> kHitExtra{25, 33, 66, 75};             // codes 11..14
constexpr std::array<int, 10> kExplosionExtra{20, 30, 60, 80, 90, 125, 150, 175, 200, 250};  // 5..14

// One kind of nibble: codes 0..directMax stand for multiples of step, the
// codes after them for the extra values in turn.
struct NibbleScale {
  int step;
  int directMax;
  bool clampsHigh;  // values above the largest multiple are stored as it
  std::span<const int> extras;
};

constexpr NibbleScale kElevation{10, 9, true, kElevationExtra};
constexpr NibbleScale kHitChance{10, 10, false, kHitExtra};
constexpr NibbleScale kExplosionSize{25, 4, false, kExplosionExtra};

int Code(const NibbleScale& s, std::int32_t v) {
  if (v <= 0) return 0;
  const std::int32_t top = s.step * s.directMax;
  if (s.clampsHigh && v > top) return s.directMax;
  if (v <= top && v % s.step == 0) return v / s.step;
  for (std::size_t i = 0; i < s.extras.size(); ++i) {
    if (v == s.extras[i]) return s.directMax + 1 + static_cast<int>(i);
  }
  return kNibbleEscape;
}

int Value(const NibbleScale& s, int code) {
  if (code >= 0 && code <= s.directMax) return code * s.step;
  const int extra = code - s.directMax - 1;
  if (extra >= 0 && static_cast<std::size_t>(extra) < s.extras.size()) return s.extras[static_cast<std::size_t>(extra)];
  return -1;
}

}  // namespace

int ElevationCode(std::int32_t v) { return Code(kElevation, v); }
int ElevationValue(int code) { return Value(kElevation, code); }
int HitChanceCode(std::int32_t v) { return Code(kHitChance, v); }
int HitChanceValue(int code) { return Value(kHitChance, code); }
int ExplosionSizeCode(std::int32_t v) { return Code(kExplosionSize, v); }
int ExplosionSizeValue(int code) { return Value(kExplosionSize, code); }

}  // namespace qlmw
