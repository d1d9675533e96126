#pragma once
// qlmwc import: copies items of another project file into a project.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kImportHelp;
int ImportCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
