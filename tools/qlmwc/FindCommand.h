#pragma once
// qlmwc find and used-by: the item search of the editor on the command line.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kFindHelp;
extern const char* const kUsedByHelp;
// Both exit 0 when something was found, 1 when nothing was, and with the
// context's failure status (2) for a bad query or a file that cannot be read.
int FindCommand(const CommandContext& c, const std::vector<std::string>& args);
int UsedByCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
