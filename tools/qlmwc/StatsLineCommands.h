#pragma once
// qlmwc get and set: an item as the line of its family's game stats file,
// and an item added or replaced from such a line.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kGetHelp;
extern const char* const kSetHelp;
int GetCommand(const CommandContext& c, const std::vector<std::string>& args);
int SetCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
