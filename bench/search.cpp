// The item search over a synthetic project of 5,000 items in every family
// (a tenth of each listed): building the index after a load, typical
// queries, a "used by" look-up and keeping the index current after an edit.
// Goal: a query answers within 20 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "SyntheticStandard.h"
#include "base/Interfaces.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "search/SearchIndex.h"

namespace {

namespace fs = std::filesystem;

struct FixedClock : qlmw::Clock {
  int SecondsSinceMidnight() override { return 0; }
  std::int64_t MonotonicMs() override { return 0; }
  std::string DateTimeText() override { return "1/1/2026 00:00:00"; }
};

struct Loaded {
  qlmw::Standard standard;
  qlmw::Project project;
};

const Loaded& Project(int n) {
  static std::map<int, std::unique_ptr<Loaded>> made;
  auto& l = made[n];
  if (l) return *l;
  fs::path folder = fs::temp_directory_path() / ("qlmw_bench_search_" + std::to_string(n));
  fs::remove_all(folder);
  qlmw::bench::SyntheticStandard s = qlmw::bench::WriteSyntheticStandard(folder, n);
  l = std::make_unique<Loaded>();
  if (qlmw::LoadStandard(s.Folder, s.DescriptionFile, false, l->standard) != qlmw::kLoadOk) std::abort();
  // The generator's weapon records do not load (the loader skips them), so
  // the weapons are made here, with long ranges spread over 100..2099.
  qlmw::FamilyTable& weapons = l->standard.Data.Table(1);
  for (int i = weapons.SlotCount() + 1; i <= n; ++i) {
    qlmw::ItemRecord w = qlmw::NewRecord(1);
    w.ID = "Wpn" + std::to_string(i);
    w.Name = "Weapon " + std::to_string(i);
    w.SetParm(11, 100 + (i * 37) % 2000);
    w.SetStri(1, "GNMOUNT");
    weapons.Items.push_back(std::move(w));
  }
  weapons.UsedSlots = static_cast<std::int16_t>(weapons.SlotCount());
  FixedClock clock;
  qlmw::NewProject(l->project, l->standard.Data, s.DescriptionFile, clock);
  const qlmw::DataSet& d = l->standard.Data;
  for (int f = 1; f <= qlmw::kFamilyCount; ++f) {
    for (int slot = 2; slot <= d.Table(f).SlotCount(); slot += 10) {
      qlmw::AddToProject(l->project, d, f, d, d.Table(f).Items[static_cast<std::size_t>(slot)].ID,
                         qlmw::AddMode::Replace);
    }
  }
  fs::remove_all(folder);
  return *l;
}

void BM_BuildIndex(benchmark::State& state) {
  const Loaded& l = Project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qlmw::SearchIndex index(l.project.Data);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_BuildIndex)->Arg(5000)->Unit(benchmark::kMillisecond);

const char* const kQueries[] = {
    "mortar",                        // a bare word over every ID and name
    "family:weapons longrange>500",  // one family, a numeric field
    "family:weapons",                // a whole family
    "cost>=2 name~e listed:yes",     // a field of nine families, a name, listed only
    "uses:Wp:Wpn2500",               // the reference index
    "model~body",                    // a text field of several families
    "id~99 family!=research",        // ID parts over thirteen families
};

void BM_Query(benchmark::State& state) {
  const Loaded& l = Project(5000);
  qlmw::SearchIndex index(l.project.Data);
  const char* query = kQueries[state.range(0)];
  std::size_t hits = 0;
  for (auto _ : state) {
    qlmw::SearchResult r = index.Find(query);
    if (!r.Ok) state.SkipWithError(r.Error.c_str());
    hits = r.Hits.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(query);
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Query)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_UsedBy(benchmark::State& state) {
  const Loaded& l = Project(5000);
  qlmw::SearchIndex index(l.project.Data);
  for (auto _ : state) benchmark::DoNotOptimize(index.UsedBy(1, "Wpn2500"));
}
BENCHMARK(BM_UsedBy)->Unit(benchmark::kMicrosecond);

// What the windows do after one field edit and after a list change.
void BM_Update(benchmark::State& state) {
  const Loaded& l = Project(5000);
  qlmw::SearchIndex index(l.project.Data);
  const bool family = state.range(0) != 0;
  for (auto _ : state) {
    if (family) {
      index.UpdateFamily(11);
    } else {
      index.Update(11, 2500);
    }
  }
  state.SetLabel(family ? "a family's list" : "one item");
}
BENCHMARK(BM_Update)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
