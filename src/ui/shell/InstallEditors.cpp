#include "ui/shell/InstallEditors.h"

#include <functional>
#include <memory>
#include <string>

#include "ui/editors/common/EditorEnv.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/editors/weapons/WeaponsEditorEntry.h"
#include "ui/master/FormMaster.h"
#include "ui/projectfiles/ProjectFileWindows.h"
#include "ui/shell/AppContext.h"

namespace qlmw {
namespace {

// What every editor gets from the application; editors add their own parts.
EditorEnv CommonEnv(AppContext& app) {
  EditorEnv env;
  env.project = &app.project;
  env.defaults = &app.standard.Data;
  env.prompter = &app.prompter;
  env.clock = &app.clock;
  env.autosave = app.master ? app.master->Autosave() : nullptr;
  env.debugFunctions = app.session().settings.debugFunctions;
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
  return env;
}

}  // namespace

void InstallEditors(AppContext& app) {
  auto weapons = std::make_unique<WeaponsEditorEntry>([&app] { return CommonEnv(app); }, &app.session().editors);
  WeaponsEditorEntry* entry = weapons.get();
  app.AdoptEditor(kEditorWeapons, std::move(weapons), [entry]() -> QWidget* { return entry->window(); });
  InstallFileWatcher(app);
}

}  // namespace qlmw
