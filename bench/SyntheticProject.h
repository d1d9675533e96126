/*
 * Builds, once per item count, a deterministic standard whose items name each other at random, a
 * project that copies it and lists the first tenth of each family, and a CompileInput pointing at
 * both. Build fills the standard, and MakeSyntheticProject caches it and lists its items.
 * CompileInMemory wires MemoryFiles, InstantPacker, StillClock and Silent into a
 * CompileEnvironment, so the compile's file operations go to a map and its waits cost no real
 * time. The packer shares that map, reading the staged stats files from it and writing the archive
 * back into it.
 */
#pragma once
// An in-memory standard with n items in every family, a project on it, and
// the compile's outside world in memory (files, a packer that archives the
// staged files at once, a clock that only moves when the driver waits), for
// the compile and analysis benchmarks.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "compile/CompileDriver.h"
#include "compile/TextChecklist.h"
#include "compile/WdgArchive.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchLinks.h"

namespace qlmw::bench {

// The three live together so that input's pointers to project and standard stay valid for as long
// as the object does.
struct SyntheticProject {
  DataSet standard;
  Project project;
  CompileInput input;
};

namespace synthetic_project_detail {

inline std::string Id(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

inline void Build(SyntheticProject& s, int n) {
  DataSet& d = s.standard;
  // Index 0 of both tables is empty, so rows and columns count from 1. The loops below rely on
  // kWarheadRows being at most 6 and kWarheadColumns at most 13.
  const char* codes[] = {"", "ANTI PERSONNEL", "ANTI TANK", "ARTILLERY ROUND", "BUNKER BUSTER", "FLAME", "ANTI AIRCRAFT"};
  const char* targets[] = {"",     "Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",  "Hover",
                           "Jump", "Propellor", "Lift", "SOFT",         "MEDIUM",  "HARD", "BUNKER"};
  for (int r = 1; r <= kWarheadRows; ++r) d.Warheads.Rows[static_cast<std::size_t>(r)].GameCode = codes[r];
  for (int c = 1; c <= kWarheadColumns; ++c) {
    d.Warheads.Columns[static_cast<std::size_t>(c)].GameName = targets[c];
    // Columns from 10 on are marked as structure targets.
    d.Warheads.Columns[static_cast<std::size_t>(c)].IsStructure = c >= 10;
  }
  // A fixed seed makes every Build for the same n produce the same standard.
  std::mt19937 rng(11);
  // pick names a random item of a family as prefix plus a number in [0, n), e.g. "W4217" for n
  // 5000. Every family gets exactly those numbers below, though the target may be added later in
  // the loop than the item that names it.
  auto pick = [&](const char* prefix) { return Id(prefix, static_cast<int>(rng() % static_cast<unsigned>(n))); };
  // add fills parms 2 to parmsMax with 1 to 1000 and every stri with a graphics name, then returns
  // the stored record. That reference holds only until the next add to the same family, and the
  // code below never makes such an add while still using it.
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
  // The null items a standard opens with.
  const std::pair<Family, const char*> nulls[] = {
      {Family::Weapons, "ZNULLWEAPON"},    {Family::Sensors, "ZNULLSENSOR"},      {Family::ECMs, "ZNULLECM"},
      {Family::Repairs, "ZNULLREPAIR"},    {Family::Trucks, "ZNULLCONSTRUCT"},    {Family::Commanders, "ZNULLBRAIN"},
      {Family::Chassis, "ZNULLBODY"},      {Family::Propulsions, "ZNULLPROP"},    {Family::Templates, "ZNULLDESIGN"},
      {Family::Structures, "A0ADemolishStructure"}};
  // Null items keep no random numbers: their parms are reset to parmsMax+1 zeros, index 0
  // included.
  for (auto [f, id] : nulls) add(f, id).Parms.assign(static_cast<std::size_t>(GetFamilyInfo(f)->parmsMax + 1), 0);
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
    // The stris are cut to two before the triples are added. Each positive AddGfxTriple result is
    // a position whose next two stris get the left and right graphics. A non-positive result is
    // skipped, so a propulsion may end with fewer than three triples.
    p.Stris.resize(2);
    for (int k = 0; k < 3; ++k) {
      const int at = AddGfxTriple(p, pick("B"));
      if (at <= 0) continue;
      p.SetStri(at + 1, "left.pie");
      p.SetStri(at + 2, "right.pie");
    }
    ItemRecord& t = add(Family::Templates, Id("U", i));
    t.SetParm(1, static_cast<std::int32_t>(rng() % 5));
    t.SetParm(2, static_cast<std::int32_t>(rng() % 8));
    // kind 0 to 6 picks the family of stri 3 from prefixes, e.g. 2 gives a sensor; kind 0 stores
    // "0" instead of a name.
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
    // Stri 1 follows parm 16: 2 picks a sensor, 3 an ECM, and 0 or 1 a weapon.
    st.SetStri(1, pick(st.Parm(16) == 2 ? "S" : st.Parm(16) == 3 ? "E" : "W"));
    st.SetStri(2, pick("S"));
    st.SetStri(3, pick("E"));
    st.SetStri(4, pick("F"));
    st.SetStri(5, "0");
    add(Family::Features, Id("M", i)).SetParm(1, static_cast<std::int32_t>(rng() % 9));
    ItemRecord& f = add(Family::Functions, Id("F", i));
    InitFunction(f, 1 + static_cast<int>(rng() % kFunctionTypeMax));
    // Stris 1 to parm 2, as InitFunction left it, get random digits 0 to 8.
    for (int v = 1; v <= f.Parm(2); ++v) f.SetStri(v, std::to_string(rng() % 9));
    add(Family::Messages, Id("G", i));
    ItemRecord& r = add(Family::Research, Id("Q", i));
    r.SetParm(2, static_cast<std::int32_t>(rng() % 6));
    r.SetStri(3, pick("G"));
    r.Stris.resize(7);
    // Prerequisites point only at lower-numbered topics, so topic Q0 has none and the links cannot
    // form a cycle. The two draws may name the same topic.
    for (int k = 0; k < 2 && i > 0; ++k) {
      AddPrereq(r, PrereqKind::Topic, Id("Q", static_cast<int>(rng() % static_cast<unsigned>(i))));
    }
    AddResult(r, {1, pick("W"), "0"});
    AddResult(r, {10, pick("F"), "0"});
  }
}

}  // namespace synthetic_project_detail

// A standard of n items in every family (n >= 2) that refer to each other at
// random, a few in a hundred with a fault the analysis reports, and a project
// on it that lists the first tenth of every family. Made once per n.
inline SyntheticProject& MakeSyntheticProject(int n) {
  // The cache is keyed by n, and unique_ptr keeps each object at one address, so the returned
  // reference and the input's pointers stay valid through later calls with other n.
  static std::map<int, std::unique_ptr<SyntheticProject>> cache;
  auto& s = cache[n];
  if (s) return *s;
  s = std::make_unique<SyntheticProject>();
  synthetic_project_detail::Build(*s, n);
  s->project.Data = s->standard;
  for (int fam = 1; fam <= kFamilyCount; ++fam) {
    FamilyTable& t = s->project.Data.Table(fam);
    // Lists slots 1 to max(1, n/10), e.g. 500 items for n 5000 and 1 for n 5; slot 0 is never
    // listed.
    for (int slot = 1; slot <= t.SlotCount() && slot <= std::max(1, n / 10); ++slot) {
      t.IndexList.push_back(static_cast<std::int16_t>(slot));
      // ListPos is the item's 1-based place in IndexList, taken after the push.
      t.Items[static_cast<std::size_t>(slot)].ListPos = static_cast<std::int16_t>(t.ListCount());
    }
  }
  // Only the project's copy is marked, so project and standard differ in these rows' Customised
  // flag.
  s->project.Data.Warheads.Rows[1].Customised = true;
  s->project.Data.Terrain.Rows[0].Customised = true;
  s->input.project = &s->project;
  s->input.standardData = &s->standard;
  s->input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  s->input.usedWrfs = {{"Stats",
                        "stats.wrf",
                        {"FOLDER:stats", "**:", "SWEAPONS:Weapons.txt", "SWEAPSND:WeaponSounds.txt",
                         "SSTRMOD:StructureModifier.txt", "SWEAPMOD:WeaponModifier.txt", "SNAMES:Names.txt",
                         "SBODY:Body.txt"}}};
  return *s;
}

// The compile's files in a map.
class MemoryFiles : public CompileFileSystem {
 public:
  bool Exists(const std::filesystem::path& p) override { return files.count(p.generic_string()) > 0; }
  std::int64_t FileSize(const std::filesystem::path& p) override {
    auto it = files.find(p.generic_string());
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
  }
  // Folders are not stored, so creating one only reports success.
  bool CreateFolder(const std::filesystem::path&, std::string*) override { return true; }
  bool Remove(const std::filesystem::path& p, std::string*) override {
    files.erase(p.generic_string());
    return true;
  }
  bool Rename(const std::filesystem::path& a, const std::filesystem::path& b, std::string*) override {
    // files[a] inserts an empty entry when a is absent, so the rename then leaves an empty file at
    // b and still reports success.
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
  // No folder listing is kept; every call returns an empty list.
  std::vector<std::string> ListFiles(const std::filesystem::path&) override { return {}; }
  bool ReadRange(const std::filesystem::path& p, std::uint64_t offset, std::size_t n, std::string& bytes) override {
    auto it = files.find(p.generic_string());
    if (it == files.end()) return false;
    // An offset at or past the end yields an empty string with success, and substr trims n to the
    // bytes left.
    bytes = offset >= it->second.size() ? std::string() : it->second.substr(static_cast<std::size_t>(offset), n);
    return true;
  }
  std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path& folder,
                                                   std::string_view relative) override {
    // Backslashes in the joined key become slashes, and only the exact spelling matches; no case
    // folding is done.
    std::string key = folder.generic_string() + "/" + std::string(relative);
    for (char& c : key) c = c == '\\' ? '/' : c;
    if (files.count(key)) return std::filesystem::path(key);
    return std::nullopt;
  }
  std::map<std::string, std::string> files;
};

// Archives the staged stats files at once, in memory.
class InstantPacker : public ProcessLauncher {
 public:
  explicit InstantPacker(MemoryFiles& f) : files_(f) {}
  bool Start(const std::filesystem::path&, const std::vector<std::string>& args, const std::filesystem::path&,
             std::string*) override {
    WdgArchive a;
    a.InternalName = "Bench";
    // Every file with "/stats/" in its key becomes an entry named from "stats/" on, e.g.
    // "/bench/x/stats/body.txt" gives "stats/body.txt".
    for (const auto& [path, bytes] : files_.files) {
      std::size_t at = path.find("/stats/");
      if (at != std::string::npos) a.Entries.push_back({path.substr(at + 1), "STATS", bytes});
    }
    // The archive goes to args[1], so Start needs at least two arguments. A failed Serialize
    // stores an empty file.
    files_.files[std::filesystem::path(args[1]).generic_string()] = a.Serialize().ValueOr("");
    return true;
  }

 private:
  MemoryFiles& files_;
};

// Time moves only when CompileInMemory's Sleep adds to ms, so the driver's waits cost no real
// time.
class StillClock : public Clock {
 public:
  int SecondsSinceMidnight() override { return 0; }
  std::int64_t MonotonicMs() override { return ms; }
  std::string DateTimeText() override { return {}; }
  std::int64_t ms = 0;
};

class Silent : public Prompter {
 public:
  // Returns the default answer it is given, so no prompt blocks a run.
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer a) override { return a; }
};

// The whole compile of input against files in memory; false with the
// driver's message on failure.
inline bool CompileInMemory(const CompileInput& input, std::string* message = nullptr) {
  // A fresh MemoryFiles per call means each compile starts with no files.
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
  CompileResult r = CompileWDG(input, env, settings);
  if (!r.Ok && message) *message = r.Message;
  return r.Ok;
}

// The whole compile as a benchmark body, at state.range(0) items per family.
inline void RunWholeCompile(benchmark::State& state) {
  // The project is built outside the timed loop, and only on the first call for this n.
  SyntheticProject& s = MakeSyntheticProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string message;
    if (!CompileInMemory(s.input, &message)) state.SkipWithError(message.c_str());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace qlmw::bench
