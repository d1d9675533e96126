/*
 * Shared window behind every item editor. It owns an EditorModel and a BindingForm over the
 * project, one FamilyPane per listed family, an optional "Used by" dock, the family tabs and the
 * status bar. Project changes arrive through one events connection: each raises the data
 * generation and goes to the panes, the form, the subclass hook and "Used by", in that order. A
 * subclass adds its families with AddFamily, builds its tabs with BuildFamilyTabs and then calls
 * Initialize, which checks the bindings, fills the lists and places the window. Status strings are
 * parsed into text, icon and expiry, and forwarded raw to the master window.
 */
#include "ui/editors/common/EditorWindowBase.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QLineEdit>
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Log.h"
#include "base/LogValue.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "shell/HelpMessage.h"
#include "shell/StatusText.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/UsedByPanel.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/ElidedLabel.h"
#include "ui/shell/HistoryActions.h"
#include "ui/shell/HiDpi.h"

namespace qlmw {
namespace {

// 16 x 16 status pictures drawn at run time: 1 done, 3 information, 4
// warning, 5 error; the busy icon is an hourglass.
QPixmap StatusPicture(int code) {
  // Any code outside 1..5 returns a null pixmap, which clears the icon label. Codes 2 and 3 share
  // the blue disc. Code 1 gets a tick, 5 a cross, and 2 to 4 a bar over a dot.
  QPixmap pm = ui::LogicalPixmap(16, 16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c;
  switch (code) {
    case 1: c = QColor(0, 150, 0); break;
    case 2: c = QColor(0, 90, 200); break;
    case 3: c = QColor(0, 90, 200); break;
    case 4: c = QColor(220, 160, 0); break;
    case 5: c = QColor(200, 0, 0); break;
    default: return QPixmap();
  }
  p.setBrush(c);
  p.setPen(Qt::NoPen);
  p.drawEllipse(1, 1, 14, 14);
  p.setPen(QPen(Qt::white, 2));
  if (code == 1) {
    p.drawLine(4, 8, 7, 11);
    p.drawLine(7, 11, 12, 5);
  } else if (code == 5) {
    p.drawLine(5, 5, 11, 11);
    p.drawLine(11, 5, 5, 11);
  } else {
    p.drawLine(8, 4, 8, 9);
    p.drawPoint(8, 12);
  }
  return pm;
}

QPixmap BusyPicture() {
  QPixmap pm = ui::LogicalPixmap(16, 16);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(230, 200, 120));
  // Two filled triangles meeting at the centre form the hourglass.
  p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(13, 1), QPoint(8, 8)}));
  p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(13, 15), QPoint(8, 8)}));
  return pm;
}

}  // namespace

