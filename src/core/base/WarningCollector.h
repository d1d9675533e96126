#pragma once
// Gathers the warnings and errors (the lines the activity log shows in red)
// that are logged while it lives, so that a load can tell the user what the
// log holds.  Every line still reaches the log sink installed before it.

#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace qlmw {

// The encoding of a log line's text for a reader: messages and windows take
// Windows-1252 (letters outside it become "?"); a terminal takes UTF-8.
enum class UserTextForm { Cp1252, Utf8 };

class WarningCollector : public LogSink {
 public:
  // Installs itself as the log sink; the destructor puts the previous one back.
  WarningCollector();
  ~WarningCollector() override;
  WarningCollector(const WarningCollector&) = delete;
  WarningCollector& operator=(const WarningCollector&) = delete;

  void Line(std::string_view text, bool flush) override;
  void Flush() override;

  // The red lines seen so far, as a user reads them (UserLogText), in order.
  std::vector<std::string> Warnings(UserTextForm form = UserTextForm::Cp1252) const;
  int Count() const { return static_cast<int>(lines_.size()); }

 private:
  LogSink* previous_;
  std::vector<std::string> lines_;  // as logged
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
