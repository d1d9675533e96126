#pragma once
// The weapons compile step (Weapons.txt and WeaponSounds.txt, laid out in
// WeaponsStats) and the weapons line the editor and qlmwc show.

#include "compile/StatsStep.h"
#include "compile/WeaponsStats.h"

namespace qlmw {

class WeaponsWriter : public StatsStep {
 public:
  WeaponsWriter() : StatsStep(WeaponsStats::Step()) {}

  // The Weapons.txt line of a weapon (without CRLF); nullRow marks row 0.
  // Warhead names come from chart. A subclass, flight path or warhead outside
  // its table fails with "Subscript out of range"; a text holding a comma,
  // CR or LF fails naming the column.
  static CompileError Line(const ItemRecord& weapon, bool nullRow, const WarheadChart& chart, std::string& line);

  // The slots of the weapons in file order (row 0 first).
  static std::vector<int> RowOrder(const FamilyTable& weapons) { return WeaponsStats::RowOrder(weapons); }
};

}  // namespace qlmw
