// Loading a standard, beside merely counting the lines of the same bytes the
// way "wc -l" does, at 5,000 and 10,000 items per family; and Edit sections
// that add 10,000 to 30,000 weapons, placed in one pass against the
// placement rule applied record by record.  The program prints the ratios
// the goals speak of after the runs (CPU times):
//   load / count lines at 5,000 items      (goal: at most 5)
//   load at 10,000 / load at 5,000         (goal: at most 2.2)
//   Edit section of 30,000 / of 10,000     (linear: about 3)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SyntheticStandard.h"
#include "base/AtomicFile.h"
#include "base/Log.h"
#include "databases/DtbLoader.h"
#include "databases/FamilyPlacer.h"
#include "databases/ItemPlacement.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(int n) { return fs::temp_directory_path() / ("qlmw_bench_standard_" + std::to_string(n)); }

const qlmw::bench::SyntheticStandard& Synthetic(int n) {
  static std::map<int, std::unique_ptr<qlmw::bench::SyntheticStandard>> made;
  auto& s = made[n];
  if (!s) {
    fs::remove_all(BenchFolder(n));
    s = std::make_unique<qlmw::bench::SyntheticStandard>(qlmw::bench::WriteSyntheticStandard(BenchFolder(n), n));
  }
  return *s;
}

// What "wc -l" does: read every file and count its line ends.
void BM_CountLines(benchmark::State& state) {
  const auto& s = Synthetic(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const auto& f : s.Files) {
      std::string bytes;
      qlmw::ReadFileBytes(f, bytes);
      lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.TotalBytes));
}
BENCHMARK(BM_CountLines)->Arg(5000)->Arg(10000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_LoadStandard(benchmark::State& state) {
  const auto& s = Synthetic(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_LoadStandard)->Arg(5000)->Arg(10000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// A database with 100 weapons and an Edit section that adds n more, each
// placed in front of one of the first weapons or behind the one added before.
std::string EditSection(int n) {
  const std::string values =
      ",7,100,200,300,400,500,600,\"M\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\""
      ",10,20,30,40,50,60,70,80,90,0,0,0,0,0,0,1,2,3,4,1,0,5,6,1,0,7,8,0,1,9,10,0,11,0,0,12,1,\"s1\",\"s2\"";
  std::string text = "QLMW 2.1.Text\r\nNew.Weps\r\n";
  for (int i = 1; i <= 100; ++i) text += "\"Base" + std::to_string(i) + "\",\"Base\"" + values + "\r\n";
  text += "End.Weps\r\nEdit.Weps\r\n";
  for (int i = 1; i <= n; ++i) {
    const std::string before = i % 3 == 0 ? "Add" + std::to_string(i - 1) : "";
    const std::string after = i % 3 == 1 ? "Base" + std::to_string(1 + i % 97) : "";
    text += "\"Add" + std::to_string(i) + "\",\"" + before + "\",\"" + after + "\",\"Added\"" + values + "\r\n";
  }
  text += "End.Weps\r\n";
  return text;
}

void BM_EditSection(benchmark::State& state) {
  const std::string text = EditSection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qlmw::Standard standard;
    qlmw::Load_DTB_Bytes(text, "edit.dtb", standard);
    if (standard.Data.Table(qlmw::Family::Weapons).SlotCount() != 101 + state.range(0)) {
      state.SkipWithError("weapons lost");
    }
    benchmark::DoNotOptimize(standard);
  }
}
BENCHMARK(BM_EditSection)->Arg(10000)->Arg(20000)->Arg(30000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The placement of the same records alone: the rule record by record (a
// search and an insertion each) against the placer's one pass.
std::vector<qlmw::ItemRecord> Records(int n) {
  std::vector<qlmw::ItemRecord> records;
  for (int i = 1; i <= n; ++i) {
    qlmw::ItemRecord r = qlmw::NewRecord(1);
    r.ID = "Add" + std::to_string(i);
    records.push_back(std::move(r));
  }
  return records;
}

qlmw::DataSet BaseWeapons() {
  qlmw::DataSet data;
  for (int i = 1; i <= 100; ++i) {
    qlmw::ItemRecord r = qlmw::NewRecord(1);
    r.ID = "Base" + std::to_string(i);
    data.Table(1).Items.push_back(std::move(r));
  }
  return data;
}

std::string Before(int i) { return i % 3 == 0 ? "Add" + std::to_string(i - 1) : ""; }
std::string After(int i) { return i % 3 == 1 ? "Base" + std::to_string(1 + i % 97) : ""; }

void BM_PlaceRecordByRecord(benchmark::State& state) {
  const auto records = Records(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qlmw::DataSet data = BaseWeapons();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      qlmw::PlaceRecord(data, 1, records[i], qlmw::SectionMode::Edit, Before(n), After(n));
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_PlaceRecordByRecord)->Arg(10000)->Arg(20000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlaceInOnePass(benchmark::State& state) {
  const auto records = Records(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qlmw::DataSet data = BaseWeapons();
    {
      qlmw::FamilyPlacer placer(data, 1, qlmw::SectionMode::Edit);
      for (std::size_t i = 0; i < records.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        placer.Place(records[i], Before(n), After(n));
      }
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_PlaceInOnePass)->Arg(10000)->Arg(20000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Keeps the CPU time of every run by name, for the ratios (on a shared
// machine the CPU time is the steadier measure; the runs are long for the
// same reason).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the run whose name is `name` or begins with `name` + "/"
  // (Google Benchmark appends the run's settings); 0 when there is none.
  double Time(const std::string& name) const {
    for (const auto& [key, time] : times) {
      if (key == name || key.rfind(name + "/", 0) == 0) return time;
    }
    return 0.0;
  }
  double Ratio(const std::string& a, const std::string& b) const {
    const double y = Time(b);
    return y <= 0 ? 0.0 : Time(a) / y;
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  qlmw::SetLogSink(nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::cout << "\nload / count lines at 5,000 items:     "
            << reporter.Ratio("BM_LoadStandard/5000", "BM_CountLines/5000") << "  (goal: at most 5)\n"
            << "load at 10,000 / load at 5,000:        "
            << reporter.Ratio("BM_LoadStandard/10000", "BM_LoadStandard/5000") << "  (goal: at most 2.2)\n"
            << "Edit section of 30,000 / of 10,000:    "
            << reporter.Ratio("BM_EditSection/30000", "BM_EditSection/10000") << "  (linear: about 3)\n"
            << "record by record / one pass, 30,000:   "
            << reporter.Ratio("BM_PlaceRecordByRecord/30000", "BM_PlaceInOnePass/30000") << '\n';
  for (int n : {5000, 10000}) {
    std::error_code ec;
    fs::remove_all(BenchFolder(n), ec);
  }
  return 0;
}
