#include "ui/projectfiles/ProjectFileWindows.h"

#include "base/WarningCollector.h"
#include "databases/StandardLoader.h"
#include "editors/DataSetChangeCommand.h"
#include "editors/DataSetDelta.h"
#include "editors/EditorModel.h"
#include "editors/GateNotice.h"
#include "projectfiles/ProjectImport.h"
#include "shell/EditorRegister.h"
#include "ui/master/FormMaster.h"
#include "ui/projectfiles/FormImport.h"
#include "ui/projectfiles/FormRecover.h"
#include "ui/projectfiles/FormWatcher.h"
#include "ui/shell/AppContext.h"

namespace qlmw {

void RunImportWindow(AppContext& app, int family) {
  ImportEnv env;
  env.family = family;
  env.project = &app.project;
  env.standard = &app.standard;
  env.prompter = &app.prompter;
  env.clock = &app.clock;
  env.autosave = app.master ? app.master->Autosave() : nullptr;
  const std::filesystem::path folder = app.session().programFolder;
  env.loadStandard = [folder](std::string_view name, Standard& out) {
    return LoadStandard(folder, name, false, out, nullptr);
  };
  // The import is one step of the project's history: the families it
  // changed are recorded as they were, so undo puts back exactly those.
  env.imported = [&app](const ImportOutcome& outcome) {
    DataSetDelta change = DataSetDelta::Between(DataBeforeImport(app.project.Data, outcome), app.project.Data);
    if (change.Empty()) return;
    app.history.Push(std::make_unique<DataSetChangeCommand>("Import Saved Data", 0, 2, std::move(change)));
    if (app.master) app.master->RefreshEditors();
    // Values the project cannot hold were clamped: the user hears of it.
    if (app.master && !outcome.gate.empty()) app.master->SetStatus(GateStatus(outcome.gate));
  };
  FormImport::Run(std::move(env), app.master);
}

void ImportSavedData(AppContext& app, int family) {
  // What the files read for the import logged (damage, values clamped) is
  // a load's report like any other; an import that read nothing amiss
  // leaves the report to the last load.
  WarningCollector warnings;
  // Whatever an import changes is one undo step.
  EditorModel model(app.project, app.standard.Data, app.clock, app.master ? app.master->Autosave() : nullptr,
                    &app.history);
  model.Record("Import", [&app, family] { RunImportWindow(app, family); });
  if (warnings.Count() > 0) app.RecordLoad("Import Saved Data", warnings);
  if (!app.master) return;
  app.master->RefreshEditors();
  if (warnings.Count() > 0) app.master->ReportLoad("Import Saved Data");
}

void RunRecoverWindow(AppContext& app) {
  // A salvage load goes through the master window like any load, so the
  // file panel, the recent files and the load report follow it.
  FormRecover window(app.prompter, {}, app.master, [&app](const std::filesystem::path& path) {
    return app.master != nullptr && app.master->SalvageLoadCommand(path);
  });
  window.exec();
}

void InstallFileWatcher(AppContext& app) {
  app.RegisterEditor(kEditorFileWatcher, [&app]() -> QWidget* {
    FormWatcher::Env env;
    env.project = &app.project;
    env.clock = &app.clock;
    env.autosave = app.master ? app.master->Autosave() : nullptr;
    env.master = [&app]() -> QWidget* { return app.master; };
    return new FormWatcher(std::move(env));
  });
}

}  // namespace qlmw
