#pragma once
// The File Watcher: a small tool window showing when each part of the
// project last changed and when the next auto-save is due, refreshed every
// second.  A click on a time cell opens that cell's menu.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "base/Interfaces.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"
#include "projectfiles/FileWatcherView.h"

class QLabel;
class QMenu;

namespace qlmw {

class FormWatcher : public QWidget {
  Q_OBJECT

 public:
  struct Env {
    Project* project = nullptr;
    Clock* clock = nullptr;
    AutosaveArm* autosave = nullptr;
    // The master window, below which the watcher places itself; may be empty.
    std::function<QWidget*()> master;
  };

  explicit FormWatcher(Env env, QWidget* parent = nullptr);

  // Places the window below the master window the first time it is shown.
  Q_INVOKABLE void Initialize();

  // The menu of an area's cell; the caller owns it.
  QMenu* CellMenu(int area, StampCell cell);
  // What a menu entry does, then the display is refreshed at once.
  void RunAction(int area, StampCell cell, WatcherAction action);

  // Controls, for tests.
  QLabel* ClockLabel() const { return clock_; }
  QLabel* StampLabel() const { return stamp_; }
  QLabel* AutoSaveLabel() const { return autoSave_; }
  QLabel* NameLabel(int area) const { return rows_[static_cast<std::size_t>(area)].name; }
  QLabel* CellLabel(int area, StampCell cell) const;
  QTimer& Timer() { return timer_; }

 public slots:
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* name = nullptr;
    QLabel* minor = nullptr;
    QLabel* major = nullptr;
  };

  Env env_;
  QLabel* clock_ = nullptr;
  QLabel* stamp_ = nullptr;
  QLabel* autoSave_ = nullptr;
  std::array<Row, kChangeAreas> rows_{};
  QTimer timer_;
  bool placed_ = false;
};

}  // namespace qlmw
