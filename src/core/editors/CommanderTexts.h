#pragma once
// Texts and rules of the commanders tabs: the weapon's range and firepower
// as the "Specs." page shows them, and the factory settings taken from the
// weapon.

#include <array>
#include <cstdint>
#include <string>

#include "model/ItemRecord.h"

namespace qlmw {

class CommanderTexts {
 public:
  // "0 - 9 sq.": minimum and long range in map squares, shortest form.
  static std::string Range(const ItemRecord& weapon);

  // "120 (Kinetic, Anti Tank)"; for an EMP weapon "EMP Effect" or
  // "1.5 sq. EMP effect" by its blast radius.
  static std::string Firepower(const ItemRecord& weapon);

  // The commander's cost, build points and weight (Parms 1..3, index 0
  // unused) while the game determines its factory settings: the weapon's.
  static std::array<std::int32_t, 4> FactoryValues(const ItemRecord& weapon);

  // "Let QL determine factory settings" ticked or unticked.  While the game
  // decides, a project file keeps no cost, build points or weight, and the
  // boxes show the weapon's; so either way the values the boxes show (the
  // weapon's, when `weapon` is found) become the commander's own, and
  // unticking keeps what the user saw.  Without a weapon the values stay.
  static void SetGameDecides(ItemRecord& commander, const ItemRecord* weapon, bool gameDecides);

  // "Use Weapon:" chose the weapon `id` (`weapon` its record, null when the
  // project has none): the commander's weapon and, while the game decides,
  // the factory values taken from it.
  static void SetWeapon(ItemRecord& commander, const std::string& id, const ItemRecord* weapon);
};

// Commander flag: the game determines cost, build points and weight.
inline constexpr std::uint32_t kCommanderFactoryFlag = 0x100;

}  // namespace qlmw
