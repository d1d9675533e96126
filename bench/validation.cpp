// The pre-compile analysis on a synthetic project of N items in every
// family (2,500, 5,000 and 10,000): the analysis alone, the message tree
// built from its result, and the whole compile of the same project against
// a file system in memory for comparison. Goal: the analysis stays under a
// tenth of the compile's own time and grows linearly with N.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <random>

#include "compile/CompileDriver.h"
#include "compile/TextChecklist.h"
#include "compile/WdgArchive.h"
#include "compile/validation/MessageTree.h"
#include "compile/validation/Validator.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

std::string Id(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

struct Synthetic {
  DataSet standard;
  Project project;
  CompileInput input;
};

// Every family filled with n items that refer to each other at random; a
// few in a hundred carry a fault the analysis reports.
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
  std::mt19937 rng(11);
  auto pick = [&](const char* prefix) { return Id(prefix, static_cast<int>(rng() % static_cast<unsigned>(n))); };
  auto add = [&](Family f, std::string id) -> ItemRecord& {
    ItemRecord r = NewRecord(static_cast<int>(f));
    r.ID = std::move(id);
    r.Name = "Item " + r.ID;
    const FamilyInfo* info = GetFamilyInfo(f);
    for (int p = 2; p <= info->parmsMax; ++p) r.SetParm(p, 1 + static_cast<std::int32_t>(rng() % 1000));
    for (int k = 1; k <= info->strisMax; ++k) r.SetStri(k, "QGFX" + std::to_string(k) + ".PIE");
    r.Flags = static_cast<std::uint32_t>(rng() % 16);
    d.Table(f).Items.push_back(std::move(r));
    return d.Table(f).Items.back();
  };
  for (int i = 0; i < n; ++i) {
    ItemRecord& w = add(Family::Weapons, Id("W", i));
    w.SetParm(1, static_cast<std::int32_t>(rng() % 17));
    w.SetParm(18, static_cast<std::int32_t>(rng() % 100 == 0 ? 1 : 0));  // a salvo of one now and then
    w.SetParm(19, static_cast<std::int32_t>(rng() % 4 == 0 ? 2 : 0));    // a quarter for aircraft
    w.SetParm(22, static_cast<std::int32_t>(rng() % 6));
    w.SetParm(33, static_cast<std::int32_t>(rng() % 6));
    add(Family::Sensors, Id("S", i)).SetParm(1, static_cast<std::int32_t>(rng() % 6));
    add(Family::ECMs, Id("E", i)).SetParm(1, static_cast<std::int32_t>(rng() % 2));
    add(Family::Repairs, Id("R", i)).SetParm(1, static_cast<std::int32_t>(rng() % 2));
    add(Family::Trucks, Id("T", i));
    add(Family::Commanders, Id("C", i)).SetStri(1, pick("W"));
    add(Family::Chassis, Id("B", i)).SetParm(1, static_cast<std::int32_t>(rng() % 4));
    ItemRecord& p = add(Family::Propulsions, Id("P", i));
    p.SetParm(1, static_cast<std::int32_t>(rng() % 9));
    p.Stris.resize(2);
    for (int k = 0; k < 3; ++k) AddGfxTriple(p, pick("B"));
    ItemRecord& t = add(Family::Templates, Id("U", i));
    t.SetParm(1, static_cast<std::int32_t>(rng() % 5));
    t.SetParm(2, static_cast<std::int32_t>(rng() % 8));
    const int kind = static_cast<int>(rng() % 7);
    const char* prefixes[] = {"", "W", "S", "E", "R", "T", "C"};
    t.SetParm(3, kind);
    t.SetStri(1, pick("B"));
    t.SetStri(2, pick("P"));
    t.SetStri(3, kind ? pick(prefixes[kind]) : "0");
    t.SetStri(4, pick("S"));
    t.SetStri(5, pick("R"));
    t.SetStri(6, pick("E"));
    ItemRecord& st = add(Family::Structures, Id("X", i));
    st.SetParm(1, static_cast<std::int32_t>(rng() % 20));
    st.SetParm(2, static_cast<std::int32_t>(rng() % 8));
    st.SetParm(9, static_cast<std::int32_t>(rng() % 4));
    st.SetParm(16, static_cast<std::int32_t>(rng() % 4));
    st.SetStri(1, pick(st.Parm(16) == 2 ? "S" : st.Parm(16) == 3 ? "E" : "W"));
    st.SetStri(2, pick("S"));
    st.SetStri(3, pick("E"));
    st.SetStri(4, pick("F"));
    st.SetStri(5, "0");
    add(Family::Features, Id("M", i)).SetParm(1, static_cast<std::int32_t>(rng() % 9));
    ItemRecord& f = add(Family::Functions, Id("F", i));
    InitFunction(f, 1 + static_cast<int>(rng() % kFunctionTypeMax));
    add(Family::Messages, Id("G", i));
    ItemRecord& r = add(Family::Research, Id("Q", i));
    r.SetParm(2, static_cast<std::int32_t>(rng() % 6));
    r.SetStri(3, pick("G"));
    r.Stris.resize(7);
    for (int k = 0; k < 2 && i > 0; ++k) AddPrereq(r, PrereqKind::Topic, Id("Q", static_cast<int>(rng() % static_cast<unsigned>(i))));
    AddResult(r, {1, pick("W"), "0"});
    AddResult(r, {10, pick("F"), "0"});
  }
  s->project.Data = d;
  for (int fam = 1; fam <= kFamilyCount; ++fam) {
    FamilyTable& t = s->project.Data.Table(fam);
    for (int slot = 1; slot <= t.SlotCount() && slot <= n / 10; ++slot) {
      t.IndexList.push_back(static_cast<std::int16_t>(slot));
      t.Items[static_cast<std::size_t>(slot)].ListPos = static_cast<std::int16_t>(t.ListCount());
    }
  }
  s->input.project = &s->project;
  s->input.standardData = &s->standard;
  s->input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  s->input.usedWrfs = {{"Stats", "stats.wrf", {"FOLDER:stats", "**:", "SWEAPONS:Weapons.txt"}}};
  return *s;
}

// The compile's outside world in memory: files, a packer that archives the
// staged files at once, a clock that only moves when the driver waits.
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
  std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path&, std::string_view) override {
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

void BM_Validate(benchmark::State& state) {
  Synthetic& s = Make(static_cast<int>(state.range(0)));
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
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  Project copy = s.project;
  ValidationResult r = Validator::Run(copy, ValidationSettings{});
  for (auto _ : state) {
    MessageTree tree = MessageTree::Build(r, MessageFilter::All, false);
    benchmark::DoNotOptimize(tree);
  }
  state.SetComplexityN(state.range(0));
}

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

BENCHMARK(BM_Validate)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MessageTree)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WholeCompile)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw
