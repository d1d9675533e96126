// The packer against "zip -6" on the same generated tree of about 100 MB:
// wall time, archive size and peak memory of each program, run as a process
// of its own in the tree's folder.
//
//   build/bench/bench_packer_vs_zip
//
// Counters: wdg_s and zip_s (mean wall time), time_ratio, wdg_MB and zip_MB
// (archive sizes), wdg_peak_MiB and zip_peak_MiB (maximum resident set of the
// packing process), tree_MB and largest_MB (the input). Needs zip and GNU
// time (/usr/bin/time).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A tree shaped like a large mod: many stats text files and model files,
// one of them much larger than the rest.
struct Tree {
  qlmw::TempDir dir;
  std::uint64_t bytes = 0;
  std::uint64_t largest = 0;

  Tree() {
    std::mt19937 g(20261213);
    auto number = [&](int hi) { return std::to_string(std::uniform_int_distribution<int>(0, hi)(g)); };
    std::string wrf = "directory\t\"stats\"\r\n";
    fs::create_directories(dir.path() / "stats");
    fs::create_directories(dir.path() / "models");
    for (int f = 0; f < 150; ++f) {
      std::string name = "Table" + std::to_string(f) + ".txt";
      std::string text;
      while (text.size() < 400 * 1024) {
        text += "Item" + number(99999) + ",Level " + number(3) + "," + number(2000) + "," + number(2000) + "," +
                number(300) + ",QTW" + number(500) + ",QFX" + number(90) + ",0,0," + number(100) + "," +
                number(4000) + "\r\n";
      }
      Write("stats/" + name, text);
      wrf += "file\tTEXT\t\"" + name + "\"\r\n";
    }
    wrf += "directory\t\"models\"\r\n";
    for (int f = 0; f < 31; ++f) {
      std::string name = "Model" + std::to_string(f) + ".pie";
      std::size_t size = f == 0 ? 8u << 20 : 1100u * 1024;
      std::string text = "PIE 2\r\nTYPE 200\r\nPOINTS\r\n";
      while (text.size() < size) {
        text += "\t" + number(4096) + " " + number(4096) + " " + number(4096) + "\r\n";
        if (g() % 8 == 0) text += "\t3 " + number(999) + " " + number(999) + " " + number(999) + "\r\n";
      }
      Write("models/" + name, text);
      wrf += "file\tIMD\t\"" + name + "\"\r\n";
    }
    std::ofstream(dir.path() / "all.wrf", std::ios::binary) << wrf;
  }

  void Write(const std::string& relative, const std::string& bytesOut) {
    std::ofstream(dir.path() / relative, std::ios::binary) << bytesOut;
    bytes += bytesOut.size();
    largest = std::max<std::uint64_t>(largest, bytesOut.size());
  }
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

struct RunStats {
  bool ok = false;
  double seconds = 0;
  long peakKiB = 0;
};

// Runs program with args in folder under GNU time, which forks a fresh small
// process for it, so the peak it reports is the program's own and not this
// benchmark's (a child started with vfork counts the parent's pages).
RunStats Spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& folder) {
  const fs::path peakFile = folder / "peak.txt";
  std::vector<std::string> store = {"/usr/bin/time", "-f", "%M", "-o", peakFile.string(), program};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  RunStats r;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, store[0].c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream(peakFile) >> r.peakKiB;
  return r;
}

// Each iteration packs the tree with MakeWDG and then with "zip -6", so both
// see the same load on the machine. The iteration time is MakeWDG's.
void BM_MakeWdgAgainstZip6(benchmark::State& state) {
  Tree& t = TheTree();
  const fs::path wdg = t.dir.path() / "bench.wdg";
  const fs::path zip = t.dir.path() / "bench.zip";
  double wdgSeconds = 0, zipSeconds = 0;
  long wdgPeak = 0, zipPeak = 0;
  for (auto _ : state) {
    fs::remove(wdg);
    fs::remove(zip);
    RunStats a = Spawn(QLMW_MAKEWDG, {"-o", "bench.wdg", "-x", "1", "Bench", "-w", "all.wrf"}, t.dir.path());
    RunStats b = Spawn("/usr/bin/zip", {"-6", "-r", "-q", "-X", "bench.zip", "stats", "models"}, t.dir.path());
    if (!a.ok || !b.ok) {
      state.SkipWithError("MakeWDG or zip failed (are zip and GNU time installed?)");
      break;
    }
    state.SetIterationTime(a.seconds);
    wdgSeconds += a.seconds;
    zipSeconds += b.seconds;
    wdgPeak = std::max(wdgPeak, a.peakKiB);
    zipPeak = std::max(zipPeak, b.peakKiB);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wdg_s"] = wdgSeconds / n;
  state.counters["zip_s"] = zipSeconds / n;
  state.counters["time_ratio"] = wdgSeconds / zipSeconds;
  state.counters["wdg_MB"] = static_cast<double>(fs::file_size(wdg)) / 1e6;
  state.counters["zip_MB"] = static_cast<double>(fs::file_size(zip)) / 1e6;
  state.counters["wdg_peak_MiB"] = static_cast<double>(wdgPeak) / 1024.0;
  state.counters["zip_peak_MiB"] = static_cast<double>(zipPeak) / 1024.0;
  state.counters["tree_MB"] = static_cast<double>(t.bytes) / 1e6;
  state.counters["largest_MB"] = static_cast<double>(t.largest) / 1e6;
}

BENCHMARK(BM_MakeWdgAgainstZip6)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
