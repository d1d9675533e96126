/*
 * Opens a file the user chose. LoadAnyFile detects the file's kind and sends old text files to the
 * legacy readers, which are based on the old standard. Project files go to ReadProjectFile, and
 * other kinds are refused after a message. The result goes into a fresh project and standard,
 * which only the caller adopts. LoadFileByName wraps this: it rejects a failed or unrecognised
 * result and asks when no customised data was found. When the reader did not already do so, it
 * loads the named standard and rebases the project on it. Last, it gives listed weapons the
 * standard's system points.
 */
#include "projectfiles/ProjectLoader.h"

#include <cstdio>
#include <unordered_map>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "projectfiles/DataFileType.h"
#include "projectfiles/LegacyTextFiles.h"
#include "projectfiles/ProjectReader.h"

namespace qlmw {
namespace {

// Returned when a message has already told the user why the file was refused.
constexpr int kRefusedAfterMessage = -5;
constexpr const char* kOldStandard = "version110.sdb";

// Upper-case hex of the code read as unsigned: 255 gives "FF". A negative code shows as its two's
// complement, so -2 gives "FFFFFFFE" where unsigned has 32 bits.
std::string HexCode(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(code));
  return buf;
}

// The standard's file name without folders, in lower case.
std::string BareLower(std::string_view name) {
  // Either kind of slash ends a folder part, so "std/Version.SDB" gives "version.sdb".
  std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  return ToLowerAscii(name);
}

// The file name of the standard `name` in the standards folder: the exact
// name when it exists, else the first (in sorted order) that differs only in
// letter case, else the name as it stands. Files name their standard in
// whatever case they were written with.
std::string StandardFileIn(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  if (folder.empty() || std::filesystem::exists(folder / PathFromUtf8(name), ec)) return name;
  std::string best;
  // A directory error ends the scan, and the name then stands unless a match was found before the
  // error. The smallest match in byte order wins, so the result does not depend on the order in
  // which the folder is listed.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = Utf8Path(it->path().filename());
    if (EqualsNoCase(file, name) && (best.empty() || file < best)) best = file;
  }
  return best.empty() ? name : best;
}

// Loads `name` into `standard`: a copy of the current one when it names it.
bool LoadNamed(LoadEnvironment& env, const std::string& name, Standard& standard) {
  // The current standard is copied instead of loaded again. The empty-name test keeps an empty
  // name from ever matching, even against an empty current name.
  if (BareLower(name) == BareLower(env.current.FileName) && !name.empty()) {
    standard = env.current;
    return true;
  }
  // Only a bare file name reaches the loader, so a name with folders is refused. When no loader
  // callback is set, every name other than the current one is refused.
  if (name.empty() || !IsBareFileName(name) || !env.loadStandard) return false;
  Standard loaded;
  // `standard` changes only after a successful load; a failed load leaves it as it was.
  if (env.loadStandard(StandardFileIn(env.standardsFolder, name), loaded) != 0) return false;
  standard = std::move(loaded);
  return true;
}

// The project based on the standard's defaults with nothing listed.
void BaseOn(Project& project, const Standard& standard) {
  // Every family keeps the standard's items as untouched defaults. Its list holds only the unused
  // element 0, and UsedSlots covers all slots, capped at 32767 for its 16-bit field.
  project.Data = standard.Data;
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = project.Data.Table(f);
    t.IndexList.assign(1, 0);
    t.UsedSlots = static_cast<std::int16_t>(std::min(t.SlotCount(), 32767));
  }
}

int ReadLegacyText(const std::filesystem::path& path, int kind, Project& project, Standard& standard,
                   LoadEnvironment& env) {
  std::vector<std::string> lines;
  std::string error;
  if (!ReadTextFile(path, lines, &error)) {
    LogLine("{\\cf12 " + LogValue(error) + "}");
    return -1;
  }
  // Legacy files name no standard, so they are always taken as based on this one.
  project.StandardName = kOldStandard;
  bool loaded = LoadNamed(env, kOldStandard, standard);
  if (loaded) BaseOn(project, standard);
  // Without the standard, the legacy readers get no defaults (null) and the project stays unbased.
  const DataSet* defaults = loaded ? &standard.Data : nullptr;
  int rc = kind == kFileWeapons1x ? ReadLegacyWeaponsText(lines, project, defaults)
                                  : ReadLegacyChassisText(lines, project, defaults);
  if (rc < 0) return rc;
  // The standard bit is added only when the standard loaded. Without it, LoadFileByName tries to
  // load the standard again and rebase the project on it.
  return rc | (loaded ? kResultStandardLoaded : 0);
}

