/*
 * Loads a standard from its description file. Header lines of the form key=value are read until a
 * bare "begin" or "data" line, or a "data=" key. They set the ID, name, notes and prerequisites,
 * load each ".dtb" that an "sref" names through Load_DTB, and define WRF entries and mark them
 * used. Any lines after the header are loaded as an inline database. Then the "add.wrf" keys that
 * were still unknown are looked up again, and the null item of each family is checked.
 */
#include "databases/StandardLoader.h"

#include <string>

#include "base/AtomicFile.h"
#include "base/Csv.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/Numeric.h"
#include "base/FindInsideAnyCase.h"
#include "base/StringUtil.h"
#include "base/WarningCollector.h"
#include "databases/CompanionFiles.h"
#include "databases/DtbFieldReader.h"
#include "databases/DtbLines.h"
#include "databases/WrfBlock.h"
#include "model/Family.h"

namespace qlmw {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Keeps UsedWrfs free of duplicates, so naming the same entry twice marks it only once.
void AddUsedWrf(Standard& target, int index) {
  for (int i = 1; i <= target.UsedWrfCount(); ++i) {
    if (target.UsedWrfs[static_cast<std::size_t>(i)] == index) return;
  }
  target.UsedWrfs.push_back(static_cast<std::int16_t>(index));
}

// "wrf=" key: the entry is looked for among the used entries first, then
// among all; a new one is appended.
void DefineWrf(Standard& target, const std::string& file, DtbLines& lines, const std::string& source) {
  int index = 0;
  for (int i = 1; i <= target.UsedWrfCount() && index == 0; ++i) {
    const int used = target.UsedWrfs[static_cast<std::size_t>(i)];
    // A used index is range-checked before it indexes Wrfs.
    if (used >= 1 && used <= target.WrfCount() && target.Wrfs[static_cast<std::size_t>(used)].WrfFile == file) {
      index = used;
    }
  }
  if (index == 0) index = FindWrfByFile(target, file);
  if (index == 0) {
    // UsedWrfs holds std::int16_t indexes, so 32767 is the highest index an entry can have.
    if (target.WrfCount() >= 32767) {
      ReportLoadWarning(LoadWarning{source, static_cast<int>(lines.Position()), "WRF", {},
                                    "too many WRF entries (32767); " + file + " ignored"});
      // The block is still read, into a throwaway entry, so that its lines are not taken as header
      // keys.
      WrfEntry scratch;
      ReadWrfBlock(lines, scratch, true, source);
      return;
    }
    target.Wrfs.emplace_back();
    index = target.WrfCount();
  }
  WrfEntry& entry = target.Wrfs[static_cast<std::size_t>(index)];
  // An entry found by its file name is read into again rather than duplicated.
  entry.WrfFile = file;
  ReadWrfBlock(lines, entry, true, source);
  AddUsedWrf(target, index);
}

void AddPrerequisite(Standard& target, const std::string& value, const std::string& source, std::size_t line) {
  // The value is a CSV line of mod name, mod number and file name. Missing parts keep WdgRef's
  // defaults, so a value with one part sets only the name.
  const std::vector<std::string> parts = SplitCsvLine(value);
  WdgRef ref;
  if (parts.size() > 0) ref.ModName = Trim(parts[0]);
  // A number that does not parse is reported and stored as 0; for example, "mod,x" gives number 0
  // and a warning.
  if (parts.size() > 1 && !ParseDtbNumber(parts[1], ref.Number)) {
    ReportLoadWarning(LoadWarning{source, static_cast<int>(line), {}, ref.ModName,
                                  "preq=: bad mod number \"" + parts[1] + "\"; read as 0"});
    ref.Number = 0;
  }
  if (parts.size() > 2) ref.FileName = Trim(parts[2]);
  target.PrereqMods.push_back(std::move(ref));
}

int Fail(int code, std::string message, std::string* error) {
  // The message goes to the log as a red line and also to the caller when error is given.
  LogLine("{\\cf12 " + LogValue(message) + "}");
  if (error) *error = std::move(message);
  return code;
}

}  // namespace

void ResetStandard(Standard& standard) { standard = Standard{}; }

