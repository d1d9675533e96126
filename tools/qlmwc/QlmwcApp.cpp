#include "QlmwcApp.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <thread>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "CliPrompter.h"
#include "CommandArgs.h"
#include "projectfiles/ProjectFormat.h"
#include "CompactCommand.h"
#include "CompareCommand.h"
#include "JsonCommands.h"
#include "ExportCommand.h"
#include "FindCommand.h"
#include "ImportCommand.h"
#include "ItemListCommands.h"
#include "RebuildCommand.h"
#include "SaveDbCommand.h"
#include "SectionsCommand.h"
#include "StatsLineCommands.h"
#include "ProjectSession.h"
#include "ValidateCommand.h"
#include "base/AtomicFile.h"
#include "base/Numeric.h"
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
#include "shell/ProgramFolder.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/UserConfig.h"

namespace qlmw {
namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "Usage: qlmwc COMMAND [ARGUMENTS] [--program-folder DIR] [--yes] [--strict]\n"
    "\n"
    "Commands:\n"
    "  new OUT.wew [--standard FILE.sdb]     start a project on a standard\n"
    "  info PROJECT.wew                      header, standard, mod options, listed items\n"
    "  set PROJECT.wew FAMILY --stats-line \"LINE\"\n"
    "                                        add or replace the item a game stats line describes\n"
    "  get PROJECT.wew FAMILY ID             print the item's game stats line\n"
    "  list PROJECT.wew FAMILY [--defaults]  the listed (or the standard's) items: ID, tab, name\n"
    "  add PROJECT.wew FAMILY ID... [--replace]\n"
    "                                        copy the standard's items into the project\n"
    "  remove PROJECT.wew FAMILY ID...       take items off the project's list\n"
    "  options PROJECT.wew [--file-name NAME] [--internal-name NAME] [--priority N]\n"
    "          [--add-coreq ARCHIVE] [--add-pie PATTERN] [--flag NAME=0|1]\n"
    "                                        print the mod's options and set those given\n"
    "  config [--game-folder DIR] [--autosave SECONDS] [--max-files N] [--keep-log 0|1]\n"
    "                                        print the user configuration (user.cfg), set those given\n"
    "  convert IN OUT.wew                    load a project file and save it in the current format\n"
    "  validate PROJECT.wew [--json] [--all] [--fail-on-alerts]\n"
    "                                        check the project as the create-mod wizard does\n"
    "  compile PROJECT.wew [--flag NAME=0|1] [--force]\n"
    "                                        check, then compile the mod into the program folder\n"
    "  export PROJECT.wew OUT.txt|OUT.wew [--family FAMILY]\n"
    "                                        plain-text export, or one family's project file\n"
    "  import PROJECT.wew FROM.wew [--family F]... [--id ID]... [--on-conflict stop|duplicate|replace]\n"
    "                                        copy items of another project file\n"
    "  sections FILE.wew                     section frames of a project file, and its damage\n"
    "  salvage BAD.wew OUT.wew               every intact item of a damaged project file\n"
    "  save-db [--standard S.sdb | --project P.wew] [--family F]... --out DIR\n"
    "                                        write database files of a standard or a project\n"
    "  rebuild STATSDIR [--standard S.sdb] [--family F]... (--out DIR | --into-project P.wew)\n"
    "                                        read game stats files into database files or a project\n"
    "  dump PROJECT.wew OUT.json             the project as lossless, diff-friendly JSON\n"
    "  undump IN.json OUT.wew                the project file of a dump\n"
    "  diff A B                              the fields that differ, item by item (.wew or .json)\n"
    "  find PROJECT.wew QUERY [--json]       items of any family matching a query (family:weapons\n"
    "                                        longrange>1500 name~mortar uses:QW-Mortar ...)\n"
    "  used-by PROJECT.wew FAMILY ID [--json]\n"
    "                                        every item that names the item, with the naming field\n"
    "  compare FILE1 FILE2 [--out FILE]      records of FILE1 that FILE2 lacks\n"
    "  compact FILE.dtb [--base BASE.dtb] [--out OUT.dtb]\n"
    "                                        what FILE changes against BASE, as Edit sections\n"
    "\n"
    "FAMILY is a key code (Wp, Sr ...) or a list title in lower case without blanks\n"
    "(weapons, sensors ...). --program-folder names the folder with the standards and\n"
    "the MakeWDG staging folder; questions take their default answer, or Yes with --yes.\n"
    "\"qlmwc COMMAND --help\" describes one command; \"qlmwc --version\" prints the version.\n"
    "The exit status is 0 only on success.\n"
    "Warnings of a load (a damaged standard or project) go to stderr; with --strict they\n"
    "stop the command, which exits with 3.\n";

const std::map<std::string, std::string> kHelp = {
    {"export", kExportHelp}, {"import", kImportHelp}, {"sections", kSectionsHelp}, {"salvage", kSalvageHelp},
    {"save-db", kSaveDbHelp}, {"compare", kCompareHelp}, {"dump", kDumpHelp}, {"undump", kUndumpHelp}, {"diff", kDiffHelp}, {"compact", kCompactHelp},
    {"rebuild", kRebuildHelp},
    {"find", kFindHelp}, {"used-by", kUsedByHelp},
    {"new", "Usage: qlmwc new OUT.wew [--standard FILE.sdb]\n"
            "Creates an empty project on the standard (default: the one \"user.dtb\" names).\n"
            "An existing OUT is only replaced with --yes.\n"},
    {"config", "Usage: qlmwc config [--game-folder DIR] [--autosave SECONDS] [--max-files N] [--keep-log 0|1]\n"
               "Prints the user configuration of the program folder (user.cfg) and sets the values given:\n"
               "the game folder a compiled mod is copied into, the autosave delay (0: off), the number of\n"
               "recent files the File menu shows (0 to 9) and whether the activity log of each session\n"
               "is kept. A missing user.cfg is created with the program's defaults, so the program's\n"
               "one-time warning is not shown.\n"},
    {"info", "Usage: qlmwc info PROJECT.wew\n"
             "Prints the file header, the standard, the mod options and the listed items of each family.\n"},
    {"set", kSetHelp}, {"get", kGetHelp},
    {"options", "Usage: qlmwc options PROJECT.wew [--file-name NAME] [--internal-name NAME] [--priority N]\n"
                "                     [--add-coreq ARCHIVE] [--add-pie PATTERN] [--flag NAME=0|1]\n"
                "Prints the mod's options after setting those given, with the checks of the create-mod\n"
                "wizard. A refused value changes nothing. Flags: autocomplete, sorted-functions,\n"
                "fortress-fix, register, copy (compile flags are not stored in project files; give\n"
                "them to \"qlmwc compile\").\n"},
    {"convert", "Usage: qlmwc convert IN OUT.wew\n"
                "Loads a project file and saves it in the current format.\n"},
    {"validate", "Usage: qlmwc validate PROJECT.wew [--json] [--all] [--fail-on-alerts]\n"
                 "Runs the pre-compile analysis and prints its notes, alerts and errors, one alert or error\n"
                 "per line with its code, item and title. --all also shows alerts about items the project\n"
                 "does not customise; --json prints the same for tools, naming each message's item by its\n"
                 "family and ID. The project file is not changed.\n"
                 "Exit status: 0 no errors, 1 errors found (or, with --fail-on-alerts, any alert shown),\n"
                 "2 the analysis could not run.\n"},
    {"compile", "Usage: qlmwc compile PROJECT.wew [--flag NAME=0|1]... [--force]\n"
                "Runs the pre-compile analysis, then compiles the project into a mod archive in the program\n"
                "folder, printing the checklist. The analysis' repairs go into the compiled data only.\n"
                "Errors stop the compile unless --force is given.\n"
                "The archive is copied into the game folder of user.cfg when the copy flag is given.\n"},
};

struct FlagName {
  const char* name;
  std::int32_t bit;
};
constexpr FlagName kFlagNames[] = {{"autocomplete", kWdgFlagAutoComplete},
                                   {"sorted-functions", kWdgFlagSortedFunctions},
                                   {"fortress-fix", kWdgFlagFortressFix},
                                   {"register", kWdgFlagRegister},
                                   {"copy", kWdgFlagCopyToGame}};

std::string FlagList(std::int32_t flags) {
  std::string s;
  for (const auto& f : kFlagNames) {
    if (!s.empty()) s += ", ";
    s += std::string(f.name) + "=" + ((flags & f.bit) ? "1" : "0");
  }
  return s;
}

void PrintOptions(std::ostream& out, const WdgOptions& o, const Standard& standard) {
  out << "File name:     " << StoredFileNameUtf8(o.FileName) << ((o.FileName.size() >= 4 && EqualsNoCase(o.FileName.substr(o.FileName.size() - 4), ".qlw")) ? " (inactive)" : " (active)") << '\n';
  out << "Internal name: " << o.ModName << '\n';
  out << "Priority:      " << o.Number << '\n';
  out << "Compile for:   " << standard.Name << " (" << standard.FileName << ")\n";
  out << "Corequisites:\n";
  for (std::size_t i = 1; i < standard.PrereqMods.size(); ++i) {
    const WdgRef& r = standard.PrereqMods[i];
    out << "  " << StoredFileNameUtf8(r.FileName) << "  " << r.ModName << " #" << r.Number << "  (standard)\n";
  }
  for (const WdgRef& r : o.Corequisites) out << "  " << StoredFileNameUtf8(r.FileName) << "  " << r.ModName << " #" << r.Number << '\n';
  out << "PIE files:\n";
  for (const std::string& e : o.ModelFiles) out << "  " << e << '\n';
  out << "Flags:         " << FlagList(o.Flags) << '\n';
}

std::vector<WdgRef> BaseArchives(const Standard& s) {
  return std::vector<WdgRef>(s.PrereqMods.begin() + (s.PrereqMods.empty() ? 0 : 1), s.PrereqMods.end());
}

}  // namespace

