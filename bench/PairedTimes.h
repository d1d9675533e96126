#pragma once
// Times an operation and its reference in turn within one benchmark, so that
// their ratio holds while the machine's speed drifts: each iteration runs
// both, and the counters give the medians and the median of the
// iteration-by-iteration ratios.
//
// Counters: ours_ms, reference_ms, ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace qlmw::bench {

class PairedTimes {
 public:
  // Runs ours, then reference, and records both; the iteration's time is ours.
  template <class Ours, class Reference>
  void Run(benchmark::State& state, Ours&& ours, Reference&& reference) {
    const double a = Seconds(ours);
    const double b = Seconds(reference);
    state.SetIterationTime(a);
    ours_.push_back(a);
    reference_.push_back(b);
    ratios_.push_back(b > 0 ? a / b : 0);
  }

  void Report(benchmark::State& state) const {
    state.counters["ours_ms"] = Median(ours_) * 1e3;
    state.counters["reference_ms"] = Median(reference_) * 1e3;
    state.counters["ratio"] = Median(ratios_);
  }

 private:
  template <class F>
  static double Seconds(F& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }

  std::vector<double> ours_, reference_, ratios_;
};

}  // namespace qlmw::bench
