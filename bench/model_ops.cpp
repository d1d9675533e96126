// Look-up and rebase costs on synthetic standards of 1,000 to 5,000 items per
// family.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/ItemOps.h"

namespace {

using namespace qlmw;

constexpr int kWp = 1;

std::string IdOf(int family, int i) { return "F" + std::to_string(family) + "-Item" + std::to_string(i); }

DataSet MakeStandard(int perFamily, int families) {
  DataSet d;
  for (int f = 1; f <= families; ++f) {
    auto& items = d.Table(f).Items;
    items.reserve(static_cast<std::size_t>(perFamily) + 1);
    for (int i = 1; i <= perFamily; ++i) {
      ItemRecord r = NewRecord(f);
      r.ID = IdOf(f, i);
      r.Name = "Item " + std::to_string(i);
      items.push_back(std::move(r));
    }
  }
  return d;
}

struct NullClock : Clock {
  int SecondsSinceMidnight() override { return 0; }
  std::int64_t MonotonicMs() override { return 0; }
  std::string DateTimeText() override { return {}; }
};

// Sequential look-ups passing the previous slot as the hint, the way the
// project file readers walk a section.
void BM_FindItemMovingHint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const DataSet d = MakeStandard(n, 1);
  std::vector<std::string> ids;
  for (int i = 1; i <= n; i += 7) ids.push_back(IdOf(kWp, i));
  for (auto _ : state) {
    int hint = 0;
    for (const auto& id : ids) benchmark::DoNotOptimize(FindItem(kWp, d, id, hint));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindItemMovingHint)->DenseRange(1000, 5000, 1000)->Complexity(benchmark::oN);

// The same look-ups in random order without a hint, for comparison.
void BM_FindItemNoHint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const DataSet d = MakeStandard(n, 1);
  std::vector<std::string> ids;
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> pick(1, n);
  for (int i = 0; i < 100; ++i) ids.push_back(IdOf(kWp, pick(rng)));
  for (auto _ : state) {
    for (const auto& id : ids) benchmark::DoNotOptimize(FindItem(kWp, d, id));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindItemNoHint)->DenseRange(1000, 5000, 1000)->Complexity(benchmark::oN);

// Rebasing a project that customises every tenth default item and adds 50
// items per family onto a second standard of the same size that lacks every
// twentieth item.
void BM_RebaseProject(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const DataSet oldStd = MakeStandard(n, kFamilyCount);
  DataSet newStd = MakeStandard(n, kFamilyCount);
  for (int f = 1; f <= kFamilyCount; ++f) {
    auto& items = newStd.Table(f).Items;
    for (int i = 20; i <= n; i += 20) items[static_cast<std::size_t>(i)].ID += "-gone";
  }
  NullClock clock;
  Project base;
  NewProject(base, oldStd, "old.sdb", clock);
  for (int f = 1; f <= kFamilyCount; ++f) {
    for (int i = 1; i <= n; i += 10) AddToProject(base, oldStd, f, oldStd, IdOf(f, i), AddMode::Keep);
    for (int i = 1; i <= 50; ++i) AddToProject(base, oldStd, f, oldStd, IdOf(f, i), AddMode::Duplicate);
  }
  for (auto _ : state) {
    state.PauseTiming();
    Project p = base;
    state.ResumeTiming();
    RebaseProject(p, newStd);
    benchmark::DoNotOptimize(p.Data.Table(kWp).IndexList.data());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RebaseProject)->DenseRange(1000, 5000, 1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
