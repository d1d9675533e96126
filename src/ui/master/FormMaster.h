#pragma once
// The master window: editor tool bar, project and tool menus, help box,
// status bar and the program-wide timers.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "model/AutosaveArm.h"
#include "shell/AutoSaveSchedule.h"
#include "ui/master/EditorHost.h"
#include "ui/master/MasterEnv.h"
#include "ui/shell/HistoryActions.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace qlmw {
namespace ui {
class ElidedLabel;
}

class FindWindow;

class FormMaster : public QMainWindow, public AutosaveArm, public HelpInfoSource {
  Q_OBJECT

 public:
  // env must outlive the window.
  explicit FormMaster(MasterEnv& env, QWidget* parent = nullptr);
  ~FormMaster() override;

  // The one master window of the program, nullptr when none exists.
  static FormMaster* Instance();

  // Shows a status message (Windows-1252): optional icon code and bar in
  // front, optional bar and display time at the end.
  void SetStatus(std::string_view message);
  // SetStatus, then the editor's own status bar shows the project file.
  void SetWindowStatus(QWidget* editor, std::string_view message);
  // After a load: its message (Windows-1252; without an icon code a done
  // message), or, when the load logged warnings, the message with their
  // count and the warning icon; a click on it then shows them (the load
  // report, else the activity log).
  void ReportLoad(const std::string& message);
  // Rebuilds the recent-file entries of the File menu.
  void ShowRecentFiles();
  // Fills the help box for a help section and topic.
  void ShowHelp(const std::string& section, int topic);
  // Checks entry index of the Factory Speeds menu and unchecks the others.
  void initFacMenu(int index);
  int FacIndx() const { return facIndx_; }
  QMenu* FactorySpeedsMenu() const { return mnuFacSpeeds_; }
  // Edit > Find (Ctrl+F): shows the find window (made on first use).
  void FindCommand();
  FindWindow* findWindow() const { return find_; }
  // Every open editor reloads its lists from the project.
  void RefreshEditors();
  // The project's file or its saved state changed outside the master
  // window's own commands (a load at start-up): the file panel, the caption
  // and the open editors' file panels follow at once.
  void ProjectFileChanged();
  // Starts the help and log timers (end of start-up).
  void StartTimers();

  // Change marking reaches the auto-save through this.
  AutosaveArm* Autosave() { return this; }

  // The master window's own help answer.
  void getHelpInfo(QString& section, int& topic, QString& defaultValue) const override;

  // Commands, public so that other windows and tests can run them.
  void OnEditorButton(int code);
  void NewProjectCommand();
  void LoadProjectCommand();
  // Loads a damaged project file keeping every intact section, after the
  // question about unsaved changes; true when it became the open project.
  bool SalvageLoadCommand(const std::filesystem::path& path);
  bool SaveCommand();
  bool SaveAsCommand();
  void RecentFileCommand(int index);  // 1-based
  void ChangeStandardCommand();
  void AutoSaveTick();
  void HelpTick();

  // The folder the Load and Save As dialogs open in: the open project's,
  // else the one last chosen, else the most recent file's, else the
  // program folder.
  std::filesystem::path DialogFolder() const;

  // What the status bar shows (for other windows and tests).
  int StatusIconCode() const { return statusIcon_; }
  bool StatusOpensLog() const { return statusOpensLog_; }
  QString StatusText() const;
  QString FilePanelText() const;
  QString ModePanelText() const;
  QString VersionPanelText() const;
  bool ReadOnlyMarkShown() const;
  bool StatusTimerActive() const { return qlmwTimer_.isActive(); }
  int StatusTimerInterval() const { return qlmwTimer_.interval(); }
  bool AutoSaveTimerActive() const { return timeSave_.isActive(); }
  QString HelpBoxText() const;
  QString DefaultLabelText() const;
  bool DefaultLabelShown() const;
  QToolButton* EditorButton(int code) const;
  QAction* RecentFileAction(int index) const;  // 1-based
  QAction* RecentSeparator() const { return recentSeparator_; }
  QMenu* DebugMenu() const { return mnuDebug_; }
  QMenu* FileMenu() const { return mnuFile_; }
  QMenu* ToolsMenu() const { return mnuTools_; }
  QAction* UndoAction() const { return historyActions_->undo(); }
  QAction* RedoAction() const { return historyActions_->redo(); }

