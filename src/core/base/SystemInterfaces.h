#pragma once
// Implementations of the core interfaces on the real system.

#include "base/Interfaces.h"

#include <sys/types.h>

#include <vector>

namespace qlmw {

// The system clock in local time.
class SystemClock : public Clock {
 public:
  int SecondsSinceMidnight() override;
  std::int64_t MonotonicMs() override;
  std::string DateTimeText() override;
};

// Starts programs with posix_spawn (no shell). Children that have ended are
// reaped on the next Start and on destruction so none stays a zombie.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  ~PosixProcessLauncher() override;
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& workDir, std::string* error) override;
  std::optional<ProcessEnd> Finished() override;

 private:
  void Reap();
  void Record(pid_t pid, int status);
  std::vector<pid_t> children_;
  pid_t last_ = -1;
  std::optional<ProcessEnd> lastEnd_;
};

}  // namespace qlmw
