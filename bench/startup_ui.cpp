// Start-up of the program to a ready master window, the splash turned off,
// on a synthetic default standard of N items per family (2,500 and 5,000),
// against a bare Qt window that shows one widget (bench_bare_window). Both
// run offscreen as processes of their own, in turn; each prints the
// monotonic clock once its event loop has run and then ends (the program
// through QLMW_QUIT_WHEN_READY). Start-up is the time from the start of the
// process to that line; the teardown at exit is not part of it.
//
// Counters: program_s and bare_s (median start-up wall time), ratio (the
// median of the run-by-run quotients; goal: at most 2), program_exit_s and
// bare_exit_s (median time to the end of the process).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SyntheticFolder.h"
#include "base/TempDir.h"

extern char** environ;

namespace qlmw::bench {
namespace {

namespace fs = std::filesystem;

struct Folder {
  TempDir dir;
  SyntheticFolder made;
};

const Folder& FolderFor(int n) {
  static std::map<int, std::unique_ptr<Folder>> made;
  auto& f = made[n];
  if (!f) {
    f = std::make_unique<Folder>();
    f->made = MakeSyntheticFolder(f->dir.path() / "program", QLMW_DATA_DIR, n);
  }
  return *f;
}

struct Timing {
  double ready = -1;  // seconds from the start to the ready line it printed
  double exited = -1; // seconds from the start to its end
};

// Starts program in its own process with extra environment entries and
// times it; negative times when it could not be started, failed, printed no
// ready line, or ran past a minute (a modal box waiting for an answer): it
// is then killed, so the benchmark reports the fault instead of hanging.
Timing Run(const std::string& program, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Timing t;
  if (!started) {
    close(out[0]);
    return t;
  }
  // The program writes one short line, then ends: read to the end of the
  // pipe (or the deadline), then collect it.
  std::string text;
  const auto deadline = start + std::chrono::seconds(60);
  bool late = false;
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (late) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return t;
  const std::size_t at = text.find("ready_ns=");
  if (at == std::string::npos) return t;
  const std::chrono::nanoseconds ready{std::stoll(text.substr(at + 9))};
  t.ready = std::chrono::duration<double>(std::chrono::steady_clock::time_point(ready) - start).count();
  t.exited = std::chrono::duration<double>(end - start).count();
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
  const Folder& f = FolderFor(static_cast<int>(state.range(0)));
  if (f.made.ProjectFile.empty()) {
    state.SkipWithError("could not make the program folder");
    return;
  }
  const fs::path log = f.made.Folder / "QLMW Activity Log.rtf";
  const std::vector<std::string> programEnv = {"QLMW_HOME=" + f.made.Folder.string(), "QLMW_QUIT_WHEN_READY=1"};
  std::vector<double> program, bare, ratios, programExit, bareExit;
  for (auto _ : state) {
    // A log without the shutdown line would make the next start ask about it.
    fs::remove(log);
    const Timing a = Run(QLMW_PROGRAM, programEnv);
    const Timing b = Run(QLMW_BARE_WINDOW, {});
    if (a.ready < 0 || b.ready < 0) {
      state.SkipWithError("the program or the bare window failed, or did not end within a minute");
      return;
    }
    state.SetIterationTime(a.ready);
    program.push_back(a.ready);
    bare.push_back(b.ready);
    ratios.push_back(a.ready / b.ready);
    programExit.push_back(a.exited);
    bareExit.push_back(b.exited);
  }
  state.counters["program_s"] = Median(program);
  state.counters["bare_s"] = Median(bare);
  state.counters["ratio"] = Median(ratios);
  state.counters["program_exit_s"] = Median(programExit);
  state.counters["bare_exit_s"] = Median(bareExit);
}

BENCHMARK(BM_StartupAgainstBareWindow)->Arg(2500)->Arg(5000)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