  // AutosaveArm
  bool IsRunning() const override;
  double SecondsLeft() const override;
  double ConfiguredDelay() const override;
  void Start(double delaySeconds) override;
  void SetSecondsLeft(double seconds) override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildDatabaseMenus();
  void BuildToolbar();
  void BuildBody();
  void BuildStatusBar();
  QAction* AddCommand(QMenu* menu, const char* text, const std::function<void()>& fn, bool available = true);
  void NotAvailable(const char* what);
  bool HasUnsavedChanges() const;
  bool ProjectFileReadOnly() const;
  bool SaveTo(const std::filesystem::path& path);
  bool LoadFrom(const std::filesystem::path& path, bool salvage = false);
  void UpdateToolbarButtons();
  void UpdateFilePanel();
  // Updates the file panel and caption when the unsaved state changed.
  void UpdateChangedMark();
  void ShowStatusMessageBox();
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                   PromptAnswer def);
  std::optional<std::filesystem::path> ChooseOpenFile(const std::string& title);
  std::optional<std::filesystem::path> ChooseSaveFile();
  QWidget* DialogOwner();
  std::int64_t NowMs() const;
  void SaveFailed(int entry, int step, const char* what);

  MasterEnv& env_;
  AutoSaveSchedule schedule_;
  int facIndx_ = 0;
  int statusIcon_ = 0;
  bool statusOpensLog_ = false;  // the message counts load warnings
  std::string lastHelpSection_;
  int lastHelpTopic_ = -1;
  bool helpShownOnce_ = false;
  std::string clickedPanel_;
  std::filesystem::path openFolder_;  // the folder last chosen in a project dialog
  bool unsavedShown_ = false;   // the "*" shows in the caption and file panel
  std::string editorsFile_;     // the project file the open editors were told of
  std::vector<QPointer<QWidget>> hiddenByMinimise_;

  QToolBar* barModules_ = nullptr;
  std::array<QToolButton*, 10> editorButtons_{};  // by editor code 1..9
  QPushButton* cmdModMake_ = nullptr;
  QPlainTextEdit* txtHelp_ = nullptr;
  QLabel* lblDefV_ = nullptr;
  QWidget* pnlMsg_ = nullptr;
  QLabel* msgIcon_ = nullptr;
  ui::ElidedLabel* msgText_ = nullptr;
  QWidget* pnlFile_ = nullptr;
  QLabel* fileIcon_ = nullptr;
  QLabel* fileText_ = nullptr;
  ui::ElidedLabel* pnlMode_ = nullptr;
  QLabel* pnlVer_ = nullptr;
  FindWindow* find_ = nullptr;
  QMenu* mnuFile_ = nullptr;
  QMenu* mnuEdit_ = nullptr;
  HistoryActions* historyActions_ = nullptr;
  QMenu* mnuTools_ = nullptr;
  QMenu* mnuDebug_ = nullptr;
  QMenu* mnuHelp_ = nullptr;
  QMenu* mnuFacSpeeds_ = nullptr;
  std::array<QAction*, 5> facActions_{};
  QAction* recentSeparator_ = nullptr;
  std::array<QAction*, 9> recentActions_{};

  QTimer timeSave_;
  QTimer tmrLog_;
  QTimer timeCK_;
  QTimer qlmwTimer_;
};

// Status messages from anywhere: forwarded to the master window when it
// exists, dropped otherwise.
void SetStatus(std::string_view message);
void SetWindowStatus(QWidget* editor, std::string_view message);

}  // namespace qlmw
