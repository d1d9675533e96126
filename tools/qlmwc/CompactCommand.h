#pragma once
// qlmwc compact: a database reduced to Edit sections holding what differs
// from a base database.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kCompactHelp;
int CompactCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
