/*
 * Looks up each item's display name in Names.txt text by searching for a line that starts with the
 * item's ID, and stores the name on the item. The first miss in each table triggers one Yes/No
 * prompt. On Yes, that table's misses are gathered, and a single Log.Txt is written after all
 * tables are done.
 */
#include "compile/NamesReader.h"

#include <vector>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/TextFile.h"

namespace qlmw {

bool NamesReader::FindName(const std::string& text, const std::string& id, std::string& name) {
  // The leading line feed makes the ID match only at the start of a line and only as a whole word
  // followed by a tab or blank, so ID "A1" does not match a line "A10\t".
  std::size_t at = text.find("\n" + id + "\t");
  if (at == std::string::npos) at = text.find("\n" + id + " ");
  if (at == std::string::npos) return false;
  // The quote search starts just past the ID, so the name is whatever lies between the next two
  // double quotes.
  std::size_t open = text.find('"', at + 1 + id.size());
  if (open == std::string::npos) return false;
  std::size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return false;
  name = text.substr(open + 1, close - open - 1);
  return true;
}

void NamesReader::Apply(FamilyTable& table, const std::filesystem::path& namesFile) {
  if (namesFile.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(namesFile, ec)) return;
  std::string text;
  if (!ReadFileBytes(namesFile, text)) return;
  ApplyText(table, text, namesFile);
}

void NamesReader::ApplyText(FamilyTable& table, const std::string& text, const std::filesystem::path& namesFile) {
  ApplyText(std::vector<FamilyTable*>{&table}, text, namesFile);
}

void NamesReader::ApplyText(const std::vector<FamilyTable*>& tables, const std::string& text,
                            const std::filesystem::path& namesFile) {
  std::vector<std::string> log;
  for (FamilyTable* table : tables) {
    enum class LogState { NotAsked, Logging, Declined } state = LogState::NotAsked;
    for (int slot = 1; slot <= table->SlotCount(); ++slot) {
      ItemRecord& item = table->Items[static_cast<std::size_t>(slot)];
      std::string name;
      if (FindName(text, item.ID, name)) {
        item.Name = std::move(name);
        continue;
      }
      // Only a table's first miss prompts. A No there silences the rest of that table, whose
      // misses are neither asked about nor logged.
      if (state == LogState::NotAsked) {
        PromptAnswer a = prompter_.Ask("Internal error: unable to locate name for " + item.ID +
                                           " .  Suppress further errors and log them to Log.Txt ?",
                                       "", PromptButtons::YesNo, PromptIcon::None, PromptAnswer::Yes);
        if (a != PromptAnswer::Yes) {
          state = LogState::Declined;
          continue;
        }
        state = LogState::Logging;
        // A blank line separates this table's report block from a block added for an earlier
        // table.
        if (!log.empty()) log.push_back("");
        log.insert(log.end(), {"QLMW Log Report - Names.Txt processing", "", "File = " + Utf8Path(namesFile), "",
                               "The following item names were not found:"});
      }
      if (state == LogState::Logging) log.push_back(item.ID + "     ");
    }
  }
  // The log is written once, after every table, so nothing is written when all names were found or
  // every answer was No.
  if (!log.empty()) {
    std::string error;
    if (!WriteTextFile(logFolder_ / "Log.Txt", log, &error)) {
      LogLine("{\\cf12 Could not write Log.Txt: " + LogValue(error) + "}");
    }
  }
}

}  // namespace qlmw