int QlmwcApp::Fail(const std::string& message) {
  err_ << "qlmwc: " << message << '\n';
  return 1;
}

bool QlmwcApp::ResolveFolder() {
  if (!programFolder_.empty()) return true;
  std::string error;
  auto folder = ResolveProgramFolder(ProgramFolderInputsFromEnvironment(executable_), &error);
  if (!folder) {
    Fail("cannot find the program folder: " + error);
    return false;
  }
  programFolder_ = *folder;
  return true;
}

int QlmwcApp::Run(std::vector<std::string> args) {
  warnings_ = LoadWarnings{&err_, false, 0};
  const int rc = RunCommand(std::move(args));
  return warnings_.strict && warnings_.count > 0 ? 3 : rc;
}

int QlmwcApp::RunCommand(std::vector<std::string> args) {
  // Options every command takes.
  std::vector<std::string> rest;
  bool help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--" && !rest.empty()) {
      // The command's own parser reads the "--" too: the names after it
      // stay names.
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (args[i] == "--program-folder") {
      if (i + 1 >= args.size()) return Fail("--program-folder needs a folder");
      programFolder_ = PathFromUtf8(args[++i]);
    } else if (args[i] == "--yes") {
      assumeYes_ = true;
    } else if (args[i] == "--strict") {
      warnings_.strict = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      help = true;
    } else if (args[i] == "--version" && rest.empty()) {
      out_ << "qlmwc (Quarsel Modwright) " << kCreatorVersion << '\n';
      return 0;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.empty()) {
    (help ? out_ : err_) << kUsage;
    return help ? 0 : 2;
  }
  std::string command = rest.front();
  rest.erase(rest.begin());
  auto h = kHelp.find(command);
  auto listHelp = ItemListCommands::Help().find(command);
  if (h == kHelp.end() && listHelp == ItemListCommands::Help().end()) {
    err_ << "qlmwc: unknown command \"" << command << "\"\n\n" << kUsage;
    return 2;
  }
  if (help) {
    out_ << (h != kHelp.end() ? h->second : listHelp->second);
    return 0;
  }
  if (!ResolveFolder()) {
    return command == "validate" || command == "diff" || command == "find" || command == "used-by" ? 2 : 1;
  }
  if (command == "validate") return ValidateCommand(programFolder_, assumeYes_, out_, err_, &warnings_).Run(rest);
  if (listHelp != ItemListCommands::Help().end()) {
    return ItemListCommands(programFolder_, assumeYes_, out_, err_, &warnings_).Run(command, rest);
  }
  if (command == "new") return New(rest);
  if (command == "config") return Config(rest);
  if (command == "info") return Info(WithoutEndOfOptions(rest));
  if (command == "options") return Options(rest);
  if (command == "convert") return Convert(WithoutEndOfOptions(rest));
  const CommandContext context{programFolder_, assumeYes_, out_, err_, &warnings_};
  if (command == "set") return SetCommand(context, rest);
  if (command == "get") return GetCommand(context, WithoutEndOfOptions(rest));
  if (command == "export") return ExportCommand(context, rest);
  if (command == "import") return ImportCommand(context, rest);
  if (command == "sections") return SectionsCommand(context, WithoutEndOfOptions(rest));
  if (command == "salvage") return SalvageCommand(context, WithoutEndOfOptions(rest));
  if (command == "save-db") return SaveDbCommand(context, rest);
  if (command == "compare") return CompareCommand(context, rest);
  if (command == "dump") return DumpCommand(context, WithoutEndOfOptions(rest));
  if (command == "undump") return UndumpCommand(context, WithoutEndOfOptions(rest));
  if (command == "diff") return DiffCommand(context, WithoutEndOfOptions(rest));
  if (command == "find") return FindCommand(context, rest);
  if (command == "used-by") return UsedByCommand(context, rest);
  if (command == "compact") return CompactCommand(context, rest);
  if (command == "rebuild") return RebuildCommand(context, rest);
  return Compile(rest);
}

