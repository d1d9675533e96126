/*
 * Builds the File Watcher as a tool window: clock, file stamp and auto-save cells sit above one
 * row of minor and major cells per change area. A timer refreshes all of them once a second from
 * MakeWatcherView. The window filters mouse presses on every time cell and opens that cell's menu;
 * a chosen entry runs ApplyWatcherAction on the project and then refreshes at once.
 */
#include "ui/projectfiles/FormWatcher.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace qlmw {
namespace {

// Refresh period in milliseconds: 1000 gives one refresh per second.
constexpr int kTickMs = 1000;
const char* const kCellStyle = "QLabel { background: white; border: 1px solid #808080; padding: 0 3px; }";

QLabel* Caption(const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QLabel* Value(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setStyleSheet(kCellStyle);
  l->setMinimumWidth(64);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

FormWatcher::FormWatcher(Env env, QWidget* parent) : QWidget(parent, Qt::Tool), env_(std::move(env)) {
  setWindowTitle("File Watcher");
  setObjectName("formWatcher");
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(2);
  grid->addWidget(Caption("Clock:", this), 0, 0);
  grid->addWidget(clock_ = Value(this), 0, 1);
  grid->addWidget(Caption("File Stamp:", this), 1, 0);
  grid->addWidget(stamp_ = Value(this), 1, 1);
  grid->addWidget(Caption("Auto-Save In:", this), 2, 0);
  grid->addWidget(autoSave_ = Value(this), 2, 1);
  // The headings sit in the value columns. Area rows start at grid row 4, below the three status
  // rows and this heading row; for example, area 0 is on row 4.
  grid->addWidget(new QLabel("Minor:", this), 3, 1, Qt::AlignCenter);
  grid->addWidget(new QLabel("Major:", this), 3, 2, Qt::AlignCenter);
  for (int a = 0; a < kChangeAreas; ++a) {
    Row& row = rows_[static_cast<std::size_t>(a)];
    row.name = Caption(WatcherAreaName(a).data(), this);
    row.minor = Value(this);
    row.major = Value(this);
    for (QLabel* cell : {row.minor, row.major}) {
      cell->setCursor(Qt::PointingHandCursor);
      // The window itself filters presses on each time cell; eventFilter maps the cell back to its
      // area.
      cell->installEventFilter(this);
    }
    grid->addWidget(row.name, 4 + a, 0);
    grid->addWidget(row.minor, 4 + a, 1);
    grid->addWidget(row.major, 4 + a, 2);
  }
  connect(&timer_, &QTimer::timeout, this, &FormWatcher::Refresh);
  timer_.start(kTickMs);
  // The first refresh fills the cells at once, instead of a second after construction.
  Refresh();
}

void FormWatcher::Initialize() {
  // The window is placed only on the first call, so a user who moves it keeps that place.
  if (placed_) return;
  placed_ = true;
  QWidget* master = env_.master ? env_.master() : nullptr;
  // The left edge lines up with the master window, and the top sits one pixel below the master's
  // frame.
  if (master) move(master->x(), master->frameGeometry().bottom() + 1);
}

QLabel* FormWatcher::CellLabel(int area, StampCell cell) const {
  if (area < 0 || area >= kChangeAreas) return nullptr;
  const Row& row = rows_[static_cast<std::size_t>(area)];
  return cell == StampCell::Minor ? row.minor : row.major;
}

void FormWatcher::Refresh() {
  // Without a project or a clock, the cells keep their last text.
  if (!env_.project || !env_.clock) return;
  const WatcherView v = MakeWatcherView(env_.project->Stamps, env_.clock->SecondsSinceMidnight(), env_.autosave);
  clock_->setText(QString::fromStdString(v.clock));
  stamp_->setText(QString::fromStdString(v.fileStamp));
  autoSave_->setText(QString::fromStdString(v.autoSaveIn));
  for (int a = 0; a < kChangeAreas; ++a) {
    const WatcherRow& r = v.rows[static_cast<std::size_t>(a)];
    Row& row = rows_[static_cast<std::size_t>(a)];
    row.minor->setText(QString::fromStdString(r.minor));
    row.major->setText(QString::fromStdString(r.major));
    row.name->setStyleSheet(r.changed ? "color: blue;" : "color: black;");
    // The changed flag is also stored as a dynamic property, which can be read separately from the
    // colour style.
    row.name->setProperty("changed", r.changed);
  }
}

QMenu* FormWatcher::CellMenu(int area, StampCell cell) {
  auto* menu = new QMenu(this);
  // One action per entry of kWatcherMenu; the entry's index is cast to the WatcherAction it runs.
  for (std::size_t i = 0; i < kWatcherMenu.size(); ++i) {
    const auto action = static_cast<WatcherAction>(i);
    QAction* a = menu->addAction(QString::fromLatin1(kWatcherMenu[i].data(), int(kWatcherMenu[i].size())));
    connect(a, &QAction::triggered, this, [this, area, cell, action] { RunAction(area, cell, action); });
  }
  return menu;
}

void FormWatcher::RunAction(int area, StampCell cell, WatcherAction action) {
  if (!env_.project || !env_.clock) return;
  ApplyWatcherAction(*env_.project, area, cell, action, *env_.clock, env_.autosave);
  Refresh();
}

bool FormWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int a = 0; a < kChangeAreas; ++a) {
      const Row& row = rows_[static_cast<std::size_t>(a)];
      if (watched != row.minor && watched != row.major) continue;
      QMenu* menu = CellMenu(a, watched == row.minor ? StampCell::Minor : StampCell::Major);
      menu->exec(QCursor::pos());
      // The menu runs modally and is deleted here, since CellMenu leaves ownership with the
      // caller.
      delete menu;
      // Returning true consumes the press, so the label does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qlmw
