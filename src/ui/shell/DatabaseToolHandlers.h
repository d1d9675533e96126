#pragma once
// Connects the database tools of the Debug menu (Rebuild Database, Save
// Database, Compact, Compare) and the Tools menu's Import TXT Data to the
// core: the master window's entries call these handlers, which ask for the
// files and show the result in the status bar.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/Project.h"

namespace qlmw {

struct MasterEnv;
class DataSetDelta;
class WarningCollector;

struct DatabaseToolsContext {
  std::filesystem::path programFolder;
  std::function<Standard&()> standard;               // the current standard
  std::function<Project&()> project;                 // the open project
  Prompter* prompter = nullptr;                      // questions and notices of the readers
  std::function<void(int code)> renewEditor;         // an editor refills its default lists
  std::function<void()> projectChanged;              // the project's data changed
  // Takes an import of stats files as one step of the project's history
  // (text, and the change of the data set); empty: not recorded.
  std::function<void(const std::string& text, const DataSetDelta& change)> recordStep;
  std::function<void(const std::string&)> setStatus;  // status-bar text
  // A rebuild or an import of stats files is a load like any other: told
  // its title (Windows-1252), what it logged and the status text it ends
  // with, instead of setStatus.  Empty: setStatus.
  std::function<void(const std::string& title, const WarningCollector& warnings, const std::string& status)>
      reportLoad;
  // An open-file dialog (title, initial folder or a file it proposes,
  // filter in the toolkit's form); nullopt when cancelled.  Empty: a Qt file
  // dialog.
  std::function<std::optional<std::filesystem::path>(const std::string& title, const std::filesystem::path& folder,
                                                     const std::string& filter)>
      chooseFile;
};

// Fills env.rebuildDatabase, env.rebuildResearch, env.importTxt,
// env.saveDatabase, env.compactDatabase and env.compareData.
void InstallDatabaseTools(MasterEnv& env, DatabaseToolsContext context);

}  // namespace qlmw
