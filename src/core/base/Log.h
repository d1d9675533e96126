#pragma once
// The process-wide activity log entry point. Any module may log; the shell
// installs the sink that writes the RTF document. Until then lines go nowhere.
//
// Line forms: a text ending in "[" opens a block (by convention
// module + "." + routine + "["), a text beginning with "]" closes the
// innermost one, "$(H)" restarts the document; values go in "{\cf2 ...}",
// files in "{\cf3 ...}", errors in "{\cf12 ...}"; actions begin with "* ",
// list items with "- ".

#include <string_view>

namespace qlmw {

// Receives log lines. Implemented by the RTF activity log and by test captures.
class LogSink {
 public:
  virtual ~LogSink() = default;
  // One line of log text (Windows-1252, may carry RTF groups); flush asks
  // for it to reach the file at once.
  virtual void Line(std::string_view text, bool flush) = 0;
  // Writes what is buffered.
  virtual void Flush() = 0;
};

// Installs sink (nullptr: lines are dropped) and returns the previous one.
// The caller keeps ownership and must uninstall a sink before destroying it.
LogSink* SetLogSink(LogSink* sink);

// The installed sink, or nullptr.
LogSink* GetLogSink();

// Writes one line to the activity log (see the line forms above).
void LogLine(std::string_view text, bool flush = false);

// Flushes the activity log's buffer to its file.
void FlushLog();

}  // namespace qlmw
