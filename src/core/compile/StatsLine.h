#pragma once
// Writes one item as a line of a stats file and reads such a line back, both
// by the file's column table. The compile writers, the stats-file readers,
// the editors' copy and paste of a stats line and qlmwc get/set all use it.

#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "compile/CompileError.h"
#include "compile/StatsFile.h"

namespace qlmw {

class StatsLine {
 public:
  // Appends the item's line (without CRLF) to out. Fails, naming the file,
  // the column and the item, when a value has no place in its word table
  // (error 9) or a text holds a comma, CR or LF, which would break the line
  // apart (error 5). On failure out may hold part of the line.
  static CompileError Write(const StatsFile& file, const StatsRow& row, std::string& out);

  // Reads line into item. The item must be of the file's family, else -1
  // and nothing changes. Without a prompter the first column that cannot be
  // read ends the line: the item keeps what it had and the error number
  // (9 missing column, 13 not a number, 6 too large) is returned. With one,
  // each bad column asks whether to go on (that field then stays as it was),
  // and the result must be confirmed before it is applied (a No returns 0 and
  // changes nothing). Columns after the last one are ignored. failedColumn,
  // when given, receives the column (from 1) that ended the line.
  static int Read(const StatsFile& file, ItemRecord& item, std::string_view line, StatsReadContext& context,
                  Prompter* interactive = nullptr, int* failedColumn = nullptr);

  // The columns of a line split at every comma, a trailing CR or LF dropped.
  static std::vector<std::string_view> Split(std::string_view line);

  // The error of a text that a stats file cannot carry, naming the file,
  // the column (from 1) and the item.
  static CompileError TextRefused(std::string_view file, int column, std::string_view title, std::string_view id);

  // True when text holds a comma, CR or LF.
  static bool BreaksLine(std::string_view text);
};

}  // namespace qlmw
