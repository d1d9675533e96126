/*
 * Scans the data set's function items for chassis upgrades of the requested class and keeps the
 * highest of four percentages. IsYes decides whether a function applies to the class. ValueOf
 * reads each value leniently, and Raise keeps the maximum. ClassOfUnitType maps a unit type to the
 * class whose upgrades it uses.
 */
#include "editors/ChassisUpgrades.h"

#include "base/Numeric.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

constexpr int kFunctionType = 1;
constexpr int kChassisUpgradeType = 15;
// Values of a chassis upgrade function by their position in Stris.
constexpr int kUpgradeTanks = 1;
constexpr int kUpgradeCyborgs = 2;
constexpr int kEngineSpeedUp = 3;
constexpr int kDurabilityUp = 4;
constexpr int kKineticUp = 5;
constexpr int kThermalUp = 6;

// A yes/no value is yes when it reads as a non-zero number or "True".
bool IsYes(const std::string& text) {
  double d = 0;
  // "1" and "0.5" read as yes and "0" as no. A non-number is yes only if, once trimmed, it is
  // "true" in any case.
  if (ParseDouble(text, d)) return d != 0;
  return EqualsNoCase(Trim(text), "true");
}

bool ValueOf(const ItemRecord& f, int index, int& out) {
  std::int32_t v = 0;
  if (ParseInt32(f.Stri(index), v)) {
    out = v;
    return true;
  }
  double d = 0;
  // "12.9" becomes 12, truncated toward zero. A value outside ±2e9 or not a number is skipped,
  // leaving that maximum unchanged.
  if (ParseDouble(f.Stri(index), d) && d > -2.0e9 && d < 2.0e9) {
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

void Raise(bool& seen, int& best, int value) {
  // The first value read is taken even if it is below the default, so a lone -5 gives -5, not 0.
  if (!seen || value > best) best = value;
  seen = true;
}

}  // namespace

ChassisUpgradeMaxima ChassisUpgrades::Maxima(const DataSet& data, UpgradeClass cls) {
  ChassisUpgradeMaxima m;
  // One flag per value, in this order: engine speed, durability, kinetic, thermal.
  bool seen[4] = {false, false, false, false};
  const int classValue = cls == UpgradeClass::Tanks ? kUpgradeTanks : kUpgradeCyborgs;
  const FamilyTable& functions = data.Table(Family::Functions);
  for (int slot = 1; slot <= functions.SlotCount(); ++slot) {
    const ItemRecord& f = functions.Items[static_cast<std::size_t>(slot)];
    if (f.ID.empty() || f.IsExcluded() || f.Parm(kFunctionType) != kChassisUpgradeType) continue;
    if (!IsYes(f.Stri(classValue))) continue;
    int v = 0;
    if (ValueOf(f, kEngineSpeedUp, v)) Raise(seen[0], m.EngineSpeed, v);
    if (ValueOf(f, kDurabilityUp, v)) Raise(seen[1], m.Durability, v);
    if (ValueOf(f, kKineticUp, v)) Raise(seen[2], m.KineticArmour, v);
    if (ValueOf(f, kThermalUp, v)) Raise(seen[3], m.ThermalArmour, v);
  }
  return m;
}

std::optional<UpgradeClass> ChassisUpgrades::ClassOfUnitType(int unitType) {
  switch (unitType) {
    case 0:
    case 1:
    case 4:
      return UpgradeClass::Tanks;
    case 2:
    case 3:
      return UpgradeClass::Cyborgs;
    default:
      return std::nullopt;
  }
}

}  // namespace qlmw
