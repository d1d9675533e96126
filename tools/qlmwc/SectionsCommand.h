#pragma once
// qlmwc sections: the section frames of a project file, to see where a
// damaged file breaks.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kSectionsHelp;
int SectionsCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
