#include "ui/shell/QtEditorWindow.h"

#include <QEvent>
#include <QMetaObject>

#include "ui/editors/common/EditorWindowBase.h"

namespace qlmw {
bool InvokeEditorMethod(QWidget* w, const char* name) {
  if (!w) return false;
  const QMetaObject* mo = w->metaObject();
  QByteArray signature = QByteArray(name) + "()";
  if (mo->indexOfMethod(signature.constData()) < 0) return false;
  return QMetaObject::invokeMethod(w, name, Qt::DirectConnection);
}

QtEditorWindow::QtEditorWindow(int code, Factory factory, Session& session)
    : code_(code), factory_(std::move(factory)), session_(session) {}

QtEditorWindow::~QtEditorWindow() {
  if (widget_) delete widget_.data();
}

bool QtEditorWindow::Load() {
  if (widget_) return true;
  if (!factory_) return false;
  QWidget* w = factory_();
  if (!w) return false;
  widget_ = w;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->installEventFilter(this);
  session_.editors.SetOpen(code_, true);
  // A window closed by hand goes away on its own; its entry is cleared
  // then, unless a newer window of the same code is open by that time.
  connect(w, &QObject::destroyed, this, [this, w] {
    if (!widget_ || widget_.data() == w) session_.editors.SetOpen(code_, false);
  });
  return true;
}

bool QtEditorWindow::Initialize() {
  if (auto* editor = qobject_cast<EditorWindowBase*>(widget_.data())) {
    editor->Initialize();
    return true;
  }
  return InvokeEditorMethod(widget_, "Initialize");
}

bool QtEditorWindow::Show() {
  if (!widget_) return false;
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
  session_.editors.SetFront(code_);
  return true;
}

void QtEditorWindow::Unload() {
  QWidget* w = widget_.data();
  if (!w) return;
  // The request may come from the window itself (its File menu's "Exit" or
  // "Begin New Project"), whose handler is still running: the window is
  // closed for everyone at once but destroyed only once control is back in
  // the event loop.
  w->removeEventFilter(this);
  widget_.clear();
  session_.editors.SetOpen(code_, false);
  w->hide();
  w->deleteLater();
}

void QtEditorWindow::Reload() {
  if (auto* editor = qobject_cast<EditorWindowBase*>(widget_.data())) editor->Reload();
  else InvokeEditorMethod(widget_, "Reload");
}

bool QtEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && event->type() == QEvent::WindowActivate) {
    NoteActivated(session_.editors, session_.settings.lastWindow, code_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qlmw
