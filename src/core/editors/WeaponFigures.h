#pragma once
// Read-only figures the weapons editor derives from a weapon record: the
// production time, sensor coverage, VTOL attack time and shot count, shot
// ETA and overkill, and the rate of fire.  Each returns the exact text shown
// in its box; every divisor is guarded so no record can make them fail.

#include <cstdint>
#include <string>

#include "model/ItemRecord.h"

namespace qlmw {

// Which figure ShowWeaponFigure refreshes.
enum class WeaponFigure : int {
  BuildTime = 1,
  SensorCoverage = 2,
  VtolTime = 3,
  ShotEtaOverkill = 4,
  RateOfFire = 5,
  VtolShots = 6,
};

// Factory rates by the index of the Factory Speeds menu (0..4).
// Indices outside the table give the basic factory's rate, 10.
int FactoryRate(int factoryIndex);

class WeaponFigures {
 public:
  // "110.0 sec" style production time at the given factory rate, or "-----"
  // when it cannot be computed or is not above 0.  Rates below 10 count as 10.
  static std::string BuildTime(const ItemRecord& weapon, int rate);

  // Share of the range a standard sensor covers: "100%", "50%", "0%".
  static std::string SensorCoverage(const ItemRecord& weapon);

  // Duration of a VTOL attack: "N / A", " > 60 sec", " < 1 sec" or "4.5sec".
  static std::string VtolTime(const ItemRecord& weapon);

  // Flight time of a shot to long range: "< 0.1 sec" or "2.5 sec".
  static std::string ShotEta(const ItemRecord& weapon);

  // Shots under way when the first lands, format "##0.0".
  static std::string ShotOverkill(const ItemRecord& weapon);

  // Shots per minute, "40/min"; at most 240.
  static std::string RateOfFire(const ItemRecord& weapon);

  // Total shots of a VTOL attack: "N / A", "2 shots", "1,000 shots".
  static std::string VtolShots(const ItemRecord& weapon);

  // Turret rotation caption from the weight: "Slow" above 99999, else "Fast".
  static std::string TurretRotation(const ItemRecord& weapon);
};

}  // namespace qlmw
