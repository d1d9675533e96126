// Start-up of the program to a ready master window, the splash turned off,
// on a synthetic default standard of N items per family (2,500 and 5,000),
// against a bare Qt window that shows one widget (bench_bare_window). Both
// run offscreen as processes of their own, in turn, and end as soon as their
// event loop has run once (the program through QLMW_QUIT_WHEN_READY).
//
// Counters: program_s and bare_s (median wall time of the runs), ratio (the
// median of the run-by-run quotients; goal: at most 2).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

// Wall seconds of program run in its own process with extra environment
// entries; negative when it could not be started or failed.
double Run(const std::string& program, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  bool ok = false;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ok ? seconds : -1;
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
  std::vector<double> program, bare, ratios;
  for (auto _ : state) {
    // A log without the shutdown line would make the next start ask about it.
    fs::remove(log);
    const double a = Run(QLMW_PROGRAM, programEnv);
    const double b = Run(QLMW_BARE_WINDOW, {});
    if (a < 0 || b < 0) {
      state.SkipWithError("the program or the bare window failed");
      return;
    }
    state.SetIterationTime(a);
    program.push_back(a);
    bare.push_back(b);
    ratios.push_back(a / b);
  }
  state.counters["program_s"] = Median(program);
  state.counters["bare_s"] = Median(bare);
  state.counters["ratio"] = Median(ratios);
}

BENCHMARK(BM_StartupAgainstBareWindow)->Arg(2500)->Arg(5000)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
