/*
 * Evaluate finds the template's chassis, propulsion, internal systems and turret in the project,
 * then fills one UnitEvaluation with totals and their shares, sensor range, repair rate, speed,
 * factory, graphics and upgrade maxima. Summary and StatSheet turn that evaluation into text;
 * StatSheet also reads the template for its name, ID and group. Evaluate has to run against the
 * current records before either writer, or the text shows stale figures.
 */
#include "editors/UnitEvaluator.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/NumberFormat.h"
#include "base/Rounding.h"
#include "model/BodyFields.h"
#include "model/EffectiveTables.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Parameters every component shares.
constexpr int kCost = 2;
constexpr int kBuildPoints = 3;
constexpr int kWeight = 6;
constexpr int kDurability = 7;

// The propulsion type that gets the lift factor and the VTOL factory, and the chassis size codes
// that the lift factor and FactoryName test.
constexpr int kLiftType = 8;
constexpr int kLightSize = 0;
constexpr int kMediumSize = 1;
constexpr int kHeavySize = 2;
constexpr int kSuperHeavySize = 3;

// Family codes as plain ints; a turret family equal to one of the three system families means the
// turret takes that internal system's place.
constexpr int kSensorFamily = static_cast<int>(Family::Sensors);
constexpr int kEcmFamily = static_cast<int>(Family::ECMs);
constexpr int kRepairFamily = static_cast<int>(Family::Repairs);
constexpr int kCommanderFamily = static_cast<int>(Family::Commanders);
constexpr int kWeaponFamily = static_cast<int>(Family::Weapons);

const char* const kNotApplicable = "-N/A-";
const char* const kS1 = "\r\n     ";
const char* const kS2 = "\r\n\r\n     ";

// GetItem always returns a record, but only a positive slot makes it found; anything else gives
// nullopt.
std::optional<ItemRecord> Find(int family, const DataSet& data, const std::string& id) {
  int slot = 0;
  ItemRecord r = GetItem(family, data, id, &slot);
  if (slot <= 0) return std::nullopt;
  return r;
}

bool IsFile(const std::string& name) { return !name.empty() && name != "0"; }

// std::to_chars with no format writes the shortest text that reads back as the same float, e.g.
// 0.75f gives "0.75" and 1.0f gives "1".
std::string ShortestFloat(float f) {
  std::array<char, 32> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), f);
  return std::string(buf.data(), res.ptr);
}

std::string Squares(int range) { return FormatNumber(static_cast<double>(range) / 128.0, "###.0") + " sq."; }

// Two graphics joined by ", "; the one present alone; " (None)" for none.
std::string JoinPair(const std::string& a, const std::string& b) {
  const bool hasA = IsFile(a);
  const bool hasB = IsFile(b);
  if (hasA && hasB) return a + ", " + b;
  if (hasA) return a;
  if (hasB) return b;
  return " (None)";
}

void Add(UnitEvaluation& e, const ItemRecord& r) {
  e.Cost += r.Parm(kCost);
  e.BuildPoints += r.Parm(kBuildPoints);
  e.Weight += r.Parm(kWeight);
  e.Durability += r.Parm(kDurability);
}

// The speed figure "52 / 60", or "60+ / 60" above the limit.
std::string SpeedText(const UnitEvaluation& e, const char* separator) {
  if (!e.Speed) return kNotApplicable;
  const std::string limit = std::to_string(e.Limit);
  // e.g. speed 75 against limit 60 gives "60+ / 60"; a speed equal to the limit prints as "60 /
  // 60".
  if (*e.Speed > e.Limit) return limit + "+" + separator + limit;
  return std::to_string(*e.Speed) + separator + limit;
}

// Chassis and propulsion lines always appear, even at 0; the turret line needs a found turret and
// the other line a nonzero value.
void ShareLines(std::string& out, const UnitEvaluation& e, long long chassis, long long propulsion,
                long long turret, long long other) {
  out += std::string("  Chassis: ") + std::to_string(chassis) + kS1;
  out += std::string("  Propulsion: ") + std::to_string(propulsion) + kS1;
  if (e.Turret) out += std::string("  Turret: ") + std::to_string(turret) + kS1;
  if (other != 0) out += std::string("  Other: ") + std::to_string(other) + kS1;
}

}  // namespace

