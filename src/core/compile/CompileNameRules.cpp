/*
 * Checks the names a compile hands to the file system and the packer, so that Check can refuse a
 * compile before anything is written. Each small predicate tests one kind of name. Check runs them
 * over the project's mod options and over the standard's base archives and WRF templates. It
 * collects one readable message per problem instead of stopping at the first.
 */
#include "compile/CompileNameRules.h"

#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "compile/WrfListWriter.h"

namespace qlmw {
namespace {

bool HasForbiddenChar(std::string_view name) {
  return name.find_first_of("\"*?<>|") != std::string_view::npos;
}

// Quotes end a quoted name in a WRF list and control characters have no
// place in a file name.
bool HasQuoteOrControl(std::string_view text) {
  for (unsigned char c : text) {
    // Bytes below the blank, the double quote and DEL are refused; bytes from 0x80 up pass, so
    // text beyond ASCII is allowed.
    if (c < ' ' || c == '"' || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

bool CompileNameRules::IsModFileName(std::string_view name) {
  // The minimum length of 5 leaves at least one character before the four-character ending:
  // "a.wdg" passes and ".wdg" fails.
  if (name.size() < 5 || !IsBareFileName(name) || HasForbiddenChar(name)) return false;
  // The backup name is refused in any letter case, so the mod's archive never shares the backup
  // archive's name.
  if (EqualsNoCase(name, kBackupArchiveName)) return false;
  std::string_view ending = name.substr(name.size() - 4);
  return EqualsNoCase(ending, ".wdg") || EqualsNoCase(ending, ".qlw");
}

bool CompileNameRules::IsModName(std::string_view name) {
  if (name.empty() || name.size() > 16) return false;
  for (unsigned char c : name) {
    // The name is judged byte by byte, not as UTF-8: bytes 0x80 to 0xA0 are refused and higher
    // bytes pass.
    if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || (c >= 0x80 && c <= 0xA0)) return false;
  }
  return true;
}

bool CompileNameRules::IsOwnModName(std::string_view name) {
  return name.size() <= kMaxOwnModNameLength && IsModName(name);
}

bool CompileNameRules::IsModelEntry(std::string_view entry) {
  if (entry.empty() || entry.find('"') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Each part between separators goes through IsBareFileName, the last part too; only "<", ">" and
  // "|" are tested on top of that, so "*" and "?" may appear.
  while (true) {
    std::size_t cut = entry.find_first_of("\\/", start);
    std::string_view part = entry.substr(start, cut == std::string_view::npos ? entry.npos : cut - start);
    if (!IsBareFileName(part) || part.find_first_of("<>|") != std::string_view::npos) return false;
    if (cut == std::string_view::npos) return true;
    start = cut + 1;
  }
}

bool CompileNameRules::IsWrfListName(std::string_view name) {
  return IsBareFileName(name) && !HasForbiddenChar(name);
}

bool CompileNameRules::IsWrfTemplateLine(std::string_view line, const std::string& wrfName) {
  // The tag is the text before the first colon, or the whole line when there is no colon; the four
  // switch tags need no value.
  const std::size_t colon = line.find(':');
  const std::string_view tag = line.substr(0, colon);
  if (tag == "*AC" || tag == "*AE" || tag == "*T" || tag == "**") return true;
  // The value ends at the next colon, so in "WEAPON:name:extra" only "name" is checked.
  std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
  value = value.substr(0, value.find(':'));
  // A FOLDER value is checked only for quotes and control characters, so it may be empty.
  if (tag == "FOLDER") return !HasQuoteOrControl(value);
  // The type is the tag up to its first "(", e.g. "WEAPON(2)" gives "WEAPON".
  const std::string_view type = tag.substr(0, tag.find('('));
  if (type.empty() || type.find(' ') != std::string_view::npos || HasQuoteOrControl(type)) return false;
  // The value is tested once for each list the WRF name yields, with that list's level put in
  // place of the marker, because each level can give a different file name.
  for (const auto& [name, level] : WrfListWriter::FileNames(wrfName)) {
    const std::string file = WrfListWriter::ReplaceMarker(value, level);
    // An empty name or one made only of blanks is refused, since find_first_not_of returns npos
    // for both.
    if (file.find_first_not_of(' ') == std::string::npos || HasQuoteOrControl(file)) return false;
  }
  return true;
}

std::vector<std::string> CompileNameRules::Check(const CompileInput& input) {
  std::vector<std::string> problems;
  const WdgOptions& o = input.Proj().ModOptions;
  // Every rule is tested and every failure is added, so the user sees all problems of the input at
  // once.
  if (!IsModFileName(o.FileName)) {
    problems.push_back("The mod file name \"" + StoredFileNameText(o.FileName) +
                       "\" must be a plain file name ending in \".wdg\" or \".qlw\" (and not \"" +
                       std::string(kBackupArchiveName) + "\").");
  }
  // The mod's own name is limited to 13 characters, while base archive and corequisite names below
  // may use all 16.
  if (!IsOwnModName(o.ModName)) {
    problems.push_back("The internal name \"" + o.ModName +
                       "\" must be 1 to 13 printable characters without blanks or quotes.");
  }
  for (const WdgRef& r : input.baseArchives) {
    if (!IsModName(r.ModName)) {
      problems.push_back("The standard's base archive name \"" + r.ModName +
                         "\" must be 1 to 16 printable characters without blanks or quotes.");
    }
  }
  for (const WdgRef& r : o.Corequisites) {
    if (!IsModName(r.ModName)) {
      problems.push_back("The corequisite name \"" + r.ModName + "\" (" + StoredFileNameText(r.FileName) +
                         ") must be 1 to 16 printable characters without blanks or quotes.");
    }
  }
  for (const std::string& e : o.ModelFiles) {
    if (!IsModelEntry(e)) {
      problems.push_back("The model file entry \"" + e + "\" must be a path inside the MakeWDG folder.");
    }
  }
  for (const WrfListTemplate& t : input.usedWrfs) {
    for (const auto& [name, level] : WrfListWriter::FileNames(t.WrfName)) {
      if (!IsWrfListName(name)) {
        problems.push_back("The standard's WRF list name \"" + name + "\" is not a plain file name.");
        // Only the first bad list name of a template is reported; the template's lines are still
        // checked after it.
        break;
      }
    }
    for (const std::string& line : t.Lines) {
      // Each bad line of a template gets its own message.
      if (!IsWrfTemplateLine(line, t.WrfName)) {
        problems.push_back("The standard's WRF template \"" + t.ID + "\" holds the line \"" + line +
                           "\", which a WRF list cannot carry: a file line needs a one-word type and a name "
                           "without quotes.");
      }
    }
  }
  return problems;
}

}  // namespace qlmw
