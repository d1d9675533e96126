#pragma once
// Four-bit codes that pack common weapon values into nibbles.  Code 15
// (and 13..15 for elevations on reading) means that the value follows in
// full after the code byte.

#include <cstdint>

namespace qlmw {

inline constexpr int kNibbleEscape = 15;

// Turret elevation (weapon Parms 14 and 15).  Values above 90 are stored
// as 90, values of 0 or below as 0.
int ElevationCode(std::int32_t v);
// Value of a code 0..12; -1 when the value follows as a byte (13..15).
int ElevationValue(int code);

// Hit chance (weapon Parms 12 and 13); the escape is followed by an int16.
int HitChanceCode(std::int32_t v);
int HitChanceValue(int code);  // -1 for the escape

// Explosion size (weapon Parms 34); the escape is followed by a byte.
int ExplosionSizeCode(std::int32_t v);
int ExplosionSizeValue(int code);  // -1 for the escape

}  // namespace qlmw
