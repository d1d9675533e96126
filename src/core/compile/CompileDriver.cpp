/*
 * Runs one whole compile of a project into an archive. It checks names, creates the staging
 * folders, runs each stats writer in order into the stats folder, writes the WRF lists, moves the
 * previous archive to the backup, launches the packer and polls until an archive appears, then
 * checks that the archive holds every staged file the lists name, and may copy it to the game
 * folder. Each step returns a CompileError, and the first failure goes to Fail. All file, process
 * and time access goes through env_. State shared across steps includes output_, outputIsOurs_,
 * written_ (the lists read later by CheckArchive) and the progress step text that errors quote.
 */
#include "compile/CompileDriver.h"

#include <algorithm>
#include <set>
#include <chrono>
#include <system_error>
#include <thread>

#include "base/KillPoint.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "compile/AutoEnableScriptWriter.h"
#include "compile/BodyStats.h"
#include "compile/CompileNameRules.h"
#include "compile/DefaultsScriptWriter.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/FilePattern.h"
#include "compile/NamesWriter.h"
#include "compile/PackerCommand.h"
#include "compile/PropulsionStats.h"
#include "compile/ResearchJumperWriter.h"
#include "compile/ResearchMessagesWriter.h"
#include "compile/ResearchStats.h"
#include "compile/StatsStep.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"
#include "compile/WarheadsWriter.h"
#include "compile/WdgOptionFlags.h"
#include "compile/WdgPacker.h"
#include "compile/WeaponsWriter.h"
#include "compile/WdgArchive.h"
#include "compile/WrfListReader.h"
#include "compile/WrfListWriter.h"
#include "base/TextFile.h"
#include "model/Family.h"
#include "model/WarheadTerrain.h"

