#pragma once
// The editor windows behind the master window's tool bar: a factory per
// editor code, the open windows and the current editor.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "ui/master/EditorHost.h"

namespace qlmw {

class QtEditorHost : public EditorHost {
 public:
  // How to make and drive the window of one editor code.
  struct Editor {
    std::function<QWidget*()> create;            // a new, not yet shown window
    std::function<void(QWidget*)> initialize;    // the window's Initialize
    std::function<void(QWidget*)> reload;        // reload lists, select the first item
    std::function<void(QWidget*, QString&, int&, QString&)> help;  // getHelpInfo
  };

  // Registers the editor of a code (1..9, 11).
  void Register(int code, Editor editor);

  // Told whenever a window opens or closes (the editor register entry).
  std::function<void(int code, bool open)> openChanged;
  // Told whenever the current editor changes (editor register entry 0).
  std::function<void(int code)> currentChanged;

  bool IsAvailable(int code) const override;
  QWidget* Window(int code) const override;
  QWidget* Open(int code) override;
  void Close(int code) override;
  int Current() const override { return current_; }
  void SetCurrent(int code) override;
  void Reload(int code) override;
  bool HelpInfo(QWidget* window, QString& section, int& topic, QString& defaultValue) override;

 private:
  std::map<int, Editor> editors_;
  std::map<int, QPointer<QWidget>> open_;
  int current_ = 0;
  QObject guard_;  // ends the window connections with the host
};

}  // namespace qlmw
