/*
 * Builds and runs the master window: menus, the editor toolbar, a help box and a four-panel status
 * bar, plus commands that start, load, save and auto-save the project through the hooks in env_.
 * Each outside action goes through an optional std::function or pointer in env_. A missing hook
 * either disables its menu entry with a reason or reports "not available" on the status bar. After
 * StartTimers, a 200 ms tick keeps toolbar checks, the unsaved mark and the help box current, and
 * a 500 ms tick flushes the log. A 5 s save tick runs only while an edit has armed the auto-save
 * schedule. The free SetStatus and SetWindowStatus reach the window through a file-level pointer.
 */
#include "ui/master/FormMaster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <system_error>

#include "base/Cp1252.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "editors/EditHistory.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/DialogFolder.h"
#include "shell/HelpMessage.h"
#include "shell/LoadReport.h"
#include "shell/PathShortening.h"
#include "shell/StatusText.h"
#include "shell/ToolbarDecision.h"
#include "ui/master/FindWindow.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/ElidedLabel.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// The window the free status helpers forward to. Each constructor sets it, and the destructor
// clears it only while it still points at that window, so destroying an older window keeps a newer
// one's registration.
FormMaster* g_instance = nullptr;

QString PathText(const std::filesystem::path& p) { return ui::FromPath(p); }
// Only the file-name part of the UTF-8 path is converted, to CP1252, the encoding Ask and
// SetStatus take their text in.
std::string FileNameCp(std::string_view path) { return Utf8ToCp1252(ProjectFileName(path)); }

// Editors hidden while the master window is minimised (not the Functions
// editor), and closed when a new project begins (all but Functions, which
// reloads instead), in this order.
constexpr int kFollowMinimise[] = {1, 2, 3, 4, 5, 6, 7, 8};
// NewProjectCommand closes editors in exactly this order. Code 9 is in neither list: it is
// reloaded on a new project and left alone on minimise.
constexpr int kClosedOnNewProject[] = {1, 5, 3, 4, 2, 7, 6, 8};

// Plain-text labels show file names and messages verbatim, so characters that look like markup are
// never read as rich text.
QLabel* PlainLabel(QWidget* parent = nullptr) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// The Build calls must run first: SetStatus needs msgText_, fileText_ and pnlMode_, and
// UpdateToolbarButtons needs editorButtons_. The timers are only configured here. StartTimers
// starts the help and log ticks, and the save tick starts when an edit arms the schedule.
FormMaster::FormMaster(MasterEnv& env, QWidget* parent) : QMainWindow(parent), env_(env) {
  g_instance = this;
  setObjectName("formMaster");
  setProperty("helpSection", "formMaster");
  setWindowTitle("Quarsel Modwright v2.0");
  // Minimise and close stay but maximise goes, matching the fixed size set at the end of the
  // constructor.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint) &
                 ~Qt::WindowMaximizeButtonHint);

  BuildMenus();
  BuildToolbar();
  BuildBody();
  BuildStatusBar();

  // A 5 s poll, not the save delay itself: on each tick the schedule decides whether the
  // configured delay has passed.
  timeSave_.setInterval(5000);
  connect(&timeSave_, &QTimer::timeout, this, &FormMaster::AutoSaveTick);
  tmrLog_.setInterval(500);
  // A host-supplied flush replaces the window's own FlushLog when one is given.
  connect(&tmrLog_, &QTimer::timeout, this, [this] {
    if (env_.flushLog) env_.flushLog();
    else FlushLog();
  });
  timeCK_.setInterval(200);
  connect(&timeCK_, &QTimer::timeout, this, &FormMaster::HelpTick);
  // Single-shot: SetStatus restarts or stops it for each message, so only the latest message's
  // lifetime counts, and the timeout clears the panel.
  qlmwTimer_.setSingleShot(true);
  connect(&qlmwTimer_, &QTimer::timeout, this, [this] { SetStatus(""); });

  pnlVer_->setText(QString::fromStdString(qlmw::VersionPanelText(env_.versionMajor, env_.versionMinor, env_.revision)));
  ShowRecentFiles();
  SetStatus("");
  mnuDebug_->menuAction()->setVisible(env_.debugFunctions);
  UpdateToolbarButtons();

  adjustSize();
  // The window keeps its laid-out size, at least 660 by 196, and then cannot be resized, so long
  // status text cannot widen it.
  setFixedSize(sizeHint().expandedTo(QSize(660, 196)));
  // The window goes to the primary screen's usable top-left corner. With no primary screen,
  // placement is left to the window system.
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().topLeft());
}

FormMaster::~FormMaster() {
  // Nothing the history says may reach the window while it goes.
  delete historyActions_;
  // Only clears the pointer when this window is still the registered one.
  if (g_instance == this) g_instance = nullptr;
}

FormMaster* FormMaster::Instance() { return g_instance; }

// ---------------------------------------------------------------- building

QAction* FormMaster::AddCommand(QMenu* menu, const char* text, const std::function<void()>& fn, bool available) {
  // An unavailable command stays in the menu, greyed, with a tip saying why. Its function is never
  // connected, so it cannot run with a missing hook behind it. The action is returned either way,
  // so callers can add shortcuts or object names.
  QAction* a = menu->addAction(QString::fromLatin1(text));
  if (!available) {
    a->setEnabled(false);
    a->setStatusTip("Not available in this build");
    a->setToolTip("Not available in this build");
    // Menus hide action tool tips by default. Turning them on lets the reason show on hover.
    menu->setToolTipsVisible(true);
    return a;
  }
  connect(a, &QAction::triggered, this, [fn] { fn(); });
  return a;
}

void FormMaster::FindCommand() {
  if (!env_.findItems) return;
  // Created on first use as a child of the master window and then kept. Later calls show the same
  // window, with its last query and results still in it.
  if (!find_) find_ = new FindWindow(env_.findItems, env_.openItem, this);
  find_->show();
  find_->raise();
  find_->activateWindow();
  // Focus goes to the query box with its text selected, so typing replaces the previous query at
  // once.
  find_->queryBox()->setFocus();
  find_->queryBox()->selectAll();
}

void FormMaster::NotAvailable(const char* what) {
  // The "4|" prefix is split off by ParseStatusText, which sets the message's icon and lifetime.
  SetStatus(std::string("4|") + what + " is not available in this build");
}

