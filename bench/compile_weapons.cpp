// Compile steps on a synthetic project of N items per family (5,000 and
// 10,000): the weapons writer, the names writer, packing the archive, and the
// whole driver against a file system in memory.

#include <benchmark/benchmark.h>

#include "SyntheticProject.h"
#include "compile/NamesWriter.h"
#include "compile/WdgArchive.h"
#include "compile/WeaponsWriter.h"

namespace qlmw::bench {
namespace {

// Each iteration starts from a fresh CompileProgress and StatsOutput, so files written by one pass
// do not pile up in the next. Handing out.Files to DoNotOptimize keeps the write from being
// optimised away.
void BM_WeaponsWriter(benchmark::State& state) {
  // The synthetic project is made before the timed loop and taken by reference, so only the
  // writer's work is timed.
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CompileProgress progress;
    StatsOutput out;
    WeaponsWriter().Write(s.input, progress, out);
    benchmark::DoNotOptimize(out.Files);
  }
  state.SetComplexityN(state.range(0));
}

void BM_NamesWriter(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  // Only building the names text from the project's data is timed.
  for (auto _ : state) benchmark::DoNotOptimize(NamesWriter::Build(s.project.Data));
  state.SetComplexityN(state.range(0));
}

void BM_PackArchive(benchmark::State& state) {
  // The writer runs once and the archive is filled here, untimed, so the loop measures Serialize
  // alone.
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  CompileProgress progress;
  StatsOutput out;
  WeaponsWriter().Write(s.input, progress, out);
  WdgArchive a;
  a.InternalName = "Bench";
  // Each written stats file becomes an entry under "stats/" of type STATS, followed by Names.txt.
  for (const auto& f : out.Files) a.Entries.push_back({"stats/" + f.Name, "STATS", f.Bytes});
  a.Entries.push_back({"stats/Names.txt", "STATS", NamesWriter::Build(s.project.Data)});
  for (auto _ : state) {
    Result<std::string> bytes = a.Serialize();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(state.range(0));
}

// The whole driver run is left to RunWholeCompile.
void BM_CompileDriver(benchmark::State& state) { RunWholeCompile(state); }

BENCHMARK(BM_WeaponsWriter)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamesWriter)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackArchive)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileDriver)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
