/*
 * Splits one comma-separated line in a single pass, with a flag that tracks whether a quote is
 * open; commas split only outside quotes.
 */
#include "base/Csv.h"

namespace qlmw {

std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> values;
  if (line.empty()) return values;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"') {
        // Inside quotes, a doubled quote is one literal quote: "a""b" yields a"b.
        if (i + 1 < line.size() && line[i + 1] == '"') {
          current.push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        current.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      values.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  // The last value is always pushed, so "a," ends with an empty value.
  values.push_back(std::move(current));
  return values;
}

}  // namespace qlmw
