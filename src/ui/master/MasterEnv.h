#pragma once
// Everything the master window reaches outside itself.  The application
// fills it; tests fill it with fakes.  An empty function means the feature
// is not available in this build: its command shows a status message.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/Project.h"
#include "search/SearchIndex.h"

namespace qlmw {

class EditHistory;
class EditorHost;

struct MasterEnv {
  Project* project = nullptr;
  Clock* clock = nullptr;
  Prompter* prompter = nullptr;
  EditorHost* editors = nullptr;
  EditHistory* history = nullptr;  // the project's edit history (Edit > Undo / Redo)
  std::filesystem::path programDir;
  bool debugFunctions = false;
  int versionMajor = 2;
  int versionMinor = 0;
  int revision = 0;

  // Configuration owned by the application (user.cfg).
  std::function<double()> autoSaveDelay;        // seconds; 0 = off (empty: 300)
  std::function<int()> maxFiles;                // recent files shown (empty: 9)
  std::function<std::vector<std::string>()> recentFiles;  // most recent first
  std::function<void(const std::string&)> addRecentFile;
  std::function<void(int index)> removeRecentFile;  // 1-based

  // The current standard.
  std::function<std::string()> standardFileName;
  std::function<std::string()> standardId;
  // How many warnings the last load of a standard or project logged, counted
  // once: asking again gives 0 until the next load (empty: none).
  std::function<int()> takeLoadWarnings;

  // Project files; results 0 or more for success.
  std::function<int(const std::filesystem::path&)> loadProject;
  // Loads a damaged project file keeping every intact section (Recover Data).
  std::function<int(const std::filesystem::path&)> salvageProject;
  std::function<int(const std::filesystem::path&)> saveProject;
  // Resets the project to an empty project on the current standard.
  std::function<void()> newProject;
  // Records a change of the whole project (kind 2) or a reset (kind -1).
  std::function<void(int kind)> markProject;

  // Help database: exists, and the text of a topic.
  std::function<bool()> helpDatabasePresent;
  std::function<std::optional<std::string>(const std::string& section, int topic)> helpText;

  // Dialogs and later subsystems.
  std::function<bool(int form)> showStandards;  // false when cancelled
  std::function<void(int page)> showOptions;     // 0 About, 1 options
  std::function<void()> compileWdg;              // the create-mod wizard or the compile
  std::function<void()> importData;
  std::function<void(int family)> importTxt;
  std::function<void()> viewSessionHistory;
  // The warnings of the last load (standard, project, import, rebuild) in a
  // window; empty: the status text opens the activity log instead.
  std::function<void()> showLoadReport;
  std::function<void(int index)> rebuildDatabase;  // "Rebuild Database" entry 0..13
  std::function<void(int index)> rebuildResearch;  // its "Research Tree" entry 0..3
  std::function<void(int index)> saveDatabase;     // "Save Database" entry 0..13
  std::function<void()> compactDatabase;
  std::function<void()> compareData;
  std::function<void()> recoverData;
  std::function<void()> flushLog;               // empty: FlushLog()
  // Edit > Find: answers a query over every family's items; opens a found
  // item in its editor.  Empty: Find is not available.
  std::function<SearchResult(const std::string& query)> findItems;
  std::function<void(const SearchHit& hit)> openItem;
  // Asked when the window is to close (shutdown); false keeps it open.
  std::function<bool()> confirmClose;

  // File dialogs; nullopt when cancelled.  Empty: a Qt file dialog.
  std::function<std::optional<std::filesystem::path>(const std::string& title)> chooseOpenFile;
  std::function<std::optional<std::filesystem::path>()> chooseSaveFile;
};

}  // namespace qlmw
