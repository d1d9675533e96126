#pragma once
// The one-line form of an item: the line its family's main stats file holds
// for it, and reading such a line back. Used by qlmwc get/set and open to
// any editor that copies or pastes a stats line.

#include <string>
#include <string_view>

#include "compile/CompileError.h"
#include "compile/CompileInput.h"
#include "compile/StatsFile.h"

namespace qlmw {

class StatsLineFormat {
 public:
  // True when the family's items are written to a stats file one line each
  // (every family but research topics and messages).
  static bool HasLine(int family);
  // True when a line alone describes the item, so it can be set from one:
  // not templates and structures, whose weapons and functions live in
  // other files.
  static bool Settable(int family);

  // The item's line (without CRLF) exactly as the compile of input writes
  // it, with its running numbers. Fails when the item is not written
  // (excluded, or a function of no type) or a value cannot be written.
  static CompileError Line(const CompileInput& input, int family, int slot, std::string& line);

  // The column table a line of the family is read with (functions: by the
  // type the line names); null when the family cannot be set from a line or
  // the line names no function type.
  static const StatsFile* LayoutForLine(int family, std::string_view line);

  // Reads line into item (a copy of the listed or default item, or a fresh
  // record), with look-ups in data. A function whose line names another
  // type is set up for that type first. Returns 0 or the error number.
  static int Read(int family, ItemRecord& item, std::string_view line, const DataSet& data, Prompter* messages);
};

}  // namespace qlmw
