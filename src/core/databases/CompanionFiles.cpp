/*
 * Reads three companion text files from the program folder afresh on each call: the default
 * standard named in "user.dtb", help entries found by section marker and topic tag, and parameter
 * display names found by a tag at a line start. A missing file gives a fixed fallback rather than
 * an error.
 */
#include "databases/CompanionFiles.h"

#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "model/Family.h"

namespace qlmw {

const char* const kHelpMissingText =
    "Sorry, I haven't yet been told what that option is used for.  You're on your own for now; if you would "
    "like to see this fixed in a future release of QLMW 2.0, please inform Merrow of this message and of the "
    "option you just clicked on.";

std::string GetDefaultStandard(const std::filesystem::path& programFolder) {
  std::vector<std::string> lines;
  // A failed read, an empty file or any other first line gives an empty name. Only lines holding a
  // blank are tested, so a bare "load" is skipped; "LOAD  std.sdb" splits at index 4, and the
  // trimmed rest gives "std.sdb".
  if (!ReadTextFile(programFolder / "user.dtb", lines) || lines.empty() || lines[0] != "QLMW 2.0") return {};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    if (EqualsNoCase(std::string_view(line).substr(0, blank), "load")) return Trim(line.substr(blank + 1));
  }
  return {};
}

std::string HelpText(const std::filesystem::path& programFolder, std::string_view section, int topic) {
  std::string text;
  std::error_code ec;
  // The error_code overload keeps a missing path from throwing; either failure gives the apology,
  // while a missing entry later gives an empty string.
  if (!std::filesystem::is_regular_file(programFolder / "MWHelp.dtb", ec) ||
      !ReadFileBytes(programFolder / "MWHelp.dtb", text)) {
    return kHelpMissingText;
  }
  // Only the section name is lowered, not the file text, so a marker must be lower case in the
  // file to match.
  const std::string marker = "<!--" + ToLowerAscii(section) + "-->";
  const std::size_t start = text.find(marker);
  if (start == std::string::npos) return {};
  const std::size_t body = start + marker.size();
  std::size_t sectionEnd = text.find("<!--", body);
  if (sectionEnd == std::string::npos) sectionEnd = text.size();
  std::string entry = "<";
  entry += std::to_string(topic);
  entry += '>';
  // The tag is searched from the section body on; a hit at or past the next marker belongs to a
  // later section and counts as missing. With topic 3, "<!--wpn--><3>Long range]x}" gives "Long
  // range".
  const std::size_t at = text.find(entry, body);
  if (at == std::string::npos || at >= sectionEnd) return {};
  const std::size_t from = at + entry.size();
  std::size_t to = text.find('}', from);
  if (to == std::string::npos || to > sectionEnd) to = sectionEnd;
  std::string result = text.substr(from, to - from);
  const std::size_t hidden = result.find(']');
  if (hidden != std::string::npos) result.erase(hidden);
  return result;
}

std::string GetDisplayName(const std::filesystem::path& programFolder, std::string_view key, int index) {
  static const std::string kUnknown = "<unknown>";
  std::string text;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(programFolder / "format.dtb", ec) ||
      !ReadFileBytes(programFolder / "format.dtb", text)) {
    return kUnknown;
  }
  // The leading newline ties the tag to a line start, so an entry on the first line never matches,
  // and the closing brace keeps key "Wp" index 3 from matching "{Wp30}". CR LF files still work,
  // as the name ends at the first CR or LF.
  const std::string wanted = "\n{" + std::string(key) + std::to_string(index) + "}";
  const std::size_t at = text.find(wanted);
  if (at == std::string::npos) return kUnknown;
  const std::size_t from = at + wanted.size();
  std::size_t to = text.find_first_of("\r\n", from);
  if (to == std::string::npos) to = text.size();
  return text.substr(from, to - from);
}

std::string GetDisplayName(const std::filesystem::path& programFolder, int family, int index) {
  const FamilyInfo* info = GetFamilyInfo(family);
  // Codes that have no family info give the same fallback as a missing entry.
  if (info == nullptr) return "<unknown>";
  return GetDisplayName(programFolder, info->keyCode, index);
}

}  // namespace qlmw
