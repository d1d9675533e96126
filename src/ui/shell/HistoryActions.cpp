/*
 * Adds two menu actions that forward to the edit history and, through its Changed signal, refresh
 * their enabled state and text before AfterChange runs; without a history nothing is connected and
 * Update is never called.
 */
#include "ui/shell/HistoryActions.h"

#include <QAction>
#include <QMenu>

#include "editors/EditHistory.h"
#include "ui/shell/QtText.h"

namespace qlmw {

HistoryActions::HistoryActions(QMenu* edit, EditHistory* history, QObject* parent)
    : QObject(parent), history_(history) {
  undo_ = edit->addAction(QStringLiteral("&Undo"));
  undo_->setObjectName(QStringLiteral("mnuUndo"));
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = edit->addAction(QStringLiteral("&Redo"));
  redo_->setObjectName(QStringLiteral("mnuRedo"));
  redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  if (!history_) {
    for (QAction* a : {undo_, redo_}) {
      a->setEnabled(false);
      a->setStatusTip(QStringLiteral("Not available in this build"));
      a->setToolTip(QStringLiteral("Not available in this build"));
    }
    edit->setToolTipsVisible(true);
    return;
  }
  connect(undo_, &QAction::triggered, this, [this] { history_->Undo(); });
  connect(redo_, &QAction::triggered, this, [this] { history_->Redo(); });
  // The connection is kept so that the destructor can cut it, keeping a history that lives longer
  // from calling into this object after it is gone.
  changed_ = history_->Changed.Connect([this] {
    Update();
    if (AfterChange) AfterChange();
  });
  Update();
}

HistoryActions::~HistoryActions() { changed_.Disconnect(); }

void HistoryActions::Update() {
  const std::string u = history_->UndoText();
  const std::string r = history_->RedoText();
  undo_->setEnabled(history_->CanUndo());
  redo_->setEnabled(history_->CanRedo());
  // An empty step text leaves the plain label; otherwise the step's name follows, so the step text
  // "Delete" gives "&Undo Delete".
  undo_->setText(u.empty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo ") + ui::FromCp1252(u));
  redo_->setText(r.empty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo ") + ui::FromCp1252(r));
}

}  // namespace qlmw
