#pragma once
// The one place where the editor windows join the application: each editor
// registers its entry for its editor code here.

namespace qlmw {

class AppContext;

// Registers every editor window the program has with app.
void InstallEditors(AppContext& app);

}  // namespace qlmw
