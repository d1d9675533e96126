#pragma once
// The program-wide objects of the running application and the hooks later
// windows plug into: the session (configuration, register, log), the
// current standard and project, the message boxes, and the registration
// of editor windows by editor code.
//
// Editors register themselves with
//   App().RegisterEditor(kEditorWeapons, [] { return new FormMain(...); });
// before start-up opens the LoadWindow editor; the master window reaches
// them through App().Editors().

#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "base/SystemInterfaces.h"
#include "databases/Standard.h"
#include "editors/EditHistory.h"
#include "editors/ProjectChange.h"
#include "model/Project.h"
#include "shell/LoadReport.h"
#include "shell/Session.h"
#include "ui/master/EditorHost.h"
#include "ui/shell/ProjectSearch.h"
#include "ui/shell/QtEditorWindow.h"
#include "ui/shell/QtPrompter.h"

namespace qlmw {

class FormMaster;

// Opens, closes and finds editors by code for the master window.
class AppEditorHost : public EditorHost {
 public:
  explicit AppEditorHost(Session& session) : session_(session) {}
  // The window of an entry that is not a QtEditorWindow.
  void SetWidgetSource(int code, std::function<QWidget*()> widget) { widgets_[code] = std::move(widget); }
  // The editor code of a registered entry; 0 when unknown.
  int CodeOf(const EditorWindow* entry) const;
  bool IsAvailable(int code) const override;
  QWidget* Window(int code) const override;
  QWidget* Open(int code) override;
  void Close(int code) override;
  int Current() const override { return session_.editors.Front(); }
  void SetCurrent(int code) override { session_.editors.SetFront(code); }
  void Reload(int code) override;

 private:
  QtEditorWindow* Adapter(int code) const;
  Session& session_;
  std::map<int, std::function<QWidget*()>> widgets_;
};

class AppContext {
 public:
  AppContext();
  ~AppContext();

  Session& session() { return CurrentSession(); }
  Standard standard;  // the current standard
  Project project;    // the open project
  int loadWarnings = 0;  // warnings the last load of a standard or project logged
  // What the session's last loads logged, for the Load Report window.
  LoadReport loadReport;
  QtPrompter prompter;
  SystemClock clock;
  QPointer<FormMaster> master;
  // The project's change notifications and its one edit history.
  ProjectEvents events;
  EditHistory history{project, clock, nullptr, &events};
  // The item search over the project (Find, "Used by").
  ProjectSearch search{project.Data, events};

  // After the project was replaced without the history (a load, a new
  // project, a change of standard): forgets the undo steps, the state is
  // the saved one, and every window repaints.
  void ProjectReplaced();

  // Records a load (title in Windows-1252: "Project mod.wew") with what it
  // logged: the load report keeps it, and the master window's next load
  // status counts its warnings.
  void RecordLoad(std::string title, const WarningCollector& warnings);

  // Registers the window of an editor code (1..9, 11); factory creates it.
  void RegisterEditor(int code, QtEditorWindow::Factory factory);
  // Registers an editor that brings its own register entry (not owned);
  // widget gives its window while it is loaded.
  void RegisterEditor(int code, EditorWindow* entry, std::function<QWidget*()> widget);
  // As above, the context keeping the entry until it ends.
  void AdoptEditor(int code, std::unique_ptr<EditorWindow> entry, std::function<QWidget*()> widget);
  AppEditorHost& Editors() { return host_; }

  // Project files for the master window and shutdown; results as the
  // master window expects (0 or more: success). Filled with the WEW reader
  // and writer; later loaders may replace them.
  std::function<int(const std::filesystem::path&)> loadProject;
  std::function<int(const std::filesystem::path&)> saveProject;
  // Unloads the create-mod wizard at shutdown, when one exists.
  std::function<void()> unloadWizard;

 private:
  std::map<int, std::unique_ptr<QtEditorWindow>> editors_;
  std::map<int, std::unique_ptr<EditorWindow>> adopted_;
  AppEditorHost host_;
};

// The application's context; exists while RunApplication runs.
AppContext& App();

// Opens the activity log with the desktop's program for RTF documents
// (never through a shell); logs the attempt and reports a failure.
void ViewSessionHistory(const std::filesystem::path& programFolder, Prompter& prompter);

}  // namespace qlmw
