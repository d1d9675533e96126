#pragma once
// Read-only figures of the design editor's chassis: the raw
// speed, the upgraded values and the engine the weight lock keeps in step.

#include <cstdint>
#include <optional>
#include <string>

#include "editors/ChassisUpgrades.h"
#include "model/ItemRecord.h"

namespace qlmw {

// The read-only boxes of the "Specs." page, all from one record.
struct ChassisSpecTexts {
  std::string RawSpeed;    // "60 -> 66"
  std::string Engine;      // upgraded engine output
  std::string Kinetic;     // upgraded kinetic armour
  std::string Thermal;     // upgraded thermal armour
  std::string Durability;  // upgraded durability
  bool operator==(const ChassisSpecTexts&) const = default;
};

class ChassisFigures {
 public:
  // Status shown when the weight lock cannot rescale the engine.
  static constexpr const char* kLockFailedStatus = "4|Could not adjust engine power to match the change in weight";

  // engine × 100 / weight in single precision; engine × 100 when the weight
  // is 0 or less.
  static float RawSpeed(std::int32_t engine, std::int32_t weight);

  // "60 -> 66": the raw speed and the raw speed with the "Engine Speed Up"
  // upgrade, both "###,##0".
  static std::string RawSpeedText(std::int32_t engine, std::int32_t weight, int engineUp);

  // value × (1 + upgrade / 100), rounded, "##,##0".
  static std::string UpgradedText(std::int32_t value, int upgrade);

  // Every read-only box of the page.  They are computed together so that
  // no box can lag behind a change of any value or of the upgrade class.
  static ChassisSpecTexts Specs(const ItemRecord& chassis, const ChassisUpgradeMaxima& upgrades);

  // The engine that keeps the raw speed when the weight goes from oldWeight
  // to newWeight: newWeight × oldEngine / oldWeight, remainder dropped.
  // Nothing when it cannot be computed (old weight 0, or a result that does
  // not fit the engine field); the engine is then kept as it was.  A
  // negative result (negative weights can come from files) becomes 0, as
  // every negative value of the page does.
  static std::optional<std::int32_t> LockedEngine(std::int32_t oldWeight, std::int32_t oldEngine,
                                                  std::int32_t newWeight);
};

}  // namespace qlmw
