/*
 * Turns an item into one comma-separated stats line and back again, by the column table of a
 * StatsFile. Write appends each column's Put output in table order and rejects output that would
 * break the line apart. Read splits the line with Split, runs each column's Take on a copy of the
 * item, and copies the item back only when the whole line is accepted.
 */
#include "compile/StatsLine.h"

#include "model/Family.h"

namespace qlmw {

bool StatsLine::BreaksLine(std::string_view text) { return text.find_first_of(",\r\n") != std::string_view::npos; }

CompileError StatsLine::TextRefused(std::string_view file, int column, std::string_view title, std::string_view id) {
  return CompileError::With(kErrInvalidArgument, std::string(file) + " column " + std::to_string(column) + " (" +
                                                     std::string(title) + ") of " + std::string(id) +
                                                     ": a comma, CR or LF cannot go into the file");
}

CompileError StatsLine::Write(const StatsFile& file, const StatsRow& row, std::string& out) {
  for (std::size_t i = 0; i < file.Columns.size(); ++i) {
    const StatsColumn& c = file.Columns[i];
    if (i) out += ',';
    // Only this column's own output is checked; the separating comma was appended before start.
    std::size_t start = out.size();
    // A Put that returns false has no text for the value (a value outside a word table), and this
    // is reported as out of range.
    if (!c.Put(row, c, out)) {
      return CompileError::With(kErrOutOfRange, "Subscript out of range: " + std::string(file.Name) + " column " +
                                                    std::to_string(i + 1) + " (" + std::string(c.Title) + ") of " +
                                                    row.Item.ID);
    }
    if (BreaksLine(std::string_view(out).substr(start))) {
      return TextRefused(file.Name, static_cast<int>(i + 1), c.Title, row.Item.ID);
    }
  }
  return {};
}

std::vector<std::string_view> StatsLine::Split(std::string_view line) {
  std::vector<std::string_view> cols;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // Every trailing CR and LF is dropped first. There is always one column more than there are
  // commas: an empty line gives one empty column, and "a,,b" gives "a", "" and "b".
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    cols.push_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cols;
}

int StatsLine::Read(const StatsFile& file, ItemRecord& item, std::string_view line, StatsReadContext& context,
                    Prompter* interactive, int* failedColumn) {
  // A record of another family is refused before anything is read or changed.
  if (item.Family != static_cast<std::uint8_t>(file.Source)) return -1;
  const std::vector<std::string_view> cols = Split(line);
  const FamilyInfo* info = GetFamilyInfo(file.Source);
  // Columns are taken into a copy, so a failure part way through leaves item as it was.
  ItemRecord r = item;
  for (std::size_t i = 0; i < file.Columns.size(); ++i) {
    const StatsColumn& c = file.Columns[i];
    // Columns without a Take function are not read back.
    if (!c.Take) continue;
    int e = 0;
    // When the line is shorter than the table, a missing column is filled from its IfMissing text
    // if it has one; otherwise the line fails with out of range.
    if (i < cols.size()) {
      e = c.Take(r, StatsCell{cols[i], cols, c, context});
    } else if (!c.IfMissing.empty()) {
      e = c.Take(r, StatsCell{c.IfMissing, cols, c, context});
    } else {
      e = kErrOutOfRange;
    }
    if (e == 0) continue;
    if (failedColumn) *failedColumn = static_cast<int>(i + 1);
    if (!interactive) return e;
    // The column by its name, not only its number: "#3" means nothing to
    // someone who pasted a line.
    std::string name = context.ColumnName ? context.ColumnName(static_cast<int>(i + 1)) : std::string();
    if (name.empty()) name = std::string(c.Title);
    PromptAnswer a = interactive->Ask("Invalid " + std::string(info ? info->listTitle : "") + " parameter " +
                                          (name.empty() ? std::string() : "\"" + name + "\" ") + "(#" +
                                          std::to_string(i + 1) + ") for this " + std::string(file.ItemNoun) +
                                          ".\r\nIgnore this error and apply other changes to this " +
                                          std::string(file.ItemNoun) + "?",
                                      CompileError::Of(e).Description, PromptButtons::YesNo, PromptIcon::Question,
                                      PromptAnswer::No);
    // Any answer but Yes ends the line with this column's error; Yes goes on to the next column.
    if (a != PromptAnswer::Yes) return e;
  }
  if (interactive) {
    PromptAnswer a = interactive->Ask("Apply these changes to the current " + std::string(file.ItemNoun) + "?",
                                      "Confirmation", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
    // Declining the confirmation returns 0 without applying anything, the same result as a
    // success.
    if (a != PromptAnswer::Yes) return 0;
  }
  item = std::move(r);
  return 0;
}

}  // namespace qlmw
