#pragma once
// Weapons.txt (one line of 52 columns per weapon) and WeaponSounds.txt.

#include "compile/StatsWriter.h"

namespace qlmw {

class WeaponsWriter : public StatsWriter {
 public:
  std::string_view StepText() const override { return "CompileWDG: Weapon Data"; }
  std::string_view Label() const override { return "Weapon data"; }
  std::vector<std::string> OwnedFiles() const override { return {"Weapons.txt", "WeaponSounds.txt"}; }
  // Writes both files when the project customises a weapon: the null weapon
  // first, then every other weapon not excluded, by upper-case ID descending.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  // The Weapons.txt line of a weapon (without CRLF); nullRow marks row 0.
  // Warhead names come from chart. A subclass, flight path or warhead outside
  // its table fails with "Subscript out of range".
  static CompileError Line(const ItemRecord& weapon, bool nullRow, const WarheadChart& chart, std::string& line);

  // The slots of the weapons in file order (row 0 first).
  static std::vector<int> RowOrder(const FamilyTable& weapons);
};

}  // namespace qlmw
