// The stats files of every family but weapons and research, on a synthetic
// standard of N items in each family (5,000 and 10,000): their writers
// alone, the same bytes written to disk as the compile writes them, and the
// whole compile against a file system in memory. Then the whole compile on
// disk without the packer, every writer, against writing its files (2,500
// and 5,000). Goal: within 3 times the cost of writing the bytes, linear.

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "PairedTimes.h"
#include "SyntheticProject.h"
#include "base/AtomicFile.h"
#include "base/TempDir.h"
#include "compile/DiskFileSystem.h"
#include "compile/BodyStats.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/PropulsionStats.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"

namespace qlmw::bench {
namespace {

std::vector<StatsStepDesc> Steps() {
  return {SystemsStats::CommandersStep(), SystemsStats::SensorsStep(), SystemsStats::RepairsStep(),
          BodyStats::Step(),              PropulsionStats::Step(),     TemplatesStats::Step(),
          StructuresStats::Step(),        FeaturesStats::Step(),       TerrainStats::Step(),
          FunctionsStats::Step()};
}

std::vector<StagedFile> WriteAll(const SyntheticProject& s, benchmark::State& state) {
  std::vector<StagedFile> files;
  for (const StatsStepDesc& desc : Steps()) {
    CompileProgress progress;
    StatsOutput out;
    CompileError e = StatsStep(desc).Write(s.input, progress, out);
    if (e.Failed()) state.SkipWithError(e.Description.c_str());
    for (auto& f : out.Files) files.push_back(std::move(f));
  }
  return files;
}

void BM_StatsWriters(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<StagedFile> files = WriteAll(s, state);
    bytes = 0;
    for (const auto& f : files) bytes += f.Bytes.size();
    benchmark::DoNotOptimize(files);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}

// The same files written to disk as the compile driver writes them
// (through a temporary file and rename).
void BM_WriteSameBytes(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  std::vector<StagedFile> files = WriteAll(s, state);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qlmw_bench_stats_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    for (const auto& f : files) WriteFileAtomic(dir / f.Name, f.Bytes);
  }
  std::filesystem::remove_all(dir);
  state.SetComplexityN(state.range(0));
}

void BM_WholeCompile(benchmark::State& state) { RunWholeCompile(state); }

// The compile's files on disk, keeping a copy of every file it writes.
class RecordingDisk : public DiskFileSystem {
 public:
  bool WriteFile(const std::filesystem::path& p, std::string_view bytes, std::string* error) override {
    written.emplace_back(p.filename().string(), std::string(bytes));
    return DiskFileSystem::WriteFile(p, bytes, error);
  }
  std::vector<std::pair<std::string, std::string>> written;
};

// A packer that never writes an archive: the compile stops right after
// starting it, once every writer has written its files and the WRF lists.
class NoPacker : public ProcessLauncher {
 public:
  bool Start(const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&,
             std::string*) override {
    return true;
  }
  std::optional<ProcessEnd> Finished() override { return ProcessEnd{}; }
};

// The whole compile into a program folder on disk, every writer and the WRF
// lists, without the packer; against writing the same files with the same
// bytes the same way (a temporary file, flushed, renamed) into another folder.
void BM_CompileToDiskAgainstWriteSameBytes(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  TempDir dir;
  const std::filesystem::path copyFolder = dir.path() / "copy";
  std::filesystem::create_directories(copyFolder);
  std::filesystem::create_directories(dir.path() / "program");
  PairedTimes times;
  std::size_t bytes = 0;
  for (auto _ : state) {
    RecordingDisk files;
    times.Run(
        state,
        [&] {
          NoPacker packer;
          StillClock clock;
          Silent prompter;
          TextChecklist checklist;
          CompileEnvironment env{files, packer, clock, prompter, checklist, {}, {}, {}, {}, {}};
          env.Sleep = [&clock](int ms) { clock.ms += ms; };
          CompileSettings settings;
          settings.ProgramFolder = dir.path() / "program";
          settings.PackerFolder = std::filesystem::path(QLMW_MAKEWDG).parent_path();
          settings.WaitSeconds = 0;
          settings.LingerMs = 0;
          const CompileResult r = CompileWDG(s.input, env, settings);
          if (r.Staged.empty()) state.SkipWithError(r.Message.c_str());
        },
        [&] {
          for (const auto& [name, content] : files.written) WriteFileAtomic(copyFolder / name, content);
        });
    bytes = 0;
    for (const auto& f : files.written) bytes += f.second.size();
    if (files.written.size() < 10) state.SkipWithError("the compile wrote too few files");
  }
  times.Report(state);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_StatsWriters)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytes)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCompile)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileToDiskAgainstWriteSameBytes)
    ->Arg(2500)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
