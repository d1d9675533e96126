/*
 * Derives the figures the structure editor shows beside a structure's fields: build time, the
 * upgrade function type that applies, the highest upgrade percentages among functions, the values
 * after upgrade, sight range, and the armour chart column. Maxima scans the function table once
 * for one type, and Upgrade reads its result field by field. The free functions build the type
 * drop-down, where the structure in slot 1 is locked to the demolish entry, and set a structure's
 * turret.
 */
#include "editors/StructureFigures.h"

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;

// The function types that upgrade wall/defence structures and other structures, chosen by
// UpgradeFunctionType.
constexpr int kWallDefenceUpgrade = 13;
constexpr int kStructureUpgrade = 14;
constexpr int kSensorTurret = 2;
constexpr int kFirstArmourColumn = 10;

// Structure types 1 to 3 count as wall or defence.
bool IsWallOrDefence(const ItemRecord& s) {
  const int t = s.Parm(sp::kType);
  return t >= 1 && t <= 3;
}

int FieldParm(StructureUpgradeField f) {
  switch (f) {
    case StructureUpgradeField::Armour: return sp::kArmour;
    case StructureUpgradeField::Durability: return sp::kDurability;
    case StructureUpgradeField::Resistance: return sp::kResistance;
  }
  // Reached only for a value outside the enum.
  return sp::kArmour;
}

}  // namespace

double StructureFigures::BuildSeconds(const ItemRecord& s, int rate) {
  // A rate below 1 counts as 1. Example: cost 100, build points 500, rate 10 gives 100 / 50 + 500
  // / 10 = 52 seconds.
  return static_cast<double>(s.Parm(sp::kCost)) / 50.0 +
         static_cast<double>(s.Parm(sp::kBuildPoints)) / static_cast<double>(rate < 1 ? 1 : rate);
}

std::string StructureFigures::BuildTimeText(const ItemRecord& s, int rate) {
  return FormatNumber(BuildSeconds(s, rate), "0.0") + " sec";
}

int StructureFigures::UpgradeFunctionType(const ItemRecord& s) {
  return IsWallOrDefence(s) ? kWallDefenceUpgrade : kStructureUpgrade;
}

StructureUpgradeMaxima StructureFigures::Maxima(const DataSet& data, int functionType) {
  StructureUpgradeMaxima m;
  m.FunctionType = functionType;
  const FamilyTable& functions = data.Table(Family::Functions);
  // Skips functions with an empty ID, excluded ones, and those of another type. Only number-kind
  // values that parse count, and the highest per value index wins.
  for (int slot = 1; slot <= functions.SlotCount(); ++slot) {
    const ItemRecord& f = functions.Items[static_cast<std::size_t>(slot)];
    if (f.ID.empty() || f.IsExcluded() || f.Parm(function_parm::kType) != functionType) continue;
    for (int v = 1; v <= 3; ++v) {
      if (FunctionValueKindOf(f, v) != FunctionValueKind::Number) continue;
      double value = 0;
      if (!ParseDouble(f.Stri(v), value)) continue;
      const auto i = static_cast<std::size_t>(v - 1);
      // The first value found is taken even when it is negative.
      if (!m.Raised[i] || value > m.Values[i]) m.Values[i] = value;
      m.Raised[i] = true;
    }
  }
  return m;
}

UpgradeEntry StructureFigures::Upgrade(const ItemRecord& s, StructureUpgradeField field,
                                       const StructureUpgradeMaxima& maxima) {
  const UpgradeEntry none{"(No Upgrades)", false};
  if (field == StructureUpgradeField::Resistance && IsWallOrDefence(s)) return none;
  const auto i = static_cast<std::size_t>(field);
  // A maximum of 0 counts as no upgrade.
  if (!maxima.Raised[i] || maxima.Values[i] == 0) return none;
  // For example, armour 300 with a maximum of 25 gives 300 × 125 / 100 = 375.
  const double upgraded = static_cast<double>(s.Parm(FieldParm(field))) * (100.0 + maxima.Values[i]) / 100.0;
  return {"Upgrades to " + FormatNumber(upgraded, "##,##0"), true};
}

std::string StructureFigures::SightRangeText(const DataSet& data, const ItemRecord& s) {
  // A sensor turret's own ID is used; otherwise the structure's sensor field is used.
  const std::string& id = s.Parm(sp::kTurretFamily) == kSensorTurret ? s.Stri(ss::kTurret) : s.Stri(ss::kSensor);
  const int slot = FindItem(static_cast<int>(Family::Sensors), data, id);
  if (slot <= 0) return {};
  const ItemRecord& sensor = data.Table(Family::Sensors).Items[static_cast<std::size_t>(slot)];
  return FormatNumber(static_cast<double>(sensor.Parm(system_parm::kSensorRange)) / 128.0, "##0.0") + " sq";
}

int StructureFigures::ChartColumn(const ItemRecord& s) {
  const int armour = s.Parm(sp::kArmourType);
  // Armour types 0 to 3 map to columns 10 to 13; any other value gives column 0.
  return armour >= 0 && armour <= 3 ? armour + kFirstArmourColumn : 0;
}

StructureTypeChoice StructureTypeChoices(const ItemRecord& s, int slot) {
  StructureTypeChoice c;
  const bool demolish = IsAlwaysIncludedStructure(slot);
  // For slot 1 the demolish text is put first, so the vocabulary entries shift down one place.
  if (demolish) c.Entries.emplace_back(kDemolishTypeText);
  for (std::string_view w : StructureTypeEditor()) c.Entries.emplace_back(w);
  if (demolish) {
    c.Selected = 0;
    c.Locked = true;
    return c;
  }
  const int t = s.Parm(sp::kType);
  // A stored type outside the list gives -1, meaning no entry is selected.
  c.Selected = t >= 0 && t < static_cast<int>(c.Entries.size()) ? t : -1;
  return c;
}

bool IsAlwaysIncludedStructure(int slot) { return slot == 1; }

void SetStructureTurret(ItemRecord& s, int family, std::string_view id) {
  s.SetParm(sp::kTurretFamily, family);
  // Family 0 clears only the family; the stored turret ID is left as it was.
  if (family != 0) s.SetStri(ss::kTurret, std::string(id));
}

}  // namespace qlmw