EditorWindowBase::EditorWindowBase(EditorEnv env, QWidget* parent) : QMainWindow(parent), env_(std::move(env)) {
  // Without a shared events hub or history, the window makes its own and points env_ at it, so
  // later code finds both set. The events come first because the history takes them, and the model
  // takes the history.
  if (!env_.events) {
    ownEvents_ = std::make_unique<ProjectEvents>();
    env_.events = ownEvents_.get();
  }
  if (!env_.history) {
    ownHistory_ = std::make_unique<EditHistory>(*env_.project, *env_.clock, env_.autosave, env_.events);
    env_.history = ownHistory_.get();
  }
  // The project, the defaults and the clock are dereferenced here, so env_ must carry all three.
  model_ = std::make_unique<EditorModel>(*env_.project, *env_.defaults, *env_.clock, env_.autosave, env_.history);
  // The form shares loading_, the flag that CheckBusy turns into the busy icon.
  form_ = new BindingForm(*model_, loading_, this);
  form_->Status = [this](const std::string& status) { SetWindowStatus(status); };
  form_->FilesOf = [this](const FileChoice& choice) { return FilesOf(choice); };
  form_->Generation = [this] { return dataGeneration_; };
  // Messages from the model reach the status bar through the form's status function.
  model_->SayGate = form_->Status;
  ForwardStatus = env_.setStatus;
  // Each change raises dataGeneration_ before anything refills, so FillItemPickerAt pickers see a
  // new generation and fill again.
  changes_ = env_.events->Connect([this](const ProjectChange& change) {
    ++dataGeneration_;
    for (FamilyPane* pane : panes_) pane->OnProjectChanged(change);
    form_->OnProjectChanged(change);
    OnProjectChanged(change);
    RefreshUsedBy();
  });

  statusIconLabel_ = new QLabel(this);
  statusIconLabel_->setFixedSize(18, 18);
  statusLabel_ = new ui::ElidedLabel(this);
  statusLabel_->setObjectName(QStringLiteral("lblStatus"));
  fileLabel_ = new QLabel(this);
  fileLabel_->setObjectName(QStringLiteral("lblFilePanel"));
  busyLabel_ = new QLabel(this);
  busyLabel_->setObjectName(QStringLiteral("picBusy"));
  busyLabel_->setFixedSize(20, 18);
  busyLabel_->setToolTip(QStringLiteral("Click to clear"));
  // Clicks on the busy picture are caught by eventFilter, which clears it.
  busyLabel_->installEventFilter(this);
  versionLabel_ = new QLabel(ui::FromCp1252(env_.versionText), this);
  versionLabel_->setObjectName(QStringLiteral("lblVersion"));
  versionLabel_->setToolTip(QStringLiteral("Use the last three digits for tech support"));
  statusBar()->addWidget(statusIconLabel_);
  statusBar()->addWidget(statusLabel_, 1);
  statusBar()->addPermanentWidget(fileLabel_);
  statusBar()->addPermanentWidget(busyLabel_);
  statusBar()->addPermanentWidget(versionLabel_);
  statusBar()->setSizeGripEnabled(false);

  // CheckBusy polls the loading flag every half second.
  busyTimer_.setInterval(500);
  connect(&busyTimer_, &QTimer::timeout, this, &EditorWindowBase::CheckBusy);
  busyTimer_.start();
  expiry_.setSingleShot(true);
  // Expiry clears the status text and icon; the file panel keeps its text.
  connect(&expiry_, &QTimer::timeout, this, [this] {
    statusLabel_->SetFullText(QString());
    statusIconLabel_->clear();
    statusIcon_ = 0;
  });
}

EditorWindowBase::~EditorWindowBase() {
  // Disconnected first, so no change notification reaches a window that is being torn down.
  changes_.Disconnect();
  delete historyActions_;
  historyActions_ = nullptr;
  // The widgets go after the model: nothing may reach it while they close
  // (a box losing the focus would store).
  delete form_;
  form_ = nullptr;
  for (FamilyPane* pane : panes_) delete pane;
  panes_.clear();
}

