/*
 * Parses the options every command shares and hands the remaining arguments to a command looked up
 * by name. Run first resets the warning tally, then RunCommand collects the shared options and
 * strips them out, treating the first other argument as the command name. ResolveFolder finds the
 * program folder only when the chosen command needs it and no folder was set already. The folder,
 * the --yes flag and the warning tally become the CommandContext that each command's run function
 * receives.
 */
#include "QlmwcApp.h"

#include <ostream>

#include "CommandArgs.h"
#include "CommandTable.h"
#include "base/NativePath.h"
#include "projectfiles/ProjectFormat.h"
#include "shell/ProgramFolder.h"

namespace qlmw {

int QlmwcApp::Fail(const std::string& message) {
  err_ << "qlmwc: " << message << '\n';
  return 1;
}

// An earlier call or --program-folder may have set the folder already. On failure the status 1
// from Fail is dropped, because the caller returns the command's own failure status instead.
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
  // The tally is reset before the options are parsed, so --strict given in this run is the only
  // thing that sets strict, and no count carries over from an earlier Run.
  warnings_ = LoadWarnings{&err_, false, 0};
  const int rc = RunCommand(std::move(args));
  // --strict overrides any status once a warning was logged: with 2 warnings, a command status of
  // 0 or of 1 both become 3.
  return warnings_.strict && warnings_.count > 0 ? 3 : rc;
}

int QlmwcApp::RunCommand(std::vector<std::string> args) {
  // Options every command takes.
  std::vector<std::string> rest;
  bool help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The shared options are recognised anywhere before a "--", even after the command name, so
    // "rebuild --yes DIR" sets assumeYes_. A leading "--" is not special here and ends up as the
    // command name.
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
  // With no command, help sends the usage text to the output stream with status 0; otherwise it
  // goes to the error stream with status 2.
  if (rest.empty()) {
    (help ? out_ : err_) << UsageText();
    return help ? 0 : 2;
  }
  const CommandEntry* command = LookUpCommand(rest.front());
  if (command == nullptr) {
    err_ << "qlmwc: unknown command \"" << rest.front() << "\"\n\n" << UsageText();
    return 2;
  }
  rest.erase(rest.begin());
  if (help) {
    out_ << CommandHelp(*command);
    return 0;
  }
  if (command->needsProgramFolder && !ResolveFolder()) return command->failure;
  const CommandContext context{programFolder_, assumeYes_, out_, err_, &warnings_, executable_, command->failure};
  return command->run(context, rest);
}

}  // namespace qlmw
