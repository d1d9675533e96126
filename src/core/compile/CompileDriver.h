#pragma once
// CompileWDG: turns the open project into a mod archive. Writes the stats
// files into the staging folder, the WRF lists, backs up the previous
// archive, runs the packer, waits for the archive and optionally copies it
// into the game folder, reporting each step on the checklist.
//
// From a window:
//   DiskFileSystem files; SystemProcessLauncher launcher; SystemClock clock;
//   CompileEnvironment env{files, launcher, clock, prompter, checklistWindow,
//                          setStatus, setBusy, setEditorsEnabled, processEvents, sleep};
//   CompileSettings settings{programFolder, config.gamePath};
//   CompileResult r = CompileWDG(CompileInput::From(project, standard), env, settings);
// The driver shows its own messages (refusals, errors) through the prompter
// and the status function; r tells the caller how it went.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "compile/CompileChecklist.h"
#include "compile/CompileError.h"
#include "compile/CompileFileSystem.h"
#include "compile/CompileInput.h"
#include "compile/CompileProgress.h"
#include "compile/StatsWriter.h"

namespace qlmw {

inline constexpr std::string_view kCompiledStatus = "1|Compiled all data into a WDG";
// Names the WRF lists the last compile wrote, in the staging folder, so the
// next compile replaces them and nothing else.
inline constexpr std::string_view kWrfRecordName = "QLMW WRF lists.txt";

// The outside world of a compile. The functions may be left empty.
struct CompileEnvironment {
  CompileFileSystem& Files;
  ProcessLauncher& Launcher;
  Clock& Time;
  Prompter& Prompts;
  CompileChecklist& Checklist;
  std::function<void(std::string_view)> SetStatus;      // status bar message ("1|...")
  std::function<void(bool busy)> SetBusy;                // hourglass pointer on / off
  std::function<void(bool enabled)> SetEditorsEnabled;  // the weapons editor window
  std::function<void()> ProcessEvents;                  // let pending window events run
  std::function<void(int ms)> Sleep;                    // pause between polls (empty: the thread sleeps)
};

struct CompileSettings {
  std::filesystem::path ProgramFolder;  // the archive goes here, the staging folder below it
  std::filesystem::path GameFolder;     // user setting; empty: never copy
  // Where the packer lies when the staging folder holds none: the running
  // program's folder (an installed tree keeps MakeWDG in bin/, a build tree
  // in bin/MakeWDG/). Empty: only the staging folder is looked in.
  std::filesystem::path PackerFolder;
  int WaitSeconds = 11;                 // how long to wait for the archive
  int PackingSeconds = 300;             // ... while the packer reports it is still packing
  int PollMs = 50;                      // pause between looks for the archive
  int LingerMs = 1500;                  // how long the finished checklist stays up
};

struct CompileResult {
  bool Ok = false;
  CompileError Error;                   // why it failed (Number 0 for a refusal)
  std::string Message;                  // failure or refusal text
  std::filesystem::path Archive;        // the archive produced
  bool Copied = false;                  // copied into the game folder
  std::vector<std::string> PackerWarnings;
  std::vector<std::string> Staged;      // stats-folder files written, in order
  std::vector<std::string> WrfLists;    // WRF lists written, in order
  std::vector<std::string> UserWrfLists;       // lists in the staging folder this compile did not write
  std::vector<std::string> MissingModelFiles;  // model-file entries that name no file
};

class CompileDriver {
 public:
  CompileDriver(CompileEnvironment& env, CompileSettings settings);

  // The writer steps in their fixed order (steps 1 to 18).
  static std::vector<std::unique_ptr<StatsWriter>> StandardWriters();

  // Replaces the writer steps (tests). busyFrom is the index of the first
  // step run under the hourglass pointer.
  void SetWriters(std::vector<std::unique_ptr<StatsWriter>> writers, std::size_t busyFrom);

  // Runs the whole compile. Names are checked first: a refusal writes nothing.
  CompileResult Run(const CompileInput& input);

  std::filesystem::path StagingFolder() const;  // program folder + "MakeWDG"
  std::filesystem::path StatsFolder() const;    // staging folder + "stats"

 private:
  CompileError CreateFolders();
  CompileError RunWriters(const CompileInput& input, std::uint16_t& mask, bool& autoEnabled, CompileResult& result);
  CompileError DeleteMatching(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& match);
  CompileError WriteWrfLists(const CompileInput& input, std::uint16_t mask, bool autoEnabled, CompileResult& result);
  CompileError Backup(const std::filesystem::path& output);
  CompileError RunPacker(const CompileInput& input, const std::filesystem::path& output, std::int64_t& reference,
                         CompileResult& result);
  // Every staged file a written list names must be in the archive.
  CompileError CheckArchive(const std::filesystem::path& output);
  void CopyToGame(const CompileInput& input, const std::filesystem::path& output, CompileResult& result);
  CompileResult Fail(const CompileError& error, CompileResult result);
  void Pause();
  void Finish();

  CompileEnvironment& env_;
  CompileSettings settings_;
  CompileProgress progress_;
  std::vector<std::unique_ptr<StatsWriter>> writers_;
  std::size_t busyFrom_ = 0;
  bool outputIsOurs_ = false;
  std::filesystem::path output_;
  std::vector<std::pair<std::string, std::string>> written_;  // WRF lists written: name, bytes
};

// Runs a compile with the standard writers.
CompileResult CompileWDG(const CompileInput& input, CompileEnvironment& env, const CompileSettings& settings);

}  // namespace qlmw
