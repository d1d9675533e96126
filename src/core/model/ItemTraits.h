#pragma once
// Questions about one item that several editors, the validation and the
// stats writers ask, answered from its parameters and flags.

#include <string_view>

#include "model/ItemRecord.h"

namespace qlmw {

// Weapons.
// Salvo size below 2: one shot at a time, the salvo reload does not apply.
bool IsSingleFire(const ItemRecord& weapon);
// VTOL attack runs above 0.
bool IsVtolWeapon(const ItemRecord& weapon);
// Blast radius values (Parms 23..25) apply.
bool HasBlast(const ItemRecord& weapon);
// Incendiary values (Parms 27..29) apply.
bool HasIncendiary(const ItemRecord& weapon);
bool IsThermalWeapon(const ItemRecord& weapon);
// The subclass fires a projectile: all but flame, electronic, laser
// satellite, commander and EMP weapons (no projectile graphic, no "Face
// Target" for those).
bool FiresProjectile(const ItemRecord& weapon);

// Sensors, ECMs, repair and construction systems.
// A turret rather than an internal system: construction systems always,
// sensors, ECMs and repair systems when Parms 1 is above 0; false for other
// families.
bool IsSystemTurret(const ItemRecord& system);
// Offered on the game's design screen: the design bit is set and the system
// is a turret.
bool IsOfferedForDesign(const ItemRecord& system);
// Index into DataSet::DefaultSystems for a family (sensor 0, ECM 1,
// repair 2); -1 for other families.
int DefaultSystemIndex(int family);
// Only an internal sensor, ECM or repair system (Parms 1 exactly 0) can be a
// default system.
bool CanBeDefaultSystem(const ItemRecord& system);

// Commanders: the game derives cost, build points and weight itself.
bool CommanderGameDecides(const ItemRecord& commander);

// Structures.
// The first structure of every standard, the demolish order.
bool IsDemolishStructure(const ItemRecord& structure);
// Editor and game words of the structure's type ("Demolish" / "DEMOLISH" for
// the demolish structure); "" for a type outside the table.
std::string_view StructureTypeText(const ItemRecord& structure);
std::string_view StructureTypeGameWord(const ItemRecord& structure);
// A footprint side a project file can keep (1..16 tiles).
bool IsValidFootprintSide(int tiles);

}  // namespace qlmw
