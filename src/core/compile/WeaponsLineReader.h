#pragma once
// Reads one Weapons.txt line back into a weapon record (database rebuild and
// the weapons editor's paste of a stats line).

#include <functional>
#include <string>
#include <string_view>

#include "base/Interfaces.h"
#include "model/ItemRecord.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

class WeaponsLineReader {
 public:
  // Fills weapon from line; warhead names are matched against chart. The
  // record must be a weapon (family byte 1), else -1 and nothing changes.
  // Without a prompter the first unreadable column ends the line: the record
  // keeps what it had and the error number (9 missing column, 13 not a
  // number, 6 too large) is returned. With one, each bad column asks whether
  // to go on, and the result must be confirmed before it is applied (a No
  // to the confirmation returns 0 and changes nothing). Returns 0 on success.
  // columnName names a column (1-based) in the questions, as "format.dtb"
  // does; unset, the column's own title.
  static int Read(ItemRecord& weapon, std::string_view line, const WarheadChart& chart,
                  Prompter* interactive = nullptr, std::function<std::string(int column)> columnName = {});
};

}  // namespace qlmw
