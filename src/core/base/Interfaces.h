#pragma once
// The small interfaces through which the core reaches the outside world, so
// rules can be tested with fakes instead of windows, clocks and processes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Time of day and dates.
struct Clock {
  virtual ~Clock() = default;
  // Seconds since local midnight (0..86399).
  virtual int SecondsSinceMidnight() = 0;
  // A steadily increasing millisecond count for measuring intervals.
  virtual std::int64_t MonotonicMs() = 0;
  // Local date and time as date + " " + time, both in short form
  // ("12/31/2026 23:59:58"); the date part holds no blank.
  virtual std::string DateTimeText() = 0;
};

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptIcon { None, Information, Question, Warning, Critical };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Modal message boxes. Texts are Windows-1252.
struct Prompter {
  virtual ~Prompter() = default;
  // Shows text with the title, buttons and icon and returns the button
  // chosen; closing the box counts as Cancel (or No when there is no Cancel).
  virtual PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons,
                           PromptIcon icon, PromptAnswer defaultAnswer) = 0;
};

// How a started process ended: its exit status, or the signal that ended it.
struct ProcessEnd {
  int ExitCode = 0;
  int Signal = 0;  // non-zero: ended by this signal (no exit status)
};

// Starting external programs without a shell and without waiting.
struct ProcessLauncher {
  virtual ~ProcessLauncher() = default;
  // Starts program with args (not including the program itself) in workDir.
  // Returns false with a message when the program could not be started.
  virtual bool Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, std::string* error) = 0;
  // How the process started last has ended; nothing while it still runs (or
  // when the launcher cannot tell).
  virtual std::optional<ProcessEnd> Finished() { return std::nullopt; }
};

}  // namespace qlmw