// Project files hold no system points for weapons: a listed weapon the
// standard knows takes the standard's value rather than 0.
void CarrySystemPoints(Project& project, const DataSet& defaults) {
  const FamilyTable& std = defaults.Table(Family::Weapons);
  // For an ID that appears in several standard slots, emplace keeps the first, so the lowest
  // slot's points are used.
  std::unordered_map<std::string, std::int32_t> points;
  for (int s = 1; s <= std.SlotCount(); ++s) {
    const ItemRecord& w = std.Items[static_cast<std::size_t>(s)];
    if (!w.ID.empty()) points.emplace(w.ID, w.Parm(weapon_parm::kSystemPoints));
  }
  FamilyTable& t = project.Data.Table(Family::Weapons);
  // Only listed weapons change. A listed weapon whose ID the standard lacks keeps the value it
  // has.
  for (int pos = 1; pos <= t.ListCount(); ++pos) {
    int slot = t.IndexList[static_cast<std::size_t>(pos)];
    if (slot < 1 || slot > t.SlotCount()) continue;
    ItemRecord& w = t.Items[static_cast<std::size_t>(slot)];
    auto it = points.find(w.ID);
    if (it != points.end()) w.SetParm(weapon_parm::kSystemPoints, it->second);
  }
}

}  // namespace

