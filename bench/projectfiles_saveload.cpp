// Saving and loading a synthetic project of 2,500 and 5,000 listed items per
// family: the file image alone (in memory), and the whole save and load of a
// file against reading the same file into memory and writing it to a new
// file through user space with the save's own flush policy (write, fsync,
// rename). Goal: save plus load within 3 times the reference, and linear.

#include <benchmark/benchmark.h>

#include "PairedTimes.h"
#include "base/AtomicFile.h"
#include "base/Interfaces.h"
#include "base/TempDir.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"
#include "projectfiles/ProjectWriter.h"

namespace {

using namespace qlmw;

// This is the number of default items per family in the standard. MakeProject customises the
// even-numbered half of them.
constexpr int kDefaults = 300;

// Every question is answered Yes, so save and load never wait for input.
struct QuietPrompter : Prompter {
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer) override {
    return PromptAnswer::Yes;
  }
};

// Parameters and strings are filled from index 1, so index 0 keeps what NewRecord gave it. A
// parameter is (n*7+i)%90; for example, n=3 and i=2 give 23. Families 10 and 13 get no name, and
// family 10 also has parameter 2 set to 0.
ItemRecord Item(int family, const std::string& id, int n) {
  ItemRecord r = NewRecord(family);
  r.ID = id;
  if (family != 10 && family != 13) r.Name = "Item number " + std::to_string(n);
  for (std::size_t i = 1; i < r.Parms.size(); ++i) r.Parms[i] = static_cast<std::int32_t>((n * 7 + i) % 90);
  // The strings cycle through 50 file names by n % 50.
  for (std::size_t i = 1; i < r.Stris.size(); ++i) r.Stris[i] = "file" + std::to_string(n % 50) + ".pie";
  if (family == 10) r.Parms[2] = 0;
  return r;
}

// The standard is built once and kept static, since every benchmark copies it and StandardAccess
// points at it for the whole run.
const DataSet& Standard() {
  static const DataSet d = [] {
    DataSet s;
    for (int f = 1; f <= kFamilyCount; ++f) {
      for (int i = 1; i <= kDefaults; ++i) s.Table(f).Items.push_back(Item(f, "Def" + std::to_string(i), i));
    }
    return s;
  }();
  return d;
}

// The first kDefaults/2 entries of each family customise default slots 2, 4 and so on up to 300,
// using n=i+1000. Later entries are appended as "Added"+i; i=151 gives Added151. Their slot is
// SlotCount() taken after the push.
Project MakeProject(int perFamily) {
  Project p;
  p.StandardName = "Bench.sdb";
  p.Data = Standard();
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = p.Data.Table(f);
    for (int i = 1; i <= perFamily; ++i) {
      int slot;
      ItemRecord r;
      if (i <= kDefaults / 2) {
        slot = i * 2;  // customise every other default
        r = Item(f, "Def" + std::to_string(slot), i + 1000);
      } else {
        r = Item(f, "Added" + std::to_string(i), i);
        t.Items.push_back(r);
        slot = t.SlotCount();
      }
      // The slot is listed before ListPos is read, so ListPos counts this item too.
      t.IndexList.push_back(static_cast<std::int16_t>(slot));
      r.ListPos = static_cast<std::int16_t>(t.ListCount());
      // The record is stored again so that the copy in the slot carries ListPos; for added items
      // this replaces the copy pushed above.
      t.Items[static_cast<std::size_t>(slot)] = r;
    }
  }
  return p;
}

void BM_SaveProject(benchmark::State& state) {
  const Project p = MakeProject(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Only making the in-memory image is timed, with an all-zero versions array; the size of the
    // last image becomes the file_bytes counter.
    WewWriter w;
    std::array<std::int16_t, 18> versions{};
    WriteProjectImage(p, w, versions, kCreatorVersion);
    bytes = w.Size();
    benchmark::DoNotOptimize(w.Data().data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_LoadProject(benchmark::State& state) {
  const Project p = MakeProject(static_cast<int>(state.range(0)));
  // The image is written once, untimed, and each iteration reads it into a fresh Project.
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  WriteProjectImage(p, w, versions, kCreatorVersion);
  const std::string bytes = w.Data();
  StandardAccess access;
  access.currentName = "Bench.sdb";
  access.currentDefaults = &Standard();
  QuietPrompter prompter;
  for (auto _ : state) {
    Project target;
    int rc = ReadProjectBytes(bytes, "bench.wew", target, access, prompter, ReadOptions{});
    benchmark::DoNotOptimize(rc);
  }
}

// Save to a file and load it back, against reading and writing its bytes.
void BM_SaveLoadFileAgainstReadWrite(benchmark::State& state) {
  Project p = MakeProject(static_cast<int>(state.range(0)));
  qlmw::TempDir dir;
  const auto file = dir.path() / "bench.wew";
  const auto copy = dir.path() / "copy.wew";
  StandardAccess access;
  access.currentName = "Bench.sdb";
  access.currentDefaults = &Standard();
  QuietPrompter prompter;
  bench::PairedTimes times;
  for (auto _ : state) {
    times.Run(
        state,
        [&] {
          // SkipWithError does not leave the lambda, so a failed save still goes on to the load.
          if (SaveProject(p, file, prompter) != 1) state.SkipWithError("save failed");
          Project target;
          if (ReadProjectFile(file, target, access, prompter, ReadOptions{}) < 0) state.SkipWithError("load failed");
        },
        [&] {
          // The reference pass reads the saved file and writes its bytes to a second file through
          // WriteFileAtomic.
          std::string bytes;
          ReadFileBytes(file, bytes);
          WriteFileAtomic(copy, bytes);
        });
  }
  times.Report(state);
  // The counter gives the size of the file left by the last iteration.
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SaveProject)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
// UseManualTime makes the reported time whatever reaches SetIterationTime, and the run is fixed at
// 15 iterations.
BENCHMARK(BM_SaveLoadFileAgainstReadWrite)->Arg(2500)->Arg(5000)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