FamilyPane* EditorWindowBase::AddFamily(const FamilyOutline& outline) {
  // "Used by" only where items are listed: the table editors have none.
  if (env_.usedBy && !usedBy_) {
    auto* dock = new QDockWidget(QStringLiteral("Used by"), this);
    dock->setObjectName(QStringLiteral("dockUsedBy"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    usedBy_ = new UsedByPanel(
        [this](const SearchHit& hit) {
          if (env_.openItem) env_.openItem(hit);
        },
        dock);
    dock->setWidget(usedBy_);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
  }
  auto* pane = new FamilyPane(outline, *this);
  pane->StandardStamp = env_.standardStamp;
  panes_.push_back(pane);
  const int family = outline.Family;
  // A new position moves the form, shows the item, and makes "Used by" name the current item.
  connect(pane, &FamilyPane::currentChanged, this, [this, family](int position) {
    form_->SetPosition(family, position);
    ShowItem(family);
    ShowUsedBy(family, false);
  });
  // A selection in the default list makes "Used by" name that default entry instead.
  connect(pane->defaultList()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this, family] { ShowUsedBy(family, true); });
  return pane;
}

// Each family contributes its list tab followed by its pages, and its custom panel goes into the
// fixed-width stack on the left. tabPages_ gets one entry per tab in tab order, holding the pane
// and the page, or null for a list tab.
void EditorWindowBase::BuildFamilyTabs(std::vector<FamilyTabs> families, int listWidth, int firstTopic) {
  auto* central = new QWidget(this);
  auto* h = new QHBoxLayout(central);
  listStack_ = new QStackedWidget(central);
  listStack_->setFixedWidth(listWidth);
  h->addWidget(listStack_);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("tabMain"));
  firstTopic_ = firstTopic;
  auto addTab = [this](const QString& caption, QWidget* page, bool stretch, FamilyPane* pane, bool list) {
    auto* holder = new QWidget(tabs_);
    // A tab's help topic is its index plus firstTopic. With firstTopic 40, the third tab gets 42.
    holder->setProperty("helpTopic", tabs_->count() + firstTopic_);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(page);
    if (stretch) v->addStretch();
    tabPages_.emplace_back(pane, list ? nullptr : page);
    return tabs_->addTab(holder, caption);
  };
  for (const FamilyTabs& family : families) listStack_->addWidget(family.Pane->CustomPanel());
  h->addWidget(tabs_, 1);
  setCentralWidget(central);
  for (const FamilyTabs& family : families) {
    const int list = addTab(family.ListCaption, family.Pane->DefaultPanel(), true, family.Pane, true);
    tabs_->setTabIcon(list, FamilyIcon(family.Pane->Family()));
    for (const TabPage& page : family.Pages) addTab(page.Caption, page.Make(), page.Stretch, family.Pane, false);
  }
  // User tab changes go through ChangeTab(-1), which stands for the tab now current.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { ChangeTab(-1); });
}

// Tabs count from 1; 0 means no tabs were built.
int EditorWindowBase::CurrentTab() const { return tabs_ ? tabs_->currentIndex() + 1 : 0; }

FamilyPane* EditorWindowBase::ShownPane() const {
  const int tab = CurrentTab();
  return tab >= 1 ? tabPages_[static_cast<std::size_t>(tab - 1)].first : nullptr;
}

void EditorWindowBase::ChangeTab(int tab) {
  if (!tabs_) return;
  if (tab == -1) tab = tabs_->currentIndex() + 1;
  if (tab < 1 || tab > tabs_->count()) return;
  if (tabs_->currentIndex() != tab - 1) {
    // Blocked so that setting the index does not re-enter ChangeTab through currentChanged.
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab - 1);
  }
  FamilyPane* shown = ShownPane();
  listStack_->setCurrentWidget(shown->CustomPanel());
  for (const auto& [pane, page] : tabPages_)
    if (page) page->setVisible(model_->ItemAt(pane->Family(), pane->CurrentPosition()) != nullptr);
  // The same topic the tab's holder carries: tab 3 with firstTopic 40 gives 42.
  tabs_->tabBar()->setProperty("helpTopic", tab + firstTopic_ - 1);
  FollowFamily(shown->Family());
  TabShown(tab);
}

void EditorWindowBase::TabShown(int) {}

QLineEdit* EditorWindowBase::IdBox(QWidget* parent, const QString& name, FamilyPane* pane, int topic, Width width) {
  QLineEdit* box = formwidgets::Named(parent, name, new QLineEdit);
  // Fixed width pins the box; otherwise the width is only a minimum.
  if (width.Fixed) box->setFixedWidth(width.Pixels);
  else box->setMinimumWidth(width.Pixels);
  if (topic > 0) box->setProperty("helpTopic", topic);
  // Typing an ID renames the item through its pane.
  form_->BindIdBox(box, pane->Family(), [pane](const QString& id) { return pane->Rename(id); });
  return box;
}