int LoadAnyFile(const std::filesystem::path& path, Project& project, Standard& standard, LoadEnvironment& env,
                int options) {
  // Everything is emptied first, so nothing from an earlier load survives into this one, even when
  // this read fails early.
  project = Project{};
  project.FilePath = Utf8Path(path);
  for (int f = 1; f <= kFamilyCount; ++f) project.Data.Table(f) = FamilyTable{};
  project.ModOptions.Corequisites.clear();
  project.ModOptions.ModelFiles.clear();
  ResetStandard(standard);

  std::string readError;
  const int kind = DataFileType(path, &readError);
  // A positive kind doubles as the name coding; a non-positive kind leaves 0, which LoadFileByName
  // treats as a bad format. The header of a project file sets its own coding over this value.
  project.NameCoding = static_cast<std::int16_t>(kind > 0 ? kind : 0);
  const std::string shown = DisplayPath(path);
  switch (kind) {
    case kFileWeapons1x: {
      int rc = ReadLegacyText(path, kind, project, standard, env);
      if (rc < 0) LogLine("]Errors while converting QLMW1.0 weapon data");
      return rc;
    }
    case kFileChassis1x:
      return ReadLegacyText(path, kind, project, standard, env);
    case kFileResearch1x:
      env.prompter.Ask("QLMW1.2 research files are not supported.", "QLMW", PromptButtons::Ok,
                       PromptIcon::Information, PromptAnswer::Ok);
      return kRefusedAfterMessage;
    case kFileProject: {
      StandardAccess access;
      access.currentName = env.current.FileName;
      access.currentDefaults = &env.current.Data;
      // The reader's standard loads go into the caller's `standard`, captured by reference. The
      // pointer returned points into that object.
      access.load = [&](const std::string& name) -> const DataSet* {
        return LoadNamed(env, name, standard) ? &standard.Data : nullptr;
      };
      ReadOptions ro;
      ro.debugMode = env.debugMode;
      ro.showProgress = (options & kLoadShowProgress) != 0;
      ro.status = env.status;
      ro.programRevision = env.programRevision;
      ro.salvage = env.salvage;
      ReadOutcome outcome;
      int rc = ReadProjectFile(path, project, access, env.prompter, ro, &outcome);
      if (env.notes) *env.notes = std::move(outcome.notes);
      // When the reader based the project on the current standard's data, nothing was loaded into
      // `standard`, so the current standard is copied into it here.
      if (rc >= 0 && (rc & kResultStandardLoaded) && outcome.standard == &env.current.Data) standard = env.current;
      return rc;
    }
    case kFileUnknownText:
      env.prompter.Ask(
          "The requested TXT file does not contain any recognizable QLMW2.0 data.  Please refer to the QLMW User "
          "Manual for instructions on how to write a proper QLMW plain-text data file.",
          "Inavlid TXT File", PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
      return kRefusedAfterMessage;
    case kFileUnreadable:
      env.prompter.Ask("Internal Error #" + std::to_string(-kFileUnreadable) +
                           " during FileType() routine -- could not analyze the specified WEW for loading.  Sorry!",
                       readError, PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
      LogLine("]{\\cf12 Internal Error: " + LogValue(readError) + "}");
      return kRefusedAfterMessage;
    case kFileNotFound:
      env.prompter.Ask("Cannot load " + shown + "; the file was not found.\n(QLMW error 0x" + HexCode(kind) + ")",
                       "File Not Found", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
      return kRefusedAfterMessage;
    default:
      env.prompter.Ask("Cannot load \"" + shown + "\"; it is not a QLMW saved-data file.\n(QLMW error 0x" +
                           HexCode(kind) + ")",
                       "Unable to Comply", PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
      return kRefusedAfterMessage;
  }
}

int LoadFileByName(const std::filesystem::path& path, LoadEnvironment& env, int options, Project& project,
                   Standard& standard) {
  LogLine("modFiles.LoadFileByName[");
  LogLine("Now loading {\\cf2 " + LogPath(path) + "}");
  int rc = LoadAnyFile(path, project, standard, env, options);
  if (rc < 0) {
    LogLine("]Load refused or failed");
    return rc;
  }
  // A coding of 0 or less means the file's kind was not recognised, even though the loader
  // returned no error.
  if (project.NameCoding <= 0) {
    LogLine("]Unable to apply data: bad file format");
    return -1;
  }
  // Asks when no customised data was reported or no load flag is set. OK goes on with the load
  // anyway; any other answer returns -1.
  if (!((rc & kResultCustomised) && project.LoadFlags != 0)) {
    PromptAnswer a = env.prompter.Ask("\"" + DisplayPath(path) + "\" does not contain any customized data.",
                                      "No data to load", PromptButtons::OkCancel, PromptIcon::Question,
                                      PromptAnswer::Ok);
    if (a != PromptAnswer::Ok) {
      LogLine("]No data found, user selected cancel");
      return -1;
    }
  }
  // A salvage load of a file with no standard name falls back on the current standard, so its
  // items can still be rebased.
  if (env.salvage && project.StandardName.empty() && !env.current.FileName.empty()) {
    LogLine("{\\cf12 Warning}:  " + LogValue(DisplayFileName(path)) +
            " names no standard (its [Info] section was not read); its items are placed on " +
            LogValue(env.current.FileName));
    project.StandardName = env.current.FileName;
  }
  // The reader did not base the project on a standard. The named standard is loaded, or the
  // current one is copied when the names match case-insensitively, and the project is then rebased
  // onto it.
  if (!(rc & kResultStandardLoaded)) {
    const std::string name = project.StandardName;
    if (BareLower(name) != BareLower(env.current.FileName)) {
      if ((options & kLoadShowProgress) && env.status) env.status("Referencing " + name + " ...");
      if (!LoadNamed(env, name, standard)) {
        env.prompter.Ask("Cannot load " + DisplayPath(path) + "; it uses an unsupported QLMW standard (" + name + ").",
                         "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
        LogLine("]{\\cf10 Unknown QLMW standard: " + LogValue(name) + "}");
        return kRefusedAfterMessage;
      }
    } else {
      standard = env.current;
    }
    ProgressFn progress;
    if ((options & kLoadShowProgress) && env.status) progress = env.status;
    RebaseProject(project, standard.Data, progress);
  }
  // Runs on every successful path, once the standard is final, because project files hold no
  // system points for weapons.
  CarrySystemPoints(project, standard.Data);
  project.FilePath = Utf8Path(path);
  LogLine("]Finished");
  return rc < 0 ? 0 : rc;
}

}  // namespace qlmw
