/*
 * Parses a WRF list line by line, letting the first word of each line choose what it means. A
 * "directory" line sets a folder that is remembered for the "file" lines after it. Each "file"
 * line becomes an entry with its type and its folder-joined name. An unknown keyword only adds a
 * warning. A malformed directory or file line stops the reading with an error and its line number,
 * and the entries read before it are kept.
 */
#include "compile/WrfListReader.h"

#include "base/StringUtil.h"

namespace qlmw {
namespace {

// Splits off the first word (up to a blank or tab) of text.
std::string_view FirstWord(std::string_view& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  std::size_t end = text.find_first_of(" \t", start);
  std::string_view word = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
  // The rest keeps its leading blank; Unquote trims it later.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  return word;
}

// The text between double quotes (or the trimmed text when it is not quoted).
bool Unquote(std::string_view text, std::string& value) {
  std::string t = Trim(text);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
    value = t.substr(1, t.size() - 2);
    // A quoted value that holds another quote inside is refused.
    return value.find('"') == std::string::npos;
  }
  // Unquoted text is accepted only when it holds no quote at all.
  if (t.find('"') != std::string::npos) return false;
  value = t;
  return true;
}

}  // namespace

WrfListReading WrfListReader::Read(const std::vector<std::string>& lines) {
  WrfListReading out;
  std::string directory;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n + 1);
    std::string_view rest = lines[n];
    std::string_view keyword = FirstWord(rest);
    // Blank lines are skipped, and so is any line whose first word begins with "//", such as
    // "//note".
    if (keyword.empty() || keyword.substr(0, 2) == "//") continue;
    if (EqualsNoCase(keyword, "directory")) {
      if (!Unquote(rest, directory)) {
        out.Error = "malformed directory line";
        out.ErrorLine = line;
        return out;
      }
      continue;
    }
    if (!EqualsNoCase(keyword, "file")) {
      out.Warnings.push_back("line " + std::to_string(line) + " not understood, ignored");
      continue;
    }
    // The type is the second word; everything after it must be the name, quoted or bare.
    std::string type(FirstWord(rest));
    std::string name;
    if (type.empty() || !Unquote(rest, name) || name.empty()) {
      out.Error = "malformed file line";
      out.ErrorLine = line;
      return out;
    }
    // For example, directory "stats" followed by file TEXT "Weapons.txt" gives
    // "stats\Weapons.txt". An empty directory, including directory "", gives the bare name.
    out.Entries.push_back({type, directory.empty() ? name : directory + "\\" + name, line});
  }
  return out;
}

}  // namespace qlmw
