#pragma once
// The "&Undo" and "&Redo" entries of an Edit menu over the project's one
// edit history (Ctrl+Z, Ctrl+Shift+Z): each names the step it would undo or
// redo and is enabled while there is one, following every change of the
// history.  The master window and every editor window keep one.

#include <QObject>
#include <functional>

#include "base/Signal.h"

class QAction;
class QMenu;

namespace qlmw {

class EditHistory;

class HistoryActions : public QObject {
  Q_OBJECT
 public:
  // Adds the two entries to edit.  Without a history (null) they stay
  // disabled and say that they are not available.
  HistoryActions(QMenu* edit, EditHistory* history, QObject* parent = nullptr);
  ~HistoryActions() override;

  QAction* undo() const { return undo_; }
  QAction* redo() const { return redo_; }

  // Told after the entries followed a change of the history.
  std::function<void()> AfterChange;

 private:
  void Update();

  EditHistory* history_;
  QAction* undo_;
  QAction* redo_;
  Signal<>::Connection changed_;
};

}  // namespace qlmw
