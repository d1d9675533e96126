#pragma once
// The warnings of the session's last loads (a standard, a project, an
// import, a rebuild from stats files), kept in parts so that a user can read
// them whatever the activity log keeps: the load report window lists them in
// columns, and Copy and Save take them as tab-separated text.

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "base/WarningCollector.h"

namespace qlmw {

// One load and what it logged.
struct LoadRecord {
  std::string Title;                  // "Standard Sample.sdb", "Project mod.wew" (Windows-1252)
  std::vector<LoadWarning> Warnings;  // in the order they were logged

  bool operator==(const LoadRecord&) const = default;
};

// The columns of the report, in order.
inline constexpr std::array<std::string_view, 5> kLoadReportColumns = {"File", "Line", "Section", "ID", "Message"};

class LoadReport {
 public:
  // How many loads are kept; the oldest goes when another comes.
  static constexpr std::size_t kKeptLoads = 8;

  // Records a load with what it logged, clean loads too (the report then
  // says the last load was clean).  The newest load comes first.
  void Add(std::string title, std::vector<LoadWarning> warnings);
  // The same with every warning the collector has seen so far.
  void Add(std::string title, const WarningCollector& collector);

  // Newest first.
  const std::deque<LoadRecord>& Loads() const { return loads_; }
  bool Empty() const { return loads_.empty(); }
  void Clear();

  // Told after every Add and Clear; listening leaves the report as it is.
  mutable Signal<> Changed;

  // One warning's cells as the columns list them, in the form asked for:
  // the line number as digits (empty when not known), every other part as
  // held, tabs and line breaks turned into blanks so a cell stays one cell.
  static std::array<std::string, 5> Cells(const LoadWarning& warning, UserTextForm form = UserTextForm::Cp1252);

  // A load as text: its title, the header line (the column names), then one
  // line per warning with its cells separated by tabs; lines end with CRLF.
  // A load without warnings says so under its title instead.
  static std::string Text(const LoadRecord& load, UserTextForm form = UserTextForm::Cp1252);
  // Every load kept, newest first, an empty line between them.
  std::string Text(UserTextForm form = UserTextForm::Cp1252) const;

 private:
  std::deque<LoadRecord> loads_;
};

// The status text after a load: status as the load would show it (an
// optional icon code and bar in front; none means done), or, when the load
// logged warnings, the same text with their count and the warning icon (an
// error keeps its own), staying until the next message.  withReport: a
// click on it shows the load report, else the activity log.
std::string LoadStatusText(std::string_view status, int warnings, bool withReport);

}  // namespace qlmw