int QlmwcApp::New(const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--standard"});
  if (!p.error.empty() || p.positional.size() != 1) return Fail(p.error.empty() ? "new needs OUT.wew" : p.error);
  std::string standardName;
  for (const auto& [k, v] : p.options) standardName = v;
  CliPrompter prompter(err_, assumeYes_);
  ProjectSession session(programFolder_, prompter, &warnings_);
  std::string error;
  const Standard* standard = session.GetStandard(standardName, &error);
  if (!standard) return Fail(error);
  fs::path out = PathFromUtf8(p.positional[0]);
  std::error_code ec;
  if (!assumeYes_ && fs::exists(WewTargetPath(out), ec)) {
    return Fail(Utf8Path(WewTargetPath(out)) + " exists; give --yes to replace it");
  }
  Project project;
  SystemClock clock;
  NewProject(project, standard->Data, standard->FileName, clock);
  if (!session.Save(project, out, &error)) return Fail(error);
  out_ << "Created " << project.FilePath << " on the standard " << standard->Name << " (" << standard->FileName
       << ")\n";
  return 0;
}

int QlmwcApp::Config(const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--game-folder", "--autosave", "--max-files", "--keep-log"});
  if (!p.error.empty()) return Fail(p.error);
  if (!p.positional.empty()) return Fail("config takes no file: " + p.positional[0]);
  UserConfig config;
  SessionSettings session;
  const fs::path file = programFolder_ / kUserConfigFileName;
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  std::string text, error;
  if (existed) {
    if (!ReadFileBytes(file, text, &error)) return Fail(error);
    // A file of another kind is replaced by the defaults, as the program does.
    ParseUserConfig(text, config, session);
  }
  for (const auto& [key, value] : p.options) {
    if (key == "--game-folder") {
      if (!IsStorablePath(value)) return Fail("the game folder cannot hold a line break");
      config.gamePath = value;
    } else if (key == "--autosave") {
      std::int32_t seconds = 0;
      if (!ParseInt32(value, seconds) || seconds < 0) return Fail("--autosave needs whole seconds, 0 or more: " + value);
      config.autoSave = static_cast<float>(seconds);
    } else if (key == "--max-files") {
      std::int32_t n = 0;
      if (!ParseInt32(value, n) || n < 0 || n > 9) return Fail("--max-files needs a number from 0 to 9: " + value);
      config.maxFiles = static_cast<std::int16_t>(n);
    } else if (value == "0" || value == "1") {
      config.keepLog = value == "1";
    } else {
      return Fail("--keep-log needs 0 or 1: " + value);
    }
  }
  if (!existed || !p.options.empty()) {
    if (!WriteUserConfig(programFolder_, config, config.loadWindow, session, &error)) return Fail(error);
  }
  out_ << "File:          " << Utf8Path(file) << (existed ? "" : " (created)") << '\n';
  out_ << "Game folder:   " << (config.gamePath.empty() ? "(none: compiled mods are not copied)" : config.gamePath) << '\n';
  out_ << "Autosave:      " << (config.autoSave <= 0 ? std::string("off") : std::to_string(static_cast<int>(config.autoSave)) + " s") << '\n';
  out_ << "Recent files:  " << config.maxFiles << '\n';
  out_ << "Keep log:      " << (config.keepLog ? "yes" : "no") << '\n';
  return 0;
}

