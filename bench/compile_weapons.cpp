// Compile steps on a synthetic project of N weapons (5,000 and 10,000): the
// weapons writer, the names writer, the WRF lists, packing the archive, and
// the whole driver against a file system in memory.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <random>

#include "compile/CompileDriver.h"
#include "compile/NamesWriter.h"
#include "compile/TextChecklist.h"
#include "compile/WdgArchive.h"
#include "compile/WeaponsWriter.h"
#include "compile/WrfListWriter.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

struct Synthetic {
  DataSet standard;
  Project project;
  CompileInput input;
};

Synthetic& Make(int n) {
  static std::map<int, std::unique_ptr<Synthetic>> cache;
  auto& s = cache[n];
  if (s) return *s;
  s = std::make_unique<Synthetic>();
  DataSet& d = s->standard;
  const char* codes[] = {"", "ANTI PERSONNEL", "ANTI TANK", "ARTILLERY ROUND", "BUNKER BUSTER", "FLAME", "ANTI AIRCRAFT"};
  for (int r = 1; r <= kWarheadRows; ++r) d.Warheads.Rows[static_cast<std::size_t>(r)].GameCode = codes[r];
  for (int c = 1; c <= kWarheadColumns; ++c) {
    d.Warheads.Columns[static_cast<std::size_t>(c)].GameName = "Target" + std::to_string(c);
    d.Warheads.Columns[static_cast<std::size_t>(c)].IsStructure = c >= 10;
  }
  FamilyTable& t = d.Table(Family::Weapons);
  ItemRecord null = NewRecord(1);
  null.ID = "ZNULLWEAPON";
  t.Items.push_back(null);
  std::mt19937 rng(42);
  for (int i = 0; i < n; ++i) {
    ItemRecord w = NewRecord(1);
    w.ID = "QW-" + std::to_string(rng() % 1000000) + "-" + std::to_string(i);
    w.Name = "Weapon \"" + std::to_string(i) + "\"";
    for (int p = 2; p <= weapon_parm::kCount; ++p) w.SetParm(p, static_cast<std::int32_t>(rng() % 2000));
    w.SetParm(weapon_parm::kSubclass, static_cast<std::int32_t>(rng() % 17));
    w.SetParm(weapon_parm::kFlightPath, static_cast<std::int32_t>(rng() % 6));
    w.SetParm(weapon_parm::kWarhead, static_cast<std::int32_t>(rng() % 6));
    for (int k = 1; k <= weapon_stri::kCount; ++k) w.SetStri(k, "QGFX" + std::to_string(k) + ".PIE");
    w.Flags = static_cast<std::uint32_t>(rng());
    t.Items.push_back(w);
  }
  s->project.Data = d;
  FamilyTable& pt = s->project.Data.Table(Family::Weapons);
  for (int slot = 1; slot <= pt.SlotCount(); ++slot) pt.IndexList.push_back(static_cast<std::int16_t>(slot));
  s->project.Data.Warheads.Rows[1].Customised = true;
  s->input.project = &s->project;
  s->input.standardData = &s->standard;
  s->input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  s->input.usedWrfs = {{"Stats", "stats.wrf",
                        {"FOLDER:stats", "**:", "SWEAPONS:Weapons.txt", "SWEAPSND:WeaponSounds.txt",
                         "SSTRMOD:StructureModifier.txt", "SWEAPMOD:WeaponModifier.txt", "SNAMES:Names.txt"}}};
  return *s;
}

void BM_WeaponsWriter(benchmark::State& state) {
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CompileProgress progress;
    StatsOutput out;
    WeaponsWriter().Write(s.input, progress, out);
    benchmark::DoNotOptimize(out.Files);
  }
  state.SetComplexityN(state.range(0));
}

void BM_NamesWriter(benchmark::State& state) {
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(NamesWriter::Build(s.project.Data));
  state.SetComplexityN(state.range(0));
}

void BM_PackArchive(benchmark::State& state) {
  Synthetic& s = Make(static_cast<int>(state.range(0)));
  CompileProgress progress;
  StatsOutput out;
  WeaponsWriter().Write(s.input, progress, out);
  WdgArchive a;
  a.InternalName = "Bench";
  for (const auto& f : out.Files) a.Entries.push_back({"stats/" + f.Name, "STATS", f.Bytes});
  a.Entries.push_back({"stats/Names.txt", "STATS", NamesWriter::Build(s.project.Data)});
  for (auto _ : state) {
    std::string bytes;
    a.Serialize(bytes);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(state.range(0));
}

// The outside world in memory: files in a map, a packer that packs at once.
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
    std::string key = (folder.generic_string() + "/" + std::string(relative));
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

void BM_CompileDriver(benchmark::State& state) {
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

BENCHMARK(BM_WeaponsWriter)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamesWriter)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackArchive)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileDriver)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw
