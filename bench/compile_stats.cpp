// The stats files of every family but weapons and research, on a synthetic
// standard of N items in each family (5,000 and 10,000): their writers
// alone, the same bytes written to disk as the compile writes them, and the
// whole compile against a file system in memory. The writers should scale
// linearly and stay within a few times the cost of writing their bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>

#include <unistd.h>

#include "base/AtomicFile.h"
#include "compile/BodyStats.h"
#include "compile/CompileDriver.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/PropulsionStats.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"
#include "compile/TextChecklist.h"
#include "compile/WdgArchive.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

struct Synthetic {
  DataSet standard;
  Project project;
  CompileInput input;
};

std::string Id(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

Synthetic& Make(int n) {
  static std::map<int, std::unique_ptr<Synthetic>> cache;
  auto& s = cache[n];
  if (s) return *s;
  s = std::make_unique<Synthetic>();
  DataSet& d = s->standard;
  const char* codes[] = {"", "ANTI PERSONNEL", "ANTI TANK", "ARTILLERY ROUND", "BUNKER BUSTER", "FLAME", "ANTI AIRCRAFT"};
  const char* targets[] = {"",     "Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",  "Hover",
                           "Jump", "Propellor", "Lift", "SOFT",         "MEDIUM",  "HARD", "BUNKER"};
  for (int r = 1; r <= kWarheadRows; ++r) d.Warheads.Rows[static_cast<std::size_t>(r)].GameCode = codes[r];
  for (int c = 1; c <= kWarheadColumns; ++c) d.Warheads.Columns[static_cast<std::size_t>(c)].GameName = targets[c];
  std::mt19937 rng(7);
  auto add = [&](Family f, std::string id) -> ItemRecord& {
    ItemRecord r = NewRecord(static_cast<int>(f));
    r.ID = std::move(id);
    r.Name = "Item " + r.ID;
    const FamilyInfo* info = GetFamilyInfo(f);
    for (int p = 1; p <= info->parmsMax; ++p) r.SetParm(p, static_cast<std::int32_t>(rng() % 1000));
    for (int k = 1; k <= info->strisMax; ++k) r.SetStri(k, "QGFX" + std::to_string(k) + ".PIE");
    r.Flags = static_cast<std::uint32_t>(rng() % 16);
    d.Table(f).Items.push_back(std::move(r));
    return d.Table(f).Items.back();
  };
  add(Family::Weapons, "ZNULLWEAPON").Parms.assign(GetFamilyInfo(Family::Weapons)->parmsMax + 1, 0);
  const std::pair<Family, const char*> nulls[] = {
      {Family::Sensors, "ZNULLSENSOR"}, {Family::ECMs, "ZNULLECM"},       {Family::Repairs, "ZNULLREPAIR"},
      {Family::Trucks, "ZNULLCONSTRUCT"}, {Family::Commanders, "ZNULLBRAIN"}, {Family::Chassis, "ZNULLBODY"},
      {Family::Propulsions, "ZNULLPROP"}, {Family::Templates, "ZNULLDESIGN"},
      {Family::Structures, "A0ADemolishStructure"}};
  for (auto [f, id] : nulls) add(f, id).Parms.assign(static_cast<std::size_t>(GetFamilyInfo(f)->parmsMax + 1), 0);
  for (int i = 0; i < n; ++i) {
    ItemRecord& w = add(Family::Weapons, Id("W", i));
    w.SetParm(1, static_cast<std::int32_t>(rng() % 17));   // subclass
    w.SetParm(22, static_cast<std::int32_t>(rng() % 6));   // warhead
    w.SetParm(33, static_cast<std::int32_t>(rng() % 6));   // flight path
    add(Family::Sensors, Id("S", i)).SetParm(1, static_cast<std::int32_t>(rng() % 6));
    add(Family::ECMs, Id("E", i)).SetParm(1, static_cast<std::int32_t>(rng() % 2));
    add(Family::Repairs, Id("R", i)).SetParm(1, static_cast<std::int32_t>(rng() % 2));
    add(Family::Trucks, Id("T", i));
    add(Family::Commanders, Id("C", i)).SetStri(1, Id("W", static_cast<int>(rng() % n)));
    add(Family::Chassis, Id("B", i)).SetParm(1, static_cast<std::int32_t>(rng() % 4));
    ItemRecord& p = add(Family::Propulsions, Id("P", i));
    p.SetParm(1, static_cast<std::int32_t>(rng() % 9));
    p.Stris.resize(2);
    for (int k = 0; k < 3; ++k) {
      int at = AddGfxTriple(p, Id("B", static_cast<int>(rng() % n)));
      p.SetStri(at + 1, "left.pie");
      p.SetStri(at + 2, "right.pie");
    }
    ItemRecord& t = add(Family::Templates, Id("U", i));
    t.SetParm(1, static_cast<std::int32_t>(rng() % 5));
    const int kind = static_cast<int>(rng() % 7);
    const char* prefixes[] = {"", "W", "S", "E", "R", "T", "C"};
    t.SetParm(3, kind);
    t.SetStri(3, kind ? Id(prefixes[kind], static_cast<int>(rng() % n)) : "0");
    t.SetStri(4, Id("S", static_cast<int>(rng() % n)));
    t.SetStri(5, Id("R", static_cast<int>(rng() % n)));
    t.SetStri(6, Id("E", static_cast<int>(rng() % n)));
    ItemRecord& st = add(Family::Structures, Id("X", i));
    st.SetParm(1, static_cast<std::int32_t>(rng() % 20));
    st.SetParm(9, static_cast<std::int32_t>(rng() % 4));
    st.SetParm(16, static_cast<std::int32_t>(rng() % 4));
    st.SetStri(1, Id(st.Parm(16) == 2 ? "S" : st.Parm(16) == 3 ? "E" : "W", static_cast<int>(rng() % n)));
    st.SetStri(2, Id("S", static_cast<int>(rng() % n)));
    st.SetStri(3, Id("E", static_cast<int>(rng() % n)));
    st.SetStri(4, Id("F", static_cast<int>(rng() % n)));
    add(Family::Features, Id("M", i)).SetParm(1, static_cast<std::int32_t>(rng() % 9));
    ItemRecord& f = add(Family::Functions, Id("F", i));
    InitFunction(f, 1 + static_cast<int>(rng() % kFunctionTypeMax));
    for (int v = 1; v <= f.Parm(2); ++v) f.SetStri(v, std::to_string(rng() % 9));
  }
  s->project.Data = d;
  for (int fam = 1; fam <= kFamilyCount; ++fam) {
    FamilyTable& t = s->project.Data.Table(fam);
    if (t.SlotCount() > 0) t.IndexList.push_back(1);
  }
  s->project.Data.Terrain.Rows[0].Customised = true;
  s->input.project = &s->project;
  s->input.standardData = &s->standard;
  s->input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  s->input.usedWrfs = {{"Stats", "stats.wrf", {"FOLDER:stats", "**:", "SBODY:Body.txt"}}};
  return *s;
}

std::vector<StatsStepDesc> Steps() {
  return {SystemsStats::CommandersStep(), SystemsStats::SensorsStep(), SystemsStats::RepairsStep(),
          BodyStats::Step(),              PropulsionStats::Step(),     TemplatesStats::Step(),
          StructuresStats::Step(),        FeaturesStats::Step(),       TerrainStats::Step(),
          FunctionsStats::Step()};
}

std::vector<StagedFile> WriteAll(const Synthetic& s, benchmark::State& state) {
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
  Synthetic& s = Make(static_cast<int>(state.range(0)));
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
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  std::vector<StagedFile> files = WriteAll(s, state);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qlmw_bench_stats_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    for (const auto& f : files) WriteFileAtomic(dir / f.Name, f.Bytes);
  }
  std::filesystem::remove_all(dir);
  state.SetComplexityN(state.range(0));
}

class MemoryFiles : public CompileFileSystem {
 public:
  bool Exists(const std::filesystem::path& p) override { return files.count(p.generic_string()) > 0; }
  std::int64_t FileSize(const std::filesystem::path& p) override {
    auto it = files.find(p.generic_string());
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
  }
  bool CreateFolder(const std::filesystem::path&, std::string*) override { return true; }
  bool Remove(const std::filesystem::path& p, std::string*) override {
    files.erase(p.generic_string());
    return true;
  }
  bool Rename(const std::filesystem::path& a, const std::filesystem::path& b, std::string*) override {
    files[b.generic_string()] = files[a.generic_string()];
    files.erase(a.generic_string());
    return true;
  }
  bool Copy(const std::filesystem::path& a, const std::filesystem::path& b, std::string*) override {
    files[b.generic_string()] = files[a.generic_string()];
    return true;
  }
  bool WriteFile(const std::filesystem::path& p, std::string_view bytes, std::string*) override {
    files[p.generic_string()] = std::string(bytes);
    return true;
  }
  bool ReadFile(const std::filesystem::path& p, std::string& bytes, std::string*) override {
    auto it = files.find(p.generic_string());
    if (it == files.end()) return false;
    bytes = it->second;
    return true;
  }
  std::vector<std::string> ListFiles(const std::filesystem::path&) override { return {}; }
  bool ReadRange(const std::filesystem::path& p, std::uint64_t offset, std::size_t n, std::string& bytes) override {
    auto it = files.find(p.generic_string());
    if (it == files.end()) return false;
    bytes = offset >= it->second.size() ? std::string() : it->second.substr(static_cast<std::size_t>(offset), n);
    return true;
  }
  std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path& folder,
                                                   std::string_view relative) override {
    std::string key = folder.generic_string() + "/" + std::string(relative);
    for (char& c : key) c = c == '\\' ? '/' : c;
    if (files.count(key)) return std::filesystem::path(key);
    return std::nullopt;
  }
  std::map<std::string, std::string> files;
};

