#pragma once
// Connects the Debug menu's database tools (Save Database, Compact,
// Compare) to the core: the master window's entries call these handlers,
// which ask for the files and show the result in the status bar.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "databases/Standard.h"

namespace qlmw {

struct MasterEnv;

struct DatabaseToolsContext {
  std::filesystem::path programFolder;
  std::function<const Standard&()> standard;         // the current standard
  std::function<void(const std::string&)> setStatus;  // status-bar text
  // An open-file dialog (title, initial folder, filter in the toolkit's
  // form); nullopt when cancelled.  Empty: a Qt file dialog.
  std::function<std::optional<std::filesystem::path>(const std::string& title, const std::filesystem::path& folder,
                                                     const std::string& filter)>
      chooseFile;
};

// Fills env.saveDatabase, env.compactDatabase and env.compareData.
void InstallDatabaseTools(MasterEnv& env, DatabaseToolsContext context);

}  // namespace qlmw
