/*
 * Rebuilds a family's item list from a stats file's text, and holds the steps every reader shares.
 * ReadItems resets the family's table, then reads each non-empty line with StatsLine::Read into a
 * fresh record. Each record is appended, or put into slot 1 when it carries the null ID. The first
 * line that fails becomes a result built by LineError. CheckRequired is meant to run before
 * anything is read, and ApplyNames after the families are read.
 */
#include "compile/StatsFileReader.h"

#include <algorithm>

#include "base/TextFile.h"
#include "compile/CompileError.h"
#include "compile/ItemIndex.h"
#include "compile/NamesReader.h"
#include "compile/StatsLine.h"
#include "model/ItemOps.h"

namespace qlmw {

StatsReadResult StatsFileReader::ReadItems(const StatsFile& file, DataSet& data, std::string_view text,
                                           std::string_view nullId, StatsReadEnv& env, const PerLine& perLine) {
  const int family = static_cast<int>(file.Source);
  FamilyTable& table = data.Table(family);
  // Slot 0 stays an empty record, so items start at slot 1; the index list shrinks to its single
  // zero entry.
  table.Items.assign(1, ItemRecord{});
  table.IndexList.assign(1, 0);
  // The null item takes slot 1 before any line is read, so a later line with that ID replaces it
  // in place instead of being appended; a second such line replaces the first.
  if (!nullId.empty()) {
    ItemRecord null = NewRecord(family);
    null.ID = std::string(nullId);
    null.Name = null.ID;
    table.Items.push_back(std::move(null));
  }
  // Columns look up other families only (templates their systems), never
  // the one being read, so the index stays valid while this table grows.
  ItemIndex index(data);
  StatsReadContext context;
  context.Data = &data;
  context.Index = &index;
  context.Warheads = &data.Warheads;
  context.Messages = env.Messages;
  StatsReadResult result;
  std::vector<std::string> lines = SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    ItemRecord record = NewRecord(family);
    int column = 0;
    int e = StatsLine::Read(file, record, lines[n], context, nullptr, &column);
    if (e != 0) {
      // Line numbers count from 1 and include the skipped empty lines, so they match the file as a
      // text editor shows it.
      result = LineError(file, static_cast<int>(n + 1), e, column);
      break;
    }
    if (perLine) perLine(record, StatsLine::Split(lines[n]));
    if (!nullId.empty() && record.ID == nullId) {
      table.Items[1] = std::move(record);
    } else {
      table.Items.push_back(std::move(record));
    }
  }
  // UsedSlots is 16-bit, so a family of more than 32767 slots is recorded as 32767.
  table.UsedSlots = static_cast<std::int16_t>(std::min(table.SlotCount(), 32767));
  return result;
}

StatsReadResult StatsFileReader::LineError(std::string_view file, int line, int e, int column,
                                           std::string_view title) {
  StatsReadResult r;
  r.Error = e;
  r.File = std::string(file);
  r.Line = line;
  r.Column = column;
  r.Message = std::string(file) + " line " + std::to_string(line);
  // Column 0 means the column is unknown; the message is then only "file line N: description",
  // with no column or title.
  if (column > 0) {
    r.Message += ", column " + std::to_string(column);
    if (!title.empty()) r.Message += " (" + std::string(title) + ")";
  }
  r.Message += ": " + CompileError::Of(e).Description;
  return r;
}

StatsReadResult StatsFileReader::LineError(const StatsFile& file, int line, int e, int column) {
  const bool known = column > 0 && static_cast<std::size_t>(column) <= file.Columns.size();
  return LineError(file.Name, line, e, column,
                   known ? file.Columns[static_cast<std::size_t>(column - 1)].Title : std::string_view());
}

// Stops at the first missing required file. Line stays 0 in the result, which marks a file that
// was not given.
StatsReadResult StatsFileReader::CheckRequired(const StatsReaderDesc& desc, const StatsSources& files) {
  StatsReadResult r;
  for (const StatsWantedFile& f : desc.Files) {
    if (!f.Required || files.Text(f.Name)) continue;
    r.Error = kErrFileNotFound;
    r.File = std::string(f.Name);
    r.Message = std::string(f.Name) + " was not given; nothing was read";
    return r;
  }
  return r;
}

void StatsFileReader::ApplyNames(DataSet& data, const std::vector<Family>& families, const StatsSources& files,
                                 StatsReadEnv& env) {
  const std::string* names = files.Text("Names.txt");
  if (!names || !env.Names) return;
  std::vector<FamilyTable*> tables;
  for (Family f : families) tables.push_back(&data.Table(f));
  env.Names->ApplyText(tables, *names, files.Path("Names.txt"));
}

}  // namespace qlmw
