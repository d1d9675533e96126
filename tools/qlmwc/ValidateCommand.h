#pragma once
// "qlmwc validate": the pre-compile analysis of a project as text or JSON,
// and the same analysis as the gate in front of "qlmwc compile".

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "CommandArgs.h"
#include "compile/validation/MessageTree.h"
#include "compile/validation/ValidationResult.h"
#include "model/Project.h"

namespace qlmw {

extern const char* const kValidateHelp;

// "validate PROJECT.wew [--json] [--all] [--fail-on-alerts]". Exit status:
// 0 no errors (and, with --fail-on-alerts, no alerts shown), 1 errors (or
// alerts) found, 2 the analysis could not run.
int ValidateCommand(const CommandContext& c, const std::vector<std::string>& args);

// The analysis in front of a compile: prints the tree (alerts about the
// project and every error) and returns the project to compile, with every
// repair made. Nothing when errors stop the compile (force not given).
// Takes the project itself: a large project's data set is not copied.
std::optional<Project> ValidationGate(Project project, const std::filesystem::path& programFolder, bool force,
                                      std::ostream& out, std::ostream& err);

// The tree as text: notes under their branches, then one line per alert
// and per error with its code, heading and title.
void PrintValidationTree(const ValidationResult& result, const MessageTree& tree, std::ostream& out);

// The analysis for tools: the notes, the alerts the filter shows, the
// errors, each message with its texts, and the repairs a compile makes.
std::string ValidationJson(const ValidationResult& result, MessageFilter filter, const ValidationResult& compileRepairs,
                           const std::string& projectPath, const std::string& standardName);

}  // namespace qlmw
