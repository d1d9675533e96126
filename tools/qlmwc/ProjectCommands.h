#pragma once
// qlmwc new, info and convert: a project file started, described, and saved
// in the current format.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kNewHelp;
extern const char* const kInfoHelp;
extern const char* const kConvertHelp;
int NewCommand(const CommandContext& c, const std::vector<std::string>& args);
int InfoCommand(const CommandContext& c, const std::vector<std::string>& args);
int ConvertCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