int QlmwcApp::Info(const std::vector<std::string>& args) {
  if (args.size() != 1) return Fail("info needs PROJECT.wew");
  CliPrompter prompter(err_, assumeYes_);
  ProjectSession session(programFolder_, prompter, &warnings_);
  Project project;
  const Standard* standard = nullptr;
  std::string error;
  if (!session.Load(PathFromUtf8(args[0]), project, &standard, &error)) return Fail(error);
  out_ << "File:          " << project.FilePath << '\n';
  out_ << "Format:        " << project.FormatVersion << " (written by QLMW " << project.CreatorVersion << ")\n";
  out_ << "Standard:      " << project.StandardName << " - " << standard->Name << '\n';
  PrintOptions(out_, project.ModOptions, *standard);
  out_ << "Listed items:\n";
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = project.Data.Table(f);
    const FamilyInfo* info = GetFamilyInfo(f);
    out_ << "  " << info->listTitle << " (" << info->keyCode << "): " << t.ListCount() << '\n';
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      int slot = t.IndexList[static_cast<std::size_t>(pos)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
      out_ << "    " << item.ID << "  " << item.Name << '\n';
    }
  }
  bool warheads = false;
  for (int r = 1; r <= kWarheadRows; ++r) warheads = warheads || project.Data.Warheads.Rows[static_cast<std::size_t>(r)].Customised;
  out_ << "  Warheads chart: " << (warheads ? "customised" : "standard") << '\n';
  return 0;
}

