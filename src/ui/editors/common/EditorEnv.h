#pragma once
// What an editor window reaches outside itself: the project, the current
// standard's default data and file lists, the prompts and clock, and the
// master window's commands.  The application fills it; tests fill it with
// fakes.  An empty function means the command is not available.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "base/Interfaces.h"
#include "editors/EditHistory.h"
#include "editors/ProjectChange.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"
#include "search/SearchIndex.h"
#include "ui/editors/common/FilePicker.h"

namespace qlmw {

// One graphics file of the standard: kind 1 turret base, 2 turret muzzle,
// 3 weapon firing, 4 projectile, 5 effect.
struct GraphicsFile {
  int Kind = 0;
  std::string File;
  std::string Description;
};

struct EditorEnv {
  Project* project = nullptr;
  const DataSet* defaults = nullptr;  // the current standard's default data set
  Prompter* prompter = nullptr;
  Clock* clock = nullptr;
  AutosaveArm* autosave = nullptr;
  bool debugFunctions = false;
  std::string versionText;  // the version panel ("QLMW RE v2.00.155")
  // The project's one edit history and change notifications, shared by
  // every window; an editor without them keeps its own.
  EditHistory* history = nullptr;
  ProjectEvents* events = nullptr;

  // Identity of the default data set; the lists are refilled when it changes.
  std::function<std::uint64_t()> standardStamp;
  std::vector<GraphicsFile> graphics;
  std::vector<PickerFile> sounds;

  // The master window: status bar, file commands, factory speeds.
  // The master window's SetWindowStatus for this editor.
  std::function<void(QWidget* editor, const std::string&)> setStatus;
  std::function<void()> newProject;
  std::function<void()> loadProject;
  std::function<void()> saveProject;
  std::function<void()> saveProjectAs;
  std::function<void()> exitProgram;
  std::function<void(int family)> importItems;
  std::function<void(QWidget* editor, bool active)> windowActivated;
  // "Used by": the items of any family that name an item, and going to one
  // of them in its editor.  Empty: the editor has no "Used by" list.
  std::function<std::vector<SearchHit>(int family, const std::string& id)> usedBy;
  std::function<void(const SearchHit& hit)> openItem;

  // The weapons export (the project file holding only the listed weapons);
  // returns 0 or more on success.
  std::function<int(const std::filesystem::path&)> exportWeapons;
  std::function<std::optional<std::filesystem::path>(const std::string& filter)> chooseExportFile;

  // The game's weapons-file line of a weapon, and its reader: returns 0 when
  // the line was read into the record.
  std::function<std::string(const ItemRecord& weapon, const Project& project)> weaponDataLine;
  std::function<int(ItemRecord& weapon, const std::string& line, Prompter& prompter)> readWeaponDataLine;
};

}  // namespace qlmw