namespace qlmw {
namespace fs = std::filesystem;

namespace {

// Index 16 of StandardWriters is the NamesWriter, so reordering the writers means updating this
// value.
constexpr std::size_t kNamesStep = 16;  // index of the component names step

// Each helper wraps log text in an RTF colour group: cf2 for values, cf3 for files and paths, and
// cf12 for errors.
std::string Value(std::string_view text) { return "{\\cf2 " + LogValue(text) + "}"; }
std::string FileText(std::string_view text) { return "{\\cf3 " + LogValue(text) + "}"; }
std::string PathText(const std::filesystem::path& path) { return "{\\cf3 " + LogPath(path) + "}"; }
std::string ErrorText(std::string_view text) { return "{\\cf12 " + LogValue(text) + "}"; }


}  // namespace

CompileDriver::CompileDriver(CompileEnvironment& env, CompileSettings settings)
    : env_(env), settings_(std::move(settings)), progress_(&env.Checklist),
      writers_(StandardWriters()), busyFrom_(kNamesStep) {
  // The packer runs in the staging folder, so its program and output paths
  // must not depend on this process's current folder.
  if (settings_.ProgramFolder.is_relative()) {
    // If the path cannot be made absolute, the relative path is kept as given.
    std::error_code ec;
    fs::path full = fs::absolute(settings_.ProgramFolder, ec);
    if (!ec) settings_.ProgramFolder = full.lexically_normal();
  }
}

std::vector<std::unique_ptr<StatsWriter>> CompileDriver::StandardWriters() {
  // This order is the order of steps in the checklist and in RunWriters, and busyFrom_ counts
  // positions in it.
  std::vector<std::unique_ptr<StatsWriter>> w;
  w.push_back(std::make_unique<WeaponsWriter>());
  w.push_back(std::make_unique<StatsStep>(SystemsStats::CommandersStep()));
  w.push_back(std::make_unique<StatsStep>(SystemsStats::SensorsStep()));
  w.push_back(std::make_unique<StatsStep>(SystemsStats::RepairsStep()));
  w.push_back(std::make_unique<DefaultsScriptWriter>());
  w.push_back(std::make_unique<StatsStep>(BodyStats::Step()));
  w.push_back(std::make_unique<StatsStep>(PropulsionStats::Step()));
  w.push_back(std::make_unique<StatsStep>(TemplatesStats::Step()));
  w.push_back(std::make_unique<StatsStep>(StructuresStats::Step()));
  w.push_back(std::make_unique<StatsStep>(FeaturesStats::Step()));
  w.push_back(std::make_unique<WarheadsWriter>());
  w.push_back(std::make_unique<StatsStep>(TerrainStats::Step()));
  w.push_back(std::make_unique<StatsStep>(ResearchStats::Step()));
  w.push_back(std::make_unique<ResearchMessagesWriter>());
  w.push_back(std::make_unique<ResearchJumperWriter>());
  w.push_back(std::make_unique<StatsStep>(FunctionsStats::Step()));
  w.push_back(std::make_unique<NamesWriter>());
  w.push_back(std::make_unique<AutoEnableScriptWriter>());
  return w;
}

void CompileDriver::SetWriters(std::vector<std::unique_ptr<StatsWriter>> writers, std::size_t busyFrom) {
  writers_ = std::move(writers);
  // A busyFrom beyond the last writer means RunWriters never switches busy on.
  busyFrom_ = busyFrom;
}

fs::path CompileDriver::StagingFolder() const { return settings_.ProgramFolder / "MakeWDG"; }
fs::path CompileDriver::StatsFolder() const { return StagingFolder() / "stats"; }

CompileError CompileDriver::CreateFolders() {
  progress_.SetStep("CompileWDG: Create folders");
  // Each parent folder is listed before its child.
  for (const fs::path& f : {StagingFolder(), StatsFolder(), StagingFolder() / "messages",
                            StagingFolder() / "messages" / "strings"}) {
    std::string error;
    if (!env_.Files.CreateFolder(f, &error)) {
      return CompileError::With(kErrPathNotFound, "Cannot create " + Utf8Path(f) + ": " + error);
    }
  }
  return {};
}

CompileError CompileDriver::DeleteMatching(const fs::path& folder,
                                           const std::function<bool(const std::string&)>& match) {
  // Deletion stops at the first failure, and files removed before it stay removed.
  for (const std::string& name : env_.Files.ListFiles(folder)) {
    if (!match(name)) continue;
    std::string error;
    if (!env_.Files.Remove(folder / PathFromUtf8(name), &error)) {
      return CompileError::With(kErrFileAccess, "Cannot delete " + Utf8Path(folder / PathFromUtf8(name)) + ": " + error);
    }
  }
  return {};
}

CompileError CompileDriver::RunWriters(const CompileInput& input, std::uint16_t& mask, bool& autoEnabled,
                                       CompileResult& result) {
  for (std::size_t i = 0; i < writers_.size(); ++i) {
    const StatsWriter& w = *writers_[i];
    // Run switches busy off after CreateFolders, so it is off for the writers before busyFrom_ and
    // on again from that writer.
    if (i == busyFrom_ && env_.SetBusy) env_.SetBusy(true);
    if (!w.StepText().empty()) progress_.SetStep(std::string(w.StepText()));
    // The game reads these names in any case, so an old file in another
    // spelling is the same file and goes too.
    std::vector<std::string> owned = w.OwnedFiles();
    // Old files are removed before Write, so a writer that now writes fewer files leaves none
    // stale. For example, AutoEnable.slo goes even when nothing is auto-enabled and no new one is
    // written.
    CompileError e = DeleteMatching(StatsFolder(), [&](const std::string& name) {
      for (const auto& o : owned) {
        if (HasWildcard(o) ? MatchesFilePattern(name, o) : EqualsNoCase(name, o)) return true;
      }
      return false;
    });
    if (e.Failed()) return e;
    StatsOutput out;
    e = w.Write(input, progress_, out);
    if (e.Failed()) return e;
    // Masks and flags from all writers are combined, so any one writer can set them.
    mask |= out.AutoCompleteMask;
    autoEnabled = autoEnabled || out.AutoEnabled;
    for (const StagedFile& f : out.Files) {
      std::string error;
      // A name that is not a bare file name is refused before anything is written for it.
      if (!IsBareFileName(f.Name)) {
        return CompileError::With(kErrInvalidArgument, "Refused stats file name " + f.Name);
      }
      // A failed write is reported against the file, not the last item.
      progress_.SetStep("CompileWDG: Writing stats\\" + f.Name);
      if (!env_.Files.WriteFile(StatsFolder() / f.Name, f.Bytes, &error)) {
        return CompileError::With(kErrFileAccess, "Cannot write " + f.Name + ": " + error);
      }
      LogLine("* Wrote " + FileText("stats\\" + f.Name) + " (" + Value(std::to_string(f.Bytes.size())) + " bytes)");
      result.Staged.push_back(f.Name);
    }
  }
  return {};
}

CompileError CompileDriver::WriteWrfLists(const CompileInput& input, std::uint16_t mask, bool autoEnabled,
                                          CompileResult& result) {
  progress_.SetStep("CompileWDG: Create WRFs");
  progress_.Title("Creating WRF lists");
  // The record holds the names of the lists written by the last compile.
  const fs::path record = StagingFolder() / std::string(kWrfRecordName);
  // The lists are ours to replace: those the templates name and those an
  // earlier compile wrote (perhaps with another standard). Any other list in
  // the folder is the user's and is packed as it stands.
  std::vector<std::string> ours;
  for (const WrfListTemplate& t : input.usedWrfs) {
    for (const auto& [name, level] : WrfListWriter::FileNames(t.WrfName)) ours.push_back(name);
  }
  std::string recorded;
  if (env_.Files.ReadFile(record, recorded, nullptr)) {
    // Without a record file, only the names the templates produce are treated as ours.
    for (const std::string& name : SplitLines(recorded)) {
      // A name read back from the folder is only ever a list in it.
      if (IsBareFileName(name) && MatchesFilePattern(name, "*.wrf")) ours.push_back(name);
    }
  }
  auto isOurs = [&](const std::string& name) {
    for (const auto& o : ours) {
      if (EqualsNoCase(name, o)) return true;
    }
    return false;
  };
  // Our lists are deleted before new ones are built, so a list that is no longer produced does not
  // linger.
  CompileError e = DeleteMatching(StagingFolder(), isOurs);
  if (e.Failed()) return e;

  WrfListOptions options;
  options.AutoCompleteMask = mask;
  options.AutoEnabled = autoEnabled;
  options.HasResearch = input.Customises(static_cast<int>(Family::Research));
  options.ModelFiles = input.Proj().ModOptions.ModelFiles;
  // Folder names come with backslashes and are turned into forward slashes. An empty folder name
  // means the staging folder itself.
  options.ListFiles = [this](const std::string& folder) {
    fs::path dir = StagingFolder();
    if (!folder.empty()) {
      std::string f = ReplaceAll(folder, "\\", "/");
      dir /= fs::path(f);
    }
    return env_.Files.ListFiles(dir);
  };
  std::vector<std::string> missing;
  std::vector<WrfListFile> files = WrfListWriter::Build(input.usedWrfs, options, &missing);
  std::string names;
  for (const auto& f : files) {
    if (f.Written) names += f.Name + "\r\n";
  }
  std::string error;
  // The record is written before the lists themselves, so if a later list write fails, the next
  // run still knows which files are its own.
  if (!env_.Files.WriteFile(record, names, &error)) {
    return CompileError::With(kErrFileAccess, "Cannot write " + Utf8Path(record) + ": " + error);
  }
  written_.clear();
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A dot is drawn for every list, including those not written.
    progress_.RowDot(static_cast<long long>(i));
    if (!files[i].Written) continue;
    progress_.SetStep("CompileWDG: Writing " + files[i].Name);
    if (!env_.Files.WriteFile(StagingFolder() / files[i].Name, files[i].Bytes, &error)) {
      return CompileError::With(kErrFileAccess, "Cannot write " + files[i].Name + ": " + error);
    }
    LogLine("* Wrote " + FileText(files[i].Name));
    result.WrfLists.push_back(files[i].Name);
    // A copy of each written list is kept for CheckArchive.
    written_.emplace_back(files[i].Name, files[i].Bytes);
  }
  progress_.SetStep("CompileWDG: Create WRFs");
  progress_.Done();
  for (const std::string& m : missing) {
    LogLine("- " + ErrorText("Model file not found: " + m));
    progress_.Print("Model file not found: " + m + std::string(kCrLf));
    result.MissingModelFiles.push_back(m);
  }
  // This reports .wrf files that are neither recorded as ours nor written in this run; these are
  // packed as they stand.
  for (const std::string& name : env_.Files.ListFiles(StagingFolder())) {
    if (!MatchesFilePattern(name, "*.wrf") || isOurs(name) ||
        std::find(result.WrfLists.begin(), result.WrfLists.end(), name) != result.WrfLists.end()) {
      continue;
    }
    LogLine("* Packing the user's own list " + FileText(name));
    progress_.Print("Also packing " + name + " (not written by QLMW)" + std::string(kCrLf));
    result.UserWrfLists.push_back(name);
  }
  return {};
}

