#pragma once
// The "[Wepn]" section: one weapon, its parameters packed into nibble codes
// and optional field groups.

#include <string>
#include <utility>
#include <vector>

#include "model/ItemRecord.h"
#include "projectfiles/SectionEnv.h"
#include "projectfiles/WewReader.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {

// Writes the payload of one weapon (after the framing).  `count` is the
// number of weapons announced by the first weapon section, 0 in the others.
void WriteWeaponPayload(WewWriter& w, const ItemRecord& weapon, int count);

// Reads one weapon of the given section version, starting at the item count
// (version 270) or the ID.  `structures` receives the (ID, name) pairs that
// sections of versions 220..229 attach to the weapon.  Raises ReadFault.
ItemRecord ReadWeaponPayload(WewReader& r, int version, const SectionEnv& env,
                             std::vector<std::pair<std::string, std::string>>* structures = nullptr);

// The weapon ID for an index byte of version 200 sections; empty above 120.
std::string OldWeaponIdByIndex(int index);

}  // namespace qlmw