namespace {

// Applies "--flag NAME=0|1" to flags with the wizard's checks; returns a
// refusal message or "".
std::string ApplyFlag(const std::string& assignment, const Project& project, const fs::path& programFolder,
                      std::int32_t& flags, std::ostream& out) {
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
  if (value == "0") {
    flags &= ~f->bit;
    return {};
  }
  if (f->bit == kWdgFlagAutoComplete) {
    if (project.Data.Table(Family::Research).ListCount() == 0) return "This option applies only to research-containing QLMW mods.";
    out << "Warning: To get full use of QLMW autocomplete settings (in the Research editor), you need to run Quarsel "
           "under a v1.12 compatible ruleset.  Failure to do so may cause a run-time mod error when running your mod "
           "in Quarsel.\n";
  }
  if (f->bit == kWdgFlagRegister) {
    std::error_code ec;
    if (!fs::exists(programFolder / "MakeWDG" / ShellWdgProgramName(), ec)) {
      return "\"Register this WDG\" needs " + ShellWdgProgramName() + " in the MakeWDG folder.";
    }
  }
  flags |= f->bit;
  return {};
}

}  // namespace

namespace {

std::string UnstorableName(const std::string& option, const std::string& value) {
  return option + " \"" + value + "\": the name holds letters a project file cannot store " +
         "(file names are kept as Windows-1252 text). Nothing was changed.";
}

}  // namespace

