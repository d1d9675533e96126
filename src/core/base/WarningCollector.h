#pragma once
// Gathers the warnings and errors (the lines the activity log shows in red)
// that are logged while it lives, so that a load can tell the user what the
// log holds.  Every line still reaches the log sink installed before it.

#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace qlmw {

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
  const std::vector<std::string>& Warnings() const { return warnings_; }
  int Count() const { return static_cast<int>(warnings_.size()); }

 private:
  LogSink* previous_;
  std::vector<std::string> warnings_;
};

// True for a log line the activity log shows in red (warnings and errors).
bool IsRedLogLine(std::string_view line);

// A log line as a user reads it: block markers, RTF groups and control words
// removed, escaped braces and backslashes kept as characters, wrapped values
// (LogValue) exactly as given.
// "]{\cf12 Error!  Invalid database}" gives "Error!  Invalid database".
std::string UserLogText(std::string_view line);

}  // namespace qlmw
