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
  int code = code_;
  Session* session = &session_;
  connect(w, &QObject::destroyed, this, [session, code] { session->editors.SetOpen(code, false); });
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
  if (!widget_) return;
  widget_->removeEventFilter(this);
  delete widget_.data();
}

void QtEditorWindow::Reload() {
  if (auto* editor = qobject_cast<EditorWindowBase*>(widget_.data())) editor->Reload();
  else InvokeEditorMethod(widget_, "Reload");
}

bool QtEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && event->type() == QEvent::WindowActivate) {
    session_.settings.lastWindow = static_cast<std::int16_t>(code_);
    session_.editors.SetFront(code_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qlmw
