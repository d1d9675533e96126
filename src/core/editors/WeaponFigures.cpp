/*
 * Turns a weapon record into the texts of the weapons editor's read-only figure boxes. Pauses are
 * stored in tenths of a second and shown in seconds, and 16-bit counts go through Unsigned16
 * first. Shot ETA and overkill share EtaSeconds, and each figure reads only the record it is
 * given.
 */
#include "editors/WeaponFigures.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/NumberFormat.h"
#include "base/Rounding.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Weapon parameters the figures read.
constexpr int kWeight = weapon_parm::kWeight;
constexpr int kMinRange = weapon_parm::kMinRange;
constexpr int kLongRange = weapon_parm::kLongRange;
constexpr int kShotReload = weapon_parm::kShotReload;
constexpr int kSalvoSize = weapon_parm::kSalvoSize;
constexpr int kPayload = weapon_parm::kVtolRuns;
constexpr int kSalvoReload = weapon_parm::kSalvoReload;
constexpr int kFlightSpeed = weapon_parm::kFlightSpeed;

constexpr std::array<int, 5> kFactoryRates{10, 30, 57, 84, 111};

// The record keeps 16-bit counts in 32-bit fields; a negative count read as
// unsigned 16-bit is what the game sees.
std::int64_t Unsigned16(std::int32_t v) {
  std::int64_t x = v;
  // So -1 reads as 65535, while non-negative values pass unchanged.
  if (x < 0) x += 65536;
  return x;
}

// Shortest text that reads back as the same single-precision number.
std::string ShortestFloat(float f) {
  std::array<char, 32> buf{};
  // Without a format argument, to_chars gives the shortest round-trip form, so 4.5f prints "4.5".
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), f);
  return std::string(buf.data(), res.ptr);
}

}  // namespace

int FactoryRate(int factoryIndex) {
  // Out-of-range indices, negative ones included, fall back to the first rate instead of reading
  // past the table.
  if (factoryIndex < 0 || factoryIndex >= static_cast<int>(kFactoryRates.size())) return kFactoryRates[0];
  return kFactoryRates[static_cast<std::size_t>(factoryIndex)];
}

std::string WeaponFigures::BuildTime(const ItemRecord& weapon, int rate) {
  rate = std::max(rate, 10);
  const double t = ProductionTime(weapon, rate);
  if (t < 0) return "-----";
  const double rounded = RoundHalfEven(t);
  // The negated test also sends a NaN result, which compares false, to the dashes.
  if (!(rounded > 0)) return "-----";
  return FormatNumber(rounded, "##0.0") + " sec";
}

std::string WeaponFigures::SensorCoverage(const ItemRecord& weapon) {
  const double m = weapon.Parm(kMinRange);
  const double l = weapon.Parm(kLongRange);
  // Long ranges up to 1024 are fully covered; beyond that the share is (1024 - min) / (long -
  // min), so min 0 and long 2048 give "50%". The l > m test keeps the divisor positive.
  if (l <= 1024) return "100%";
  if (m < 1025 && l > m) return FormatNumber((1024 - m) / (l - m), "##0%");
  return "0%";
}

std::string WeaponFigures::VtolTime(const ItemRecord& weapon) {
  const std::int64_t n = Unsigned16(weapon.Parm(kPayload));
  const std::int64_t s = Unsigned16(weapon.Parm(kSalvoSize));
  const std::int64_t p = std::max<std::int64_t>(1, weapon.Parm(kShotReload));
  const std::int64_t r = std::max<std::int64_t>(p, weapon.Parm(kSalvoReload));
  if (n == 0) return "N / A";
  // One salvo lasts s - 1 shot pauses plus one salvo pause, in tenths, and salvos under 2 last one
  // shot pause. With payload 2, salvo 3 and pauses 5 and 20, c = 30 and f = 60 - 20 - 5 = 35,
  // shown as "3.5sec".
  const std::int64_t c = s < 2 ? p : p * (s - 1) + r;
  const std::int64_t f = c * n - r - p;
  if (f > 600) return " > 60 sec";
  if (f < 1) return " < 1 sec";
  return ShortestFloat(static_cast<float>(f) / 10.0f) + "sec";
}

namespace {
float EtaSeconds(const ItemRecord& weapon) {
  std::int64_t v = Unsigned16(weapon.Parm(kFlightSpeed));
  // A speed of 0 counts as 1 to keep the division defined; long range 1000 at speed 400 gives 2.5.
  if (v == 0) v = 1;
  return static_cast<float>(weapon.Parm(kLongRange)) / static_cast<float>(v);
}
}  // namespace

std::string WeaponFigures::ShotEta(const ItemRecord& weapon) {
  const float e = EtaSeconds(weapon);
  if (e < 0.1f) return "< 0.1 sec";
  return FormatNumber(e, "0.0##") + " sec";
}

std::string WeaponFigures::ShotOverkill(const ItemRecord& weapon) {
  const float e = EtaSeconds(weapon);
  const int reload = weapon.Parm(kShotReload);
  // Reloads of 1 or less divide by 2. An ETA of 2.5 with reload 5 gives 25 / 5 = 5.0, capped to
  // 3.0 by a salvo of 3.
  const float q = reload > 1 ? static_cast<float>(reload) : 2.0f;
  float k = e * 10.0f / q;
  const int salvo = weapon.Parm(kSalvoSize);
  if (salvo > 1 && k > static_cast<float>(salvo)) k = static_cast<float>(salvo);
  return FormatNumber(k, "##0.0");
}

std::string WeaponFigures::RateOfFire(const ItemRecord& weapon) {
  const double p = std::max(weapon.Parm(kShotReload) / 10.0, 0.25);
  const double r = std::max(weapon.Parm(kSalvoReload) / 10.0, p);
  const std::int64_t s = weapon.Parm(kSalvoSize);
  double d = p;
  // A salvo of 1 waits the salvo pause for each shot, larger salvos average s - 1 shot pauses and
  // one salvo pause over s shots, and other sizes keep the shot pause. Reload 5, salvo reload 15
  // and salvo 3 give d = 2.5 / 3, so 4d rounds to 3 and 240 / 3 gives "80/min".
  if (s == 1) {
    d = r;
  } else if (s >= 2) {
    d = (p * static_cast<double>(s - 1) + r) / static_cast<double>(s);
  }
  // 4 * d is at least 1 because every pause is at least a quarter second.
  const std::int64_t quarters = std::max<std::int64_t>(1, RoundHalfEvenToInt(4.0 * d));
  return std::to_string(240 / quarters) + "/min";
}

std::string WeaponFigures::VtolShots(const ItemRecord& weapon) {
  if (weapon.Parm(kPayload) == 0) return "N / A";
  std::int64_t s = Unsigned16(weapon.Parm(kSalvoSize));
  const std::int64_t n = Unsigned16(weapon.Parm(kPayload));
  // A salvo of 0 counts as 1 shot; salvo 4 with payload 300 gives "1,200 shots".
  if (s == 0) s = 1;
  const std::int64_t total = s * n;
  if (total < 1000) return std::to_string(total) + " shots";
  return FormatNumber(static_cast<double>(total), "##,###,##0") + " shots";
}

std::string WeaponFigures::TurretRotation(const ItemRecord& weapon) {
  return weapon.Parm(kWeight) > 99999 ? "Slow" : "Fast";
}

}  // namespace qlmw
