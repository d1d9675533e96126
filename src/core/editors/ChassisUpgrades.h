#pragma once
// The best chassis upgrades the project offers to tanks or to cyborgs,
// shared by the design editor's upgraded values and the unit evaluation.

#include <optional>

#include "model/DataSet.h"

namespace qlmw {

// Which units a chassis upgrade applies to.
enum class UpgradeClass : int { Tanks = 0, Cyborgs = 1 };

// Highest percentage of each value over the matching functions; 0 when none.
struct ChassisUpgradeMaxima {
  int EngineSpeed = 0;
  int Durability = 0;
  int KineticArmour = 0;
  int ThermalArmour = 0;
  bool operator==(const ChassisUpgradeMaxima&) const = default;
};

class ChassisUpgrades {
 public:
  // Scans the data set's included "Unit Chassis Upgrade" functions whose
  // "Upgrade Tanks" (or "Upgrade Cyborgs") value reads as yes.
  static ChassisUpgradeMaxima Maxima(const DataSet& data, UpgradeClass cls);

  // The class a unit type takes its upgrades from: infantry, vehicles and
  // transports are tanks, cyborgs and super cyborgs cyborgs; none otherwise.
  static std::optional<UpgradeClass> ClassOfUnitType(int unitType);
};

}  // namespace qlmw
