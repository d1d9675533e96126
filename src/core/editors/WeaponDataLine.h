#pragma once
// The weapon as one line of the game's weapons file, as the editor's
// "Misc." page shows it: the stats line with every stored blast and
// incendiary value whatever the flags, the warhead in capitals and the
// share of aerial targets (100 both, 50 aerial only, 0 otherwise).

#include <string>

#include "editors/EditorModel.h"
#include "model/ItemRecord.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

// The line without a line end; "" when the weapon cannot be written.
std::string WeaponDataLine(const ItemRecord& weapon, const WarheadChart& chart);

// "Apply": the weapon read from an edited line replaces the listed weapon
// at `position`, as one undo step.  A line whose ID belongs to another
// listed weapon is refused, naming the ID (two weapons would share it and
// the next load would keep one); another new ID renames the weapon as the
// "Internal ID:" box does.  A value the project file would not keep (the
// boxes refuse it) keeps the weapon's own value, and the status says so.
FlowResult ApplyWeaponDataLine(EditorModel& model, int position, const ItemRecord& read);

}  // namespace qlmw
