// Loading a standard of 5,000 items per family, beside merely reading the
// same bytes from disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SyntheticStandard.h"
#include "base/AtomicFile.h"
#include "databases/StandardLoader.h"

namespace {

const qlmw::bench::SyntheticStandard& Synthetic() {
  static const qlmw::bench::SyntheticStandard s = [] {
    const auto folder = std::filesystem::temp_directory_path() / "qlmw_bench_synthetic_standard";
    std::filesystem::remove_all(folder);
    auto written = qlmw::bench::WriteSyntheticStandard(folder, 5000);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / "qlmw_bench_synthetic_standard", ec);
    });
    return written;
  }();
  return s;
}

void BM_ReadBytesOnly(benchmark::State& state) {
  const auto& s = Synthetic();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& f : s.Files) {
      std::string bytes;
      qlmw::ReadFileBytes(f, bytes);
      total += bytes.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.TotalBytes));
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

void BM_LoadStandard(benchmark::State& state) {
  const auto& s = Synthetic();
  std::int64_t items = 0;
  for (auto _ : state) {
    qlmw::Standard standard;
    const int result = qlmw::LoadStandard(s.Folder, s.DescriptionFile, false, standard);
    if (result != qlmw::kLoadOk) state.SkipWithError("load failed");
    items = 0;
    for (int f = 1; f <= qlmw::kFamilyCount; ++f) items += standard.Data.Table(f).SlotCount();
    benchmark::DoNotOptimize(standard);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.TotalBytes));
  state.counters["items"] = static_cast<double>(items);
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(items * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadStandard)->Unit(benchmark::kMillisecond);

}  // namespace
