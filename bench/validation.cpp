// The pre-compile analysis on a synthetic project of N items in every
// family (2,500, 5,000 and 10,000): the analysis alone, the message tree
// built from its result, and the whole compile of the same project against
// a file system in memory for comparison. Goal: the analysis stays under a
// tenth of the compile's own time and grows linearly with N.

#include <benchmark/benchmark.h>

#include "SyntheticProject.h"
#include "compile/validation/MessageTree.h"
#include "compile/validation/Validator.h"

namespace qlmw::bench {
namespace {

void BM_Validate(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  MemoryFiles files;
  ValidationSettings settings;
  settings.Files = &files;
  settings.StagingFolder = "/bench/MakeWDG";
  settings.Repairs = RepairScope::AllItems;
  std::size_t messages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Project copy = s.project;  // the repairs change it
    state.ResumeTiming();
    ValidationResult r = Validator::Run(copy, settings);
    messages = r.Alerts.size() + r.Errors.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["messages"] = static_cast<double>(messages);
  state.SetComplexityN(state.range(0));
}

void BM_MessageTree(benchmark::State& state) {
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  Project copy = s.project;
  ValidationResult r = Validator::Run(copy, ValidationSettings{});
  for (auto _ : state) {
    MessageTree tree = MessageTree::Build(r, MessageFilter::All, false);
    benchmark::DoNotOptimize(tree);
  }
  state.SetComplexityN(state.range(0));
}

void BM_WholeCompile(benchmark::State& state) { RunWholeCompile(state); }

BENCHMARK(BM_Validate)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MessageTree)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WholeCompile)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
