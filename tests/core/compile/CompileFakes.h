#pragma once
// Fakes of the outside world for compile tests: a file system in memory, a
// packer launcher that does what a test tells it, a clock that only moves
// when the driver sleeps, and a prompter that records its questions.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/CompileFileSystem.h"
#include "compile/FilePattern.h"
#include "compile/WdgArchive.h"
#include "compile/WrfListReader.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

namespace qlmw::test {

class FakeFileSystem : public CompileFileSystem {
 public:
  static std::string Key(const std::filesystem::path& p) { return p.lexically_normal().generic_string(); }

  bool Exists(const std::filesystem::path& p) override { return files.count(Key(p)) || folders.count(Key(p)); }
  std::int64_t FileSize(const std::filesystem::path& p) override {
    auto it = files.find(Key(p));
    return it == files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
  }
  bool CreateFolder(const std::filesystem::path& p, std::string* error) override {
    if (!folders.count(Key(p.parent_path()))) {
      if (error) *error = "no parent";
      return false;
    }
    folders.insert(Key(p));
    return true;
  }
  bool Remove(const std::filesystem::path& p, std::string*) override {
    files.erase(Key(p));
    return true;
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) override {
    auto it = files.find(Key(from));
    if (it == files.end() || files.count(Key(to))) {
      if (error) *error = "cannot rename";
      return false;
    }
    files[Key(to)] = it->second;
    files.erase(it);
    return true;
  }
  bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) override {
    auto it = files.find(Key(from));
    if (it == files.end() || !folders.count(Key(to.parent_path()))) {
      if (error) *error = "cannot copy";
      return false;
    }
    files[Key(to)] = it->second;
    return true;
  }
  bool WriteFile(const std::filesystem::path& p, std::string_view bytes, std::string* error) override {
    if (failWrites.count(p.filename().string()) || !folders.count(Key(p.parent_path()))) {
      if (error) *error = "write refused";
      return false;
    }
    files[Key(p)] = std::string(bytes);
    writes.push_back(Key(p));
    return true;
  }
  bool ReadFile(const std::filesystem::path& p, std::string& bytes, std::string* error) override {
    auto it = files.find(Key(p));
    if (it == files.end()) {
      if (error) *error = "not found";
      return false;
    }
    bytes = it->second;
    return true;
  }
  bool ReadRange(const std::filesystem::path& p, std::uint64_t offset, std::size_t n, std::string& bytes) override {
    auto it = files.find(Key(p));
    if (it == files.end()) return false;
    bytes = offset >= it->second.size() ? std::string() : it->second.substr(static_cast<std::size_t>(offset), n);
    return true;
  }
  std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path& folder,
                                                   std::string_view relative) override {
    std::string want = ToLowerAscii(Key(folder / std::filesystem::path(ReplaceAll(relative, "\\", "/"))));
    for (const auto& [path, bytes] : files) {
      if (Key(path) == Key(folder / std::filesystem::path(ReplaceAll(relative, "\\", "/")))) return std::filesystem::path(path);
    }
    for (const auto& [path, bytes] : files) {
      if (ToLowerAscii(path) == want) return std::filesystem::path(path);
    }
    return std::nullopt;
  }
  std::vector<std::string> ListFiles(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    std::string k = Key(folder);
    for (const auto& [path, bytes] : files) {
      std::filesystem::path fp(path);
      if (Key(fp.parent_path()) == k) names.push_back(fp.filename().string());
    }
    return names;
  }

  // Adds a folder and all its parents.
  void AddFolder(const std::filesystem::path& p) {
    for (std::filesystem::path q = p; !q.empty() && q != q.root_path(); q = q.parent_path()) folders.insert(Key(q));
    folders.insert(Key(p.root_path()));
  }
  void Put(const std::filesystem::path& p, std::string bytes) {
    AddFolder(p.parent_path());
    files[Key(p)] = std::move(bytes);
  }
  bool Has(const std::filesystem::path& p) const { return files.count(Key(p)) > 0; }
  std::string Get(const std::filesystem::path& p) const {
    auto it = files.find(Key(p));
    return it == files.end() ? std::string() : it->second;
  }

  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> failWrites;  // file names whose writes fail
  std::vector<std::string> writes;   // every successful write, in order
};

// The shared clock as the compile tests set it: its seconds follow the
// millisecond count.
inline FakeClock CompileClock() {
  FakeClock c;
  c.followMs = true;
  c.ms = 1'000'000;
  c.dateTime = "12/12/2026 22:00:00";
  return c;
}

