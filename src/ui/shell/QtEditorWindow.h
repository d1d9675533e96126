#pragma once
// The one editor entry: an editor window as the shell's register sees it,
// on top of a window that a factory creates on demand.
//
// An EditorWindowBase gets its virtual Initialize() (fill from the current
// standard and project) and Reload() (refill the lists after the project
// changed); any other widget may offer them as Q_INVOKABLE methods. The
// entry keeps the editor register up to date: open while the window lives,
// LastWindow and register entry 0 set whenever it becomes the active window.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/EditorRegister.h"
#include "shell/Session.h"

namespace qlmw {

// Calls the no-argument method name ("Initialize", "Reload") of an editor
// window when it has one (slot or Q_INVOKABLE). False when it has none.
bool InvokeEditorMethod(QWidget* window, const char* name);

class QtEditorWindow : public QObject, public EditorWindow {
  Q_OBJECT

 public:
  using Factory = std::function<QWidget*()>;
  QtEditorWindow(int code, Factory factory, Session& session);
  ~QtEditorWindow() override;

  bool Load() override;
  bool Initialize() override;
  bool Show() override;
  // Hides the window and clears its register entry at once; the window
  // itself is deleted later, from the event loop, so that it may ask for
  // its own unloading from one of its handlers.
  void Unload() override;

  // Asks the open window to reload its lists.
  void Reload();
  // The window while it is loaded, else nullptr.
  QWidget* Widget() const { return widget_.data(); }
  int Code() const { return code_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int code_;
  Factory factory_;
  Session& session_;
  QPointer<QWidget> widget_;
};

}  // namespace qlmw