void FormMaster::BuildMenus() {
  QMenuBar* bar = menuBar();
  mnuFile_ = bar->addMenu("&File");
  mnuFile_->setObjectName("mnuFile");
  AddCommand(mnuFile_, "Begin &New Project...", [this] { NewProjectCommand(); })->setShortcut(QKeySequence("Ctrl+N"));
  AddCommand(mnuFile_, "&Load QLMW Project...", [this] { LoadProjectCommand(); })->setShortcut(QKeySequence("Ctrl+O"));
  QAction* save = AddCommand(mnuFile_, "&Save Current Project!", [this] { SaveCommand(); });
  save->setShortcut(QKeySequence("Ctrl+S"));
  AddCommand(mnuFile_, "Save Project &As...", [this] { SaveAsCommand(); });
  // Nine recent-file slots are made up front, hidden, and filled by ShowRecentFiles. Slot i runs
  // RecentFileCommand with the 1-based index i + 1, so slot 0 asks for entry 1.
  recentSeparator_ = mnuFile_->addSeparator();
  for (int i = 0; i < 9; ++i) {
    QAction* a = mnuFile_->addAction(QString());
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, i] { RecentFileCommand(i + 1); });
    recentActions_[static_cast<std::size_t>(i)] = a;
  }
  mnuFile_->addSeparator();
  AddCommand(mnuFile_, "E&xit QLMW 2.0", [this] { close(); });

  // Undo and redo walk the project's one edit history, as in every editor.
  mnuEdit_ = bar->addMenu("&Edit");
  mnuEdit_->setObjectName("mnuEdit");
  // AfterChange captures this. The destructor deletes these actions before the window's children
  // are torn down, so the callback never sees a half-destroyed window.
  historyActions_ = new HistoryActions(mnuEdit_, env_.history, this);
  // Undoing back to the saved state takes the unsaved mark away.
  historyActions_->AfterChange = [this] {
    // fileText_ does not exist until BuildStatusBar runs. The check keeps a history change during
    // construction from reaching the unbuilt panel.
    if (fileText_) UpdateChangedMark();
  };
  mnuEdit_->addSeparator();
  // Disabled unless the host gave a find hook. Ctrl+F then does nothing, because a disabled
  // action's shortcut does not fire.
  QAction* find = AddCommand(mnuEdit_, "&Find...", [this] { FindCommand(); }, bool(env_.findItems));
  find->setObjectName("mnuFind");
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

  mnuTools_ = bar->addMenu("&Tools");
  mnuTools_->setObjectName("mnuTools");
  AddCommand(mnuTools_, "Change Standard...", [this] { ChangeStandardCommand(); }, bool(env_.showStandards));
  AddCommand(
      mnuTools_, "&Import Data...",
      [this] {
        env_.importData();
        // After an import, the open editors reload so they show the imported data.
        RefreshEditors();
      },
      bool(env_.importData));
  QMenu* txt = mnuTools_->addMenu("Import TXT Data");
  txt->setToolTipsVisible(true);
  struct TxtEntry {
    const char* text;
    int family;       // 0: no reader of its own
    const char* why;  // why an entry without a reader is disabled
  };
  // Family numbers go to importTxt unchanged. An entry with family 0 stays disabled even when
  // importTxt exists, and shows its why text instead.
  static const TxtEntry kTxt[] = {
      {"Weapons...", 1, nullptr},
      {"Commanders...", 0, "Commanders are not read from stats files"},
      {"Sensors...", 2, nullptr},
      {"ECMs Data...", 0, "ECMs come with \"Sensors...\""},
      {"Repair Turrets...", 4, nullptr},
      {"Construction Turrets...", 0, "Construction turrets come with \"Repair Turrets...\""},
      {"Chassis...", 8, nullptr},
      {"Propulsions...", 9, nullptr},
      {"Unit Templates...", 11, nullptr},
      {"Structures Data...", 7, nullptr}};
  for (const auto& e : kTxt) {
    int family = e.family;
    // Availability needs both a real family and the hook. For example, "Sensors..." is enabled
    // only when importTxt is set and then calls importTxt(2).
    QAction* a = AddCommand(txt, e.text, [this, family] { env_.importTxt(family); }, family != 0 && bool(env_.importTxt));
    // An entry that cannot act is disabled and says why; it never does nothing silently.
    if (family == 0) {
      a->setToolTip(e.why);
      a->setStatusTip(e.why);
    }
  }
  mnuTools_->addSeparator();
  AddCommand(mnuTools_, "Compile Quarsel WDG", [this] { env_.compileWdg(); }, bool(env_.compileWdg));
  mnuTools_->addSeparator();
  AddCommand(
      mnuTools_, "Options / Configuration",
      [this] {
        env_.showOptions(1);
        // ShowRecentFiles runs after showOptions returns, picking up any change the options made
        // to the recent list or its length.
        ShowRecentFiles();
      },
      bool(env_.showOptions));
  // The warnings of the last loads, whatever the activity log keeps.
  AddCommand(mnuTools_, "&Load Report...", [this] { env_.showLoadReport(); }, bool(env_.showLoadReport))
      ->setObjectName("mnuLoadReport");
  QAction* history =
      AddCommand(mnuTools_, "View Session History", [this] { env_.viewSessionHistory(); }, bool(env_.viewSessionHistory));
  // Wired when the hook exists but never shown. After a load with warnings, the message panel can
  // still open the session history through this hook.
  history->setVisible(false);

  mnuDebug_ = bar->addMenu("&Debug");
  mnuDebug_->setObjectName("mnuDebug");
  BuildDatabaseMenus();
  AddCommand(mnuDebug_, "Compact database...", [this] { env_.compactDatabase(); }, bool(env_.compactDatabase));
  AddCommand(mnuDebug_, "Compare Data...", [this] { env_.compareData(); }, bool(env_.compareData));
  mnuDebug_->addSeparator();
  AddCommand(mnuDebug_, "Recover WEW Data...", [this] { env_.recoverData(); }, bool(env_.recoverData));
  AddCommand(
      mnuDebug_, "WEW Watcher",
      [this] {
        // The watcher opens through the editor host with code 11, outside the toolbar's 1–9. With
        // no host, or no editor 11, the status bar reports it instead.
        if (env_.editors && env_.editors->IsAvailable(11)) env_.editors->Open(11);
        else NotAvailable("The WEW Watcher");
      });

  mnuHelp_ = bar->addMenu("&Help");
  // The same hook as Options / Configuration, called with 0 instead of 1.
  AddCommand(mnuHelp_, "About QLMW 2.0...", [this] { env_.showOptions(0); }, bool(env_.showOptions));

  // Hidden pop-up menus.
  mnuFacSpeeds_ = new QMenu("Factory Speeds", this);
  // This pop-up menu is parented to the window but never added to the menu bar here.
  const char* kFac[] = {"Basic Factory", "Heavy Factory", "Heavy Factory +T1", "Heavy Factory +T2",
                        "Heavy Factory +T3"};
  for (int i = 0; i < 5; ++i) {
    QAction* a = mnuFacSpeeds_->addAction(kFac[i]);
    a->setCheckable(true);
    // A checkable action toggles itself when clicked. initFacMenu then re-checks only the clicked
    // entry, so the five behave as one choice and clicking the checked one leaves it checked.
    connect(a, &QAction::triggered, this, [this, i] {
      facIndx_ = i;
      initFacMenu(i);
    });
    facActions_[static_cast<std::size_t>(i)] = a;
  }
  // The first speed starts checked. facIndx_ is only written when an entry is clicked.
  initFacMenu(0);
}