std::optional<std::filesystem::path> EditorWindowBase::ChooseExportPath(const QString& title,
                                                                        const std::string& filter) {
  std::optional<std::filesystem::path> path;
  // A chooseExportFile hook in env_ replaces the dialog.
  if (env_.chooseExportFile) {
    path = env_.chooseExportFile(filter);
  } else {
    // "Text (*.txt)|*.txt|Data (*.wew)|*.wew": the dialog offers the
    // descriptions; a name chosen under the text filter is a text file.
    const QStringList parts = ui::FromCp1252(filter).split(QLatin1Char('|'));
    QStringList descriptions;
    QString text;
    // Parts are read in pairs of description and pattern, and an unpaired last part is ignored.
    // The description paired with "*.txt" marks the text filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
      descriptions << parts[i];
      if (parts[i + 1] == QLatin1String("*.txt")) text = parts[i];
    }
    QString chosen;
    QString file =
        QFileDialog::getSaveFileName(this, title, QString(), descriptions.join(QStringLiteral(";;")), &chosen);
    // Example: the name "list" chosen under the text filter becomes "list.txt". Names already
    // ending in ".txt" in any case are kept.
    if (!file.isEmpty() && !text.isEmpty() && chosen == text &&
        !file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
      file += QStringLiteral(".txt");
    if (!file.isEmpty()) path = ui::ToPath(file);
  }
  // An empty path counts as a cancel.
  if (path && path->empty()) path.reset();
  return path;
}

void EditorWindowBase::ExportFamilyAs(ExportFamily family, const QString& title, const std::string& filter,
                                      const std::string& done) {
  const std::optional<std::filesystem::path> path = ChooseExportPath(title, filter);
  // The done message shows only when the export returns more than 0.
  if (path && ExportFamilyFile(*env_.project, family, *path, *env_.prompter) > 0) SetWindowStatus(done);
}

FamilyPane* EditorWindowBase::Pane(int family) const {
  // The first pane of that family, or null when none was added.
  for (FamilyPane* p : panes_)
    if (p->Family() == family) return p;
  return nullptr;
}

ItemListView* EditorWindowBase::defaultList(int family) const {
  FamilyPane* pane = Pane(family);
  return pane ? pane->defaultList() : nullptr;
}

ItemListView* EditorWindowBase::customList(int family) const {
  FamilyPane* pane = Pane(family);
  return pane ? pane->customList() : nullptr;
}

void EditorWindowBase::SetCurItem(int family, int position) {
  if (FamilyPane* pane = Pane(family)) pane->SetCurrent(position);
}

int EditorWindowBase::getCurItem(int family, int& slot) const {
  const FamilyPane* pane = Pane(family);
  // Both the slot and the position are 0 when the family has no pane.
  slot = pane ? pane->CurrentSlot() : 0;
  return pane ? pane->CurrentPosition() : 0;
}

void EditorWindowBase::NameWindow(const QString& name, const QString& title) {
  setObjectName(name);
  setWindowTitle(title);
  // Title bar, system menu, minimise and close buttons, with the fixed-size dialog hint.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void EditorWindowBase::AddProjectCommands(QMenu* file, const QString& load, const QString& save,
                                          const QString& saveAs) {
  AddMasterCommand(file, load, env_.loadProject);
  AddMasterCommand(file, save, env_.saveProject, QKeySequence(Qt::CTRL | Qt::Key_S));
  AddMasterCommand(file, saveAs, env_.saveProjectAs);
}

void EditorWindowBase::AddCloseCommands(QMenu* file, const QString& close) {
  // Ctrl+W closes this editor alone, while Exit runs the master window's command.
  AddCommand(file, close, &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_W));
  AddMasterCommand(file, QStringLiteral("E&xit QLMW 2.0"), env_.exitProgram);
}

void EditorWindowBase::ShowItemLogged(int family, const std::string& routine, const std::string& word) {
  // No item at the form's position logs nothing and shows nothing.
  const ItemRecord* rec = model_->ItemAt(family, form_->Position(family));
  if (!rec) return;
  LogLine(routine + "[");
  // The qualified call runs the base ShowItem, not a subclass override, so the brackets in the log
  // enclose only the form's display.
  EditorWindowBase::ShowItem(family);
  LogLine("]Now editing " + word + " #" + std::to_string(model_->SlotOf(family, form_->Position(family))) +
          ", {\\cf2 " + LogValue(rec->Name) + "}");
}