CompileError CompileDriver::Backup(const fs::path& output) {
  progress_.SetStep("CompileWDG: backup last WDG");
  // The backup lives in the program folder, beside the output archive.
  fs::path backup = settings_.ProgramFolder / std::string(kBackupArchiveName);
  std::string error;
  // Without an archive in place (an earlier compile was stopped after its
  // backup) the backup is the user's last good archive: it stays.
  if (env_.Files.Exists(output)) {
    // An existing backup is removed first so that the rename has a free target.
    if (env_.Files.Exists(backup) && !env_.Files.Remove(backup, &error)) {
      return CompileError::With(kErrFileAccess, "Cannot delete " + Utf8Path(backup) + ": " + error);
    }
    KillPoint();  // the previous archive is only in its place now
    if (!env_.Files.Rename(output, backup, &error)) {
      return CompileError::With(kErrFileAccess, "Cannot rename " + Utf8Path(output) + ": " + error);
    }
  }
  // From here on an archive at the output path can only be this run's.
  outputIsOurs_ = true;
  return {};
}

CompileError CompileDriver::RunPacker(const CompileInput& input, const fs::path& output, std::int64_t& reference,
                                      CompileResult& result) {
  progress_.SetStep("CompileWDG: Running MakeWDG");
  progress_.Title("Compiling main WDG file...");
  env_.Checklist.BringToFront();
  fs::path staging = StagingFolder();
  // A report left by an earlier run is deleted so that polling never reads that run's result.
  fs::path report = staging / std::string(kPackerReportName);
  std::string error;
  if (env_.Files.Exists(report) && !env_.Files.Remove(report, &error)) {
    return CompileError::With(kErrFileAccess, "Cannot delete " + Utf8Path(report) + ": " + error);
  }
  // A packer the user put into the staging folder wins over the one shipped
  // with the program; it always runs in the staging folder.
  fs::path packerFolder = staging;
  // A file size of 0 or more is taken to mean the file exists.
  auto isFile = [&](const fs::path& p) { return env_.Files.FileSize(p) >= 0; };
  // The search order is the staging folder, then PackerFolder, then its MakeWDG subfolder. The
  // first folder holding the program wins.
  if (!isFile(staging / MakeWdgProgramName()) && !settings_.PackerFolder.empty()) {
    for (const fs::path& f : {settings_.PackerFolder, settings_.PackerFolder / "MakeWDG"}) {
      if (isFile(f / MakeWdgProgramName())) {
        packerFolder = f;
        break;
      }
    }
  }
  // The last argument says whether the shell program sits in the chosen packer folder.
  PackerCommand cmd = PackerCommand::Build(input.Proj().ModOptions, input.baseArchives, output,
                                           isFile(packerFolder / ShellWdgProgramName()));
  LogLine("* Running " + Value(cmd.Text()) + " in " + PathText(staging), true);
  // The program comes from packerFolder, but the working folder is always staging.
  if (!env_.Launcher.Start(packerFolder / cmd.Program, cmd.Args, staging, &error)) {
    return CompileError::With(kErrFileNotFound, "Could not start " + cmd.Program + ": " + error);
  }
  std::int64_t start = env_.Time.MonotonicMs();
  std::string packerError;
  bool archive = false;
  bool packing = false;
  std::optional<ProcessEnd> ended;
  std::vector<std::string> reportLines;
  // The loop ends when an archive of at least one byte appears, when the report's last line says
  // it failed, when the process has ended, or when the time limit passes.
  while (true) {
    // Asked before the archive is looked for: a packer that wrote its
    // archive and then ended is then never taken for one that died.
    ended = env_.Launcher.Finished();
    // A size of at least 1 is required, so an empty file that is still being created is not taken
    // for the archive.
    if (env_.Files.FileSize(output) >= 1) {
      archive = true;
      break;
    }
    std::string text;
    if (env_.Files.ReadFile(report, text, nullptr)) {
      reportLines = SplitLines(text);
      packing = !reportLines.empty() && reportLines.back() == kPackerResultPacking;
      if (!reportLines.empty() && reportLines.back() == kPackerResultFailed) {
        for (const auto& l : reportLines) {
          // Every "error:" line is collected and joined with spaces.
          if (l.find("error:") != std::string::npos) packerError += (packerError.empty() ? "" : " ") + l;
        }
        if (packerError.empty()) packerError = cmd.Program + " failed";
        break;
      }
    }
    // A packer that has ended without an archive will not write one.
    if (ended) break;
    // A packer still at work on a large mod gets longer than the usual wait.
    int limit = packing ? std::max(settings_.PackingSeconds, settings_.WaitSeconds) : settings_.WaitSeconds;
    // With WaitSeconds 30 and PackingSeconds 120, the limit is 120 while the last report line says
    // packing, and 30 otherwise. Because of max, a PackingSeconds smaller than WaitSeconds has no
    // effect.
    if (env_.Time.MonotonicMs() - start >= static_cast<std::int64_t>(limit) * 1000) break;
    Pause();
  }
  // This reference time is where the closing linger in Run is measured from.
  reference = env_.Time.MonotonicMs();
  std::string text;
  // The report is read again after the loop so that warnings written after the last poll are still
  // collected.
  if (env_.Files.ReadFile(report, text, nullptr)) {
    reportLines = SplitLines(text);
    for (const auto& l : reportLines) {
      if (l.find("warning:") == std::string::npos) continue;
      LogLine("- " + ErrorText(l));
      result.PackerWarnings.push_back(l);
    }
  } else {
    // The lines are cleared so that a missing report gives an empty tail rather than lines from an
    // earlier poll.
    reportLines.clear();
  }
  std::string how;
  if (ended) {
    how = ended->Signal != 0 ? "was ended by signal " + std::to_string(ended->Signal)
                             : "ended with exit status " + std::to_string(ended->ExitCode);
  }
  if (!packerError.empty()) {
    return CompileError::With(kErrInvalidArgument, ended ? packerError + " (" + cmd.Program + " " + how + ")" : packerError);
  }
  if (!archive && ended) {
    std::string tail;
    std::size_t from = reportLines.size() > 3 ? reportLines.size() - 3 : 0;
    for (std::size_t i = from; i < reportLines.size(); ++i) tail += (tail.empty() ? "" : " / ") + reportLines[i];
    return CompileError::With(kErrFileNotFound, cmd.Program + " " + how + " and left no archive" +
                                                    (tail.empty() ? std::string(" (no ") + std::string(kPackerReportName) + ")"
                                                                  : "; " + std::string(kPackerReportName) + " ends: " + tail));
  }
  if (!archive) {
    // The message quotes PackingSeconds if the report was last seen packing, and WaitSeconds
    // otherwise.
    return CompileError::With(kErrFileNotFound, cmd.Program + " produced no archive within " +
                                                    std::to_string(packing ? settings_.PackingSeconds
                                                                           : settings_.WaitSeconds) +
                                                    " seconds");
  }
  progress_.Done();
  return {};
}

