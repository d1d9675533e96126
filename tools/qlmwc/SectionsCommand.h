#pragma once
// qlmwc sections: the section frames of a project file and what the reader
// makes of each, to see where a damaged file breaks.  qlmwc salvage: every
// intact item of a damaged project file into a new file.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kSectionsHelp;
int SectionsCommand(const CommandContext& c, const std::vector<std::string>& args);

extern const char* const kSalvageHelp;
int SalvageCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
