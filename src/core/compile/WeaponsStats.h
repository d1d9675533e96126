#pragma once
// The layout of Weapons.txt (52 columns per weapon) and WeaponSounds.txt, and
// the compile step that writes them.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class WeaponsStats {
 public:
  static const StatsFile& WeaponsFile();
  static const StatsFile& SoundsFile();
  // The weapons step: the null weapon first, then every other weapon not
  // excluded, by upper-case ID descending; a sounds line for every weapon
  // after the null one.
  static StatsStepDesc Step();
  // Weapons.txt into the weapon list ("ZNULLWEAPON" at slot 1), the sounds
  // from WeaponSounds.txt, then Names.txt.
  static const StatsReaderDesc& Reader();
  // The slots of the weapons in file order (row 0 first).
  static std::vector<int> RowOrder(const FamilyTable& weapons);
};

}  // namespace qlmw
