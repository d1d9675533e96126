#pragma once
// What the master window needs from the editor windows: which exist, which
// are open, opening and closing them, and the current editor (register
// entry 0).  The application adapts its editor register to this.

#include <QWidget>

namespace qlmw {

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // True when a window class exists for the editor code (1..9, 11).
  virtual bool IsAvailable(int code) const = 0;
  // The open window of an editor, nullptr when it is closed.
  virtual QWidget* Window(int code) const = 0;
  // Opens (loads, initialises, shows) the editor; nullptr on failure.
  virtual QWidget* Open(int code) = 0;
  // Closes the editor if it is open.
  virtual void Close(int code) = 0;
  // Editor register entry 0.
  virtual int Current() const = 0;
  virtual void SetCurrent(int code) = 0;
  // Makes an open editor reload its lists from the project and select its
  // first item.
  virtual void Reload(int code) = 0;
  // Asks window (one of the editors) for its help answer; false when the
  // host cannot, and the window's HelpInfoSource or properties are used.
  virtual bool HelpInfo(QWidget* window, QString& section, int& topic, QString& defaultValue) {
    (void)window, (void)section, (void)topic, (void)defaultValue;
    return false;
  }
};

// Windows that answer the help box themselves implement this; other
// windows answer through properties: the window's "helpSection" (text),
// the focused control's "helpTopic" (number) and "tag" (text with an
// optional "def=" part).  A window with neither gets topic -438.
class HelpInfoSource {
 public:
  virtual ~HelpInfoSource() = default;
  // Section name, topic number and default value for the focused control.
  virtual void getHelpInfo(QString& section, int& topic, QString& defaultValue) const = 0;
};

// Editors with their own status bar implement this so that
// SetWindowStatus can show the project file and restart their timer.
class EditorStatusTarget {
 public:
  virtual ~EditorStatusTarget() = default;
  // filePanel: the text of the second panel; seconds: display time of the
  // message (0: keep it).
  virtual void ShowWindowStatus(const QString& filePanel, int seconds) = 0;
  // The project's file changed (a load, Save As): only the file panel.
  virtual void ShowProjectFile(const QString& filePanel) { (void)filePanel; }
};

}  // namespace qlmw
