#pragma once
// Every qlmwc command once: its name, its line in the usage, its help, the
// function that runs it and the exit statuses it gives. The usage, "qlmwc
// help", the dispatch and the man page all read this table, so a command is
// added by adding a row.

#include <string>
#include <string_view>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

// Runs a command with the arguments after its name; returns the exit status.
using CommandHandler = int (*)(const CommandContext& c, const std::vector<std::string>& args);

struct ExitStatus {
  int code;
  std::string_view meaning;  // "nothing found"
};

struct CommandEntry {
  std::string_view name;
  // The usage's line for the command: its arguments (a "\n" continues them
  // on an indented line) and what it does (a "\n" continues it under the
  // first part).
  std::string_view arguments;
  std::string_view summary;
  std::string_view help;  // "Usage: qlmwc NAME ..." and the description
  CommandHandler run;
  // Statuses other than 0 for success and 1 for a failure; the help lists
  // them. Empty for a command that gives just those two.
  std::vector<ExitStatus> exits = {};
  // The status of a command that cannot do its work (bad arguments, a file
  // that cannot be read, no program folder).
  int failure = 1;
  bool needsProgramFolder = true;
};

// The commands in the order the usage lists them.
const std::vector<CommandEntry>& CommandTable();

// The command of that name, or nullptr.
const CommandEntry* LookUpCommand(std::string_view name);

// What "qlmwc --help" prints: the options every command takes and one line
// (or two) per command.
std::string UsageText();

// What "qlmwc NAME --help" prints: the command's help and, when it gives
// statuses of its own, an "Exit status:" line.
std::string CommandHelp(const CommandEntry& command);

// The manual page (roff) of qlmwc: the usage, every command's help and the
// exit statuses.
std::string ManPage();

}  // namespace qlmw