// What the fake packer does when started.
enum class PackerBehaviour {
  WritesArchive,      // packs what the WRF lists in its folder name, in any case (see leaveOut)
  NeverWrites,
  ReportsFailure,
  CannotStart,
  WritesEmptyArchive,
  PacksFor20Seconds,  // reports "packing", the archive appears 20 s later (see Tick)
  PacksForever,       // reports "packing" and never finishes
  DiesWhilePacking,   // reports "packing", then is ended by signal 11
  ExitsAtOnce,        // ends with exit status 2 and writes nothing
  FailsAndExits,      // reports failure and ends with exit status 1
};

class FakeLauncher : public ProcessLauncher {
 public:
  explicit FakeLauncher(FakeFileSystem& fs) : fs_(fs) {}
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& workDir, std::string* error) override {
    ++starts;
    ended.reset();
    this->program = program;
    this->args = args;
    this->workDir = workDir;
    // Arguments are UTF-8, as the real launchers take them.
    std::filesystem::path output;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == "-o") output = PathFromUtf8(args[i + 1]);
    }
    switch (behaviour) {
      case PackerBehaviour::CannotStart:
        if (error) *error = "no such program";
        return false;
      case PackerBehaviour::WritesArchive:
        fs_.Put(output, Pack(workDir));
        fs_.Put(workDir / "MakeWDG.log", "MakeWDG: warning: listed file not found, skipped: stats/x.txt\r\nresult: ok\r\n");
        ended = ProcessEnd{};
        break;
      case PackerBehaviour::DiesWhilePacking:
        fs_.Put(workDir / "MakeWDG.log", "result: packing\r\n");
        ended = ProcessEnd{0, 11};
        break;
      case PackerBehaviour::ExitsAtOnce:
        ended = ProcessEnd{2, 0};
        break;
      case PackerBehaviour::FailsAndExits:
        fs_.Put(workDir / "MakeWDG.log", "MakeWDG: error: bad.wrf line 2: refused path\r\nresult: failed\r\n");
        ended = ProcessEnd{1, 0};
        break;
      case PackerBehaviour::WritesEmptyArchive:
        fs_.Put(output, "");
        break;
      case PackerBehaviour::ReportsFailure:
        fs_.Put(workDir / "MakeWDG.log", "MakeWDG: error: bad.wrf line 2: refused path\r\nresult: failed\r\n");
        break;
      case PackerBehaviour::NeverWrites:
        break;
      case PackerBehaviour::PacksFor20Seconds:
        pendingOutput = output;
        readyAt = now + 20000;
        [[fallthrough]];
      case PackerBehaviour::PacksForever:
        fs_.Put(workDir / "MakeWDG.log", "result: packing\r\n");
        break;
    }
    return true;
  }

  std::optional<ProcessEnd> Finished() override { return ended; }

  // An archive of the files the WRF lists in workDir name (found in any
  // case), less those in leaveOut (lower-case packed paths).
  std::string Pack(const std::filesystem::path& workDir) {
    WdgArchive a;
    a.InternalName = "Fake";
    for (const std::string& wrf : fs_.ListFiles(workDir)) {
      if (!MatchesFilePattern(wrf, "*.wrf")) continue;
      for (const WrfListEntry& e : WrfListReader::Read(SplitLines(fs_.Get(workDir / wrf))).Entries) {
        auto found = fs_.FindAnyCase(workDir, e.Relative);
        if (!found) continue;
        std::string path = found->lexically_relative(workDir).generic_string();
        if (leaveOut.count(ToLowerAscii(path))) continue;
        a.Entries.push_back({path, e.Type, fs_.Get(*found)});
      }
    }
    return a.Serialize().ValueOr("");
  }

  // Lets a slow packer finish once the clock has reached its time.
  void Tick(std::int64_t clockMs) {
    now = clockMs;
    if (!pendingOutput.empty() && now >= readyAt) {
      fs_.Put(pendingOutput, Pack(workDir));
      ended = ProcessEnd{};
      fs_.Put(workDir / "MakeWDG.log", "result: ok\r\n");
      pendingOutput.clear();
    }
  }

  PackerBehaviour behaviour = PackerBehaviour::WritesArchive;
  int starts = 0;
  std::int64_t now = 0;
  std::int64_t readyAt = 0;
  std::filesystem::path pendingOutput;
  std::optional<ProcessEnd> ended;
  std::set<std::string> leaveOut;
  std::filesystem::path program;
  std::vector<std::string> args;
  std::filesystem::path workDir;

 private:
  FakeFileSystem& fs_;
};

using AskedQuestion = Prompt;
using RecordingPrompter = FakePrompter;

}  // namespace qlmw::test
