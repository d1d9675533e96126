#pragma once
// Commands the master window offers through its environment that need the
// program's state: the Options dialog and the compile the wizard starts.  The application
// plugs them into MasterEnv::showOptions and MasterEnv::compileWdg.

#include <QWidget>
#include <functional>
#include <string_view>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/Project.h"
#include "shell/Session.h"

namespace qlmw {

// The program's version numbers, as the status bar and the About page show
// them (taken from the version project files record as their creator).
void ProgramVersionNumbers(int& major, int& minor, int& revision);

// Shows the Options dialog on a page (0 About, 1 options) over the
// session's configuration; "Accept && Save" writes user.cfg and calls
// showNullChanged when that setting changed.
void RunOptionsDialog(Session& session, const Project& project, int page, QWidget* parent,
                      const std::function<void()>& showNullChanged);

// Compiles a project the create-mod wizard prepared into a mod archive in
// the program folder (and copies it into the game folder when one is set),
// with the checklist window.  Progress and the result go to setStatus.
void CompileProject(const Project& project, const Standard& standard, Session& session, Clock& clock,
                    Prompter& prompter, const std::function<void(std::string_view)>& setStatus);

}  // namespace qlmw
