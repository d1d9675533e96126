#pragma once
// qlmwc save-db: writes families of a standard or a project into database
// files, as the Debug menu's "Save Database" entries do.

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {

extern const char* const kSaveDbHelp;
int SaveDbCommand(const CommandContext& c, const std::vector<std::string>& args);

}  // namespace qlmw
