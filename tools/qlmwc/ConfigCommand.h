#pragma once
// qlmwc config: the user configuration of the program folder (user.cfg),
// printed and changed.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kConfigHelp;
int ConfigCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
