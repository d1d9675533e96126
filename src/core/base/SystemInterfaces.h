#pragma once
// Implementations of the core interfaces on the real system.

#include <memory>

#include "base/Interfaces.h"

namespace qlmw {

// The system clock in local time.
class SystemClock : public Clock {
 public:
  int SecondsSinceMidnight() override;
  std::int64_t MonotonicMs() override;
  std::string DateTimeText() override;
};

// Starts programs without a shell: posix_spawn with the argument list, or
// on Windows CreateProcessW with a command line quoted so that the program
// reads back exactly these arguments. Children that have ended are reaped on
// the next Start and on destruction so none stays a zombie.
class SystemProcessLauncher : public ProcessLauncher {
 public:
  SystemProcessLauncher();
  ~SystemProcessLauncher() override;
  SystemProcessLauncher(const SystemProcessLauncher&) = delete;
  SystemProcessLauncher& operator=(const SystemProcessLauncher&) = delete;
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& workDir, std::string* error) override;
  std::optional<ProcessEnd> Finished() override;

 private:
  struct Children;
  std::unique_ptr<Children> children_;
};

}  // namespace qlmw
