#pragma once
// The session's RTF activity log "QLMW Activity Log.rtf".
//
// Lines are turned into RTF and kept in a buffer; Flush() appends the buffer
// to the file in place of the document's closing brace, so the file is a
// complete RTF document after every flush. The UI calls FlushLog() every
// 500 ms. Installed as the process-wide sink, it receives LogLine() calls.
//
// "Complete up to its last flush": whenever the program dies, even in the
// middle of a flush, the file begins with one complete RTF document (a group
// that opens with "{\rtf" and closes) holding every line of every flush that
// had finished. An unfinished flush can only leave a tail after that
// document's closing brace, which RTF readers ignore and FlushedDocument()
// cuts off; a new file appears whole or not at all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Interfaces.h"
#include "base/Log.h"

namespace qlmw {

inline constexpr const char* kActivityLogFileName = "QLMW Activity Log.rtf";
// The text the next session looks for to tell that this one ended in order.
inline constexpr const char* kShutdownMarker = "Successful QLMW shutdown:";

// Result of the previous-session check.
enum class LastSession { NoLog, ShutDownInOrder, NotShutDown };

class ActivityLog : public LogSink {
 public:
  // logFile is the full path of the document.
  explicit ActivityLog(std::filesystem::path logFile);
  // Uninstalls itself when it is the process-wide sink.
  ~ActivityLog() override;
  ActivityLog(const ActivityLog&) = delete;
  ActivityLog& operator=(const ActivityLog&) = delete;

  // The log of programFolder.
  static std::filesystem::path PathIn(const std::filesystem::path& programFolder);

  // Logging on (lines taken and flushed) or off (Line and Flush do nothing).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  // Date and time text and command line that LogHeader writes.
  void SetSessionInfo(std::string dateTimeText, std::string commandLine);

  // Replaces the buffer with a fresh document header.
  void LogHeader();

  // Takes one line (see base/Log.h for the forms); block lines and flush
  // requests write the buffer to the file.
  void Line(std::string_view text, bool flush) override;

  // Appends the buffer to the file before the closing brace. A file that
  // cannot be written keeps the buffer for the next try.
  void Flush() override;

  // The document a log file holds, up to and including the brace that closes
  // it; empty when the file does not hold a closed RTF group.
  static std::string_view FlushedDocument(std::string_view file);

  // Looks for the previous session's shutdown marker, warns through prompter
  // when it is missing, and deletes the old file.
  LastSession CheckLastSession(Prompter& prompter);

  // Current block depth (never negative).
  int Depth() const { return depth_; }
  // RTF not yet written.
  const std::string& Buffer() const { return buffer_; }
  const std::filesystem::path& File() const { return file_; }

  // The RTF one line becomes at the given depth; newDepth receives the depth
  // after it. Exposed so the exact bytes can be checked.
  static std::string LineToRtf(std::string_view text, int depth, int& newDepth, bool& isBlock);

 private:
  std::filesystem::path file_;
  std::string buffer_;
  // Where the document's closing brace lies in the file, once this log wrote it.
  std::optional<std::uint64_t> closeAt_;
  int depth_ = 0;
  bool enabled_ = false;
  // The buffer ends with an indent control word, so a following digit or
  // blank would merge into it.
  bool endsInControlWord_ = false;
  std::string dateTime_;
  std::string commandLine_;
};

}  // namespace qlmw
