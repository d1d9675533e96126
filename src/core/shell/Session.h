#pragma once
// The state the shell keeps for the whole program run.

#include <filesystem>
#include <string>

#include "shell/EditorRegister.h"
#include "shell/UserConfig.h"

namespace qlmw {

class ActivityLog;

struct Session {
  // Folder of the data files, user.cfg and the activity log.
  std::filesystem::path programFolder;
  // The command line as one native text.
  std::string commandLine;
  // Splash script chosen on the command line (a native file name); empty for
  // the default one.
  std::string splashScript;
  // The folder the program was started from, before the program folder
  // became current: a relative path on the command line means a file there.
  // Empty: the current folder when start-up begins.
  std::filesystem::path startFolder;
  // Project named on the command line (absolute once start-up read it);
  // empty if none.
  std::filesystem::path startupProjectPath;
  // The user's configuration and the settings beside it (debug functions flag,
  // last window, recent files).
  UserConfig config;
  SessionSettings settings;
  // Which editor windows are open.
  EditorRegister editors;
  // The windows behind the editor codes, filled by the UI.
  EditorRegistry windows;
  // True while shutdown unloads the editors; editors skip their own questions.
  bool closing = false;
  // The activity log, once opened.
  ActivityLog* log = nullptr;

  // Writes user.cfg from config, with this session's start window, last
  // window and recent files. Returns false with a message on failure.
  bool SaveConfig(const UserConfig& newConfig, std::string* error = nullptr) const;
  // Writes user.cfg with the session's own configuration now (the recent
  // files changed: a crash must not lose them); a failure is logged.
  bool SaveNow() const;
  // What takes effect at once when the configuration changes: the activity
  // log follows "Keep Log File" (switched off, it stops logging).
  void ApplyConfig();

  // Opens an editor by code (see OpenEditor) using this session's windows
  // and last window.
  EditorWindow* OpenEditor(int code);
};

// The program's one session.
Session& CurrentSession();

}  // namespace qlmw