// The field colours go on the central widget, not on the window itself: a
// style sheet on a top-level window crashed the first paint at a screen
// scale other than 1 (QT_SCALE_FACTOR=1.5 or 2).
void EditorWindowBase::ApplyStyle() {
  // Only a central widget without a sheet gets one, so repeated Polish events do not reinstall it,
  // and a sheet the subclass set is kept.
  QWidget* central = centralWidget();
  if (central && central->styleSheet().isEmpty()) central->setStyleSheet(EditorStyleSheet());
}

bool EditorWindowBase::event(QEvent* e) {
  // Polish arrives before the first show, so the style is on before the first paint.
  if (e->type() == QEvent::Polish) ApplyStyle();
  return QMainWindow::event(e);
}

void EditorWindowBase::Initialize() {
  // A second call does nothing.
  if (initialised_) return;
  // Every binding row has its control: a row without one would never show
  // its value, and a control without a row would never store one.
  const std::vector<std::string> unmatched = form_->Unmatched();
  // Each mismatch is logged, then the assertion stops debug builds; release builds carry on.
  for (const std::string& fault : unmatched) LogLine("- " + objectName().toStdString() + ": " + fault, true);
  Q_ASSERT_X(unmatched.empty(), "EditorWindowBase::Initialize", "a binding row and its control do not match");
  ApplyStyle();
  SetWindowStatus("");
  for (FamilyPane* pane : panes_) {
    pane->SetInfoAllowed(env_.debugFunctions);
    // The first load of the default lists passes true; later loads pass false.
    pane->LoadDefaults(true);
    pane->LoadCustom();
  }
  // The window is placed before initialised_ is set, while changeEvent still ignores activation.
  PlaceOnScreen();
  initialised_ = true;
  // Filling the lists may select an item in each: "Used by" names the one
  // of the editor's first family, shown at start, not the last filled.
  if (!panes_.empty()) ShowUsedBy(panes_.front()->Family(), false);
}

void EditorWindowBase::FollowFamily(int family) {
  // "Used by" follows a tab change only when the family differs and has a pane.
  if (family != usedFamily_ && Pane(family)) ShowUsedBy(family, false);
}

std::vector<PickerFile> EditorWindowBase::FilesOf(const FileChoice& choice) const {
  std::vector<PickerFile> out;
  // The list order is "None (invisible)" under file "0" when asked, then the sounds, then each
  // graphics file whose kind the choice lists.
  if (choice.NoneFirst) out.push_back({"0", "None (invisible)"});
  if (choice.Sounds) out.insert(out.end(), env_.sounds.begin(), env_.sounds.end());
  for (const GraphicsFile& g : env_.graphics)
    if (choice.Lists(g.Kind)) out.push_back({g.File, g.Description});
  return out;
}

void EditorWindowBase::Reload() {
  // The generation is raised so pickers filled through FillItemPickerAt refill against the loaded
  // data.
  form_->FillFiles();
  ++dataGeneration_;
  for (FamilyPane* pane : panes_) {
    pane->LoadDefaults(false);
    pane->LoadCustom();
    // Each pane selects its first item, or position 0 when its family lists nothing.
    pane->SetCurrent(env_.project->Data.Table(pane->Family()).ListCount() > 0 ? 1 : 0);
  }
  // Each pane selected its first item: "Used by" names the first family's
  // (the one on show after a load), not the last pane's.
  if (!panes_.empty()) ShowUsedBy(panes_.front()->Family(), false);
}

void EditorWindowBase::ShowItem(int family) { form_->Show(family); }

void EditorWindowBase::OnProjectChanged(const ProjectChange&) {}

void EditorWindowBase::ShowUsedBy(int family, bool fromDefault) {
  usedFamily_ = family;
  usedFromDefault_ = fromDefault;
  RefreshUsedBy();
}