CompileError CompileDriver::CheckArchive(const fs::path& output) {
  progress_.SetStep("CompileWDG: Checking the WDG");
  // Reads byte ranges of the archive on demand, so the whole file is never loaded.
  WdgArchive::RangeReader read = [&](std::uint64_t offset, std::size_t n, std::string& bytes) {
    return env_.Files.ReadRange(output, offset, n, bytes);
  };
  const Result<std::vector<std::string>> packed = WdgArchive::ReadEntryPaths(read);
  if (!packed) {
    return CompileError::With(kErrInvalidArgument, "The packer's archive cannot be read: " + packed.Error());
  }
  std::set<std::string> inArchive;
  // Paths are lowercased on both sides, so the check ignores case.
  for (const auto& p : packed.Value()) inArchive.insert(ToLowerAscii(p));
  const fs::path staging = StagingFolder();
  for (const auto& [name, bytes] : written_) {
    for (const WrfListEntry& e : WrfListReader::Read(SplitLines(bytes)).Entries) {
      // Finds the staged file whatever the case of its name.
      std::optional<fs::path> staged = env_.Files.FindAnyCase(staging, e.Relative);
      if (!staged) continue;  // a listed file this project does not stage
      // The path is made relative to staging with forward slashes, to match the archive's entry
      // paths.
      const std::u8string generic = staged->lexically_relative(staging).generic_u8string();
      std::string path(generic.begin(), generic.end());
      if (inArchive.count(ToLowerAscii(path)) == 0) {
        return CompileError::With(kErrFileNotFound, ReplaceAll(path, "/", "\\") + " is staged and listed in " + name +
                                                        ", but the archive does not hold it");
      }
    }
  }
  return {};
}

