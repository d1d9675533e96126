#pragma once
// Where the import, recovery and file watcher windows join the application.

namespace qlmw {

class AppContext;

// "&Import Data...": the import window, modal.
void RunImportWindow(AppContext& app);
// "Recover WEW Data...": the recovery window, modal.
void RunRecoverWindow(AppContext& app);
// Registers the File Watcher under its editor code.
void InstallFileWatcher(AppContext& app);

}  // namespace qlmw
