/*
 * Keeps the warnings of the last kKeptLoads loads, newest first, and turns them into tab-separated
 * text with CRLF line ends: Cells fixes each column's contents, and both Text overloads build on
 * it. Changed is emitted after every Add and Clear. LoadStatusText rewrites a load's status
 * message to include its warning count.
 */
#include "shell/LoadReport.h"

#include <utility>

#include "base/Cp1252.h"
#include "shell/StatusText.h"

namespace qlmw {
namespace {

// A cell of tab-separated text stays one cell on one line.
std::string OneCell(std::string text) {
  for (char& c : text) {
    // Tabs and line breaks become blanks, so a value can never split a cell or a line.
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

}  // namespace

void LoadReport::Add(std::string title, std::vector<LoadWarning> warnings) {
  // The newest load goes in front and trimming drops from the back, so a ninth Add discards the
  // oldest.
  loads_.push_front(LoadRecord{std::move(title), std::move(warnings)});
  while (loads_.size() > kKeptLoads) loads_.pop_back();
  Changed.Emit();
}

void LoadReport::Add(std::string title, const WarningCollector& collector) { Add(std::move(title), collector.Items()); }

void LoadReport::Clear() {
  loads_.clear();
  Changed.Emit();
}

std::array<std::string, 5> LoadReport::Cells(const LoadWarning& warning, UserTextForm form) {
  const bool utf8 = form == UserTextForm::Utf8;
  // The file is a path (UTF-8); the other parts are Windows-1252 as read.
  auto text = [utf8](std::string_view cp1252) { return OneCell(utf8 ? Cp1252ToUtf8(cp1252) : std::string(cp1252)); };
  // Warning text is converted only for UTF-8 output, while the UTF-8 file path is converted only
  // for Windows-1252 output; a Line of 0 or less gives an empty cell.
  return {OneCell(utf8 ? warning.File : Utf8ToCp1252(warning.File)),
          warning.Line > 0 ? std::to_string(warning.Line) : std::string(), text(warning.Section), text(warning.Id),
          text(warning.Message)};
}

std::string LoadReport::Text(const LoadRecord& load, UserTextForm form) {
  std::string out;
  AppendLine(out, OneCell(form == UserTextForm::Utf8 ? Cp1252ToUtf8(load.Title) : load.Title));
  if (load.Warnings.empty()) {
    AppendLine(out, "No warnings");
    return out;
  }
  std::string header;
  // The header comes from kLoadReportColumns, so it matches the five cells that Cells returns.
  for (std::string_view column : kLoadReportColumns) {
    if (!header.empty()) header += '\t';
    header += column;
  }
  AppendLine(out, header);
  for (const LoadWarning& w : load.Warnings) {
    std::string line;
    bool first = true;
    for (const std::string& cell : Cells(w, form)) {
      if (!first) line += '\t';
      first = false;
      line += cell;
    }
    AppendLine(out, line);
  }
  return out;
}

std::string LoadReport::Text(UserTextForm form) const {
  std::string out;
  for (const LoadRecord& load : loads_) {
    // Each load's text already ends with CRLF, so this extra one leaves a single empty line
    // between loads.
    if (!out.empty()) out += "\r\n";
    out += Text(load, form);
  }
  return out;
}

std::string LoadStatusText(std::string_view status, int warnings, bool withReport) {
  // Without an icon code of its own the load is done.
  const bool hasIcon = status.size() >= 2 && status[1] == '|';
  // "3|Saved" keeps icon 3 and "Loaded" becomes "1|Loaded"; only a single character before the bar
  // counts as an icon code.
  std::string raw = hasIcon ? std::string(status) : "1|" + std::string(status);
  if (warnings <= 0) return raw;
  const StatusMessage m = ParseStatusText(raw);
  // With warnings the icon becomes 4 unless it was 5; e.g. 2 warnings with a report append "; 2
  // warnings, click here to read them|0" to the parsed text.
  const int icon = m.Icon == 5 ? 5 : 4;
  return std::to_string(icon) + "|" + m.Text + "; " + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings") +
         (withReport ? ", click here to read them|0" : " logged, click here to read the activity log|0");
}

}  // namespace qlmw