// Unit types 0 and 1 give the tank factory, or the VTOL one with lift propulsion; 2 and 3 the
// cyborg factory; 4 the VTOL factory. Size then adds a prefix, e.g. type 2 with size 2 gives
// "Heavy Cyborg Factory"; size 0 or any unlisted size keeps the plain name.
std::string UnitEvaluator::FactoryName(int unitType, int chassisSize, int propulsionType) {
  std::string factory;
  switch (unitType) {
    case 0:
    case 1:
      factory = propulsionType == kLiftType ? "VTOL Factory" : "Tank Factory";
      break;
    case 2:
    case 3:
      factory = "Cyborg Factory";
      break;
    case 4:
      factory = "VTOL Factory";
      break;
    default:
      return {};
  }
  // A super-heavy chassis gives "" whatever the unit type.
  if (chassisSize == kSuperHeavySize) return {};
  if (chassisSize == kMediumSize) return "Medium " + factory;
  if (chassisSize == kHeavySize) return "Heavy " + factory;
  return factory;
}

UnitEvaluation UnitEvaluator::Evaluate(const ItemRecord& t, const DataSet& project, const DataSet& standard) {
  UnitEvaluation e;
  // Any other family gives an empty evaluation: nothing found, totals 0, Limit 1.
  if (t.Family != static_cast<int>(Family::Templates)) return e;
  e.TurretFamily = t.Parm(template_parm::kTurretFamily);

  // 1. Components.
  e.Chassis = Find(static_cast<int>(Family::Chassis), project, t.Stri(template_stri::kChassis));
  e.Propulsion = Find(static_cast<int>(Family::Propulsions), project, t.Stri(template_stri::kPropulsion));
  e.Sensor = Find(kSensorFamily, project, t.Stri(template_stri::kSensor));
  e.Ecm = Find(kEcmFamily, project, t.Stri(template_stri::kEcm));
  e.Repair = Find(kRepairFamily, project, t.Stri(template_stri::kRepair));
  // The template's turret ID names the commander, whose own weapon ID is looked up among weapons;
  // Turret holds that weapon and stays empty when the commander is missing.
  if (e.TurretFamily == kCommanderFamily) {
    e.Commander = Find(kCommanderFamily, project, t.Stri(template_stri::kTurret));
    if (e.Commander) e.Turret = Find(kWeaponFamily, project, e.Commander->Stri(commander_stri::kWeapon));
  } else if (e.TurretFamily >= kWeaponFamily && e.TurretFamily <= static_cast<int>(Family::Trucks)) {
    e.Turret = Find(e.TurretFamily, project, t.Stri(template_stri::kTurret));
  }

  // 2. Totals.
  if (e.Chassis) {
    const ItemRecord& c = *e.Chassis;
    Add(e, c);
    e.ChassisWeight = c.Parm(kWeight);
    e.ChassisDurability = c.Parm(kDurability);
    if (e.Propulsion) {
      const ItemRecord& p = *e.Propulsion;
      // Widened before multiplying and truncated by integer division: e.g. 150 (percent) of
      // chassis weight 200 gives 300, and 33 of 10 gives 3. Without a chassis the propulsion adds
      // nothing.
      auto share = [&](int i) { return static_cast<long long>(p.Parm(i)) * c.Parm(i) / 100; };
      e.Cost += share(kCost);
      e.BuildPoints += share(kBuildPoints);
      e.PropulsionWeight = share(kWeight);
      e.PropulsionDurability = share(kDurability);
      e.Weight += e.PropulsionWeight;
      e.Durability += e.PropulsionDurability;
    }
  }
  // Each found internal system adds its values unless the turret family equals its family; these
  // count even with no chassis.
  const std::array<std::pair<const std::optional<ItemRecord>*, int>, 3> internals{
      {{&e.Sensor, kSensorFamily}, {&e.Ecm, kEcmFamily}, {&e.Repair, kRepairFamily}}};
  for (const auto& [system, family] : internals) {
    if (!*system || e.TurretFamily == family) continue;
    Add(e, **system);
    e.OtherWeight += (*system)->Parm(kWeight);
    e.OtherDurability += (*system)->Parm(kDurability);
  }
  // With the commander's "game decides" flag set, cost, build points and weight come from the
  // weapon, else from the commander's own fields; durability is the weapon's either way.
  if (e.Turret && e.Commander) {
    const ItemRecord& weapon = *e.Turret;
    const ItemRecord& commander = *e.Commander;
    if ((commander.Flags & commander_flag::kGameDecides) != 0) {
      e.Cost += weapon.Parm(kCost);
      e.BuildPoints += weapon.Parm(kBuildPoints);
      e.TurretWeight = weapon.Parm(kWeight);
    } else {
      e.Cost += commander.Parm(commander_parm::kCost);
      e.BuildPoints += commander.Parm(commander_parm::kBuildPoints);
      e.TurretWeight = commander.Parm(commander_parm::kWeight);
    }
    e.Weight += e.TurretWeight;
    e.TurretDurability = weapon.Parm(kDurability);
    e.Durability += e.TurretDurability;
  } else if (e.Turret) {
    Add(e, *e.Turret);
    e.TurretWeight = e.Turret->Parm(kWeight);
    e.TurretDurability = e.Turret->Parm(kDurability);
  }

  // 3. Vision and repair.
  if (e.TurretFamily == kSensorFamily) {
    // With a sensor turret only the turret gives the range, so a missing turret leaves no range
    // even when an internal sensor was found.
    if (e.Turret) e.SensorRange = e.Turret->Parm(system_parm::kSensorRange);
  } else if (e.Sensor) {
    e.SensorRange = e.Sensor->Parm(system_parm::kSensorRange);
  }
  if (e.Repair && e.TurretFamily != kRepairFamily) e.RepairRate = e.Repair->Parm(system_parm::kRepairPoints);

  // 4. Speed and 5. factory.
  if (e.HasMobility()) {
    const int size = e.Chassis->Parm(chassis_parm::kSize);
    const int type = e.Propulsion->Parm(propulsion_parm::kType);
    float lift = 1.0f;
    // Lift factor 0.75 on a medium chassis and 0.25 on a heavy one; every other pairing keeps 1.
    if (type == kLiftType && size == kMediumSize) lift = 0.75f;
    if (type == kLiftType && size == kHeavySize) lift = 0.25f;
    const int terrain = EffectiveTerrainValue(project, standard, type, kTerrainSpeedColumn);
    e.PowerRatio = lift * static_cast<float>(terrain);
    // e.g. power ratio 1.5 and engine output 800 give power 1200; weight 20 gives speed 60, and
    // limit 50 gives full speed weight 1200 / 50 = 24, shown as "50+ / 50".
    const double power = static_cast<double>(e.PowerRatio) * e.Chassis->Parm(chassis_parm::kEngineOutput);
    e.Limit = std::max(1, e.Propulsion->Parm(propulsion_parm::kSpeedLimit));
    // At weight 0 or less Speed and FullSpeedWeight stay empty and print as "-N/A-", while
    // PowerRatio, Limit and Factory are still set; the limit of at least 1 keeps the division from
    // dividing by zero.
    if (e.Weight > 0) {
      e.Speed = static_cast<long long>(RoundHalfEven(power / static_cast<double>(e.Weight)));
      e.FullSpeedWeight = static_cast<long long>(RoundHalfEven(power)) / e.Limit;
    }
    e.Factory = FactoryName(t.Parm(template_parm::kUnitType), size, type);
  }

  // Graphics.
  if (e.Chassis) {
    // Graphics in order: chassis model, the propulsion's left and right files for this chassis ID,
    // then the turret's Stris 1 and 2, skipping "" and "0".
    auto keep = [&](const std::string& file) {
      if (IsFile(file)) e.Graphics.push_back(file);
    };
    keep(e.Chassis->Stri(chassis_stri::kModel));
    if (e.Propulsion) {
      std::string left;
      std::string right;
      FindGfxTriple(*e.Propulsion, e.Chassis->ID, left, right);
      keep(left);
      keep(right);
    }
  }
  if (e.Turret) {
    if (IsFile(e.Turret->Stri(1))) e.Graphics.push_back(e.Turret->Stri(1));
    if (IsFile(e.Turret->Stri(2))) e.Graphics.push_back(e.Turret->Stri(2));
  }

  // 6. Upgrades.
  if (const auto cls = ChassisUpgrades::ClassOfUnitType(t.Parm(template_parm::kUnitType)))
    e.ChassisUps = ChassisUpgrades::Maxima(project, *cls);
  // Weapon upgrades need a weapon or commander turret and use the weapon's subclass; chassis
  // upgrades above depend only on the unit type.
  if (e.Turret && (e.TurretFamily == kWeaponFamily || e.TurretFamily == kCommanderFamily))
    e.WeaponUps = WeaponUpgrades::Maxima(project, e.Turret->Parm(weapon_parm::kSubclass));
  return e;
}

