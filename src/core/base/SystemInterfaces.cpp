#include "base/SystemInterfaces.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "base/NativePath.h"

extern char** environ;

namespace qlmw {

int SystemClock::SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

std::int64_t SystemClock::MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SystemClock::DateTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

PosixProcessLauncher::~PosixProcessLauncher() { Reap(); }

void PosixProcessLauncher::Record(pid_t pid, int status) {
  if (pid != last_) return;
  ProcessEnd end;
  if (WIFSIGNALED(status)) {
    end.Signal = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    end.ExitCode = WEXITSTATUS(status);
  }
  lastEnd_ = end;
}

void PosixProcessLauncher::Reap() {
  std::vector<pid_t> running;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t rc = ::waitpid(pid, &status, WNOHANG);
    if (rc == 0) {
      running.push_back(pid);
    } else if (rc == pid) {
      Record(pid, status);
    }
  }
  children_.swap(running);
}

std::optional<ProcessEnd> PosixProcessLauncher::Finished() {
  if (!lastEnd_ && last_ > 0) Reap();
  return lastEnd_;
}

bool PosixProcessLauncher::Start(const std::filesystem::path& program,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& workDir, std::string* error) {
  Reap();
  std::vector<std::string> argvStore;
  argvStore.push_back(program.string());
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = "Cannot start " + DisplayPath(program) + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  last_ = pid;
  lastEnd_.reset();
  return true;
}

}  // namespace qlmw
