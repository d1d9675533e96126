#pragma once
// The qlmwc commands that work on a project's list of customised items:
//   list PROJECT.wew FAMILY [--defaults]   one "ID<tab>name" line per item
//   add PROJECT.wew FAMILY ID... [--replace]  copy standard items into the project
//   remove PROJECT.wew FAMILY ID...        take items off the project's list

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kListHelp;
extern const char* const kAddHelp;
extern const char* const kRemoveHelp;
int ListCommand(const CommandContext& c, const std::vector<std::string>& args);
int AddCommand(const CommandContext& c, const std::vector<std::string>& args);
int RemoveCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