class InstantPacker : public ProcessLauncher {
 public:
  explicit InstantPacker(MemoryFiles& f) : files_(f) {}
  bool Start(const std::filesystem::path&, const std::vector<std::string>& args, const std::filesystem::path&,
             std::string*) override {
    WdgArchive a;
    a.InternalName = "Bench";
    for (const auto& [path, bytes] : files_.files) {
      std::size_t at = path.find("/stats/");
      if (at != std::string::npos) a.Entries.push_back({path.substr(at + 1), "STATS", bytes});
    }
    std::string out;
    a.Serialize(out);
    files_.files[std::filesystem::path(args[1]).generic_string()] = out;
    return true;
  }

 private:
  MemoryFiles& files_;
};

class StillClock : public Clock {
 public:
  int SecondsSinceMidnight() override { return 0; }
  std::int64_t MonotonicMs() override { return ms; }
  std::string DateTimeText() override { return {}; }
  std::int64_t ms = 0;
};

class Silent : public Prompter {
 public:
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer a) override { return a; }
};

void BM_WholeCompile(benchmark::State& state) {
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MemoryFiles files;
    InstantPacker packer(files);
    StillClock clock;
    Silent prompter;
    TextChecklist checklist;
    CompileEnvironment env{files, packer, clock, prompter, checklist, {}, {}, {}, {}, {}};
    env.Sleep = [&clock](int ms) { clock.ms += ms; };
    CompileSettings settings;
    settings.ProgramFolder = "/bench";
    settings.LingerMs = 0;
    CompileResult r = CompileWDG(s.input, env, settings);
    if (!r.Ok) state.SkipWithError(r.Message.c_str());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_StatsWriters)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytes)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCompile)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw
