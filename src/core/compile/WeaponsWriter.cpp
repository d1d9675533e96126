/*
 * Builds one Weapons.txt line by wrapping the weapon and its warhead chart in a stats row and
 * writing that row with the weapons file layout.
 */
#include "compile/WeaponsWriter.h"

#include "compile/StatsLine.h"

namespace qlmw {

CompileError WeaponsWriter::Line(const ItemRecord& weapon, bool nullRow, const WarheadChart& chart, std::string& line) {
  line.clear();
  StatsRow row{weapon, nullptr, &chart, nullRow ? 0 : 1, nullRow ? 0 : 1, 0};
  return StatsLine::Write(WeaponsStats::WeaponsFile(), row, line);
}

}  // namespace qlmw
