#pragma once
// qlmwc export: the plain-text export or a single-family project file.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kExportHelp;
int ExportCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
