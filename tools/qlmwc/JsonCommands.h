#pragma once
// qlmwc dump, undump and diff: projects in a lossless JSON form for review
// and version control, and the differences between two projects.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kDumpHelp;
extern const char* const kUndumpHelp;
extern const char* const kDiffHelp;
int DumpCommand(const CommandContext& c, const std::vector<std::string>& args);
int UndumpCommand(const CommandContext& c, const std::vector<std::string>& args);
// Exits 0 when the projects are equal, 1 when they differ, and with the
// context's failure status (2) when a file cannot be read.
int DiffCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
