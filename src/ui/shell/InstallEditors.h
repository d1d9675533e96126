#pragma once
// The one place where the editor windows join the application: each editor
// registers its entry for its editor code here.

#include "ui/editors/common/EditorEnv.h"

namespace qlmw {

class AppContext;

// What every editor window gets from the application: the project, the
// standard with its graphics and sound lists, the shared edit history and
// change notifications, the prompts and the master window's commands.
EditorEnv MakeEditorEnv(AppContext& app);

// Registers every editor window the program has with app.
void InstallEditors(AppContext& app);

}  // namespace qlmw
