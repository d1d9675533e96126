#pragma once
// qlmwc compare: the records of one database or stats file that another
// lacks.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kCompareHelp;
int CompareCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
