#pragma once
// qlmwc rebuild: reads a folder of game stats files into a standard's
// default data and writes it as database files, or brings what differs from
// the standard into a project.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kRebuildHelp;
int RebuildCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
