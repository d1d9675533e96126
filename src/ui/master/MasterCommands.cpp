/*
 * Runs the master window's program-level commands: reading the version numbers, showing the
 * Options dialog over the session, and compiling a project. CompileProject builds a compile
 * environment from the disk file system, a process launcher and a WindowChecklist, which shows
 * progress in a FormMisc window and repaints it between steps. The wait cursors the compile asks
 * for are counted, so any left on can be removed afterwards.
 */
#include "ui/master/MasterCommands.h"

#include <QApplication>
#include <QScreen>
#include <memory>
#include <cstdio>
#include <string>

#include "base/Cp1252.h"
#include "base/SystemInterfaces.h"
#include "compile/CompileDriver.h"
#include "compile/DiskFileSystem.h"
#include "projectfiles/ProjectFormat.h"
#include "ui/dialogs/FormConfig.h"
#include "ui/shell/FormMisc.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// The compile's checklist in the small progress window.
class WindowChecklist : public CompileChecklist {
 public:
  void Open(std::string_view caption) override {
    window_ = std::make_unique<FormMisc>(ui::FromCp1252(caption));
    if (QScreen* s = QGuiApplication::primaryScreen()) window_->move(s->availableGeometry().topLeft());
    window_->show();
    window_->raise();
    // Repainting while skipping user input lets the new window appear during the compile; clicks
    // and keys stay queued instead of being handled part-way through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void DrawText(std::string_view text) override {
    // Text sent before Open or after Close is dropped.
    if (!window_) return;
    window_->DrawText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void BringToFront() override {
    if (window_) window_->raise();
  }
  void Close() override { window_.reset(); }

 private:
  std::unique_ptr<FormMisc> window_;
};

}  // namespace

void ProgramVersionNumbers(int& major, int& minor, int& revision) {
  major = 2;
  minor = 0;
  revision = kCreatorRevision;
  // The defaults are 2.0 and kCreatorRevision. Only a version string with three dotted integers
  // replaces all three: for example, 3.1.7 gives 3, 1 and 7.
  const std::string v(kCreatorVersion);
  int a = 0, b = 0, c = 0;
  if (std::sscanf(v.c_str(), "%d.%d.%d", &a, &b, &c) == 3) {
    major = a;
    minor = b;
    revision = c;
  }
}

void RunOptionsDialog(Session& session, const Project& project, int page, QWidget* parent,
                      const std::function<void()>& showNullChanged) {
  int major = 0, minor = 0, revision = 0;
  ProgramVersionNumbers(major, minor, revision);
  FormConfig dlg(session.config, project, session.programFolder, session.settings.debugFunctions, major, minor,
                 revision, parent);
  dlg.ShowFrame = page;
  dlg.save = [&session](const UserConfig& c, std::string* error) {
    // The configuration is applied even when writing it failed; the dialog gets only the write's
    // result.
    const bool saved = session.SaveConfig(c, error);
    // Accepted settings act at once, not at the next start.
    session.ApplyConfig();
    return saved;
  };
  dlg.showNullChanged = showNullChanged;
  dlg.exec();
}

void CompileProject(const Project& project, const Standard& standard, Session& session, Clock& clock,
                    Prompter& prompter, const std::function<void(std::string_view)>& setStatus) {
  DiskFileSystem files;
  SystemProcessLauncher launcher;
  WindowChecklist checklist;
  // Counts the wait cursors still set. Each SetBusy(true) pushes one override cursor, and each
  // SetBusy(false) pops one but never goes below zero.
  int busy = 0;
  CompileEnvironment env{files, launcher, clock, prompter, checklist, setStatus, {}, {}, {}, {}};
  env.SetBusy = [&busy](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      ++busy;
    } else if (busy > 0) {
      QApplication::restoreOverrideCursor();
      --busy;
    }
  };
  env.ProcessEvents = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  CompileSettings settings;
  settings.ProgramFolder = session.programFolder;
  settings.PackerFolder = ui::ToPath(QCoreApplication::applicationDirPath());
  settings.GameFolder = session.config.gamePath;
  CompileResult result = CompileWDG(CompileInput::From(project, standard), env, settings);
  while (busy-- > 0) QApplication::restoreOverrideCursor();
  // A failure that has a message is reported with icon code 5, which StatusIcon draws as the error
  // icon. Nothing is added here on success.
  if (!result.Ok && !result.Message.empty() && setStatus) setStatus("5|" + result.Message);
}

}  // namespace qlmw
