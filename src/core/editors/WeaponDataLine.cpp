#include "editors/WeaponDataLine.h"

#include <vector>

#include "base/StringUtil.h"
#include "compile/WeaponsWriter.h"
#include "model/WeaponFields.h"

namespace qlmw {

std::string WeaponDataLine(const ItemRecord& weapon, const WarheadChart& chart) {
  ItemRecord shown = weapon;
  shown.Flags |= weapon_flag::kBlast | weapon_flag::kIncendiary;
  std::string line;
  if (WeaponsWriter::Line(shown, false, chart, line).Failed()) return {};
  std::vector<std::string> cols;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    cols.push_back(line.substr(start, comma - start));
  cols.push_back(line.substr(start));
  if (cols.size() != 52) return line;
  cols[39] = ToUpperAscii(cols[39]);
  const bool air = (weapon.Flags & weapon_flag::kAerial) != 0;
  const bool ground = (weapon.Flags & weapon_flag::kGround) != 0;
  cols[49] = air && ground ? "100" : air ? "50" : "0";
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + cols[i];
  return out;
}

}  // namespace qlmw
