#pragma once
// Reading the body of a resource list (WRF) definition.

#include <string>

#include "databases/DtbLines.h"
#include "databases/Standard.h"

namespace qlmw {

// Reads lines up to and including one that begins with "End." (any case),
// or to the end of the file, into entry: its resource lines are replaced;
// "ID=", "NOTE=" and "WRF=" (any case) set its fields, other keys are
// ignored; a line without "=" that contains ":" is kept, without its leading
// blanks, unless it is empty or begins with "//".  A block that lost its End
// line ends before the first line that cannot belong to it, which is left
// unread with a red log line: one that opens a known database section, a
// description key ("sref=", "add.wrf=" ...), or a second "ID=" or "WRF="
// with another value (the next block's).  With report false nothing is
// logged (a scan that only wants to know where the block ends); file names
// the file in the warning.
void ReadWrfBlock(DtbLines& lines, WrfEntry& entry, bool report = true, const std::string& file = {});

// Index (1..) of the WRF entry whose WRF file name equals name, 0 if none.
int FindWrfByFile(const Standard& standard, const std::string& name);

// Index (1..) of the WRF entry whose ID equals id, 0 if none.
int FindWrfById(const Standard& standard, const std::string& id);

}  // namespace qlmw