UnitSummary UnitEvaluator::Summary(const UnitEvaluation& e) {
  UnitSummary s;
  if (e.HasMobility()) {
    s.Cost = std::to_string(e.Cost) + "p, " + std::to_string(e.BuildPoints) + " time";
    s.Armour = std::to_string(e.Chassis->Parm(chassis_parm::kKineticArmour)) + " kin, " +
               std::to_string(e.Chassis->Parm(chassis_parm::kThermalArmour)) + " th";
    s.Durability = FormatNumber(static_cast<double>(e.Durability), "###,###,##0");
    s.Weight = std::to_string(e.Weight);
    s.Speed = SpeedText(e, " / ");
  } else {
    s.Cost = s.Armour = s.Durability = s.Weight = s.Speed = kNotApplicable;
  }
  // No range shows "-N/A-", 64 or less shows "---", e.g. 640 shows "5.0 sq.".
  if (!e.SensorRange) s.Vision = kNotApplicable;
  else if (*e.SensorRange <= 64) s.Vision = "---";
  else s.Vision = Squares(*e.SensorRange);
  if (!e.RepairRate) s.Repair = kNotApplicable;
  else if (*e.RepairRate < 1) s.Repair = "---";
  else s.Repair = std::to_string(*e.RepairRate) + " /sec";
  for (const std::string& g : e.Graphics) {
    if (!s.Graphics.empty()) s.Graphics += "\r\n";
    s.Graphics += g;
  }
  return s;
}

