#pragma once
// Base of every item editor window: the editor's model, binding form and
// family panes over the project's one edit history; Edit > Undo and Redo;
// virtual Initialize and Reload (the master window's RefreshEditors calls
// Reload after a load, an import or a change of standard); repainting on
// every project change; the help box answer by control and tab; placement
// on the screen; and the window's own status bar (message with icon,
// project file, busy icon, version) with the 500 ms busy check.

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <vector>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "editors/EditorModel.h"
#include "editors/FamilyOutline.h"
#include "projectfiles/FamilyExport.h"
#include "ui/editors/common/BindingForm.h"
#include "ui/editors/common/EditorEnv.h"
#include "ui/editors/common/LoadingFlag.h"
#include "ui/master/EditorHost.h"

class QLineEdit;
class QStackedWidget;

namespace qlmw {
namespace ui {
class ElidedLabel;
}

class FamilyPane;
class HistoryActions;
class ItemListView;
class UsedByPanel;

class EditorWindowBase : public QMainWindow, public EditorStatusTarget, public HelpInfoSource {
  Q_OBJECT
 public:
  // env needs project, defaults, prompter and clock.
  explicit EditorWindowBase(EditorEnv env, QWidget* parent = nullptr);
  ~EditorWindowBase() override;

  // One-time set-up when the window is first opened; a second call does
  // nothing.  The base fills every pane's lists and places the window.
  virtual void Initialize();
  bool IsInitialized() const { return initialised_; }
  // Refills every pane's lists from the project (the default lists only
  // when the standard changed) and shows the selected items again.
  virtual void Reload();

  const EditorEnv& env() const { return env_; }
  EditorModel& model() { return *model_; }
  const EditorModel& model() const { return *model_; }
  BindingForm& form() { return *form_; }
  EditHistory& history() { return model_->history(); }
  const std::vector<FamilyPane*>& panes() const { return panes_; }
  FamilyPane* Pane(int family) const;
  // The family's default and custom lists (null for a family the editor
  // does not list).
  ItemListView* defaultList(int family) const;
  ItemListView* customList(int family) const;
  // Selects and shows the family's custom item at a list position.
  void SetCurItem(int family, int position);
  // List position of the family's selected custom item (0: none) and its
  // slot.
  int getCurItem(int family, int& slot) const;

  LoadingFlag& loading() { return loading_; }
  bool IsLoading() const { return loading_.IsSet(); }

  // Shows a status text "icon|message|seconds" in the window's own bar and
  // passes it on to the master window when a forwarder is set.
  void SetWindowStatus(const std::string& raw);
  QString StatusText() const;
  int StatusIcon() const { return statusIcon_; }
  void SetFilePanel(const QString& text);
  QString VersionText() const;
  // The master window's answer to a status text: the file panel and the
  // display time of the message (0 keeps it).
  void ShowWindowStatus(const QString& filePanel, int seconds) override;
  void ShowProjectFile(const QString& filePanel) override { SetFilePanel(filePanel); }
  QString FilePanelText() const;

  // The busy icon shows while the loading flag is set (checked every 500 ms).
  bool BusyIconShown() const;
  // Clicking the busy panel: clears the icon and the flag.
  void ClearBusy();
  // Runs the busy check at once (the timer's work).
  void CheckBusy();

  // Places the window at 50 % of the screen width left over beside it and
  // 40 % of the height left over above it, below the master window when
  // it would cover its status bar.
  void PlaceOnScreen();

  // Help box: the window's section (its object name), the focused
  // control's topic or, failing that, the topic of the page it sits on,
  // and the default value from its "def=" tag.
  void getHelpInfo(QString& section, int& topic, QString& defaultValue) const override;

  // Shows one item of a family: a listed item selected in the custom list,
  // on the page of the control bound to `field` when there is one (null:
  // the page stays); an item the project does not list selected in the
  // default list, on its page.  A filter that hides the item is cleared.
  // False when the editor has no list of the family or no such item.
  bool GoToItem(int family, const std::string& id, const FieldRef* field = nullptr);

