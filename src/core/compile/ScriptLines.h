#pragma once
// Small readers of the lines of game scripts and their values files.

#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class ScriptLines {
 public:
  // The text between the first pair of double quotes of line; false when
  // there is no such pair.
  static bool Quoted(std::string_view line, std::string& text);
  // The first word of line (up to a blank, tab or "["), leading blanks and
  // tabs skipped.
  static std::string FirstWord(std::string_view line);
  // The line without leading blanks and tabs.
  static std::string_view Unindented(std::string_view line);
  // Words of line, split at blanks and tabs.
  static std::vector<std::string> Words(std::string_view line);
};

}  // namespace qlmw
