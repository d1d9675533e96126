/*
 * Reads the body of a WRF definition from the description's line reader into a WrfEntry, and finds
 * entries already in a standard by WRF file name or by ID. ReadWrfBlock walks the lines one at a
 * time. It sets the entry's fields from key lines, keeps its resource lines, and stops at "End."
 * or at the first line that plainly belongs to something else. That line is pushed back for the
 * caller. Both finders scan the standard's 1-based Wrfs list.
 */
#include "databases/WrfBlock.h"

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/WarningCollector.h"
#include "base/StringUtil.h"
#include "databases/DtbValueReader.h"

namespace qlmw {

namespace {

// Keys of a description file that no WRF block holds: met inside a block,
// they mean the block lost its End line.
bool IsDescriptionKey(std::string_view key) {
  // These are the description's own keys, with no "id" or "note": those two also appear inside
  // blocks.
  for (const char* k : {"name", "preq", "nref", "sref", "add.wrf", "data"}) {
    if (EqualsNoCase(key, k)) return true;
  }
  return false;
}

}  // namespace

void ReadWrfBlock(DtbLines& lines, WrfEntry& entry, bool report, const std::string& file) {
  // Only the resource lines are cleared. ID, Note and WrfFile keep their earlier values unless the
  // block sets them.
  entry.Lines.clear();
  std::string line;
  bool idSet = false;
  bool fileSet = false;
  // Ends the block before the line just read, which is left for the caller.
  auto endBefore = [&](const std::string& what) {
    // Steps the reader back so the caller reads the offending line next.
    lines.Back();
    if (!report) return;
    const std::size_t at = lines.Position() + 1;
    ReportLoadWarning(LoadWarning{file, static_cast<int>(at), "WRF", entry.ID,
                                  Trim(line) + " at line " + std::to_string(at) + " " + what + " inside the WRF block of " +
                                      entry.WrfFile + ", which has no End line; the block ends there"});
  };
  while (lines.Next(line)) {
    // The End line itself is consumed.
    if (StartsWithNoCase(line, "End.")) return;
    if (IsKnownSectionHead(line)) {
      endBefore("begins");
      return;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      const std::string key = Trim(std::string_view(line).substr(0, eq));
      std::string value = Trim(std::string_view(line).substr(eq + 1));
      if (EqualsNoCase(key, "ID")) {
        // A repeated ID with the same value is accepted and stays inside the block.
        if (idSet && value != entry.ID) {
          endBefore("begins another block");
          return;
        }
        idSet = true;
        entry.ID = std::move(value);
      } else if (EqualsNoCase(key, "NOTE")) {
        entry.Note = std::move(value);
      } else if (EqualsNoCase(key, "WRF")) {
        if (fileSet && value != entry.WrfFile) {
          endBefore("begins another block");
          return;
        }
        fileSet = true;
        entry.WrfFile = std::move(value);
      } else if (IsDescriptionKey(key)) {
        endBefore("is a line of the description");
        return;
      }
      continue;
    }
    // Lines with neither "=" nor ":" are dropped.
    if (line.find(':') == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string kept = line.substr(start);
    // Comment lines are tested after their leading blanks are removed.
    if (kept.rfind("//", 0) == 0) continue;
    entry.Lines.push_back(std::move(kept));
  }
}

int FindWrfByFile(const Standard& standard, const std::string& name) {
  // Slot 0 is not searched. The first exact, case-sensitive match wins.
  for (int i = 1; i <= standard.WrfCount(); ++i) {
    if (standard.Wrfs[static_cast<std::size_t>(i)].WrfFile == name) return i;
  }
  return 0;
}

int FindWrfById(const Standard& standard, const std::string& id) {
  for (int i = 1; i <= standard.WrfCount(); ++i) {
    if (standard.Wrfs[static_cast<std::size_t>(i)].ID == id) return i;
  }
  return 0;
}

}  // namespace qlmw