  // The "Used by" list of the item last selected in a list (null when the
  // environment gives no look-up), and its refill.
  UsedByPanel* usedBy() const { return usedBy_; }
  void RefreshUsedBy();

  QAction* undoAction() const;
  QAction* redoAction() const;

  // The tab strip of an editor laid out by BuildFamilyTabs (null for the
  // others): shows a tab (1-based; -1 the shown tab) with the custom list
  // of its family at the left, a family's pages only while an item of it
  // is selected.
  void ChangeTab(int tab);
  int CurrentTab() const;
  QTabWidget* tabs() const { return tabs_; }
  // The family of the shown tab.
  FamilyPane* ShownPane() const;

  // Called with every status text (the master window's SetWindowStatus).
  std::function<void(QWidget* editor, const std::string&)> ForwardStatus;

 protected:
  // The window's object name and title, as a window of fixed size.
  void NameWindow(const QString& name, const QString& title);
  // The File menu's project commands as the editor words them: load, save
  // (Ctrl+S) and save as.
  void AddProjectCommands(QMenu* file, const QString& load = QStringLiteral("&Load Project..."),
                          const QString& save = QStringLiteral("&Save Current Project!"),
                          const QString& saveAs = QStringLiteral("Sa&ve Project As..."));
  // The File menu's last entries: close (Ctrl+W) and exit.
  void AddCloseCommands(QMenu* file, const QString& close = QStringLiteral("&Close"));
  // Shows the family's item between the log lines of the editor's routine:
  // the opening line, then "]Now editing " + word + " #" + slot + the name.
  void ShowItemLogged(int family, const std::string& routine, const std::string& word);

  // Makes the pane of one family the base keeps loaded.
  FamilyPane* AddFamily(const FamilyOutline& outline);

  // One tab of a family's pages, made once the frame is built (so that the
  // lists come first in the focus chain); a page without stretch fills its
  // tab.
  struct TabPage {
    QString Caption;
    std::function<QWidget*()> Make;
    bool Stretch = true;
  };
  // One family of a tabbed editor: its default list's tab, then its pages.
  struct FamilyTabs {
    FamilyPane* Pane = nullptr;
    QString ListCaption;
    std::vector<TabPage> Pages;
  };
  // Lays the window out: the families' custom lists stacked at the left,
  // listWidth wide, beside one tab strip ("tabMain") of each family's
  // default list and pages.  A page without its own help topic explains
  // its tab: topics firstTopic, firstTopic + 1 ... by tab.
  void BuildFamilyTabs(std::vector<FamilyTabs> families, int listWidth, int firstTopic = 1);
  // Told at the end of ChangeTab.
  virtual void TabShown(int tab);

