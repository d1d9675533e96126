#include "compile/WeaponSoundsReader.h"

#include <unordered_map>

#include "model/WeaponFields.h"

namespace qlmw {

int WeaponSoundsReader::Apply(FamilyTable& weapons, const std::vector<std::string>& lines) {
  std::unordered_map<std::string, int> slotOf;
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) {
    slotOf.try_emplace(weapons.Items[static_cast<std::size_t>(slot)].ID, slot);
  }
  int updated = 0;
  for (const std::string& line : lines) {
    std::size_t a = line.find(',');
    if (a == std::string::npos) continue;
    std::size_t b = line.find(',', a + 1);
    if (b == std::string::npos) continue;
    std::size_t c = line.find(',', b + 1);
    auto it = slotOf.find(line.substr(0, a));
    if (it == slotOf.end()) continue;
    ItemRecord& w = weapons.Items[static_cast<std::size_t>(it->second)];
    w.SetStri(weapon_stri::kFireSound, line.substr(a + 1, b - a - 1));
    w.SetStri(weapon_stri::kExplosionSound, line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
    ++updated;
  }
  return updated;
}

}  // namespace qlmw