std::string UnitEvaluator::StatSheet(const ItemRecord& t, const UnitEvaluation& e) {
  std::string out = std::string("Unit Statistics Report") + kS2;
  out += t.Name + " (" + t.ID + ")" + kS1;
  const int group = t.Parm(template_parm::kSide);
  out += "Group " + std::to_string(group) + " (" + std::string(VocabText(TemplateSides(), group)) + ")" + kS1;
  // Missing chassis or propulsion ends the sheet after the heading, so every line below may
  // dereference both.
  if (!e.Chassis)
    return out + kS1 + "ERROR:  Cannot evaluate this unit - the chassis could not be found.";
  if (!e.Propulsion)
    return out + kS1 + "ERROR:  Cannot evaluate this unit - the propulsion could not be found.";

  // Error lines: the turret when a family is set but none was found, and each internal system
  // whose place the turret does not take.
  if (e.TurretFamily != 0 && !e.Turret) out += std::string("ERROR: Cannot find the turret item for this unit") + kS1;
  if (e.TurretFamily != kSensorFamily && !e.Sensor)
    out += std::string("ERROR: Cannot find the sensor item for this unit") + kS1;
  if (e.TurretFamily != kEcmFamily && !e.Ecm) out += std::string("ERROR: Cannot find the ECM item for this unit") + kS1;
  if (e.TurretFamily != kRepairFamily && !e.Repair)
    out += std::string("ERROR: Cannot find the repair item for this unit") + kS1;

  if (!e.Factory.empty()) out += "Build with: " + e.Factory + kS1;
  out += "Cost: " + std::to_string(e.Cost) + " power, " + std::to_string(e.BuildPoints) + " time" + kS2;
  out += "Engine Size: " + FormatNumber(e.Chassis->Parm(chassis_parm::kEngineOutput), "#,###,##0") + kS1;
  out += "Power Ratio: " + ShortestFloat(e.PowerRatio) + kS2;

  out += std::string("Weight:") + kS1;
  ShareLines(out, e, e.ChassisWeight, e.PropulsionWeight, e.TurretWeight, e.OtherWeight);
  out += "  TOTAL: " + std::to_string(e.Weight) + " /" +
         (e.FullSpeedWeight ? FormatNumber(static_cast<double>(*e.FullSpeedWeight), "#,###,##0")
                            : std::string(kNotApplicable)) +
         kS2;
  out += "Speed: " + SpeedText(e, " /") + kS2;
  out += "Armor: " + std::to_string(e.Chassis->Parm(chassis_parm::kKineticArmour)) + " kinetic, " +
         std::to_string(e.Chassis->Parm(chassis_parm::kThermalArmour)) + " thermal" + kS1;
  out += std::string("Durability:") + kS1;
  ShareLines(out, e, e.ChassisDurability, e.PropulsionDurability, e.TurretDurability, e.OtherDurability);
  out += "  TOTAL: " + std::to_string(e.Durability) + kS2;

  // Sight and repair lines are left out, not marked N/A, when absent, at range 64 or less, or at a
  // rate of 0 or less.
  if (e.SensorRange && *e.SensorRange > 64) out += "Sight Range: " + Squares(*e.SensorRange) + kS2;
  if (e.RepairRate && *e.RepairRate > 0) out += "Auto-Repair: " + std::to_string(*e.RepairRate) + " /sec" + kS2;

  std::string left;
  std::string right;
  FindGfxTriple(*e.Propulsion, e.Chassis->ID, left, right);
  out += std::string("- Unit Graphics -") + kS1;
  out += "  Chassis: " + e.Chassis->Stri(chassis_stri::kModel) + kS1;
  out += "  Propulsion: " + JoinPair(left, right) + kS1;
  out += "  Turret: " + (e.Turret ? JoinPair(e.Turret->Stri(1), e.Turret->Stri(2)) : std::string(" (None)")) + kS2;

  out += std::string("Upgrades available for this unit:") + kS1;
  // With neither upgrade class the sheet ends with " (No Upgrades) "; otherwise only nonzero
  // maxima get a line, so all-zero maxima leave the heading with nothing under it.
  if (!e.ChassisUps && !e.WeaponUps) return out + " (No Upgrades) ";
  auto line = [&](int value, const char* before, const char* after) {
    if (value != 0) out += std::string(before) + std::to_string(value) + after + kS1;
  };
  if (e.ChassisUps) {
    line(e.ChassisUps->EngineSpeed, "  Speed +", "%");
    line(e.ChassisUps->KineticArmour, "  Kinetic Armor +", "%");
    line(e.ChassisUps->ThermalArmour, "  Thermal Armor +", "%");
    line(e.ChassisUps->Durability, "  Durability +", "%");
  }
  if (e.WeaponUps) {
    line(e.WeaponUps->Firepower, "  Firepower +", "%");
    line(e.WeaponUps->ShortAccuracy, "  Accuracy +", "% (Short Range)");
    line(e.WeaponUps->LongAccuracy, "  Accuracy +", "% (Long Range)");
    line(e.WeaponUps->RateOfFire, "  Rate of Fire +", "%");
  }
  return out;
}

}  // namespace qlmw
