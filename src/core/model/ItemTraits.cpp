/*
 * Answers questions about weapon, system, commander and structure records from their Parms and
 * Flags through the bounds-checked accessors, so a missing parameter reads as 0. The system
 * predicates build on each other: IsOfferedForDesign requires IsSystemTurret, and
 * CanBeDefaultSystem requires that DefaultSystemIndex knows the family.
 */
#include "model/ItemTraits.h"

#include "model/DataSet.h"
#include "model/Family.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {

// A salvo size of 0, 1 or negative counts as single fire.
bool IsSingleFire(const ItemRecord& weapon) { return weapon.Parm(weapon_parm::kSalvoSize) < 2; }
bool IsVtolWeapon(const ItemRecord& weapon) { return weapon.Parm(weapon_parm::kVtolRuns) > 0; }
bool HasBlast(const ItemRecord& weapon) { return (weapon.Flags & weapon_flag::kBlast) != 0; }
bool HasIncendiary(const ItemRecord& weapon) { return (weapon.Flags & weapon_flag::kIncendiary) != 0; }
bool IsThermalWeapon(const ItemRecord& weapon) { return (weapon.Flags & weapon_flag::kThermal) != 0; }

bool FiresProjectile(const ItemRecord& weapon) {
  const int s = weapon.Parm(weapon_parm::kSubclass);
  // Five subclass codes count as firing no projectile. Every other code does, including 0 from a
  // missing parameter.
  return s != 6 && s != 9 && s != 13 && s != 15 && s != 16;
}

// Trucks are always turrets. Sensors, ECMs and repairs are turrets only with a positive kind, and
// every other family never is.
bool IsSystemTurret(const ItemRecord& system) {
  switch (static_cast<Family>(system.Family)) {
    case Family::Trucks:
      return true;
    case Family::Sensors:
    case Family::ECMs:
    case Family::Repairs:
      return system.Parm(system_parm::kKind) > 0;
    default:
      return false;
  }
}

// The designable flag alone is not enough; the record must also be a turret.
bool IsOfferedForDesign(const ItemRecord& system) {
  return (system.Flags & kFlagDesignable) != 0 && IsSystemTurret(system);
}

int DefaultSystemIndex(int family) {
  switch (static_cast<Family>(family)) {
    case Family::Sensors: return kDefaultSensor;
    case Family::ECMs: return kDefaultECM;
    case Family::Repairs: return kDefaultRepair;
    default: return -1;
  }
}

bool CanBeDefaultSystem(const ItemRecord& system) {
  // Internal means exactly 0: a negative kind is no turret either, but the
  // game writes it with the turret location, so it cannot be a default.
  return DefaultSystemIndex(system.Family) >= 0 && system.Parm(system_parm::kKind) == 0;
}

bool CommanderGameDecides(const ItemRecord& commander) {
  return (commander.Flags & commander_flag::kGameDecides) != 0;
}

// A record is recognised only by its ID, whatever its type parameter says.
bool IsDemolishStructure(const ItemRecord& structure) { return structure.ID == kDemolishStructureID; }

std::string_view StructureTypeText(const ItemRecord& structure) {
  if (IsDemolishStructure(structure)) return kDemolishTypeText;
  // Other structures take the editor's text for their type parameter from the vocabulary.
  return VocabText(StructureTypeEditor(), structure.Parm(structure_parm::kType));
}

std::string_view StructureTypeGameWord(const ItemRecord& structure) {
  if (IsDemolishStructure(structure)) return kDemolishGameWord;
  return VocabText(StructureTypeGame(), structure.Parm(structure_parm::kType));
}

// The side must lie from 1 to kMaxSide tiles.
bool IsValidFootprintSide(int tiles) { return tiles >= 1 && tiles <= structure_parm::kMaxSide; }

}  // namespace qlmw