void FormMaster::BuildDatabaseMenus() {
  // Entry texts in the order of their indexes; the entries without a reader
  // or writer of their own are kept so that the indexes stay.
  QMenu* rebuild = mnuDebug_->addMenu("Rebuild Database");
  rebuild->setObjectName("mnuRebuild");
  static const char* const kRebuild[] = {"Weapon Data...",       "Warhead Data...",   "Structure Data...",
                                         "Chassis Data...",      "Propulsion Data...", "Terrain Table...",
                                         "Unit Templates...",    "Sensors Data...",   "ECM Data...",
                                         "Repair Turret Data...", "Construction Data...", nullptr,
                                         "Functions Data...",    "Feature Data..."};
  // Index i goes to rebuildDatabase unchanged. The nullptr at index 11 becomes the Research Tree
  // submenu, whose four entries call rebuildResearch with 0–3, so rebuildDatabase never receives
  // 11.
  for (int i = 0; i < 14; ++i) {
    if (kRebuild[i] == nullptr) {
      QMenu* research = rebuild->addMenu("Research Tree");
      research->setObjectName("mnuRebuildResearch");
      static const char* const kResearch[] = {"Topic List (do first)...", "Completion Data (v1.10 style)...",
                                              "Completion Data (v1.12 style)...", "Intelligence Messages..."};
      for (int r = 0; r < 4; ++r) {
        // r is captured by value, so each research entry keeps its own index after the loop ends.
        AddCommand(research, kResearch[r], [this, r] { env_.rebuildResearch(r); }, bool(env_.rebuildResearch));
      }
      continue;
    }
    AddCommand(rebuild, kRebuild[i], [this, i] { env_.rebuildDatabase(i); }, bool(env_.rebuildDatabase));
  }

  QMenu* save = mnuDebug_->addMenu("Save Database");
  save->setObjectName("mnuSaveDatabase");
  // Only toggles its own mark: every writer writes text.
  QAction* binary = save->addAction("Save Binary");
  // The check mark is the only effect; nothing here reads it.
  binary->setCheckable(true);
  save->addSeparator();
  static const char* const kSave[] = {"Weapon Data",    "Warhead Data",       "Structure Data",    "Chassis Data",
                                      "Propulsion Data", "Terrain Data",      "Unit Templates",    "Sensors Data",
                                      "ECM Data",       "Repair Turret Data", "Construction Data", "Research Data",
                                      "Functions Data", "Features Data"};
  // Unlike Rebuild, all 14 indexes reach saveDatabase, including 11 (Research Data).
  for (int i = 0; i < 14; ++i) {
    AddCommand(save, kSave[i], [this, i] { env_.saveDatabase(i); }, bool(env_.saveDatabase));
  }
}

void FormMaster::BuildToolbar() {
  barModules_ = addToolBar("Modules");
  barModules_->setObjectName("barModules");
  barModules_->setMovable(false);
  barModules_->setFloatable(false);
  barModules_->setIconSize(QSize(32, 32));
  // Each ToolbarButtons entry gets one checkable button, stored by its editor code in
  // editorButtons_. EditorButton and UpdateToolbarButtons index that array by the same code.
  for (const ToolbarButton& b : ToolbarButtons()) {
    auto* btn = new QToolButton(barModules_);
    btn->setObjectName(QString::fromLatin1(b.Key.data(), static_cast<int>(b.Key.size())));
    btn->setIcon(FamilyIcon(b.Family));
    btn->setCheckable(true);
    btn->setAutoRaise(true);
    QString tip = QString::fromLatin1(b.ToolTip.data(), static_cast<int>(b.ToolTip.size()));
    // Availability is read once, at build time, and nothing here re-enables a disabled button.
    // OnEditorButton checks availability again on every click.
    bool available = env_.editors && env_.editors->IsAvailable(b.EditorCode);
    btn->setEnabled(available);
    btn->setToolTip(available ? tip : tip + " (not available yet)");
    int code = b.EditorCode;
    connect(btn, &QToolButton::clicked, this, [this, code] { OnEditorButton(code); });
    barModules_->addWidget(btn);
    editorButtons_[static_cast<std::size_t>(code)] = btn;
  }
  // The expanding spacer pushes the compile button to the right end of the bar.
  auto* spacer = new QWidget(barModules_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  barModules_->addWidget(spacer);
  cmdModMake_ = new QPushButton("Compile WDG...", barModules_);
  cmdModMake_->setObjectName("cmdModMake");
  // getHelpInfo reads this property when the button has focus.
  cmdModMake_->setProperty("helpTopic", 0);
  connect(cmdModMake_, &QPushButton::clicked, this, [this] {
    if (env_.compileWdg) env_.compileWdg();
    else NotAvailable("Compiling a WDG");
  });
  barModules_->addWidget(cmdModMake_);
}

void FormMaster::BuildBody() {
  auto* body = new QWidget(this);
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(4, 2, 4, 2);
  lay->setSpacing(1);
  txtHelp_ = new QPlainTextEdit(body);
  txtHelp_->setObjectName("txtHelp");
  txtHelp_->setReadOnly(true);
  txtHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp_->setFocusPolicy(Qt::NoFocus);
  QPalette pal = txtHelp_->palette();
  pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
  pal.setColor(QPalette::Text, Qt::black);
  txtHelp_->setPalette(pal);
  // A starting height only: HelpTick resets it on every tick from HelpBoxLayoutFor.
  txtHelp_->setFixedHeight(87);
  lay->addWidget(txtHelp_);
  lblDefV_ = PlainLabel(body);
  lblDefV_->setObjectName("lblDefV");
  QPalette lp = lblDefV_->palette();
  lp.setColor(QPalette::WindowText, Qt::blue);
  lblDefV_->setPalette(lp);
  // Shown only when HelpTick finds a default value for the focused control.
  lblDefV_->setVisible(false);
  lay->addWidget(lblDefV_);
  lay->addStretch(1);
  setCentralWidget(body);
}

void FormMaster::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("statBar");
  bar->setSizeGripEnabled(false);

  auto* msgFrame = new QFrame(bar);
  msgFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pnlMsg_ = msgFrame;
  pnlMsg_->setObjectName("Msg");
  auto* ml = new QHBoxLayout(pnlMsg_);
  ml->setContentsMargins(2, 0, 2, 0);
  ml->setSpacing(3);
  msgIcon_ = PlainLabel(pnlMsg_);
  msgIcon_->setFixedSize(16, 16);
  msgText_ = new ui::ElidedLabel(pnlMsg_);
  ml->addWidget(msgIcon_);
  ml->addWidget(msgText_, 1);
  // Stretch 1 lets the message panel take all the width the permanent panels leave.
  bar->addWidget(pnlMsg_, 1);

  auto* fileFrame = new QFrame(bar);
  fileFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pnlFile_ = fileFrame;
  pnlFile_->setObjectName("File");
  auto* fl = new QHBoxLayout(pnlFile_);
  fl->setContentsMargins(2, 0, 2, 0);
  fl->setSpacing(3);
  fileIcon_ = PlainLabel(pnlFile_);
  fileIcon_->setPixmap(ReadOnlyIcon());
  fileIcon_->setVisible(false);
  fileText_ = PlainLabel(pnlFile_);
  fl->addWidget(fileIcon_);
  fl->addWidget(fileText_);
  // Permanent widgets sit at the right and are not covered by the status bar's temporary messages.
  bar->addPermanentWidget(pnlFile_);

  pnlMode_ = new ui::ElidedLabel(bar);
  // A long standard name must not push the message out of the fixed window.
  pnlMode_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Capped at 170 pixels. ElidedLabel shortens longer standard names with "..." instead of
  // growing.
  pnlMode_->setMaximumWidth(170);
  pnlMode_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pnlMode_->setObjectName("Mode");
  pnlMode_->setToolTip("The version of QL that this mod will use");
  bar->addPermanentWidget(pnlMode_);

  pnlVer_ = PlainLabel(bar);
  pnlVer_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pnlVer_->setObjectName("Ver");
  pnlVer_->setToolTip("Use the last three digits for tech support");
  bar->addPermanentWidget(pnlVer_);

  // The filter goes on each panel and on its direct child widgets, because a click lands on the
  // icon or text label rather than the frame. eventFilter then walks up the parents to find the
  // panel.
  for (QWidget* w : {pnlMsg_, pnlFile_, static_cast<QWidget*>(pnlMode_), static_cast<QWidget*>(pnlVer_)}) {
    w->installEventFilter(this);
    for (QObject* child : w->children()) {
      if (child->isWidgetType()) child->installEventFilter(this);
    }
  }
}

