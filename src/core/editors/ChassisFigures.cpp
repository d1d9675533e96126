/*
 * Static helpers that turn a chassis record and the best chassis upgrades into the Specs page
 * texts, and rescale the engine output under the weight lock. Specs builds every box from one
 * record by calling RawSpeedText and UpgradedText.
 */
#include "editors/ChassisFigures.h"

#include <limits>

#include "base/NumberFormat.h"
#include "model/BodyFields.h"
#include "model/FieldInfo.h"

namespace qlmw {

float ChassisFigures::RawSpeed(std::int32_t engine, std::int32_t weight) {
  const float e100 = static_cast<float>(engine) * 100.0f;
  // A weight of 0 or less skips the division so nothing divides by zero.
  if (weight <= 0) return e100;
  return e100 / static_cast<float>(weight);
}

std::string ChassisFigures::RawSpeedText(std::int32_t engine, std::int32_t weight, int engineUp) {
  const float r = RawSpeed(engine, weight);
  // For engine 600, weight 1000 and upgrade 10, the raw speed is 60 and the upgraded speed 66,
  // shown as "60 -> 66".
  const double upgraded = static_cast<double>(r) * (1.0 + engineUp / 100.0);
  return FormatNumber(r, "###,##0") + " -> " + FormatNumber(upgraded, "###,##0");
}

std::string ChassisFigures::UpgradedText(std::int32_t value, int upgrade) {
  return FormatNumber(static_cast<double>(value) * (1.0 + upgrade / 100.0), "##,##0");
}

ChassisSpecTexts ChassisFigures::Specs(const ItemRecord& c, const ChassisUpgradeMaxima& u) {
  ChassisSpecTexts t;
  t.RawSpeed = RawSpeedText(c.Parm(chassis_parm::kEngineOutput), c.Parm(chassis_parm::kWeight), u.EngineSpeed);
  t.Engine = UpgradedText(c.Parm(chassis_parm::kEngineOutput), u.EngineSpeed);
  t.Kinetic = UpgradedText(c.Parm(chassis_parm::kKineticArmour), u.KineticArmour);
  t.Thermal = UpgradedText(c.Parm(chassis_parm::kThermalArmour), u.ThermalArmour);
  t.Durability = UpgradedText(c.Parm(chassis_parm::kDurability), u.Durability);
  return t;
}

std::optional<std::int32_t> ChassisFigures::LockedEngine(std::int32_t oldWeight, std::int32_t oldEngine,
                                                         std::int32_t newWeight) {
  if (oldWeight == 0) return std::nullopt;
  // The product is taken in long long so it cannot overflow 32 bits, then truncated. Old weight
  // 1000 and engine 600 with new weight 1200 give 720.
  const long long engine = static_cast<long long>(newWeight) * oldEngine / oldWeight;
  const StoreRange field = ParmStoreRange(static_cast<int>(Family::Chassis), chassis_parm::kEngineOutput);
  if (engine > field.max) return std::nullopt;
  // A negative result returns 0 before the minimum is checked, so it becomes 0 whatever the
  // field's minimum is.
  if (engine < 0) return 0;
  if (engine < field.min) return std::nullopt;
  return static_cast<std::int32_t>(engine);
}

}  // namespace qlmw
