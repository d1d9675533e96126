/*
 * Keeps one set of factory callbacks per editor code and at most one live window per code. Open
 * builds the window through create, makes it delete itself on close and tracks it with a QPointer,
 * so Window, Close, Reload and HelpInfo find it by code until its destroyed signal erases the
 * entry and reports the close through openChanged.
 */
#include "ui/master/QtEditorHost.h"

namespace qlmw {

void QtEditorHost::Register(int code, Editor editor) { editors_[code] = std::move(editor); }

bool QtEditorHost::IsAvailable(int code) const {
  auto it = editors_.find(code);
  // A code registered with no create function counts as unavailable, so Open returns null for it.
  return it != editors_.end() && bool(it->second.create);
}

QWidget* QtEditorHost::Window(int code) const {
  auto it = open_.find(code);
  return it == open_.end() ? nullptr : it->second.data();
}

QWidget* QtEditorHost::Open(int code) {
  if (QWidget* w = Window(code)) {
    w->showNormal();
    w->raise();
    return w;
  }
  if (!IsAvailable(code)) return nullptr;
  const Editor& e = editors_[code];
  QWidget* w = e.create();
  if (!w) return nullptr;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  open_[code] = w;
  // The connection's context is guard_, so the connection ends with the host and the lambda never
  // runs against a destroyed host.
  QObject::connect(w, &QObject::destroyed, &guard_, [this, code] {
    open_.erase(code);
    if (openChanged) openChanged(code, false);
  });
  if (openChanged) openChanged(code, true);
  if (e.initialize) e.initialize(w);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void QtEditorHost::Close(int code) {
  if (QWidget* w = Window(code)) w->close();
}

void QtEditorHost::SetCurrent(int code) {
  current_ = code;
  if (currentChanged) currentChanged(code);
}

void QtEditorHost::Reload(int code) {
  QWidget* w = Window(code);
  auto it = editors_.find(code);
  if (w && it != editors_.end() && it->second.reload) it->second.reload(w);
}

bool QtEditorHost::HelpInfo(QWidget* window, QString& section, int& topic, QString& defaultValue) {
  for (const auto& [code, ptr] : open_) {
    if (ptr.data() != window) continue;
    const Editor& e = editors_[code];
    if (!e.help) return false;
    e.help(window, section, topic, defaultValue);
    return true;
  }
  return false;
}

}  // namespace qlmw
