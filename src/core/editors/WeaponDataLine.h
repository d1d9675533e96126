#pragma once
// The weapon as one line of the game's weapons file, as the editor's
// "Misc." page shows it: the stats line with every stored blast and
// incendiary value whatever the flags, the warhead in capitals and the
// share of aerial targets (100 both, 50 aerial only, 0 otherwise).

#include <string>

#include "model/ItemRecord.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

// The line without a line end; "" when the weapon cannot be written.
std::string WeaponDataLine(const ItemRecord& weapon, const WarheadChart& chart);

}  // namespace qlmw