// ------------------------------------------------------------------ status

void FormMaster::SetStatus(std::string_view message) {
  // Every new message drops the log link. ReportLoad sets it again after its own SetStatus call,
  // so that order must stay.
  statusOpensLog_ = false;
  StatusMessage m = ParseStatusText(message);
  // A long message ends in "..." where the panel ends; its tool tip and a
  // click show it whole.
  msgText_->SetFullText(ui::FromCp1252(m.Text));
  statusIcon_ = m.Icon;
  QPixmap icon = StatusIcon(m.Icon);
  if (icon.isNull()) msgIcon_->clear();
  else msgIcon_->setPixmap(icon);
  // Every status change also refreshes the file panel, the window title and the mode panel, so
  // those stay current without separate calls.
  UpdateFilePanel();
  pnlMode_->SetFullText(
      ui::FromCp1252(qlmw::ModePanelText(env_.standardFileName ? env_.standardFileName() : std::string())));
  // An empty or non-expiring message stops the timer, so an earlier countdown cannot clear it. An
  // expiring message with Seconds = 5 clears after 5000 ms.
  if (m.Text.empty() || !m.Expires) {
    qlmwTimer_.stop();
  } else {
    qlmwTimer_.start(m.Seconds * 1000);
  }
}

void FormMaster::ReportLoad(const std::string& message) {
  // The warning count is read once per load report. Without the hook it counts as 0, and the
  // message never opens a log.
  const int warnings = env_.takeLoadWarnings ? env_.takeLoadWarnings() : 0;
  SetStatus(LoadStatusText(message, warnings, bool(env_.showLoadReport)));
  // The click opens something only when there were warnings and some viewer exists. For example, 3
  // warnings with no load report but with a session history still make the message panel open the
  // history.
  statusOpensLog_ = warnings > 0 && (env_.showLoadReport || env_.viewSessionHistory);
}

void FormMaster::SetWindowStatus(QWidget* editor, std::string_view message) {
  // The master's own panel always gets the message. An editor that implements EditorStatusTarget
  // is also given the project's file text, with the message's seconds or 0 when the message does
  // not expire.
  SetStatus(message);
  auto* target = dynamic_cast<EditorStatusTarget*>(editor);
  if (!target) return;
  StatusMessage m = ParseStatusText(message);
  const std::string path = env_.project ? env_.project->FilePath : std::string();
  target->ShowWindowStatus(QString::fromStdString(EditorFilePanelText(path)), m.Expires ? m.Seconds : 0);
}

void FormMaster::UpdateFilePanel() {
  // This runs on every SetStatus. Editors are told again only when the path differs from
  // editorsFile_, the last path sent to them.
  const std::string path = env_.project ? env_.project->FilePath : std::string();
  unsavedShown_ = HasUnsavedChanges();
  fileText_->setText(QString::fromStdString(qlmw::FilePanelText(path, unsavedShown_)));
  setWindowTitle(QString::fromStdString(MasterCaption(unsavedShown_)));
  fileIcon_->setVisible(ProjectFileReadOnly());
  // Open editors name the project's file in their own status bars.
  if (env_.editors && path != editorsFile_) {
    editorsFile_ = path;
    const QString text = QString::fromStdString(EditorFilePanelText(path));
    // Codes 1–9 are asked. Codes with no window, or whose window is not an EditorStatusTarget, are
    // skipped.
    for (int code = 1; code <= 9; ++code) {
      if (auto* target = dynamic_cast<EditorStatusTarget*>(env_.editors->Window(code))) target->ShowProjectFile(text);
    }
  }
}

void FormMaster::ProjectFileChanged() {
  // A string holding one NUL never equals a project path. The comparison in UpdateFilePanel
  // therefore sees a change and tells the editors even when the path text is unchanged.
  editorsFile_ = std::string(1, '\0');  // tell every open editor, whatever they showed
  UpdateFilePanel();
}

void FormMaster::UpdateChangedMark() {
  // Cheap enough for the 200 ms tick: the panel and title are rebuilt only when the unsaved state
  // differs from what was last shown.
  if (HasUnsavedChanges() != unsavedShown_) UpdateFilePanel();
}

QString FormMaster::StatusText() const { return msgText_->text(); }
QString FormMaster::FilePanelText() const { return fileText_->text(); }
QString FormMaster::ModePanelText() const { return pnlMode_->text(); }
QString FormMaster::VersionPanelText() const { return pnlVer_->text(); }
// isHidden rather than isVisible, so the answer does not depend on whether the window itself is on
// screen.
bool FormMaster::ReadOnlyMarkShown() const { return !fileIcon_->isHidden(); }
QString FormMaster::HelpBoxText() const { return txtHelp_->toPlainText(); }
QString FormMaster::DefaultLabelText() const { return lblDefV_->text(); }
bool FormMaster::DefaultLabelShown() const { return !lblDefV_->isHidden(); }

QToolButton* FormMaster::EditorButton(int code) const {
  // Codes outside 1–9 give nullptr.
  if (code < 1 || code > 9) return nullptr;
  return editorButtons_[static_cast<std::size_t>(code)];
}

