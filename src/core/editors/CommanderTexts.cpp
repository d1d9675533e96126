/*
 * Builds the Specs page texts for a commander's weapon. It also keeps the commander's Parms 1..3
 * (cost, build points and weight) in step with that weapon. SetWeapon and SetGameDecides both copy
 * FactoryValues into those Parms.
 */
#include "editors/CommanderTexts.h"

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

constexpr int kEmpSubclass = 16;

// A value in map squares rounded to two places and shown without trailing zeros.
std::string Squares(std::int32_t units) {
  // Units are divided by 128 to give squares: 1152 becomes "9.00", then "9", and 192 becomes
  // "1.5". If the fixed text does not parse back, it is returned as it is.
  const std::string fixed = FormatNumber(units / 128.0, "##0.00");
  double v = 0;
  if (!ParseDouble(fixed, v)) return fixed;
  return FormatGeneral(v);
}

}  // namespace

std::string CommanderTexts::Range(const ItemRecord& weapon) {
  return Squares(weapon.Parm(9)) + " - " + Squares(weapon.Parm(11)) + " sq.";
}

std::string CommanderTexts::Firepower(const ItemRecord& weapon) {
  if (weapon.Parm(1) == kEmpSubclass) {
    const std::int32_t blast = weapon.Parm(23);
    // A blast radius of 0 or less gives the plain text; 192 gives "1.5 sq. EMP effect".
    if (blast <= 0) return "EMP Effect";
    return FormatNumber(blast / 128.0, "##0.0") + " sq. EMP effect";
  }
  // Flag bit 0x400 selects the "Thermal" wording.
  const bool thermal = (weapon.Flags & 0x400) != 0;
  return std::to_string(weapon.Parm(21)) + " (" + (thermal ? "Thermal, " : "Kinetic, ") +
         std::string(VocabText(WarheadEditor(), weapon.Parm(22))) + ")";
}

std::array<std::int32_t, 4> CommanderTexts::FactoryValues(const ItemRecord& weapon) {
  // The weapon's Parms 2, 3 and 6 land at indices 1..3, matching the commander's Parms 1..3.
  return {0, weapon.Parm(2), weapon.Parm(3), weapon.Parm(6)};
}

void CommanderTexts::SetWeapon(ItemRecord& commander, const std::string& id, const ItemRecord* weapon) {
  commander.SetStri(commander_stri::kWeapon, id);
  // Without a weapon, or while the factory flag is clear, only the weapon ID changes.
  if (!weapon || !(commander.Flags & kCommanderFactoryFlag)) return;
  const auto values = FactoryValues(*weapon);
  for (int i = 1; i <= 3; ++i) commander.SetParm(i, values[static_cast<std::size_t>(i)]);
}

void CommanderTexts::SetGameDecides(ItemRecord& commander, const ItemRecord* weapon, bool gameDecides) {
  if (gameDecides) commander.Flags |= kCommanderFactoryFlag;
  else commander.Flags &= ~kCommanderFactoryFlag;
  // The values are copied whichever way the flag went, so unticking keeps the weapon's numbers.
  if (!weapon) return;
  const auto values = FactoryValues(*weapon);
  for (int i = 1; i <= 3; ++i) commander.SetParm(i, values[static_cast<std::size_t>(i)]);
}

}  // namespace qlmw