  // An "Internal ID:" box of the pane's family: what is typed is committed
  // when the box is left or Enter is pressed, as the pane's rename.
  QLineEdit* IdBox(QWidget* parent, const QString& name, FamilyPane* pane, int topic, Width width = 260);
  // "Export ...": a project file holding only the family's listed items,
  // written where the user chooses (a save dialog of the filter "text|*.ext",
  // or the environment's chooser); `done` is the status text of success.
  void ExportFamilyAs(ExportFamily family, const QString& title, const std::string& filter, const std::string& done);
  // Where an export of the filter ("text|*.ext|text|*.ext") goes: the
  // environment's chooser, else a save dialog of its filters (a name chosen
  // under a "*.txt" filter ends in ".txt"); nothing when cancelled.
  std::optional<std::filesystem::path> ChooseExportPath(const QString& title, const std::string& filter);
  // Adds "&Undo" and "&Redo" (Ctrl+Z, Ctrl+Shift+Z) to an Edit menu.
  void AddUndoRedo(QMenu* edit);
  // Adds a menu entry that runs fn, a member function of the editor or any
  // callable, with an optional shortcut.
  template <typename Fn>
  QAction* AddCommand(QMenu* menu, const QString& text, Fn fn, QKeySequence key = {}) {
    QAction* a = menu->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    if constexpr (std::is_member_function_pointer_v<Fn>) {
      connect(a, &QAction::triggered, ReceiverOf(fn), fn);
    } else {
      connect(a, &QAction::triggered, this, fn);
    }
    return a;
  }
  // Adds a command this build may lack (a master-window command the
  // environment does not give, an entry kept only for the menu layout):
  // when fn is empty, a disabled entry whose tool tip says why.
  QAction* AddMasterCommand(QMenu* menu, const QString& text, const std::function<void()>& fn,
                            QKeySequence key = {}) {
    QAction* a = AddCommand(menu, text, [fn] { if (fn) fn(); }, key);
    if (!fn) {
      a->setEnabled(false);
      a->setToolTip(QStringLiteral("Not available in this build"));
      menu->setToolTipsVisible(true);
    }
    return a;
  }
  // The files a file drop-down of the choice lists: the standard's
  // graphics of its kinds or its sounds, in list order.
  std::vector<PickerFile> FilesOf(const FileChoice& choice) const;
  // Shows the family's selected item (the pane's current position) in the
  // form; editors add their specials.
  virtual void ShowItem(int family);
  // The shown tab belongs to another family: "Used by" follows its
  // selected item.
  void FollowFamily(int family);
  // Told after every project change, once the form and panes have followed.
  virtual void OnProjectChanged(const ProjectChange& change);
  // Told each time the window becomes the active window (once initialised),
  // before the lists are refreshed.
  virtual void OnActivated() {}
  // Counts the project changes this window was told of and its reloads,
  // counted before anything follows a change: a drop-down filled at the
  // same count still lists what it would list now (FillItemPickerAt).
  std::uint64_t DataGeneration() const { return dataGeneration_; }
  // Brings the page holding a widget to the front.  The base picks the tab
  // of every tab widget above it; editors that switch pages themselves
  // override it.
  virtual void ShowPageOf(QWidget* widget);
  // The control that shows a field no bound control shows (a list the
  // editor fills itself), whose page GoToItem brings to the front; null
  // when there is none.
  virtual QWidget* ControlOfField(int family, const FieldRef& field) const;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  // The editor a member function of it runs on.
  template <typename C, typename R, typename... A>
  C* ReceiverOf(R (C::*)(A...)) {
    return static_cast<C*>(this);
  }
  void ApplyStyle();
  void ShowUsedBy(int family, bool fromDefault);

  EditorEnv env_;
  std::unique_ptr<ProjectEvents> ownEvents_;
  std::unique_ptr<EditHistory> ownHistory_;
  std::unique_ptr<EditorModel> model_;
  BindingForm* form_ = nullptr;
  std::vector<FamilyPane*> panes_;
  ProjectEvents::Connection changes_;
  bool initialised_ = false;
  LoadingFlag loading_;
  std::uint64_t dataGeneration_ = 0;
  HistoryActions* historyActions_ = nullptr;
  QLabel* statusIconLabel_ = nullptr;
  ui::ElidedLabel* statusLabel_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QLabel* busyLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QTimer busyTimer_;
  QTimer expiry_;
  int statusIcon_ = 0;
  // The tabbed layout: the tab strip, the stack of custom lists, and per
  // tab its family's pane and page (null for a default list's tab).
  QTabWidget* tabs_ = nullptr;
  QStackedWidget* listStack_ = nullptr;
  std::vector<std::pair<FamilyPane*, QWidget*>> tabPages_;
  int firstTopic_ = 1;
  UsedByPanel* usedBy_ = nullptr;
  int usedFamily_ = 0;        // the family of the item "Used by" shows
  bool usedFromDefault_ = false;  // ... selected in the default list
};

}  // namespace qlmw