QAction* FormMaster::RecentFileAction(int index) const {
  // 1-based like RecentFileCommand: index 1 is recentActions_[0].
  if (index < 1 || index > 9) return nullptr;
  return recentActions_[static_cast<std::size_t>(index - 1)];
}

void FormMaster::ShowStatusMessageBox() {
  // An empty panel shows no box. Icon values 2–5 map to Question, Information, Warning and
  // Critical, and any other value shows none.
  if (msgText_->text().isEmpty()) return;
  PromptIcon icon = PromptIcon::None;
  switch (statusIcon_) {
    case 2: icon = PromptIcon::Question; break;
    case 3: icon = PromptIcon::Information; break;
    case 4: icon = PromptIcon::Warning; break;
    case 5: icon = PromptIcon::Critical; break;
    default: break;
  }
  // Goes through Ask, so with no prompter the box is skipped and Ok is assumed.
  Ask(ui::ToCp1252(msgText_->text()), "Status Message", PromptButtons::Ok, icon, PromptAnswer::Ok);
}

bool FormMaster::eventFilter(QObject* watched, QEvent* event) {
  // Only presses and double-clicks are handled; every other event passes to the base class.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
    return QMainWindow::eventFilter(watched, event);
  QObject* panel = watched;
  // Walks up from the widget that was hit to the panel it belongs to. An object outside the four
  // panels falls through unhandled.
  while (panel && panel != pnlMsg_ && panel != pnlFile_ && panel != pnlMode_ && panel != pnlVer_)
    panel = panel->parent();
  if (!panel) return QMainWindow::eventFilter(watched, event);
  // clickedPanel_ records the panel's object name, such as "Msg" or "File", for every handled
  // click, even one that then does nothing.
  clickedPanel_ = panel->objectName().toStdString();
  // A single press on the message panel is consumed. After a load with warnings it opens a log;
  // otherwise it shows the message in a box.
  if (event->type() == QEvent::MouseButtonPress && panel == pnlMsg_) {
    if (statusOpensLog_) {
      if (env_.showLoadReport) {
        env_.showLoadReport();
      } else {
        // statusOpensLog_ is only true when one of the two hooks exists, so without showLoadReport
        // this hook is present.
        env_.viewSessionHistory();
      }
    } else {
      ShowStatusMessageBox();
    }
    return true;
  }
  // Double-clicks change the standard from the mode panel. On the file panel they explain the
  // read-only mark, but only while the mark is shown.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (panel == pnlMode_) {
      ChangeStandardCommand();
      return true;
    }
    if (panel == pnlFile_ && ReadOnlyMarkShown()) {
      Ask("This file is marked as read-only; QLMW cannot and will not save changes to it.", "Status Icon",
          PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- tool bar

void FormMaster::OnEditorButton(int code) {
  const ToolbarButton* b = ToolbarButtonForEditor(code);
  if (!b) return;
  // The click has already toggled the checkable button, so an unavailable editor is reported and
  // every check is reset.
  if (!env_.editors || !env_.editors->IsAvailable(code)) {
    SetStatus("4|The " + std::string(b->ToolTip) + " is not available in this build");
    UpdateToolbarButtons();
    return;
  }
  QWidget* w = env_.editors->Window(code);
  // normal means the window exists, is shown and is not minimised.
  const bool normal = w && w->isVisible() && !w->isMinimized();
  // DecideToolbarClick picks Open, Raise or Close from three facts: whether a window exists,
  // whether this editor is current, and whether it is shown normally.
  switch (DecideToolbarClick(w != nullptr, env_.editors->Current() == code, normal)) {
    case ToolbarAction::Open:
      env_.editors->SetCurrent(code);
      env_.editors->Open(code);
      break;
    case ToolbarAction::Raise:
      w->showNormal();
      w->raise();
      w->activateWindow();
      break;
    case ToolbarAction::Close:
      env_.editors->Close(code);
      break;
  }
  // Whatever happened, the clicked editor becomes current. Each check is then set from whether its
  // window exists, undoing the click's own toggle.
  env_.editors->SetCurrent(code);
  UpdateToolbarButtons();
}

void FormMaster::UpdateToolbarButtons() {
  for (const ToolbarButton& b : ToolbarButtons()) {
    QToolButton* btn = editorButtons_[static_cast<std::size_t>(b.EditorCode)];
    // Only Window() is asked, so an editor hidden by minimising the master still counts as open.
    bool open = env_.editors && env_.editors->Window(b.EditorCode) != nullptr;
    btn->setChecked(open);
  }
}

void FormMaster::RefreshEditors() {
  if (!env_.editors) return;
  for (int code = 1; code <= 9; ++code) {
    // Only editors with a window are reloaded; closed ones load fresh data when opened.
    if (env_.editors->Window(code)) env_.editors->Reload(code);
  }
}

// -------------------------------------------------------------- help box

void FormMaster::StartTimers() {
  // The save timer is left out. Start or SetSecondsLeft starts it when an edit arms the schedule.
  timeCK_.start();
  tmrLog_.start();
}

void FormMaster::getHelpInfo(QString& section, int& topic, QString& defaultValue) const {
  section = "formMaster";
  QWidget* focus = focusWidget();
  // With no focused widget, or no helpTopic property, the topic is 0. The default value is parsed
  // from the focused widget's tag property.
  topic = focus ? focus->property("helpTopic").toInt() : 0;
  defaultValue = focus ? QString::fromStdString(DefaultValueFromTag(focus->property("tag").toString().toStdString()))
                       : QString();
}

void FormMaster::HelpTick() {
  // These run on every tick, even when no help is asked. They keep the toolbar checks and the
  // unsaved mark in step with editors opened, closed or edited elsewhere.
  UpdateToolbarButtons();
  UpdateChangedMark();
  if (!env_.editors) return;
  const int current = env_.editors->Current();
  // Only current codes 1–11 with an existing window count as open.
  const bool open = current >= 1 && current <= 11 && env_.editors->Window(current) != nullptr;
  QWidget* active = QApplication::activeWindow();
  // No active window, for example when the application is in the background, is treated like the
  // master window.
  const bool masterOrOptions = active == nullptr || active == this || active->objectName() == "formConfig";
  if (!ShouldQueryHelp(current, open, masterOrOptions)) return;

  QString section;
  int topic = kHelpTopicNotProgrammed;
  QString def;
  // Sources are tried in order: the editor host, a window implementing HelpInfoSource, then a
  // window carrying a helpSection property, read the way getHelpInfo reads the master. Any other
  // non-dialog window keeps an empty section and kHelpTopicNotProgrammed.
  try {
    if (env_.editors->HelpInfo(active, section, topic, def)) {
      // answered by the editor host
    } else if (auto* source = dynamic_cast<HelpInfoSource*>(active)) {
      source->getHelpInfo(section, topic, def);
    } else if (active->property("helpSection").isValid()) {
      section = active->property("helpSection").toString();
      QWidget* focus = active->focusWidget();
      topic = focus ? focus->property("helpTopic").toInt() : 0;
      if (focus) def = QString::fromStdString(DefaultValueFromTag(focus->property("tag").toString().toStdString()));
    } else if (qobject_cast<QDialog*>(active)) {
      // A message box or dialog an editor opened: the help box keeps
      // explaining the editor's control until the editor is back.
      return;
    }
  } catch (const std::exception&) {
    // A throw keeps whatever section was found but resets the topic and default to their starting
    // values.
    topic = kHelpTopicNotProgrammed;
    def.clear();
  }
  const std::string sectionText = ui::ToCp1252(section);
  // The text is replaced only on the first tick or when the section or topic changes. While focus
  // stays on one control, the box is left alone.
  if (!helpShownOnce_ || sectionText != lastHelpSection_ || topic != lastHelpTopic_) {
    ShowHelp(sectionText, topic);
    lastHelpSection_ = sectionText;
    lastHelpTopic_ = topic;
    helpShownOnce_ = true;
  }
  // Height and default label are recomputed every tick from the default value, even when the help
  // text itself stays.
  HelpBoxLayout layout = HelpBoxLayoutFor(ui::ToCp1252(def));
  txtHelp_->setFixedHeight(layout.BoxHeight);
  lblDefV_->setText(ui::FromCp1252(layout.DefaultLabel));
  lblDefV_->setVisible(layout.ShowDefault);
}

void FormMaster::ShowHelp(const std::string& section, int topic) {
  const bool present = env_.helpDatabasePresent ? env_.helpDatabasePresent() : false;
  std::optional<std::string> text;
  // The lookup is skipped when the database is missing, the topic is negative or there is no text
  // hook. An empty answer counts as no entry.
  if (present && topic >= 0 && env_.helpText) {
    text = env_.helpText(section, topic);
    if (text && text->empty()) text.reset();  // the database has no such entry
  }
  std::optional<std::string> message = HelpMessage(topic, present, text);
  // When HelpMessage gives nothing, the box keeps the text it had.
  if (!message) return;
  QString shown = ui::FromCp1252(*message);
  // Identical text is not set again, so the box does not reset its scroll position.
  if (shown != txtHelp_->toPlainText()) txtHelp_->setPlainText(shown);
}

// ---------------------------------------------------------- project files

PromptAnswer FormMaster::Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                             PromptAnswer def) {
  // With no prompter every question returns its default. For example, "Begin a new QL mod?" then
  // goes ahead as Yes.
  if (!env_.prompter) return def;
  return env_.prompter->Ask(text, title, buttons, icon, def);
}

bool FormMaster::HasUnsavedChanges() const {
  if (!env_.project) return false;
  // Unsaved means the first minor stamp differs from ResetTime. No project counts as nothing
  // unsaved.
  return env_.project->Stamps.Minor[0] != env_.project->Stamps.ResetTime;
}

bool FormMaster::ProjectFileReadOnly() const {
  // Read-only only when the file exists and none of the owner, group or other write bits is set.
  // An empty path, a missing file or a status error counts as writable. Both the file icon and
  // auto-save rely on this.
  if (!env_.project || env_.project->FilePath.empty()) return false;
  std::error_code ec;
  const std::filesystem::path p = PathFromUtf8(env_.project->FilePath);
  auto st = std::filesystem::status(p, ec);
  if (ec || !std::filesystem::exists(st)) return false;
  using std::filesystem::perms;
  return (st.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// A file dialog belongs to the window that asked for it (an editor's File
// menu runs these commands too): centred on it, focus back to it after.
QWidget* FormMaster::DialogOwner() {
  QWidget* active = QApplication::activeWindow();
  // An invisible active window is no use as a dialog parent, so the master takes its place.
  return active && active->isVisible() ? active : this;
}

std::filesystem::path FormMaster::DialogFolder() const {
  // ProjectDialogFolder picks the start folder from the project path, the last folder chosen here,
  // the recent list and the program directory.
  return ProjectDialogFolder(env_.project ? env_.project->FilePath : std::string(), openFolder_,
                             env_.recentFiles ? env_.recentFiles() : std::vector<std::string>{}, env_.programDir);
}

std::optional<std::filesystem::path> FormMaster::ChooseOpenFile(const std::string& title) {
  // A host chooser replaces the Qt dialog entirely.
  if (env_.chooseOpenFile) return env_.chooseOpenFile(title);
  QString file = QFileDialog::getOpenFileName(
      DialogOwner(), QString::fromStdString(title), PathText(DialogFolder()),
      "All QLMW Data Files (*.wew *.web);;QLMW2.0 Binary Data (*.wew);;QLMW1.2 Weapons Data (*.wew);;"
      "QLMW1.2 Chassis Data (*.web);;All files (*)");
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return std::nullopt;
  return ui::ToPath(file);
}

std::optional<std::filesystem::path> FormMaster::ChooseSaveFile() {
  std::optional<std::filesystem::path> chosen;
  if (env_.chooseSaveFile) {
    chosen = env_.chooseSaveFile();
  } else {
    // The dialog adds ".wew" itself, so that its own overwrite question
    // sees the file that will be written.
    QFileDialog dialog(DialogOwner(), QString(), PathText(DialogFolder()), "QLMW Binary Data (*.wew)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("wew");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = ui::ToPath(dialog.selectedFiles().front());
  }
  // An empty path counts as a cancel.
  if (!chosen || chosen->empty()) return std::nullopt;
  // A name without ".wew" is saved with it: when that file exists and the
  // dialog never saw its name, ask before replacing it.
  const std::filesystem::path target = WewTargetPath(*chosen);
  std::error_code ec;
  // Asked only when WewTargetPath changed the name. For example, a host chooser returning "mod"
  // targets "mod.wew". If that file exists, only Yes goes on; No, or any other answer, drops the
  // save.
  if (target != *chosen && std::filesystem::exists(target, ec)) {
    const PromptAnswer a = Ask(FileNameCp(Utf8Path(target)) + " already exists.\r\nDo you want to replace it?",
                               "Save Project As", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No);
    if (a != PromptAnswer::Yes) return std::nullopt;
  }
  return target;
}

// Without a clock every reading is 0.
std::int64_t FormMaster::NowMs() const { return env_.clock ? env_.clock->MonotonicMs() : 0; }

void FormMaster::SaveFailed(int entry, int step, const char* what) {
  // The entry and step put into the title show which command failed and how far it got. For
  // example, Save As failing inside SaveTo reports entry 3 at step 5.
  Ask("Internal Error #1 in formMaster.mnuSave(" + std::to_string(entry) + ").Click event at step " +
          std::to_string(step),
      what, PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
}

bool FormMaster::SaveTo(const std::filesystem::path& path) {
  if (!env_.saveProject) {
    NotAvailable("Saving projects");
    return false;
  }
  // The wait cursor is restored on both paths. An exception is rethrown after restoring, to the
  // command's own catch.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int result = -1;
  try {
    result = env_.saveProject(path);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // A negative result is a failure. The schedule, recent files and status are then left as they
  // were.
  if (result < 0) return false;
  // A successful save disarms auto-save and stops its timer until the next edit calls Start.
  schedule_.Disarm();
  timeSave_.stop();
  if (env_.addRecentFile) env_.addRecentFile(Utf8Path(path));
  ShowRecentFiles();
  SetStatus("1|Saved " + DisplayPath(path) + " to disk");
  return true;
}

bool FormMaster::SaveCommand() {
  // SaveAsCommand reports its own exceptions, so only a throw from SaveTo on the known path lands
  // in this catch, with step 1.
  int step = 0;
  try {
    if (env_.project && !env_.project->FilePath.empty()) {
      step = 1;
      return SaveTo(PathFromUtf8(env_.project->FilePath));
    }
    return SaveAsCommand();
  } catch (const std::exception& e) {
    SaveFailed(2, step, e.what());
    return false;
  }
}

bool FormMaster::SaveAsCommand() {
  // Steps 2–6 mark progress for SaveFailed: 2 choosing, 3–4 recording the folder and path, 5
  // writing, 6 refreshing.
  int step = 2;
  try {
    std::optional<std::filesystem::path> path = ChooseSaveFile();
    if (!path) return false;
    step = 3;
    openFolder_ = path->parent_path();
    step = 4;
    // The project takes the chosen name only when the file was written: a
    // failed save (a full disk) leaves a file that holds something else,
    // and the next save or auto-save must not go there.
    const std::string previous = env_.project ? env_.project->FilePath : std::string();
    if (env_.project) env_.project->FilePath = Utf8Path(*path);
    step = 5;
    bool ok = false;
    try {
      ok = SaveTo(*path);
    } catch (...) {
      // The old path is put back before the exception goes on to the catch below.
      if (env_.project) env_.project->FilePath = previous;
      throw;
    }
    if (!ok && env_.project) env_.project->FilePath = previous;
    step = 6;
    // The panel is refreshed either way, showing the new name or the restored one.
    UpdateFilePanel();
    return ok;
  } catch (const std::exception& e) {
    SaveFailed(3, step, e.what());
    return false;
  }
}

bool FormMaster::LoadFrom(const std::filesystem::path& path, bool salvage) {
  // A salvage load and a normal load differ only in which hook runs; everything after is shared.
  const auto& load = salvage ? env_.salvageProject : env_.loadProject;
  if (!load) {
    NotAvailable("Loading projects");
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int result = load(path);
  QApplication::restoreOverrideCursor();
  // On failure only the file panel is refreshed. The schedule, recent list and editors stay as
  // they were.
  if (result < 0) {
    UpdateFilePanel();
    return false;
  }
  schedule_.Disarm();
  timeSave_.stop();
  if (env_.addRecentFile) env_.addRecentFile(Utf8Path(path));
  ShowRecentFiles();
  // Open editors would otherwise keep showing the previous project.
  RefreshEditors();
  // ReportLoad turns the load's warning count into the status icon and the panel's click action.
  ReportLoad("Loaded " + FileNameCp(Utf8Path(path)) + " for editing");
  return true;
}

void FormMaster::NewProjectCommand() {
  // Unsaved work gets Yes/No/Cancel, and Yes must save successfully before anything is cleared.
  // Otherwise a plain Yes/No confirms.
  if (HasUnsavedChanges()) {
    PromptAnswer a = Ask("Save data before clearing out and starting a new project from scratch?", "Confirmation",
                         PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes);
    if (a == PromptAnswer::Cancel) return;
    if (a == PromptAnswer::Yes && !SaveCommand()) return;
  } else {
    PromptAnswer a =
        Ask("Begin a new QL mod?", "Confirmation", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
    if (a != PromptAnswer::Yes) return;
  }
  if (!env_.showStandards) {
    NotAvailable("Choosing a standard");
    return;
  }
  // The standards dialog runs with 1 and must return true before the old project is dropped. A
  // false return leaves everything untouched.
  if (!env_.showStandards(1)) return;
  if (env_.newProject) env_.newProject();
  schedule_.Disarm();
  timeSave_.stop();
  if (env_.editors) {
    for (int code : kClosedOnNewProject) env_.editors->Close(code);
    // The Functions editor stays open: it must not show the old project.
    if (env_.editors->Window(9)) env_.editors->Reload(9);
  }
  // When the first editor is available, it becomes current and opens on the fresh project.
  if (env_.editors && env_.editors->IsAvailable(1)) {
    env_.editors->SetCurrent(1);
    env_.editors->Open(1);
  }
  UpdateToolbarButtons();
  SetStatus("1|Started work on a new project");
}

void FormMaster::LoadProjectCommand() {
  if (HasUnsavedChanges()) {
    PromptAnswer a = Ask("Save changes to this project?", "Confirmation", PromptButtons::YesNoCancel,
                         PromptIcon::Question, PromptAnswer::Yes);
    if (a == PromptAnswer::Cancel) return;
    if (a == PromptAnswer::Yes && !SaveCommand()) return;
  }
  std::optional<std::filesystem::path> path = ChooseOpenFile("Load existing QLMW project");
  if (!path) return;
  // The folder is kept for the next dialog even if the load then fails.
  openFolder_ = path->parent_path();
  LoadFrom(*path);
}

bool FormMaster::SalvageLoadCommand(const std::filesystem::path& path) {
  // The same save question as Load. A false return tells the caller that nothing was loaded.
  if (HasUnsavedChanges()) {
    PromptAnswer a = Ask("Save changes to this project?", "Confirmation", PromptButtons::YesNoCancel,
                         PromptIcon::Question, PromptAnswer::Yes);
    if (a == PromptAnswer::Cancel) return false;
    if (a == PromptAnswer::Yes && !SaveCommand()) return false;
  }
  return LoadFrom(path, true);
}

void FormMaster::ShowRecentFiles() {
  std::vector<std::string> files = env_.recentFiles ? env_.recentFiles() : std::vector<std::string>{};
  // maxFiles defaults to 9, the number of slots. Slots past the captions are hidden, and so is the
  // separator when no captions show.
  int maxShown = env_.maxFiles ? env_.maxFiles() : 9;
  std::vector<std::string> captions = RecentFileCaptions(files, maxShown);
  for (std::size_t i = 0; i < recentActions_.size(); ++i) {
    QAction* a = recentActions_[i];
    if (i < captions.size()) {
      a->setText(QString::fromStdString(captions[i]));
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
  recentSeparator_->setVisible(!captions.empty());
}

void FormMaster::RecentFileCommand(int index) {
  if (!env_.recentFiles) return;
  const std::vector<std::string> files = env_.recentFiles();
  // index is 1-based against the list as it is now. An index past its end does nothing.
  if (index < 1 || index > static_cast<int>(files.size())) return;
  const std::string path = files[static_cast<std::size_t>(index - 1)];
  const std::string caption = recentActions_[static_cast<std::size_t>(index - 1)]->text().toStdString();
  // Opens a log entry with "[". Every return after this point writes a line starting with "]"
  // first.
  LogLine("formMaster.mnuFiles_Click[");
  LogLine("Recent File: {\\cf3 " + LogNativeText(caption) + "}");
  LogLine("Path: {\\cf3 " + LogPath(PathFromUtf8(path)) + "}");
  // remove uses the same 1-based index and then rebuilds the menu.
  auto remove = [&] {
    if (env_.removeRecentFile) env_.removeRecentFile(index);
    ShowRecentFiles();
  };
  if (path.empty()) {
    LogLine("]{\\cf12 Internal malfunction -- could not identify the file to load}");
    remove();
    return;
  }
  std::error_code ec;
  // Only an existing regular file is loaded. A folder or a missing file leads to the removal
  // question instead.
  if (std::filesystem::is_regular_file(PathFromUtf8(path), ec)) {
    // The save question comes only after the file is found, so a stale entry never asks to save
    // first.
    if (HasUnsavedChanges()) {
      PromptAnswer a = Ask("Save changes to this project?", "Confirmation", PromptButtons::YesNoCancel,
                           PromptIcon::Question, PromptAnswer::Yes);
      if (a == PromptAnswer::Cancel || (a == PromptAnswer::Yes && !SaveCommand())) {
        LogLine("]");
        return;
      }
    }
    if (LoadFrom(PathFromUtf8(path))) LogLine("Recent File has been loaded");
  } else {
    PromptAnswer a = Ask("Could not locate the file: " + FileNameCp(path) + ".  Remove it from the Recent Files list?",
                         "Unable to comply", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
    if (a == PromptAnswer::Yes) remove();
  }
  LogLine("]");
}

void FormMaster::ChangeStandardCommand() {
  if (!env_.showStandards) {
    NotAvailable("Changing the standard");
    return;
  }
  // Runs the standards hook with 0, where New Project uses 1. On true, the switch is reported like
  // a load, so its warnings reach the message panel.
  if (!env_.showStandards(0)) return;
  ReportLoad("Switched to the " + (env_.standardId ? env_.standardId() : std::string()) + " standard");
}

// --------------------------------------------------------------- auto-save

bool FormMaster::IsRunning() const { return schedule_.Armed(); }
// Milliseconds from the schedule become seconds: 2500 ms gives 2.5.
double FormMaster::SecondsLeft() const { return static_cast<double>(schedule_.RemainingMs(NowMs())) / 1000.0; }
// 300 seconds when the host gives no delay.
double FormMaster::ConfiguredDelay() const { return env_.autoSaveDelay ? env_.autoSaveDelay() : 300.0; }

void FormMaster::Start(double delaySeconds) {
  // Marks an edit now with the given delay and starts the 5 s poll if it is idle. The unsaved mark
  // is refreshed at once instead of waiting for the help tick.
  schedule_.MarkChanged(NowMs(), delaySeconds);
  if (!timeSave_.isActive()) timeSave_.start();
  UpdateChangedMark();
}

void FormMaster::SetSecondsLeft(double) {
  // Only ever asked for to keep a save away from the latest edit, which the
  // schedule does from the time of the change.
  schedule_.MarkChanged(NowMs(), ConfiguredDelay());
  // Starts polling only if it is not already running, so the tick phase does not shift on every
  // edit.
  if (!timeSave_.isActive()) timeSave_.start();
}

void FormMaster::AutoSaveTick() {
  const std::string path = env_.project ? env_.project->FilePath : std::string();
  // Check weighs the time since the last change against the delay, plus whether the project has a
  // path and whether its file is read-only. Wait keeps polling, Idle and Stop end it, and Save
  // ends it and writes once.
  switch (schedule_.Check(NowMs(), ConfiguredDelay(), !path.empty(), ProjectFileReadOnly())) {
    case AutoSaveAction::Wait:
      return;
    case AutoSaveAction::Idle:
    case AutoSaveAction::Stop:
      timeSave_.stop();
      return;
    case AutoSaveAction::Save:
      timeSave_.stop();
      break;
  }
  // Without a save hook the timer is already stopped and nothing is written.
  if (!env_.saveProject) return;
  SetStatus("3|Auto-saving current project . . .");
  // A failed write leaves the "Auto-saving" message in place. The timer stays stopped until the
  // next Start.
  if (env_.saveProject(PathFromUtf8(path)) >= 0) SetStatus("1|Project data has been auto-saved to disk.");
}

// ------------------------------------------------------- factory speeds

void FormMaster::initFacMenu(int index) {
  // Exactly one entry ends up checked for 0–4; any other index unchecks all five.
  for (int i = 0; i < 5; ++i) facActions_[static_cast<std::size_t>(i)]->setChecked(i == index);
}

// ------------------------------------------------------- window events

void FormMaster::changeEvent(QEvent* event) {
  // Minimising hides the visible editors and remembers them. Restoring shows only those, and
  // QPointer skips any closed in between, so editors hidden before the minimise stay hidden.
  if (event->type() == QEvent::WindowStateChange && env_.editors) {
    if (isMinimized()) {
      hiddenByMinimise_.clear();
      for (int code : kFollowMinimise) {
        QWidget* w = env_.editors->Window(code);
        if (w && w->isVisible()) {
          hiddenByMinimise_.push_back(w);
          w->hide();
        }
      }
    } else {
      // The list is cleared after restoring, so a later restore without a minimise shows nothing.
      for (const QPointer<QWidget>& w : hiddenByMinimise_) {
        if (w) w->show();
      }
      hiddenByMinimise_.clear();
    }
  }
  // The base handler still runs for every change.
  QMainWindow::changeEvent(event);
}

void FormMaster::closeEvent(QCloseEvent* event) {
  // The host may veto the close. Only an accepted close stops the three repeating timers.
  if (env_.confirmClose && !env_.confirmClose()) {
    event->ignore();
    return;
  }
  timeCK_.stop();
  tmrLog_.stop();
  timeSave_.stop();
  event->accept();
}

// ------------------------------------------------------------ free helpers

void SetStatus(std::string_view message) {
  // Does nothing when no master window exists, so callers need not check.
  if (FormMaster* m = FormMaster::Instance()) m->SetStatus(message);
}

void SetWindowStatus(QWidget* editor, std::string_view message) {
  // Like SetStatus, a no-op without a master window, so an editor's message is dropped too.
  if (FormMaster* m = FormMaster::Instance()) m->SetWindowStatus(editor, message);
}

}  // namespace qlmw
