/*
 * Holds qlmwc's table of commands and builds every text of it from that table: the usage list,
 * each command's help with its exit statuses, the help command and a roff man page. LookUpCommand
 * finds an entry by name; UsageText sets names, arguments and summaries in columns; CommandHelp
 * wraps the exit statuses; ManPage passes these texts through Roff.
 */
#include "CommandTable.h"

#include <ostream>

#include "CompactCommand.h"
#include "CompareCommand.h"
#include "ConfigCommand.h"
#include "ExportCommand.h"
#include "FindCommand.h"
#include "ImportCommand.h"
#include "ItemListCommands.h"
#include "JsonCommands.h"
#include "ModOptionsCommands.h"
#include "ProjectCommands.h"
#include "RebuildCommand.h"
#include "SaveDbCommand.h"
#include "SectionsCommand.h"
#include "StatsLineCommands.h"
#include "ValidateCommand.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {

namespace {

const char* const kUsageHead =
    "Usage: qlmwc COMMAND [ARGUMENTS] [--program-folder DIR] [--yes] [--strict]\n"
    "\n"
    "Commands:\n";

const char* const kUsageTail =
    "\n"
    "FAMILY is a key code (Wp, Sr ...) or a list title in lower case without blanks\n"
    "(weapons, sensors ...). --program-folder names the folder with the standards and\n"
    "the MakeWDG staging folder; questions take their default answer, or Yes with --yes.\n"
    "\"qlmwc COMMAND --help\" describes one command; \"qlmwc --version\" prints the version.\n"
    "The exit status is 0 only on success.\n"
    "Warnings of a load (a damaged standard or project) go to stderr; with --strict they\n"
    "stop the command, which exits with 3.\n";

const char* const kHelpHelp =
    "Usage: qlmwc help [COMMAND]\n"
    "Prints the list of commands, or what \"qlmwc COMMAND --help\" prints.\n";

// The usage's summaries start in this column; a longer command line puts
// its summary on the next line.
constexpr std::size_t kSummaryColumn = 40;
// "Exit status:" lines break between statuses before this width.
constexpr std::size_t kHelpWidth = 92;

// With no COMMAND prints the usage and returns 0; an unknown one prints the error and the usage
// and returns the failure status, 2 for help.
int HelpCommand(const CommandContext& c, const std::vector<std::string>& given) {
  // The "--" is dropped first, so "help -- list" describes list.
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.empty()) {
    c.out << UsageText();
    return 0;
  }
  if (args.size() > 1) return c.Fail("help takes one COMMAND");
  const CommandEntry* command = LookUpCommand(args[0]);
  if (command == nullptr) {
    c.err << "qlmwc: unknown command \"" << args[0] << "\"\n\n" << UsageText();
    return c.failureStatus;
  }
  c.out << CommandHelp(*command);
  return 0;
}

// Lines of text after the first, each indented.
std::string Continued(std::string_view text, std::size_t indent) {
  std::string s;
  std::size_t start = 0;
  // "<=" lets text after the last newline through: "ab\ncd" with indent 2 gives "ab", a newline,
  // two spaces, "cd"; a trailing newline ends in an indented empty line, and empty text gives "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (start > 0) s += '\n' + std::string(indent, ' ');
    s += text.substr(start, end - start);
    start = end + 1;
  }
  return s;
}