void EditorWindowBase::RefreshUsedBy() {
  if (!usedBy_) return;
  FamilyPane* pane = Pane(usedFamily_);
  const FamilyInfo* info = GetFamilyInfo(usedFamily_);
  std::string id;
  // From the default list, the ID is the selected key with the family key code removed. A key no
  // longer than the code gives no ID.
  if (pane && info && usedFromDefault_) {
    const std::string key = ui::ToCp1252(pane->defaultList()->SelectedKey());
    if (key.size() > info->keyCode.size()) id = key.substr(info->keyCode.size());
  } else if (pane) {
    // Otherwise the ID is that of the pane's current item in the project, if there is one.
    if (const ItemRecord* rec = model_->ItemAt(usedFamily_, pane->CurrentPosition())) id = rec->ID;
  }
  // No ID empties the list.
  if (id.empty()) {
    usedBy_->Fill(QString(), {});
    return;
  }
  // usedBy_ exists only when env_.usedBy was set, so the call here has a target.
  usedBy_->Fill(ui::FromCp1252(id), env_.usedBy(usedFamily_, id));
}

void EditorWindowBase::ShowPageOf(QWidget* widget) {
  // Outermost tab first, so that an inner tab widget is on show when its
  // own tab is picked.
  std::vector<std::pair<QTabWidget*, QWidget*>> tabs;
  // Walking up from the widget, each ancestor whose parent is the page stack inside a QTabWidget
  // is recorded with that tab widget.
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tab = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tab && tab->indexOf(w) >= 0) tabs.emplace_back(tab, w);
  }
  // Pages are set in reverse, outermost first.
  for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) it->first->setCurrentWidget(it->second);
}

// The base finds no control for a field; subclasses with unbound controls override this.
QWidget* EditorWindowBase::ControlOfField(int, const FieldRef&) const { return nullptr; }

bool EditorWindowBase::GoToItem(int family, const std::string& id, const FieldRef* field) {
  FamilyPane* pane = Pane(family);
  const FamilyInfo* info = GetFamilyInfo(family);
  if (!pane || !info) return false;
  // A position above 0 means the item is listed in the project.
  const int position = FindListed(family, env_.project->Data, id);
  if (position > 0) {
    pane->SetCurrent(position);
    pane->RevealCurrent();
    // The page of the field's control; else the family's first page of
    // controls, so that the family's pages are the ones on show.
    const std::vector<QWidget*> controls = form_->Controls(family);
    QWidget* page = controls.empty() ? pane->DefaultPanel() : controls.front();
    bool bound = false;
    // Controls are searched only when a field was asked for; the first control bound to it wins.
    for (QWidget* w : field ? controls : std::vector<QWidget*>{}) {
      const FieldBinding* row = form_->RowOf(w);
      if (row && row->Field == *field) {
        page = w;
        bound = true;
        break;
      }
    }
    if (field && !bound) {
      // A field with no bound control falls back to the subclass's ControlOfField, keeping the
      // first page when that returns null.
      if (QWidget* own = ControlOfField(family, *field)) page = own;
    }
    ShowPageOf(page);
    return true;
  }
  // An item not in the project is looked up by key in the standard's default list.
  const QString key = ui::FromCp1252(std::string(info->keyCode) + id);
  ItemListView* list = pane->defaultList();
  if (!list->HasKey(key)) return false;
  // An entry hidden by the filter is revealed by clearing the filter.
  if (!list->IsShown(key)) pane->defaultFilter()->clear();
  list->SelectKey(key);
  ShowPageOf(pane->DefaultPanel());
  return true;
}

void EditorWindowBase::AddUndoRedo(QMenu* edit) { historyActions_ = new HistoryActions(edit, &history(), this); }
QAction* EditorWindowBase::undoAction() const { return historyActions_ ? historyActions_->undo() : nullptr; }
QAction* EditorWindowBase::redoAction() const { return historyActions_ ? historyActions_->redo() : nullptr; }

// ---------------------------------------------------------------- status

void EditorWindowBase::SetWindowStatus(const std::string& raw) {
  // ParseStatusText splits the raw string into text, icon code and expiry.
  const StatusMessage m = ParseStatusText(raw);
  statusLabel_->SetFullText(ui::FromCp1252(m.Text));
  statusIcon_ = m.Icon;
  statusIconLabel_->setPixmap(StatusPicture(m.Icon));
  expiry_.stop();
  // Each new message stops the previous expiry. It starts a new one only when the message expires
  // after a positive number of seconds.
  if (m.Expires && m.Seconds > 0) expiry_.start(m.Seconds * 1000);
  // The master window receives the raw string, markers included.
  if (ForwardStatus) ForwardStatus(this, raw);
}

