#pragma once
// Starts a program in a process group of its own and kills the whole group
// with SIGKILL, as a power cut would: the program and any packer it started.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace qlmw::killtest {

namespace fs = std::filesystem;

inline std::optional<std::string> ReadIfThere(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// How a run ended.
struct Ending {
  bool killed = false;  // by our SIGKILL or its own kill point
  int exitCode = -1;    // when it exited
  double seconds = 0;   // from start to end
  std::string err;      // its standard error
};

class Rig {
 public:
  explicit Rig(fs::path scratch) : scratch_(std::move(scratch)) {
    // Orphans of a killed group (a packer) come back to us to be reaped.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  // Runs argv to its end, or kills its group after killAfterSeconds. extra
  // environment entries are "NAME=value".
  Ending Run(const std::vector<std::string>& argv, std::optional<double> killAfterSeconds,
             const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "QLMW_KILL_POINT=", 16) != 0) envText.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args(argv);
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    const fs::path errFile = scratch_ / "child.err";

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      int null = ::open("/dev/null", O_RDWR);
      int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(err, 2);
      ::execve(argp[0], argp.data(), envp.data());
      ::_exit(127);
    }
    ::setpgid(pid, pid);  // also here, so the group exists before any kill
    Ending end;
    int status = 0;
    if (killAfterSeconds) {
      Sleep(*killAfterSeconds);
      ::kill(-pid, SIGKILL);
    }
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A run that is over leaves nothing of its group behind.
    if (end.killed) ::kill(-pid, SIGKILL);
    ReapGroup(pid);
    end.err = ReadIfThere(errFile).value_or("");
    return end;
  }

 private:
  static void Sleep(double seconds) {
    timespec t{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
  }

  // Waits until no process of the group is left (a packer that the program
  // started is reparented to us by the subreaper setting).
  static void ReapGroup(pid_t group) {
    for (int i = 0; i < 20000 && ::kill(-group, 0) == 0; ++i) {
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      Sleep(0.001);
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }

  fs::path scratch_;
};

}  // namespace qlmw::killtest
