#pragma once
// Where the import, recovery and file watcher windows join the application.

namespace qlmw {

class AppContext;

// "&Import Data...": the import window, modal; family 0 offers every
// family, an editor's import only its own.
void RunImportWindow(AppContext& app, int family = 0);
// The import window as one undo step, then every open editor reloads: the
// master window's Tools menu (family 0) and the editors' Import commands.
void ImportSavedData(AppContext& app, int family = 0);
// "Recover WEW Data...": the recovery window, modal.
void RunRecoverWindow(AppContext& app);
// Registers the File Watcher under its editor code.
void InstallFileWatcher(AppContext& app);

}  // namespace qlmw