void CompileDriver::CopyToGame(const CompileInput& input, const fs::path& output, CompileResult& result) {
  const WdgOptions& o = input.Proj().ModOptions;
  // A copy is made only when the project asks for it and a game folder is set.
  if ((o.Flags & kWdgFlagCopyToGame) == 0 || settings_.GameFolder.empty()) return;
  bool gameThere = env_.Files.Exists(settings_.GameFolder / "quarsel.wdg");
  if (!gameThere) {
    // The exact name is tried first, then a case-insensitive listing, so only a folder that holds
    // quarsel.wdg receives the copy.
    for (const auto& name : env_.Files.ListFiles(settings_.GameFolder)) gameThere = gameThere || EqualsNoCase(name, "quarsel.wdg");
  }
  if (!gameThere) return;
  progress_.Title("Copying to Quarsel directory...");
  std::string error;
  // The copy takes the project's stored file name, not the output path's name.
  fs::path target = settings_.GameFolder / PathFromStoredFileName(o.FileName);
  if (env_.Files.Copy(output, target, &error)) {
    progress_.Print("success!");
    progress_.Print(kCrLf);
    LogLine("* Copied to " + PathText(target));
    result.Copied = true;
  } else {
    // A failed copy is only reported; it does not fail the compile, and result.Copied stays false.
    int number = env_.Files.Exists(output) ? kErrFileAccess : kErrFileNotFound;
    progress_.Print(kCrLf);
    progress_.Print("(copy failed - error " + std::to_string(number) + ")");
    LogLine("- " + ErrorText("Copy to " + DisplayPath(target) + " failed: " + error));
  }
}

