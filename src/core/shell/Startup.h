#pragma once
// The program's start-up and shutdown sequences. The windows and the parts
// that load data are reached through hooks, so the order and the log lines
// can be checked without them. An unset hook does nothing (for questions:
// the answer that lets start-up go on).

#include <filesystem>
#include <functional>
#include <string>

#include "base/Interfaces.h"
#include "shell/ActivityLog.h"
#include "shell/InstanceLock.h"
#include "shell/Session.h"

namespace qlmw {

struct StartupHooks {
  // Seeds the random generator (default: std::srand).
  std::function<void(unsigned seed)> seedRandom;
  // Makes an empty standard the current one.
  std::function<void()> createEmptyStandard;
  // Makes folder the current folder (default: std::filesystem::current_path).
  std::function<void(const std::filesystem::path& folder)> setCurrentFolder;
  // Lets the user pick a splash script in initialFolder; empty: cancelled.
  std::function<std::filesystem::path(const std::filesystem::path& initialFolder)> pickSplashScript;
  // Loads, plays and unloads the splash screen with script (a native file
  // name; empty: the engine chooses).
  std::function<void(const std::string& script, bool debugMode)> playSplash;
  // Resets the project to an empty one.
  std::function<void()> newProject;
  // Loads the loading window hidden.
  std::function<void()> loadLoadingWindow;
  // Prints text on the loading window without ending the line.
  std::function<void(const std::string& text)> drawText;
  // Empties the per-family lists of the current standard.
  std::function<void()> clearStandardLists;
  // The file name of the default standard from the defaults file; empty: none.
  std::function<std::string()> defaultStandardName;
  // Loads the standard file name with its data and makes it current (the
  // project's data set becomes a copy of it). False: it failed.
  std::function<bool(const std::string& fileName)> loadStandard;
  // Shows the Standards dialog in its welcome form. False: the user chose Exit.
  std::function<bool()> showWelcome;
  // Shows the loading window at the top left corner.
  std::function<void()> showLoadingWindow;
  // Loads the master window.
  std::function<void()> loadMasterWindow;
  // Loads a project file.
  std::function<void(const std::filesystem::path& path)> loadProject;
  // Starts the master window's timers and shows it.
  std::function<void()> startMasterWindow;
  // Unloads the Standards dialog, the splash screen and the loading window.
  std::function<void()> unloadStartupWindows;
  // Puts the editor opened at start below the master window, in front.
  std::function<void(EditorWindow* editor)> placeEditorBelowMaster;
  // True if path names an existing file (default: the file system).
  std::function<bool(const std::filesystem::path& path)> fileExists;

  // Shutdown: whether the project has unsaved changes.
  std::function<bool()> hasUnsavedChanges;
  // Saves the project as "&Save Current Project!" does. False: not saved.
  std::function<bool()> saveProject;
  // Unloads the create-mod wizard if it is loaded.
  std::function<void()> unloadWizard;
};

enum class StartResult {
  Run,   // the master window runs the program
  Exit,  // the program ends at once
};

class Startup {
 public:
  Startup(Session& session, ActivityLog& log, Prompter& prompter, Clock& clock,
          StartupHooks hooks);

  // Runs the start-up sequence for the given command line (native text).
  // When it returns Run, the caller runs the event loop until the master
  // window closes. An Exit the user chose (the splash debug mode ran, the
  // welcome dialog's Exit) is an orderly end and leaves the shutdown marker;
  // giving up for lack of memory or on an error leaves none.  A second
  // program on a folder another one runs on says so and ends at once,
  // leaving the running program's log alone.
  StartResult Run(const std::string& commandLine);

  // The shutdown sequence when the master window is asked to close. Returns
  // true when the program ends, false when it keeps running (cancelled, or
  // the save before exiting did not succeed).
  bool Close();

 private:
  // Runs one step; lack of memory asks Retry/Cancel. Throws EndProgram on Cancel.
  void Step(const std::function<void()>& step);
  void DoPrimarySetup(bool& exitNow);
  void Draw(const std::string& text);
  bool FileExists(const std::filesystem::path& path) const;
  // A relative path of the command line, taken from the start folder.
  std::filesystem::path FromStartFolder(const std::filesystem::path& path) const;
  // Closes the blocks still open and logs the shutdown lines with the marker
  // the next session looks for.
  void WriteShutdownMarker();

  Session& session_;
  ActivityLog& log_;
  Prompter& prompter_;
  Clock& clock_;
  StartupHooks hooks_;
  bool debugSwitch_ = false;
  bool masterLoaded_ = false;
  // Held while this program runs on the program folder.
  InstanceLock instanceLock_;
};

}  // namespace qlmw
