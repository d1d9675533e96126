/*
 * Implements the options and compile commands. OptionsCommand loads a project and applies each
 * given option in turn to a copy of its mod options, using the create-mod wizard's rules. It stops
 * at the first refusal without saving, saves only when the copy ends up different, and then prints
 * the options through PrintModOptions. CompileCommand sets --flag values on the loaded project's
 * flags and checks the priority against the standard's archives. It then reads the game folder
 * from user.cfg, runs the validation gate and hands the gate's result to CompileWDG. ApplyFlag
 * serves both commands, so a flag meets the same checks either way.
 */
#include "ModOptionsCommands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "CommandProject.h"
#include "ValidateCommand.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "base/SystemInterfaces.h"
#include "compile/CompileDriver.h"
#include "compile/DiskFileSystem.h"
#include "compile/PackerCommand.h"
#include "compile/TextChecklist.h"
#include "compile/WdgHeader.h"
#include "compile/WdgOptionFlags.h"
#include "compile/WdgOptionsRules.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/UserConfig.h"

namespace qlmw {
namespace fs = std::filesystem;

const char* const kOptionsHelp =
    "Usage: qlmwc options PROJECT.wew [--file-name NAME] [--internal-name NAME] [--priority N]\n"
    "                     [--add-coreq ARCHIVE] [--add-pie PATTERN] [--flag NAME=0|1]\n"
    "Prints the mod's options after setting those given, with the checks of the create-mod\n"
    "wizard. A refused value changes nothing. Flags: autocomplete, sorted-functions,\n"
    "fortress-fix, register, copy (compile flags are not stored in project files; give\n"
    "them to \"qlmwc compile\").\n";

const char* const kCompileHelp =
    "Usage: qlmwc compile PROJECT.wew [--flag NAME=0|1]... [--force]\n"
    "Runs the pre-compile analysis, then compiles the project into a mod archive in the program\n"
    "folder, printing the checklist. The analysis' repairs go into the compiled data only.\n"
    "Errors stop the compile unless --force is given.\n"
    "The archive is copied into the game folder of user.cfg when the copy flag is given.\n";

namespace {

// One --flag name and the option bit it sets; kFlagNames holds the names the command line accepts,
// in the order FlagList prints them.
struct FlagName {
  const char* name;
  std::int32_t bit;
};
constexpr FlagName kFlagNames[] = {{"autocomplete", kWdgFlagAutoComplete},
                                   {"sorted-functions", kWdgFlagSortedFunctions},
                                   {"fortress-fix", kWdgFlagFortressFix},
                                   {"register", kWdgFlagRegister},
                                   {"copy", kWdgFlagCopyToGame}};

// Names every flag in table order with its state. With only the autocomplete and copy bits set it
// gives "autocomplete=1, sorted-functions=0, fortress-fix=0, register=0, copy=1".
std::string FlagList(std::int32_t flags) {
  std::string s;
  for (const auto& f : kFlagNames) {
    if (!s.empty()) s += ", ";
    s += std::string(f.name) + "=" + ((flags & f.bit) ? "1" : "0");
  }
  return s;
}

std::vector<WdgRef> BaseArchives(const Standard& s) {
  // The standard's prerequisite archives without the first entry, which PrintModOptions also
  // skips. An empty list gives an empty result instead of a begin iterator past the end.
  return std::vector<WdgRef>(s.PrereqMods.begin() + (s.PrereqMods.empty() ? 0 : 1), s.PrereqMods.end());
}

// Applies "--flag NAME=0|1" to flags with the wizard's checks; returns a
// refusal message or "".
std::string ApplyFlag(const std::string& assignment, const Project& project, const fs::path& programFolder,
                      std::int32_t& flags, std::ostream& out) {
  // With no '=' eq is npos, so the whole text becomes the name and the value is empty, which is
  // refused below. "copy=" and "copy=yes" are refused the same way.
  std::size_t eq = assignment.find('=');
  std::string name = assignment.substr(0, eq);
  std::string value = eq == std::string::npos ? "" : assignment.substr(eq + 1);
  const FlagName* f = nullptr;
  for (const auto& k : kFlagNames) {
    if (name == k.name) f = &k;
  }
  if (!f || (value != "0" && value != "1")) {
    return "--flag takes NAME=0 or NAME=1 with NAME one of autocomplete, sorted-functions, fortress-fix, register, copy";
  }
  // Clearing a flag needs no check; only setting one is checked.
  if (value == "0") {
    flags &= ~f->bit;
    return {};
  }
  if (f->bit == kWdgFlagAutoComplete) {
    // Autocomplete is refused when the project lists no research items; otherwise the warning is
    // printed and the bit is set.
    if (project.Data.Table(Family::Research).ListCount() == 0) return "This option applies only to research-containing QLMW mods.";
    out << "Warning: To get full use of QLMW autocomplete settings (in the Research editor), you need to run Quarsel "
           "under a v1.12 compatible ruleset.  Failure to do so may cause a run-time mod error when running your mod "
           "in Quarsel.\n";
  }
  if (f->bit == kWdgFlagRegister) {
    // With an error_code, exists returns false instead of throwing when the check fails, so the
    // flag is refused just as when the program is missing.
    std::error_code ec;
    if (!fs::exists(programFolder / "MakeWDG" / ShellWdgProgramName(), ec)) {
      return "\"Register this WDG\" needs " + ShellWdgProgramName() + " in the MakeWDG folder.";
    }
  }
  flags |= f->bit;
  return {};
}

// The refusal text for a value that Utf8ToCp1252Exactly cannot convert; callers return it before
// the copy is touched.
std::string UnstorableName(const std::string& option, const std::string& value) {
  return option + " \"" + value + "\": the name holds letters a project file cannot store " +
         "(file names are kept as Windows-1252 text). Nothing was changed.";
}

}  // namespace

void PrintModOptions(std::ostream& out, const WdgOptions& o, const Standard& standard) {
  // A file name ending in ".qlw" in any letter case, such as "Mod.QLW", is shown as inactive. The
  // size check keeps substr from starting before the string when a name is shorter than four
  // bytes.
  out << "File name:     " << StoredFileNameUtf8(o.FileName) << ((o.FileName.size() >= 4 && EqualsNoCase(o.FileName.substr(o.FileName.size() - 4), ".qlw")) ? " (inactive)" : " (active)") << '\n';
  out << "Internal name: " << o.ModName << '\n';
  out << "Priority:      " << o.Number << '\n';
  out << "Compile for:   " << standard.Name << " (" << standard.FileName << ")\n";
  out << "Corequisites:\n";
  // Index 0 of PrereqMods is not printed, matching BaseArchives.
  for (std::size_t i = 1; i < standard.PrereqMods.size(); ++i) {
    const WdgRef& r = standard.PrereqMods[i];
    out << "  " << StoredFileNameUtf8(r.FileName) << "  " << r.ModName << " #" << r.Number << "  (standard)\n";
  }
  // The project's own corequisites follow the standard's, without the "(standard)" mark.
  for (const WdgRef& r : o.Corequisites) out << "  " << StoredFileNameUtf8(r.FileName) << "  " << r.ModName << " #" << r.Number << '\n';
  out << "PIE files:\n";
  for (const std::string& e : o.ModelFiles) out << "  " << e << '\n';
  out << "Flags:         " << FlagList(o.Flags) << '\n';
}

int OptionsCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--file-name", "--internal-name", "--priority", "--add-coreq", "--add-pie", "--flag"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 1) return c.Fail("options needs PROJECT.wew");
  std::string error;
  auto loaded = LoadProject(c, p.positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;

  // Every value is checked on a copy; one refusal leaves the project as it was.
  WdgOptions o = project.ModOptions;
  // Computed once; both AddCorequisite and RequiredPriority compare against these archives.
  std::vector<WdgRef> base = BaseArchives(*standard);
  bool priorityGiven = false;
  for (const auto& [key, value] : p.options) {
    std::string problem;
    if (key == "--file-name") {
      // Projects keep file names as Windows-1252 text, as the compile wizard
      // stores what is typed; a letter that code page lacks cannot be kept.
      std::optional<std::string> name = Utf8ToCp1252Exactly(value);
      // Every return in this loop comes before project.ModOptions is assigned, so no partial
      // change is saved.
      if (!name) return c.Fail(UnstorableName(key, value));
      problem = WdgOptionsRules::FileNameProblem(*name);
      if (problem.empty()) o.FileName = *name;
    } else if (key == "--internal-name") {
      problem = WdgOptionsRules::InternalNameProblem(value);
      if (problem.empty()) o.ModName = value;
    } else if (key == "--priority") {
      // PriorityProblem writes into o.Number. The rule linking priority to corequisites runs only
      // after the loop, so a later --add-coreq is counted too.
      problem = WdgOptionsRules::PriorityProblem(value, &o.Number);
      priorityGiven = true;
    } else if (key == "--add-coreq") {
      // Only the file-name part of the path is stored. The file itself is read for its first 64
      // bytes, which WdgHeader parses.
      std::optional<std::string> name = Utf8ToCp1252Exactly(Utf8Path(PathFromUtf8(value).filename()));
      if (!name) return c.Fail(UnstorableName(key, value));
      std::string bytes;
      if (!ReadFileHead(PathFromUtf8(value), 64, bytes, &error)) return c.Fail(error + ". Nothing was changed.");
      WdgHeader header = WdgHeader::FromBytes(bytes);
      // Added and FromStandard are the two results that leave problem empty, so the loop goes on;
      // every other result refuses the whole command.
      switch (WdgOptionsRules::AddCorequisite(o, header, *name, base)) {
        case CoreqAddResult::Added:
          c.out << "Added corequisite " << header.InternalName << " #" << header.Priority << '\n';
          break;
        case CoreqAddResult::NotAnArchive: problem = value + " is not a Quarsel mod archive."; break;
        case CoreqAddResult::BaseGame: problem = value + " is the game's own archive; it is always required."; break;
        case CoreqAddResult::FromStandard:
          c.out << header.InternalName << " is already required by the standard.\n";
          break;
        case CoreqAddResult::OwnArchive:
          problem = value + " is this mod's own archive; a mod cannot require itself.";
          break;
        case CoreqAddResult::AlreadyListed:
          problem = value + " (" + header.InternalName + ") is already a corequisite.";
          break;
        case CoreqAddResult::BadName:
          problem = value + " has an internal name the packer cannot take: " + header.InternalName;
          break;
      }
    } else if (key == "--add-pie") {
      // Kept as project text (Windows-1252), as the wizard keeps it.
      std::optional<std::string> entry = Utf8ToCp1252Exactly(value);
      if (!entry) return c.Fail(UnstorableName(key, value));
      problem = WdgOptionsRules::ModelEntryProblem(*entry);
      if (problem.empty()) o.ModelFiles.push_back(*entry);
    } else if (key == "--flag") {
      problem = ApplyFlag(value, project, c.programFolder, o.Flags, c.out);
    }
    if (!problem.empty()) return c.Fail(problem + " Nothing was changed.");
  }
  // The priority rule is checked here only when --priority was given; compile checks it every
  // time.
  if (priorityGiven) {
    if (auto need = WdgOptionsRules::RequiredPriority(o, base)) {
      return c.Fail(WdgOptionsRules::PriorityMessage(*need) + " Nothing was changed.");
    }
  }
  // With no options the command only prints. Options that leave the copy equal to the stored
  // options, such as setting a value it already has, save nothing either.
  if (!p.options.empty() && !(o == project.ModOptions)) {
    project.ModOptions = o;
    SystemClock clock;
    MarkChanged(project, 0, 2, clock);
    if (!loaded->Save(p.positional[0], &error)) return c.Fail(error);
    // The note appears only after a save in which some flag bit is set.
    if (o.Flags != 0) c.out << "Note: compile flags are not stored in project files; give them to \"qlmwc compile\".\n";
  }
  // Prints the copy o, which equals the saved options whenever a save happened.
  PrintModOptions(c.out, o, *standard);
  return 0;
}

int CompileCommand(const CommandContext& c, const std::vector<std::string>& given) {
  std::vector<std::string> args = given;
  // --force is removed by hand because ParseArgs is given only --flag here; only its first
  // occurrence is removed.
  auto forced = std::find(args.begin(), args.end(), "--force");
  bool force = forced != args.end();
  if (force) args.erase(forced);
  Parsed p = ParseArgs(args, {"--flag"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 1) return c.Fail("compile needs PROJECT.wew");
  std::string error;
  auto loaded = LoadProject(c, p.positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;
  for (const auto& [key, value] : p.options) {
    // Flags go straight into the loaded project's options. Compile never saves the project, so
    // they affect only this compile.
    std::string problem = ApplyFlag(value, project, c.programFolder, project.ModOptions.Flags, c.out);
    if (!problem.empty()) return c.Fail(problem);
  }
  // Checked on every compile, whether flags were given or not.
  if (auto need = WdgOptionsRules::RequiredPriority(project.ModOptions, BaseArchives(*standard))) {
    return c.Fail(WdgOptionsRules::PriorityMessage(*need));
  }

  CompileSettings settings;
  settings.ProgramFolder = c.programFolder;
  // The packer is looked for in the folder of the qlmwc executable.
  settings.PackerFolder = c.executable.parent_path();
  settings.LingerMs = 0;
  std::string cfg;
  std::error_code ec;
  // A user.cfg that exists but cannot be read gives a warning and no game folder. A missing file
  // leaves cfg empty and skips parsing. A file that fails to parse leaves GameFolder unset without
  // any message.
  if (fs::exists(c.programFolder / kUserConfigFileName, ec) && !ReadFileBytes(c.programFolder / kUserConfigFileName, cfg, &error)) {
    c.err << "qlmwc: warning: " << error << "; compiling without its game folder\n";
  } else if (!cfg.empty()) {
    UserConfig config;
    SessionSettings sessionSettings;
    if (ParseUserConfig(cfg, config, sessionSettings)) settings.GameFolder = PathFromUtf8(config.gamePath);
  }
  DiskFileSystem files;
  SystemProcessLauncher launcher;
  SystemClock clock;
  TextChecklist checklist(&c.out);
  CompileEnvironment env{files, launcher, clock, loaded->prompter, checklist, {}, {}, {}, {}, {}};
  env.SetStatus = [&c](std::string_view s) {
    // Status text has the form "prefix|message". A prefix of "1" sends the message to out, and any
    // other prefix sends it to err, so "1|Packing" prints "Packing" on out. Text without a bar is
    // printed whole, to err unless the text is exactly "1".
    std::size_t bar = s.find('|');
    (s.substr(0, bar) == "1" ? c.out : c.err) << std::string(bar == std::string_view::npos ? s : s.substr(bar + 1)) << '\n';
  };
  env.Sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  // The project is moved into the gate, and the copy it returns, repairs included, is what gets
  // compiled; nothing is saved back. When the gate refuses, the failure status is returned without
  // calling Fail, so no further message is added here.
  std::optional<Project> compiled = ValidationGate(std::move(project), c.programFolder, force, c.out, c.err);
  if (!compiled) return c.failureStatus;
  CompileResult r = CompileWDG(CompileInput::From(*compiled, *standard), env, settings);
  if (!r.Ok) return c.Fail(r.Message);
  // The copy note appears only when CompileWDG reports that it copied the archive.
  c.out << "Archive: " << Utf8Path(r.Archive) << (r.Copied ? " (copied into the game folder)" : "") << '\n';
  return 0;
}

}  // namespace qlmw
