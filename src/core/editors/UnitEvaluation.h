#pragma once
// What a unit template adds up to in the game: the components found in the
// project, the totals, speed, vision, repair, factory, graphics and the
// upgrades on offer.  One evaluation feeds both the summary and the stat
// sheet of the units editor.

#include <optional>
#include <string>
#include <vector>

#include "editors/ChassisUpgrades.h"
#include "editors/WeaponUpgrades.h"
#include "model/ItemRecord.h"

namespace qlmw {

struct UnitEvaluation {
  // Components; missing, null ("" / "0") and excluded items are not found.
  std::optional<ItemRecord> Chassis;
  std::optional<ItemRecord> Propulsion;
  std::optional<ItemRecord> Sensor;  // internal
  std::optional<ItemRecord> Ecm;     // internal
  std::optional<ItemRecord> Repair;  // internal
  // The turret; a commander turret is found with its weapon, and Turret then
  // holds the weapon.
  std::optional<ItemRecord> Turret;
  std::optional<ItemRecord> Commander;
  int TurretFamily = 0;  // template Parms 3

  // Totals and their shares.
  long long Cost = 0;
  long long BuildPoints = 0;
  long long Weight = 0;
  long long Durability = 0;
  long long ChassisWeight = 0;
  long long PropulsionWeight = 0;
  long long TurretWeight = 0;
  long long OtherWeight = 0;
  long long ChassisDurability = 0;
  long long PropulsionDurability = 0;
  long long TurretDurability = 0;
  long long OtherDurability = 0;

  // Mobility; meaningful with chassis and propulsion found.
  float PowerRatio = 0;            // lift factor × terrain speed
  int Limit = 1;                   // the propulsion's speed limit, at least 1
  std::optional<long long> Speed;  // nothing when the total weight is 0 or less
  std::optional<long long> FullSpeedWeight;  // likewise

  std::optional<int> SensorRange;  // the turret's for a sensor turret, else the internal sensor's
  std::optional<int> RepairRate;   // the internal repair system's, unless the turret repairs
  std::string Factory;             // "" when none can build it

  // Chassis, propulsion segments for this chassis, turret: no empty or "0".
  std::vector<std::string> Graphics;

  std::optional<ChassisUpgradeMaxima> ChassisUps;  // when the unit type has an upgrade class
  std::optional<UpgradeMaxima> WeaponUps;          // weapon and commander turrets only

  bool HasMobility() const { return Chassis.has_value() && Propulsion.has_value(); }
};

}  // namespace qlmw
