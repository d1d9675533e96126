#pragma once
// Reading one line of comma-separated values.

#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Splits a line at commas. A value in double quotes may hold commas; the
// quotes are removed and "" inside it stands for one quote. Blanks are kept.
// An empty line gives no values; "a," gives "a" and "".
std::vector<std::string> SplitCsvLine(std::string_view line);

}  // namespace qlmw