// A roff text block: backslashes escaped, and a line that starts with a dot
// or an apostrophe (read as a request) guarded.
std::string Roff(std::string_view text) {
  std::string s;
  // The first character counts as a line start, so text that opens with a dot is guarded too.
  bool lineStart = true;
  for (char ch : text) {
    // "\&" is roff's zero-width escape: ".x" becomes "\&.x" and is printed, not read as a request.
    if (lineStart && (ch == '.' || ch == '\'')) s += "\\&";
    s += ch == '\\' ? std::string("\\e") : std::string(1, ch);
    lineStart = ch == '\n';
  }
  return s;
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  // Built once on first use; entries live as long as the program, so LookUpCommand can hand out
  // pointers. The order here is the order of the usage list and man page. Entries with their own
  // exit statuses also give the failure status their dispatch uses.
  static const std::vector<CommandEntry> table = {
      {"new", "OUT.wew [--standard FILE.sdb]", "start a project on a standard", kNewHelp, NewCommand},
      {"info", "PROJECT.wew", "header, standard, mod options, listed items", kInfoHelp, InfoCommand},
      {"set", "PROJECT.wew FAMILY --stats-line \"LINE\"", "add or replace the item a game stats line describes",
       kSetHelp, SetCommand},
      {"get", "PROJECT.wew FAMILY ID", "print the item's game stats line", kGetHelp, GetCommand},
      {"list", "PROJECT.wew FAMILY [--defaults]", "the listed (or the standard's) items: ID, tab, name", kListHelp,
       ListCommand},
      {"add", "PROJECT.wew FAMILY ID... [--replace]", "copy the standard's items into the project", kAddHelp,
       AddCommand},
      {"remove", "PROJECT.wew FAMILY ID...", "take items off the project's list", kRemoveHelp, RemoveCommand},
      {"options",
       "PROJECT.wew [--file-name NAME] [--internal-name NAME] [--priority N]\n"
       "[--add-coreq ARCHIVE] [--add-pie PATTERN] [--flag NAME=0|1]",
       "print the mod's options and set those given", kOptionsHelp, OptionsCommand},
      {"config", "[--game-folder DIR] [--autosave SECONDS] [--max-files N] [--keep-log 0|1]",
       "print the user configuration (user.cfg), set those given", kConfigHelp, ConfigCommand},
      {"convert", "IN OUT.wew", "load a project file and save it in the current format", kConvertHelp,
       ConvertCommand},
      {"validate", "PROJECT.wew [--json] [--all] [--fail-on-alerts]", "check the project as the create-mod wizard does",
       kValidateHelp, ValidateCommand,
       {{0, "no errors"},
        {1, "errors found (or, with --fail-on-alerts, any alert shown)"},
        {2, "the analysis could not run"}},
       2},
      {"compile", "PROJECT.wew [--flag NAME=0|1] [--force]", "check, then compile the mod into the program folder",
       kCompileHelp, CompileCommand},
      {"export", "PROJECT.wew OUT.txt|OUT.wew [--family FAMILY]", "plain-text export, or one family's project file",
       kExportHelp, ExportCommand},
      {"import", "PROJECT.wew FROM.wew [--family F]... [--id ID]... [--on-conflict stop|duplicate|replace]",
       "copy items of another project file", kImportHelp, ImportCommand},
      {"sections", "FILE.wew", "section frames of a project file, and its damage", kSectionsHelp, SectionsCommand,
       {{0, "the file is intact"}, {1, "the file is damaged or cannot be read"}}},
      {"salvage", "BAD.wew OUT.wew", "every intact item of a damaged project file", kSalvageHelp, SalvageCommand},
      {"save-db", "[--standard S.sdb | --project P.wew] [--family F]... --out DIR",
       "write database files of a standard or a project", kSaveDbHelp, SaveDbCommand},
      {"rebuild", "STATSDIR [--standard S.sdb] [--family F]... (--out DIR | --into-project P.wew)",
       "read game stats files into database files or a project", kRebuildHelp, RebuildCommand},
      {"dump", "PROJECT.wew OUT.json", "the project as lossless, diff-friendly JSON", kDumpHelp, DumpCommand},
      {"undump", "IN.json OUT.wew", "the project file of a dump", kUndumpHelp, UndumpCommand},
      {"diff", "A B", "the fields that differ, item by item (.wew or .json)", kDiffHelp, DiffCommand,
       {{0, "the projects are equal"}, {1, "they differ"}, {2, "a file cannot be read"}},
       2},
      {"find", "PROJECT.wew QUERY [--json]",
       "items of any family matching a query (family:weapons\nlongrange>1500 name~mortar uses:QW-Mortar ...)",
       kFindHelp, FindCommand,
       {{0, "found"}, {1, "nothing found"}, {2, "a bad query or a file that cannot be read"}},
       2},
      {"used-by", "PROJECT.wew FAMILY ID [--json]", "every item that names the item, with the naming field",
       kUsedByHelp, UsedByCommand,
       {{0, "found"}, {1, "nothing found"}, {2, "a bad family or a file that cannot be read"}},
       2},
      {"compare", "FILE1 FILE2 [--out FILE]", "records of FILE1 that FILE2 lacks", kCompareHelp, CompareCommand,
       {{0, "FILE2 has every record of FILE1"}, {1, "FILE2 lacks some"}, {2, "an error"}},
       2},
      {"compact", "FILE.dtb [--base BASE.dtb] [--out OUT.dtb]", "what FILE changes against BASE, as Edit sections",
       kCompactHelp, CompactCommand},
      {"help", "[COMMAND]", "the commands, or what one command does", kHelpHelp, HelpCommand,
       {{0, "the help was printed"}, {2, "there is no such command"}},
       2,
       false},
  };
  return table;
}

