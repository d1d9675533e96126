#pragma once
// Base of every item editor window: placement on the screen, the window's
// own status bar (message with icon, project file, busy icon), the 500 ms
// busy check of the loading flag, and the style sheet of value states.

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <string>

#include "ui/editors/common/LoadingFlag.h"
#include "ui/master/EditorHost.h"

namespace qlmw {

class EditorWindowBase : public QMainWindow, public EditorStatusTarget {
  Q_OBJECT
 public:
  explicit EditorWindowBase(QWidget* parent = nullptr);

  LoadingFlag& loading() { return loading_; }
  bool IsLoading() const { return loading_.IsSet(); }

  // Shows a status text "icon|message|seconds" in the window's own bar and
  // passes it on to the master window when a forwarder is set.
  void SetWindowStatus(const std::string& raw);
  QString StatusText() const;
  int StatusIcon() const { return statusIcon_; }
  void SetFilePanel(const QString& text);
  // The master window's answer to a status text: the file panel and the
  // display time of the message (0 keeps it).
  void ShowWindowStatus(const QString& filePanel, int seconds) override;

  // The busy icon shows while the loading flag is set (checked every 500 ms).
  bool BusyIconShown() const;
  // Clicking the busy panel: clears the icon and the flag.
  void ClearBusy();
  // Runs the busy check at once (the timer's work).
  void CheckBusy();

  // Places the window at 50 % of the screen width left over beside it and
  // 40 % of the height left over above it.
  void PlaceOnScreen();

  // Called with every status text (the master window's SetWindowStatus).
  std::function<void(QWidget* editor, const std::string&)> ForwardStatus;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LoadingFlag loading_;
  QLabel* statusIconLabel_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QLabel* busyLabel_ = nullptr;
  QTimer busyTimer_;
  QTimer expiry_;
  int statusIcon_ = 0;
};

}  // namespace qlmw
