#pragma once
// Gathers the warnings and errors (the lines the activity log shows in red)
// that are logged while it lives, so that a load can tell the user what the
// log holds.  Every line still reaches the log sink installed before it.
//
// A loader that knows where a problem lies reports it with ReportLoadWarning:
// the red line is logged as usual, and every collector alive also keeps the
// warning's parts (file, line, section, ID, message) for a report that lists
// them in columns.  Any other red line is kept as a warning with only its
// message.

#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace qlmw {

// The encoding of a log line's text for a reader: messages and windows take
// Windows-1252 (letters outside it become "?"); a terminal takes UTF-8.
enum class UserTextForm { Cp1252, Utf8 };

// One warning of a load, in parts.  File is the file as the user knows it
// (a database name such as "SampleWeapons.dtb", or a project's path), in
// UTF-8 like every path; the other parts are Windows-1252 text like the data
// they come from.  Empty parts (and Line 0) are not known or do not apply.
struct LoadWarning {
  std::string File;
  int Line = 0;          // 1-based line of the file
  std::string Section;   // section name ("Weps", a project section ...)
  std::string Id;        // the record's ID
  std::string Message;   // what was expected, and what was kept or dropped

  // "SampleWeapons.dtb line 12 [Weps] QW-Mortar: message", leaving out the
  // parts that are empty, in the form asked for.
  std::string Text(UserTextForm form = UserTextForm::Cp1252) const;

  bool operator==(const LoadWarning&) const = default;
};

// Logs the warning as a red line and hands its parts to every collector
// alive.
void ReportLoadWarning(const LoadWarning& warning);
// The same with a red log line of the caller's own (a line the activity log
// has always shown for it); the collectors keep the parts.
void ReportLoadWarning(const LoadWarning& warning, std::string_view logLine);

class WarningCollector : public LogSink {
 public:
  // Installs itself as the log sink; the destructor puts the previous one back.
  WarningCollector();
  ~WarningCollector() override;
  WarningCollector(const WarningCollector&) = delete;
  WarningCollector& operator=(const WarningCollector&) = delete;

  void Line(std::string_view text, bool flush) override;
  void Flush() override;

  // The warnings seen so far, in order.  A red line logged without parts
  // has only its Message (UserLogText, in Windows-1252).
  const std::vector<LoadWarning>& Items() const { return items_; }

  // The text of warning i as a user reads it: LoadWarning::Text, or for a
  // red line logged without parts its UserLogText, in the form asked for.
  std::string Text(std::size_t i, UserTextForm form = UserTextForm::Cp1252) const;

  // The warnings seen so far as a user reads them, one text each, in order.
  std::vector<std::string> Warnings(UserTextForm form = UserTextForm::Cp1252) const;
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  LogSink* previous_;
  std::vector<LoadWarning> items_;
  std::vector<std::string> logged_;  // per item: the red line logged without parts, else empty
};

// True for a log line the activity log shows in red (warnings and errors).
bool IsRedLogLine(std::string_view line);

// A log line as a user reads it: block markers, RTF groups and control words
// removed, escaped braces and backslashes kept as characters, wrapped values
// (LogValue) exactly as given.
// "]{\cf12 Error!  Invalid database}" gives "Error!  Invalid database".
// The line's own text and its Windows-1252 values, and its native (UTF-8)
// values such as paths, all come out in the one form asked for.
std::string UserLogText(std::string_view line, UserTextForm form = UserTextForm::Cp1252);

}  // namespace qlmw