CompileResult CompileDriver::Fail(const CompileError& error, CompileResult result) {
  std::string n = std::to_string(error.Number);
  // The step quoted here is the last one passed to progress_.SetStep.
  LogLine("{\\cf12 Error # " + n + " during " + LogValue(progress_.Step()) + " portion of makeWDG routine}", true);
  LogLine("- " + ErrorText(error.Description));
  progress_.Title("failed!");
  env_.Prompts.Ask("Internal Error #" + n + " in " + progress_.Step() + "\r\n\r\n" +
                       " -- could not compile project data into a WDG. Sorry!",
                   error.Description, PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
  // Only an archive this run produced is deleted; the previous result stays
  // where it is, or in the backup once it was moved there.
  if (outputIsOurs_ && env_.Files.Exists(output_)) env_.Files.Remove(output_, nullptr);
  if (env_.SetStatus) env_.SetStatus("5|Could not compile the mod: " + error.Description);
  result.Ok = false;
  result.Error = error;
  result.Message = "Error #" + n + " in " + progress_.Step() + ": " + error.Description;
  result.Archive.clear();
  // Finish closes the checklist and re-enables the editors on the failure path as well.
  Finish();
  return result;
}

void CompileDriver::Pause() {
  if (env_.ProcessEvents) env_.ProcessEvents();  // keeps the checklist painted while waiting
  if (env_.Sleep) {
    env_.Sleep(settings_.PollMs);
  } else {
    // Without a pause of the caller's the driver still never spins.
    std::this_thread::sleep_for(std::chrono::milliseconds(settings_.PollMs));
  }
}

void CompileDriver::Finish() {
  env_.Checklist.Close();
  // Editors and busy state are restored whether the run succeeded or failed.
  if (env_.SetEditorsEnabled) env_.SetEditorsEnabled(true);
  if (env_.SetBusy) env_.SetBusy(false);
  LogLine("]");
}

CompileResult CompileDriver::Run(const CompileInput& input) {
  CompileResult result;
  // Per-run state is reset, so a driver run twice never deletes an archive from its first run.
  outputIsOurs_ = false;
  progress_ = CompileProgress(&env_.Checklist);
  LogLine("modMakeWDG.CompileWDG[");

  // Names are checked before any folder or file is touched. This early return does not call
  // Finish, because nothing was opened yet.
  std::vector<std::string> problems = CompileNameRules::Check(input);
  if (!problems.empty()) {
    std::string text = "The mod cannot be compiled:";
    for (const auto& p : problems) {
      text += "\r\n" + p;
      LogLine("- " + ErrorText(p));
    }
    env_.Prompts.Ask(text, "Compile WDG", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    if (env_.SetStatus) env_.SetStatus("4|The mod cannot be compiled: " + problems.front());
    result.Message = text;
    LogLine("]");
    return result;
  }
  // output_ is set before the first step, so Fail always has a path to compare against.
  output_ = settings_.ProgramFolder / PathFromStoredFileName(input.Proj().ModOptions.FileName);

  if (env_.SetBusy) env_.SetBusy(true);
  if (env_.SetEditorsEnabled) env_.SetEditorsEnabled(false);
  env_.Checklist.Open(kChecklistCaption);
  env_.Checklist.BringToFront();

  CompileError e = CreateFolders();
  if (e.Failed()) return Fail(e, std::move(result));
  // Busy is switched off after the folders, and RunWriters turns it on again at busyFrom_.
  if (env_.SetBusy) env_.SetBusy(false);

  std::uint16_t mask = 0;
  bool autoEnabled = false;
  e = RunWriters(input, mask, autoEnabled, result);
  if (e.Failed()) return Fail(e, std::move(result));
  e = WriteWrfLists(input, mask, autoEnabled, result);
  if (e.Failed()) return Fail(e, std::move(result));
  e = Backup(output_);
  if (e.Failed()) return Fail(e, std::move(result));
  std::int64_t reference = 0;
  e = RunPacker(input, output_, reference, result);
  if (e.Failed()) return Fail(e, std::move(result));
  e = CheckArchive(output_);
  if (e.Failed()) return Fail(e, std::move(result));

  CopyToGame(input, output_, result);
  progress_.Title("Cleaning up...");
  // Leave the finished checklist up for a moment.
  while (env_.Time.MonotonicMs() - reference < settings_.LingerMs) Pause();
  if (env_.ProcessEvents) env_.ProcessEvents();
  if (env_.SetStatus) env_.SetStatus(kCompiledStatus);
  result.Ok = true;
  result.Archive = output_;
  LogLine("* " + Value("Compiled all data into a WDG") + ": " + PathText(output_));
  Finish();
  return result;
}

CompileResult CompileWDG(const CompileInput& input, CompileEnvironment& env, const CompileSettings& settings) {
  // The settings are copied into a driver that serves this one run.
  CompileDriver driver(env, settings);
  return driver.Run(input);
}

}  // namespace qlmw
