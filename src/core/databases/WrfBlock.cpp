#include "databases/WrfBlock.h"

#include "base/StringUtil.h"

namespace qlmw {

void ReadWrfBlock(DtbLines& lines, WrfEntry& entry) {
  entry.Lines.clear();
  std::string line;
  while (lines.Next(line)) {
    if (StartsWithNoCase(line, "End.")) return;
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      const std::string key = Trim(std::string_view(line).substr(0, eq));
      std::string value = Trim(std::string_view(line).substr(eq + 1));
      if (EqualsNoCase(key, "ID")) {
        entry.ID = std::move(value);
      } else if (EqualsNoCase(key, "NOTE")) {
        entry.Note = std::move(value);
      } else if (EqualsNoCase(key, "WRF")) {
        entry.WrfFile = std::move(value);
      }
      continue;
    }
    if (line.find(':') == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string kept = line.substr(start);
    if (kept.rfind("//", 0) == 0) continue;
    entry.Lines.push_back(std::move(kept));
  }
}

int FindWrfByFile(const Standard& standard, const std::string& name) {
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