int QlmwcApp::Options(const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--file-name", "--internal-name", "--priority", "--add-coreq", "--add-pie", "--flag"});
  if (!p.error.empty()) return Fail(p.error);
  if (p.positional.size() != 1) return Fail("options needs PROJECT.wew");
  CliPrompter prompter(err_, assumeYes_);
  ProjectSession session(programFolder_, prompter, &warnings_);
  Project project;
  const Standard* standard = nullptr;
  std::string error;
  if (!session.Load(PathFromUtf8(p.positional[0]), project, &standard, &error)) return Fail(error);

  // Every value is checked on a copy; one refusal leaves the project as it was.
  WdgOptions o = project.ModOptions;
  std::vector<WdgRef> base = BaseArchives(*standard);
  bool priorityGiven = false;
  for (const auto& [key, value] : p.options) {
    std::string problem;
    if (key == "--file-name") {
      // Projects keep file names as Windows-1252 text, as the compile wizard
      // stores what is typed; a letter that code page lacks cannot be kept.
      std::optional<std::string> name = Utf8ToCp1252Exactly(value);
      if (!name) return Fail(UnstorableName(key, value));
      problem = WdgOptionsRules::FileNameProblem(*name);
      if (problem.empty()) o.FileName = *name;
    } else if (key == "--internal-name") {
      problem = WdgOptionsRules::InternalNameProblem(value);
      if (problem.empty()) o.ModName = value;
    } else if (key == "--priority") {
      problem = WdgOptionsRules::PriorityProblem(value, &o.Number);
      priorityGiven = true;
    } else if (key == "--add-coreq") {
      std::optional<std::string> name = Utf8ToCp1252Exactly(Utf8Path(PathFromUtf8(value).filename()));
      if (!name) return Fail(UnstorableName(key, value));
      std::string bytes;
      if (!ReadFileHead(PathFromUtf8(value), 64, bytes, &error)) return Fail(error + ". Nothing was changed.");
      WdgHeader header = WdgHeader::FromBytes(bytes);
      switch (WdgOptionsRules::AddCorequisite(o, header, *name, base)) {
        case CoreqAddResult::Added:
          out_ << "Added corequisite " << header.InternalName << " #" << header.Priority << '\n';
          break;
        case CoreqAddResult::NotAnArchive: problem = value + " is not a Quarsel mod archive."; break;
        case CoreqAddResult::BaseGame: problem = value + " is the game's own archive; it is always required."; break;
        case CoreqAddResult::FromStandard:
          out_ << header.InternalName << " is already required by the standard.\n";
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
      if (!entry) return Fail(UnstorableName(key, value));
      problem = WdgOptionsRules::ModelEntryProblem(*entry);
      if (problem.empty()) o.ModelFiles.push_back(*entry);
    } else if (key == "--flag") {
      problem = ApplyFlag(value, project, programFolder_, o.Flags, out_);
    }
    if (!problem.empty()) return Fail(problem + " Nothing was changed.");
  }
  if (priorityGiven) {
    if (auto need = WdgOptionsRules::RequiredPriority(o, base)) {
      return Fail(WdgOptionsRules::PriorityMessage(*need) + " Nothing was changed.");
    }
  }
  if (!p.options.empty() && !(o == project.ModOptions)) {
    project.ModOptions = o;
    SystemClock clock;
    MarkChanged(project, 0, 2, clock);
    if (!session.Save(project, PathFromUtf8(p.positional[0]), &error)) return Fail(error);
    if (o.Flags != 0) out_ << "Note: compile flags are not stored in project files; give them to \"qlmwc compile\".\n";
  }
  PrintOptions(out_, o, *standard);
  return 0;
}

int QlmwcApp::Convert(const std::vector<std::string>& args) {
  if (args.size() != 2) return Fail("convert needs IN and OUT.wew");
  CliPrompter prompter(err_, assumeYes_);
  ProjectSession session(programFolder_, prompter, &warnings_);
  Project project;
  const Standard* standard = nullptr;
  std::string error;
  if (!session.Load(PathFromUtf8(args[0]), project, &standard, &error)) return Fail(error);
  std::error_code ec;
  if (!assumeYes_ && fs::exists(WewTargetPath(PathFromUtf8(args[1])), ec) && !fs::equivalent(PathFromUtf8(args[0]), WewTargetPath(PathFromUtf8(args[1])), ec)) {
    return Fail(Utf8Path(WewTargetPath(PathFromUtf8(args[1]))) + " exists; give --yes to replace it");
  }
  if (!session.Save(project, PathFromUtf8(args[1]), &error)) return Fail(error);
  out_ << "Converted " << args[0] << " to " << project.FilePath << '\n';
  return 0;
}

int QlmwcApp::Compile(std::vector<std::string> args) {
  auto forced = std::find(args.begin(), args.end(), "--force");
  bool force = forced != args.end();
  if (force) args.erase(forced);
  Parsed p = ParseArgs(args, {"--flag"});
  if (!p.error.empty()) return Fail(p.error);
  if (p.positional.size() != 1) return Fail("compile needs PROJECT.wew");
  CliPrompter prompter(err_, assumeYes_);
  ProjectSession session(programFolder_, prompter, &warnings_);
  Project project;
  const Standard* standard = nullptr;
  std::string error;
  if (!session.Load(PathFromUtf8(p.positional[0]), project, &standard, &error)) return Fail(error);
  for (const auto& [key, value] : p.options) {
    std::string problem = ApplyFlag(value, project, programFolder_, project.ModOptions.Flags, out_);
    if (!problem.empty()) return Fail(problem);
  }
  if (auto need = WdgOptionsRules::RequiredPriority(project.ModOptions, BaseArchives(*standard))) {
    return Fail(WdgOptionsRules::PriorityMessage(*need));
  }

  CompileSettings settings;
  settings.ProgramFolder = programFolder_;
  settings.PackerFolder = executable_.parent_path();
  settings.LingerMs = 0;
  std::string cfg;
  std::error_code ec;
  if (fs::exists(programFolder_ / kUserConfigFileName, ec) && !ReadFileBytes(programFolder_ / kUserConfigFileName, cfg, &error)) {
    err_ << "qlmwc: warning: " << error << "; compiling without its game folder\n";
  } else if (!cfg.empty()) {
    UserConfig config;
    SessionSettings sessionSettings;
    if (ParseUserConfig(cfg, config, sessionSettings)) settings.GameFolder = PathFromUtf8(config.gamePath);
  }
  DiskFileSystem files;
  SystemProcessLauncher launcher;
  SystemClock clock;
  TextChecklist checklist(&out_);
  CompileEnvironment env{files, launcher, clock, prompter, checklist, {}, {}, {}, {}, {}};
  env.SetStatus = [this](std::string_view s) {
    std::size_t bar = s.find('|');
    (s.substr(0, bar) == "1" ? out_ : err_) << std::string(bar == std::string_view::npos ? s : s.substr(bar + 1)) << '\n';
  };
  env.Sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  std::optional<Project> compiled = ValidateCommand::Gate(std::move(project), programFolder_, force, out_, err_);
  if (!compiled) return 1;
  CompileResult r = CompileWDG(CompileInput::From(*compiled, *standard), env, settings);
  if (!r.Ok) return Fail(r.Message);
  out_ << "Archive: " << Utf8Path(r.Archive) << (r.Copied ? " (copied into the game folder)" : "") << '\n';
  return 0;
}

}  // namespace qlmw
