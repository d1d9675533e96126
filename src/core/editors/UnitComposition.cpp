/*
 * Describes the composition pickers of the unit (template) editor: chassis, propulsion, the three
 * internal systems and the turret. It also shows how each reads from and writes to the unit
 * record. Entries and TurretEntries fill picker lists from the project. The State and Tag
 * functions compare a unit with its default record, giving each control's colour and "def=" text.
 * The Choose functions write the picked ID into the record's string fields and the turret family
 * into its parameters.
 */
#include "editors/UnitComposition.h"

#include <array>

#include "model/BodyFields.h"
#include "model/Family.h"

namespace qlmw {
namespace {

constexpr int kSensors = static_cast<int>(Family::Sensors);
constexpr int kEcms = static_cast<int>(Family::ECMs);
constexpr int kRepairs = static_cast<int>(Family::Repairs);
constexpr int kCommanders = static_cast<int>(Family::Commanders);

// Each system picker lists only internal items (kPickInternal). Its fifth value names its own
// family, which PickerState compares with the unit's turret family.
constexpr std::array kPickers{
    CompositionPicker{"cboChassis", static_cast<int>(Family::Chassis), kPickNullById, template_stri::kChassis, 0, 107},
    CompositionPicker{"cboPropulsion", static_cast<int>(Family::Propulsions), kPickNullById,
                      template_stri::kPropulsion, 0, 108},
    CompositionPicker{"cboSensor", kSensors, kPickInternal | kPickNullById, template_stri::kSensor, kSensors, 110},
    CompositionPicker{"cboECM", kEcms, kPickInternal | kPickNullById, template_stri::kEcm, kEcms, 111},
    CompositionPicker{"cboRepair", kRepairs, kPickInternal | kPickNullById, template_stri::kRepair, kRepairs, 112},
};

// Entry n is turret family n.
constexpr std::string_view kTurretFamilies[] = {"- No Turret -", "Weapon",       "Sensor",   "ECM",
                                                "Repair",        "Construction", "Commander"};

// The turret family is stored as a number in the unit's parameters and indexes kTurretFamilies
// directly.
int TurretFamilyOf(const ItemRecord& unit) { return unit.Parm(template_parm::kTurretFamily); }

FieldState Differs(bool differs) { return differs ? FieldState::Modified : FieldState::Default; }

}  // namespace

std::span<const CompositionPicker> UnitComposition::Pickers() { return kPickers; }

const CompositionPicker* UnitComposition::Find(std::string_view control) {
  for (const auto& p : kPickers)
    if (p.Control == control) return &p;
  return nullptr;
}

WordList UnitComposition::TurretFamilies() { return kTurretFamilies; }

std::vector<PickerEntry> UnitComposition::Entries(const DataSet& project, const CompositionPicker& picker) {
  return FillItemPicker(project, picker.Family, picker.Options);
}

std::vector<PickerEntry> UnitComposition::TurretEntries(const DataSet& project, int turretFamily) {
  // Family 0 ("- No Turret -") and anything above the commanders yields an empty list.
  if (turretFamily < 1 || turretFamily > kCommanders) return {};
  // Sensor, ECM and repair turrets are filtered to turret-type items (kPickTurrets). Weapons,
  // construction and commanders list without that filter.
  const bool system = turretFamily >= kSensors && turretFamily <= kRepairs;
  return FillItemPicker(project, turretFamily, system ? kPickTurrets : 0);
}

std::string UnitComposition::IdOfKey(std::string_view key) {
  // The first two characters of a key are a prefix, so "12ABC" gives "ABC". A key of two
  // characters or fewer gives an empty ID.
  return key.size() > 2 ? std::string(key.substr(2)) : std::string();
}

FieldState UnitComposition::PickerState(const CompositionPicker& picker, const ItemRecord& unit,
                                        const ItemRecord& def) {
  // A unit whose turret is of the picker's family greys out that internal picker, for example a
  // sensor turret greys out the internal sensor picker. Without ReplacedBy set, the stored IDs
  // decide.
  if (picker.ReplacedBy != 0 && TurretFamilyOf(unit) == picker.ReplacedBy) return FieldState::NotApplicable;
  return Differs(unit.Stri(picker.Stri) != def.Stri(picker.Stri));
}

std::string UnitComposition::PickerTag(const CompositionPicker& picker, const ItemRecord& def) {
  return def.Stri(picker.Stri);
}

FieldState UnitComposition::TurretFamilyState(const ItemRecord& unit, const ItemRecord& def) {
  return Differs(TurretFamilyOf(unit) != TurretFamilyOf(def));
}

std::string UnitComposition::TurretFamilyTag(const ItemRecord& def) {
  return std::string(VocabText(TurretFamilies(), TurretFamilyOf(def)));
}

FieldState UnitComposition::TurretItemState(const ItemRecord& unit, const ItemRecord& def) {
  // A different turret family marks the item Modified even when both records store the same turret
  // ID.
  if (TurretFamilyOf(unit) != TurretFamilyOf(def)) return FieldState::Modified;
  return Differs(unit.Stri(template_stri::kTurret) != def.Stri(template_stri::kTurret));
}

std::string UnitComposition::TurretItemTag(const ItemRecord& def) { return def.Stri(template_stri::kTurret); }

bool UnitComposition::ChooseTurretFamily(ItemRecord& unit, int turretFamily) {
  // This acts only when "No Turret" is chosen on a unit that has a turret family. It clears the
  // family but keeps the turret ID, and returns whether the record changed. Any other choice waits
  // for ChooseTurret.
  if (turretFamily != 0 || TurretFamilyOf(unit) == 0) return false;
  unit.SetParm(template_parm::kTurretFamily, 0);
  return true;
}

void UnitComposition::ChooseTurret(ItemRecord& unit, int turretFamily, const std::string& id) {
  // ID and family are written together, so a turret never ends up with the family of the previous
  // pick.
  unit.SetStri(template_stri::kTurret, id);
  unit.SetParm(template_parm::kTurretFamily, turretFamily);
}

void UnitComposition::ChooseComponent(ItemRecord& unit, const CompositionPicker& picker, const std::string& id) {
  unit.SetStri(picker.Stri, id);
}

}  // namespace qlmw
