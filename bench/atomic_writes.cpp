// Crash-safe writes of many small files into one folder, as the packer's
// extraction and a compile's staging do: each write should cost the same
// however many files the folder already holds (linear in all).
//
//   build/bench/bench_atomic_writes
//
// Counter: s_per_file (mean time of one write). The CPU time grows with the
// file count alone; a scan of the folder per write made it quadratic.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace {

void BM_WriteFilesIntoOneFolder(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const std::string bytes(512, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<qlmw::TempDir>();
    state.ResumeTiming();
    for (int i = 0; i < files; ++i) {
      if (!qlmw::WriteFileAtomic(dir->path() / ("Item" + std::to_string(i) + ".txt"), bytes)) {
        state.SkipWithError("a write failed");
        break;
      }
    }
    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(files);
  // Files per second, inverted: seconds per file (mostly the flushes).
  state.counters["s_per_file"] = benchmark::Counter(
      files, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteFilesIntoOneFolder)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