void EditorWindowBase::ShowWindowStatus(const QString& filePanel, int seconds) {
  // The timer clears the status text and icon when it fires, not the file panel set here.
  SetFilePanel(filePanel);
  expiry_.stop();
  if (seconds > 0) expiry_.start(seconds * 1000);
}

QString EditorWindowBase::StatusText() const { return statusLabel_->text(); }
void EditorWindowBase::SetFilePanel(const QString& text) { fileLabel_->setText(text); }
QString EditorWindowBase::FilePanelText() const { return fileLabel_->text(); }
QString EditorWindowBase::VersionText() const { return versionLabel_->text(); }

bool EditorWindowBase::BusyIconShown() const { return !busyLabel_->pixmap().isNull(); }

void EditorWindowBase::ClearBusy() {
  // Clearing the flag as well as the picture keeps CheckBusy from drawing it again on its next
  // tick.
  loading_.Clear();
  busyLabel_->clear();
}

void EditorWindowBase::CheckBusy() {
  if (loading_.IsSet()) {
    // The picture is set only when it is missing, so the half-second poll does not redraw it each
    // time.
    if (busyLabel_->pixmap().isNull()) busyLabel_->setPixmap(BusyPicture());
  } else if (!busyLabel_->pixmap().isNull()) {
    busyLabel_->clear();
  }
}

// ---------------------------------------------------------------- window

void EditorWindowBase::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QSize size = frameGeometry().size();
  // The window is centred across and placed at two fifths of the spare height. On a
  // 1080-pixel-high area with a 600-pixel window, the spare 480 pixels put it 192 pixels down.
  const int x = avail.x() + std::max(0, avail.width() - size.width()) / 2;
  int y = avail.y() + std::max(0, avail.height() - size.height()) * 2 / 5;
  // The master window sits at the top left; an editor that would cover its
  // status bar goes below it when the screen has room.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible() || w->objectName() != QLatin1String("formMaster")) continue;
    const QRect master = w->frameGeometry();
    // The window moves just below the master window only when it then still ends within the
    // available area. For example, a master ending at 299 and a 600-pixel window need the area to
    // reach at least 899.
    if (QRect(QPoint(x, y), size).intersects(master) && master.bottom() + 1 + size.height() <= avail.bottom() + 1)
      y = master.bottom() + 1;
  }
  move(x, y);
}

void EditorWindowBase::getHelpInfo(QString& section, int& topic, QString& defaultValue) const {
  section = objectName();
  topic = 0;
  defaultValue.clear();
  QWidget* focus = QApplication::focusWidget();
  // Focus outside this window leaves only the section, with topic 0.
  if (!focus || (focus != this && !isAncestorOf(focus))) return;
  // The topic is the nearest positive helpTopic from the focused widget up to this window.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    const int t = w->property("helpTopic").toInt();
    if (t > 0) {
      topic = t;
      break;
    }
    if (w == this) break;
  }
  // The default value comes from the focused control's "tag" property.
  defaultValue = ui::FromCp1252(DefaultValueFromTag(ui::ToCp1252(focus->property("tag").toString())));
}

bool EditorWindowBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == busyLabel_ && event->type() == QEvent::MouseButtonPress) {
    ClearBusy();
    // The press is consumed, so the label does no further handling.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void EditorWindowBase::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Activation is ignored until Initialize has run. After it, the master window is told, the
  // subclass hook runs, and the default lists refresh.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && initialised_) {
    if (env_.windowActivated) env_.windowActivated(this, true);
    OnActivated();
    // The custom lists follow every project change; only a change of
    // standard needs the default lists refilled.
    for (FamilyPane* pane : panes_) pane->LoadDefaults(false);
  }
}

}  // namespace qlmw
