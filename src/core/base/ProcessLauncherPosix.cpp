// SystemProcessLauncher on POSIX systems: posix_spawn, no shell.
#ifndef _WIN32

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "base/NativePath.h"
#include "base/SystemInterfaces.h"

extern char** environ;

namespace qlmw {

// running holds the child pids not yet reaped. last is the most recent child started, and lastEnd
// is its outcome once it is collected.
struct SystemProcessLauncher::Children {
  std::vector<pid_t> running;
  pid_t last = -1;
  std::optional<ProcessEnd> lastEnd;

  // Only the latest child's outcome is kept; earlier children are reaped so they do not remain
  // zombies.
  void Record(pid_t pid, int status) {
    if (pid != last) return;
    ProcessEnd end;
    if (WIFSIGNALED(status)) {
      end.Signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
      // A status that shows neither a signal nor an exit leaves ProcessEnd default-constructed.
      end.ExitCode = WEXITSTATUS(status);
    }
    lastEnd = end;
  }

  void Reap() {
    std::vector<pid_t> still;
    for (pid_t pid : running) {
      int status = 0;
      // WNOHANG polls without waiting. An error result, such as for a pid already collected, drops
      // the pid from the list.
      pid_t rc = ::waitpid(pid, &status, WNOHANG);
      if (rc == 0) {
        still.push_back(pid);
      } else if (rc == pid) {
        Record(pid, status);
      }
    }
    running.swap(still);
  }
};

SystemProcessLauncher::SystemProcessLauncher() : children_(std::make_unique<Children>()) {}

// Finished children are collected; running ones are not waited for.
SystemProcessLauncher::~SystemProcessLauncher() { children_->Reap(); }

std::optional<ProcessEnd> SystemProcessLauncher::Finished() {
  // Polls only while the latest child's outcome is unknown and a child has been started.
  if (!children_->lastEnd && children_->last > 0) children_->Reap();
  return children_->lastEnd;
}

bool SystemProcessLauncher::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& workDir, std::string* error) {
  // Children from earlier starts that have ended are collected before another is added.
  children_->Reap();
  std::vector<std::string> argvStore;
  // The child's argv[0] is the program path as given.
  argvStore.push_back(program.string());
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // posix_spawn_file_actions_addchdir_np is a non-portable extension that changes the child's
  // folder before the program runs.
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, uses program as given without a PATH search. It returns an
  // error number rather than setting errno.
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = "Cannot start " + DisplayPath(program) + ": " + std::strerror(rc);
    return false;
  }
  children_->running.push_back(pid);
  children_->last = pid;
  // The outcome of an earlier child is cleared, so Finished reports only on this child.
  children_->lastEnd.reset();
  return true;
}

}  // namespace qlmw

#endif  // !_WIN32
