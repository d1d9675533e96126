#pragma once
// qlmwc options and compile: the mod options of a project, checked as the
// create-mod wizard checks them, and the compile of the project into a mod
// archive.

#include <iosfwd>
#include <string>
#include <vector>

#include "CommandArgs.h"
#include "databases/Standard.h"
#include "model/Project.h"

namespace qlmw {

extern const char* const kOptionsHelp;
extern const char* const kCompileHelp;
int OptionsCommand(const CommandContext& c, const std::vector<std::string>& args);
int CompileCommand(const CommandContext& c, const std::vector<std::string>& args);

// The mod options as "qlmwc options" and "qlmwc info" print them, the
// corequisites the standard adds included.
void PrintModOptions(std::ostream& out, const WdgOptions& options, const Standard& standard);

}  // namespace qlmw