int LoadStandard(const std::filesystem::path& programFolder, std::string_view name, bool headerOnly,
                 Standard& target, std::string* error) {
  // A numeric name returns success at once and leaves target as it was.
  if (!name.empty() && IsNumeric(name)) return kLoadOk;
  // The reset comes before any check, so an empty name or a missing file also leaves target empty.
  ResetStandard(target);
  if (name.empty()) {
    if (error) *error = "No standard named";
    return kLoadEmptyName;
  }
  const auto path = FindInsideAnyCase(programFolder, name);
  // FindInsideAnyCase yields nothing for a name that leads outside the program folder.
  if (!path) return Fail(kLoadNotFound, "Standard name leads outside the program folder: " + std::string(name), error);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    if (error) *error = "Standard file not found: " + std::string(name);
    return kLoadNotFound;
  }
  std::string bytes;
  if (!ReadFileBytes(*path, bytes, error)) return kLoadNotFound;
  target.FileName = std::string(name);

  DtbLoadScope scope(target);
  const std::string file = DtbDisplayName(name);
  DtbLines lines = DtbLines::FromBytes(DtbTextFromBytes(std::move(bytes), file));
  if (lines.CrOnly()) {
    ReportLoadWarning(LoadWarning{file, 0, {}, {},
                                  "its lines end in a carriage return alone (no line feed); read line by line as usual"});
  }
  // "add.wrf" keys naming an entry not defined yet: looked for again once
  // the whole standard is in.
  struct LateWrf {
    std::string id;
    std::size_t line;
  };
  std::vector<LateWrf> lateWrfs;
  std::string line;
  // Keys that name the standard once; given again, the last one counts, and
  // the user hears of it (a WRF block that lost its opening line spills its
  // "ID=" here).
  int databasesLoaded = 0;
  int firstFailure = kLoadOk;
  std::string firstError;
  // The first value of a key, or a repeat of the same value, passes silently. A different value is
  // reported, and the caller still stores it.
  auto once = [&](const std::string& key, const std::string& old, const std::string& value) {
    if (old.empty() || old == value) return;
    ReportLoadWarning(LoadWarning{file, static_cast<int>(lines.Position()), {}, {},
                                  key + "= is given again (" + value + " after " + old + "); the last one counts"});
  };
  while (lines.Next(line)) {
    const std::string whole = Trim(line);
    // A bare "begin" or "data" line ends the header, and every line after it belongs to the inline
    // database.
    if (EqualsNoCase(whole, "begin") || EqualsNoCase(whole, "data")) break;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Keys are trimmed and lower-cased, so "ID =" and "id=" are the same key.
    const std::string key = ToLowerAscii(Trim(std::string_view(line).substr(0, eq)));
    const std::string value = Trim(std::string_view(line).substr(eq + 1));
    if (key == "id") {
      once(key, target.ID, value);
      target.ID = value;
    } else if (key == "name") {
      once(key, target.Name, value);
      target.Name = value;
    } else if (key == "note") {
      target.Notes += value + "\r\n";
    } else if (key == "preq") {
      AddPrerequisite(target, value, file, lines.Position());
    } else if (key == "nref") {
      target.Reference = value;
    } else if (key == "sref") {
      // A header-only load skips databases, and an sref that does not end in ".dtb" is ignored.
      if (headerOnly || !EndsWithNoCase(value, ".dtb")) continue;
      // One database that cannot be read does not cost the others: the
      // standard loads without it, and the red line says what is missing.
      std::string dtbError;
      const int result = Load_DTB(programFolder, value, target, &dtbError);
      if (result == kLoadOk) {
        ++databasesLoaded;
      } else {
        ReportLoadWarning(LoadWarning{file, static_cast<int>(lines.Position()), {}, {},
                                      "Standard " + std::string(name) + " loaded without " + value + ": " + dtbError});
        // Only the code and text of the first failing database are kept for returning.
        if (firstFailure == kLoadOk) {
          firstFailure = result;
          firstError = "Standard " + std::string(name) + ": " + dtbError;
        }
      }
    } else if (key == "add.wrf") {
      const int index = FindWrfById(target, value);
      if (index > 0) {
        AddUsedWrf(target, index);
      } else {
        // Deferred because a later wrf= key or the inline data may still define the entry.
        lateWrfs.push_back(LateWrf{value, lines.Position()});
      }
    } else if (key == "wrf") {
      // DefineWrf reads the block lines that follow, so they are not seen as header keys.
      DefineWrf(target, value, lines, file);
    } else if (key == "data") {
      break;
    }
  }
  if (headerOnly) return kLoadOk;
  // A standard none of whose databases could be read holds nothing at all.
  if (firstFailure != kLoadOk && databasesLoaded == 0 && lines.AtEnd()) {
    if (error) *error = firstError;
    return firstFailure;
  }
  if (!lines.AtEnd()) Load_DTB(lines, name, target);
  for (const LateWrf& late : lateWrfs) {
    // Looked up again now that the inline data is in; an ID that is still unknown is reported and
    // dropped.
    const int index = FindWrfById(target, late.id);
    if (index > 0) {
      AddUsedWrf(target, index);
      continue;
    }
    ReportLoadWarning(LoadWarning{file, static_cast<int>(late.line), {}, late.id,
                                  "add.wrf= names a resource list that no WRF section or wrf= key defines; ignored "
                                  "(a compiled mod lacks the files it would list)"});
  }
  // This only logs warnings, and the load still succeeds.
  CheckNullItems(target.Data);
  return kLoadOk;
}

int LoadDefaultStandard(const std::filesystem::path& programFolder, Standard& target, std::string* error) {
  const std::string name = GetDefaultStandard(programFolder);
  if (name.empty()) {
    if (error) *error = "\"user.dtb\" names no default standard";
    return kLoadEmptyName;
  }
  return LoadStandard(programFolder, name, false, target, error);
}

void CheckNullItems(const DataSet& data) {
  for (int family = 1; family <= kFamilyCount; ++family) {
    const FamilyInfo* info = GetFamilyInfo(family);
    const FamilyTable& table = data.Table(family);
    // Families without a null item are not checked.
    if (info->nullItem.empty()) continue;
    if (table.SlotCount() == 0) {
      LogLine("{\\cf12 Warning: the " + std::string(info->listTitle) + " list is empty; it needs at least its null item " +
              std::string(info->nullItem) + "}");
      continue;
    }
    // The null item must sit in slot 1 with exactly that ID, and case counts here.
    if (table.Items[1].ID == info->nullItem) continue;
    LogLine("{\\cf12 Warning: the null item " + std::string(info->nullItem) + " is missing from the " +
            std::string(info->listTitle) + "}");
  }
}

}  // namespace qlmw
