/*
 * Small parsers that pull quoted text, the first word and blank-separated words out of script
 * lines.
 */
#include "compile/ScriptLines.h"

namespace qlmw {

bool ScriptLines::Quoted(std::string_view line, std::string& text) {
  std::size_t open = line.find('"');
  if (open == std::string_view::npos) return false;
  // The search starts after the opening quote, so an empty pair "" yields empty text and true.
  std::size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  text = std::string(line.substr(open + 1, close - open - 1));
  return true;
}

std::string_view ScriptLines::Unindented(std::string_view line) {
  std::size_t start = line.find_first_not_of(" \t");
  // A line of blanks and tabs only gives an empty view.
  return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

std::string ScriptLines::FirstWord(std::string_view line) {
  std::string_view rest = Unindented(line);
  // When no separator follows, substr takes the rest; e.g. "  SET[1] x" gives "SET".
  return std::string(rest.substr(0, rest.find_first_of(" \t[")));
}

std::vector<std::string> ScriptLines::Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t start = line.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    // Only blanks and tabs split here, not "[" as in FirstWord.
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    i = end;
  }
  return words;
}

}  // namespace qlmw
