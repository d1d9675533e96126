/*
 * Applies WeaponSounds.txt lines to weapons, finding each weapon by its ID through a map built
 * once per call.
 */
#include "compile/WeaponSoundsReader.h"

#include <unordered_map>

#include "compile/StatsLine.h"
#include "compile/WeaponsStats.h"

namespace qlmw {

int WeaponSoundsReader::Apply(FamilyTable& weapons, const std::vector<std::string>& lines) {
  std::unordered_map<std::string, int> slotOf;
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) {
    // try_emplace keeps the first slot when IDs repeat.
    slotOf.try_emplace(weapons.Items[static_cast<std::size_t>(slot)].ID, slot);
  }
  int updated = 0;
  StatsReadContext context;
  for (const std::string& line : lines) {
    // The key is the text before the first comma, or the whole line; its case must match exactly.
    auto it = slotOf.find(line.substr(0, line.find(',')));
    if (it == slotOf.end()) continue;
    ItemRecord& w = weapons.Items[static_cast<std::size_t>(it->second)];
    if (StatsLine::Read(WeaponsStats::SoundsFile(), w, line, context) == 0) ++updated;
  }
  return updated;
}

}  // namespace qlmw
