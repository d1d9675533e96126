/*
 * Builds a new EditorEnv for each editor window from the AppContext, pointing into its project,
 * standard, prompter, clock, history and events and wiring the master window's commands as
 * callbacks, then registers one factory per editor code that constructs its editor with such an
 * env. The callbacks capture app by reference, so app must outlive every editor. The master-window
 * commands do nothing while app.master is null, and the file watcher is installed after all
 * registrations.
 */
#include "ui/shell/InstallEditors.h"

#include <functional>
#include <memory>
#include <string>

#include "compile/WeaponsLineReader.h"
#include "databases/CompanionFiles.h"
#include "model/Family.h"
#include "ui/editors/common/EditorEnv.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/editors/functions/FunctionsEditor.h"
#include "ui/editors/terrain/TerrainEditor.h"
#include "ui/editors/warheads/WarheadsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/common/StandardLists.h"
#include "shell/StatusText.h"
#include "ui/master/MasterCommands.h"
#include "ui/master/FormMaster.h"
#include "ui/projectfiles/ProjectFileWindows.h"
#include "ui/shell/AppContext.h"

namespace qlmw {
EditorEnv MakeEditorEnv(AppContext& app) {
  EditorEnv env;
  env.project = &app.project;
  env.defaults = &app.standard.Data;
  env.prompter = &app.prompter;
  env.clock = &app.clock;
  // The autosave belongs to the master window, so it is null while there is none.
  env.autosave = app.master ? app.master->Autosave() : nullptr;
  env.history = &app.history;
  env.events = &app.events;
  env.debugFunctions = app.session().settings.debugFunctions;
  int major = 0, minor = 0, revision = 0;
  ProgramVersionNumbers(major, minor, revision);
  env.versionText = VersionPanelText(major, minor, revision);
  // The graphics and sound drop-downs list the standard's files.
  UseStandard(env, app.standard);
  // A different standard (file or ID) makes the editors refill their lists.
  env.standardStamp = [&app] {
    return static_cast<std::uint64_t>(std::hash<std::string>{}(app.standard.FileName + "|" + app.standard.ID));
  };
  env.setStatus = [](QWidget* editor, const std::string& text) { SetWindowStatus(editor, text); };
  env.newProject = [&app] { if (app.master) app.master->NewProjectCommand(); };
  env.loadProject = [&app] { if (app.master) app.master->LoadProjectCommand(); };
  env.saveProject = [&app] { if (app.master) app.master->SaveCommand(); };
  env.saveProjectAs = [&app] { if (app.master) app.master->SaveAsCommand(); };
  env.exitProgram = [&app] { if (app.master) app.master->close(); };
  // A pasted weapons line names a bad column as "format.dtb" does.
  env.readWeaponDataLine = [&app](ItemRecord& weapon, const std::string& line, Prompter& prompter) {
    const std::filesystem::path folder = app.session().programFolder;
    return WeaponsLineReader::Read(weapon, line, app.project.Data.Warheads, &prompter, [folder](int column) {
      const std::string name = GetDisplayName(folder, static_cast<int>(Family::Weapons), column);
      return name == "<unknown>" ? std::string() : name;
    });
  };
  // The master window's import, offering only the editor's family.
  env.importItems = [&app](int family) { ImportSavedData(app, family); };
  env.usedBy = [&app](int family, const std::string& id) { return app.search.UsedBy(family, id); };
  env.openItem = [&app](const SearchHit& hit) { OpenFoundItem(app.Editors(), hit); };
  return env;
}

void InstallEditors(AppContext& app) {
  // Each factory makes a new env, so an editor opened later sees the master window and debug
  // setting current at that time.
  app.RegisterEditor(kEditorWeapons, [&app]() -> QWidget* { return new WeaponsEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorSystems, [&app]() -> QWidget* { return new SystemsEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorStructures, [&app]() -> QWidget* { return new StructuresEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorDesign, [&app]() -> QWidget* { return new DesignEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorResearch, [&app]() -> QWidget* { return new ResearchEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorUnits, [&app]() -> QWidget* { return new UnitsEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorWarheads, [&app]() -> QWidget* { return new WarheadsEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorTerrainTypes, [&app]() -> QWidget* { return new TerrainEditor(MakeEditorEnv(app)); });
  app.RegisterEditor(kEditorFunctions, [&app]() -> QWidget* { return new FunctionsEditor(MakeEditorEnv(app)); });
  InstallFileWatcher(app);
}

}  // namespace qlmw