// An exact, case-sensitive search; nullptr for an unknown name.
const CommandEntry* LookUpCommand(std::string_view name) {
  for (const CommandEntry& command : CommandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string UsageText() {
  std::string s = kUsageHead;
  for (const CommandEntry& command : CommandTable()) {
    // Continued arguments line up under the first, after "  NAME".
    std::string line = "  " + std::string(command.name) + " " +
                       Continued(command.arguments, 2 + command.name.size() + 1);
    // Its own line when the arguments span lines or leave under two blanks before column 40: "
    // new OUT.wew [--standard FILE.sdb]" is 35 long, 37 is within 40, so 5 blanks pad it.
    const bool ownLine = line.find('\n') != std::string::npos || line.size() + 2 > kSummaryColumn;
    // The padding subtraction runs only when line.size() + 2 <= 40, so it cannot go negative.
    s += line + (ownLine ? "\n" + std::string(kSummaryColumn, ' ') : std::string(kSummaryColumn - line.size(), ' '));
    // A summary of several lines, like find's, continues at column 40.
    s += Continued(command.summary, kSummaryColumn) + '\n';
  }
  return s + kUsageTail;
}

std::string CommandHelp(const CommandEntry& command) {
  std::string s(command.help);
  // A command without statuses of its own keeps its help text as is.
  if (command.exits.empty()) return s;
  std::string line = "Exit status:";
  for (std::size_t i = 0; i < command.exits.size(); ++i) {
    // Statuses are joined by commas, and the last ends with a period.
    const std::string status = std::to_string(command.exits[i].code) + " " + std::string(command.exits[i].meaning) +
                               (i + 1 < command.exits.size() ? "," : ".");
    // A status that would pass 92 columns starts a new line with no indent.
    if (line.size() + 1 + status.size() > kHelpWidth) {
      s += line + '\n';
      line = status;
    } else {
      line += " " + status;
    }
  }
  // The line still being built is always appended, so a single status stays after "Exit status:".
  return s + line + '\n';
}

std::string ManPage() {
  // The title line leaves the date field empty and puts the version in the source field.
  std::string page = ".TH QLMWC 1 \"\" \"qlmwc " + std::string(kCreatorVersion) + "\" \"Quarsel Modwright\"\n";
  page += ".SH NAME\nqlmwc \\- compile and edit Quarsel Modwright projects from the command line\n";
  // Fill is off (.nf) around the usage so its columns survive; Roff escapes it first.
  page += ".SH DESCRIPTION\n.nf\n" + Roff(UsageText()) + ".fi\n";
  page += ".SH COMMANDS\n";
  for (const CommandEntry& command : CommandTable()) {
    page += ".SS " + std::string(command.name) + "\n.nf\n" + Roff(CommandHelp(command)) + ".fi\n";
  }
  page += ".SH EXIT STATUS\n";
  page += "0 on success; any other value means the command did not do all it was asked.\n";
  // Each "\-" is a roff minus, so the page shows --strict.
  page += "2: no command, or an unknown one. 3: with \\-\\-strict, a load logged a warning.\n";
  std::string own;
  for (const CommandEntry& command : CommandTable()) {
    // Names the commands that carry their own exit statuses, joined by ", ".
    if (!command.exits.empty()) own += (own.empty() ? "" : ", ") + std::string(command.name);
  }
  page += "Commands with statuses of their own (see COMMANDS): " + own + ".\n";
  page += ".SH SEE ALSO\nThe program's README and docs/ folder.\n";
  return page;
}

}  // namespace qlmw
