/*
 * Runs start-up and shutdown as a fixed sequence of steps. Each step goes through Step, which
 * catches std::bad_alloc and asks Retry or Cancel; Cancel unwinds to Run as EndProgram. The
 * windows and the data loading are reached only through StartupHooks, called via Call so that an
 * unset hook is skipped. Startup shares Session with the rest of the shell and writes into the
 * ActivityLog. Orderly exits end with WriteShutdownMarker, whose marker the next run's
 * CheckLastSession looks for.
 */
#include "shell/Startup.h"

#include <cstdlib>
#include <new>
#include <system_error>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "shell/CommandLine.h"

namespace qlmw {
namespace {

// Shown as the prompt's message. The exception's own text goes in the second argument, where the
// other prompts place their title.
constexpr const char* kOutOfMemory =
    "Could not load all of QLMW's modules.  Please free up some additional memory and try again.";

// Thrown when the user gives up after running out of memory.
struct EndProgram {};

// An empty std::function tests false, so an unset hook is simply not called.
template <typename F, typename... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// Splits at the first blank only. For example, "d t" becomes "d at t", "a b c" becomes "a at b c",
// and text with no blank comes back unchanged.
std::string DateAtTime(const std::string& dateTime) {
  std::size_t blank = dateTime.find(' ');
  if (blank == std::string::npos) return dateTime;
  return dateTime.substr(0, blank) + " at " + dateTime.substr(blank + 1);
}

}  // namespace

// Session::ApplyConfig reaches the log through this pointer, so it must be set before any
// configuration change is applied.
Startup::Startup(Session& session, ActivityLog& log, Prompter& prompter, Clock& clock,
                 StartupHooks hooks)
    : session_(session), log_(log), prompter_(prompter), clock_(clock), hooks_(std::move(hooks)) {
  session_.log = &log_;
}

// A retry reruns the whole step from its start. Any exception other than bad_alloc passes straight
// up to Run's handlers.
void Startup::Step(const std::function<void()>& step) {
  while (true) {
    try {
      step();
      return;
    } catch (const std::bad_alloc& e) {
      PromptAnswer a = prompter_.Ask(kOutOfMemory, e.what(), PromptButtons::RetryCancel,
                                     PromptIcon::Critical, PromptAnswer::Retry);
      if (a != PromptAnswer::Retry) throw EndProgram{};
    }
  }
}

void Startup::Draw(const std::string& text) { Call(hooks_.drawText, text); }

// For example, start folder "/w" and "m/../a.qlm" give "/w/a.qlm". A rooted but drive-less path
// such as "\a.qlm" is left alone. When the start folder is unknown, paths are returned as given.
std::filesystem::path Startup::FromStartFolder(const std::filesystem::path& path) const {
  if (path.empty() || path.is_absolute() || path.has_root_directory() || session_.startFolder.empty()) return path;
  return (session_.startFolder / path).lexically_normal();
}

// Without the hook, only regular files count. A folder, or a path that cannot be checked, gives
// false.
bool Startup::FileExists(const std::filesystem::path& path) const {
  if (hooks_.fileExists) return hooks_.fileExists(path);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

StartResult Startup::Run(const std::string& commandLine) {
  // Installing the sink only when another one is current avoids resetting it on repeated runs.
  if (GetLogSink() != &log_) SetLogSink(&log_);
  try {
    session_.commandLine = commandLine;
    Step([&] {
      unsigned seed = static_cast<unsigned>(clock_.SecondsSinceMidnight());
      if (hooks_.seedRandom) {
        hooks_.seedRandom(seed);
      } else {
        std::srand(seed);
      }
    });
    Step([&] { Call(hooks_.createEmptyStandard); });
    // Remembered before the program folder becomes current: a project named
    // by a relative path is in the folder the user started the program from.
    if (session_.startFolder.empty()) {
      std::error_code ec;
      // If the current folder cannot be read, startFolder stays empty and command-line paths keep
      // their relative form.
      session_.startFolder = std::filesystem::current_path(ec);
    }
    auto enterProgramFolder = [&] {
      if (hooks_.setCurrentFolder) {
        hooks_.setCurrentFolder(session_.programFolder);
      } else {
        std::error_code ec;
        std::filesystem::current_path(session_.programFolder, ec);
      }
    };
    Step(enterProgramFolder);
    // A program already running on this folder owns its log: checking the
    // log for a clean shutdown would find it mid-session and delete it.
    if (instanceLock_.Take(session_.programFolder) == InstanceLock::Result::Running) {
      prompter_.Ask("Quarsel Modwright is already running from this folder:\r\n\r\n" +
                        DisplayPath(session_.programFolder) +
                        "\r\n\r\nSwitch to the program that is running, or close it before starting another.",
                    "Modwright", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
      return StartResult::Exit;
    }
    // The log records every start-up, whatever the user's setting.
    log_.SetEnabled(true);
    // The session header is written before CheckLastSession. Flush puts the header on disk before
    // user.cfg is read.
    Step([&] {
      log_.SetSessionInfo(clock_.DateTimeText(), commandLine);
      log_.LogHeader();
      log_.CheckLastSession(prompter_);
      log_.Flush();
    });
    Step([&] {
      ReadUserConfig(session_.programFolder, prompter_, session_.config, session_.settings);
    });
    // From here on, logging follows the user's "Keep Log File" setting. With it off, the start-up
    // lines below are dropped.
    log_.SetEnabled(session_.config.keepLog);
    LogLine("Module1.Main[");

    // The current folder is already the program folder at this point, so relative names are
    // checked against the folder the user started in.
    const FileExistsFn exists = [this](const std::filesystem::path& p) { return FileExists(FromStartFolder(p)); };
    CommandLineOptions options = ParseCommandLine(commandLine, exists);
    if (!options.projectPath.empty()) options.projectPath = FromStartFolder(options.projectPath);
    debugSwitch_ = options.debugFunctions;
    // If neither the option nor the pick dialog supplies a script, debug mode does nothing and
    // normal start-up continues.
    if (options.testScript) {
      // Flushed at once: the line tells what ran even if the script brings
      // the program down.
      LogLine("* Splash screen debug mode", true);
      std::string name = options.testScriptName;
      if (name.empty() && hooks_.pickSplashScript) {
        name = Utf8Path(hooks_.pickSplashScript(session_.programFolder / "splash").filename());
      }
      if (!name.empty()) {
        session_.splashScript = name;
        Step([&] { Call(hooks_.playSplash, name, true); });
        WriteShutdownMarker();
        return StartResult::Exit;
      }
    }
    if (!options.scriptName.empty()) {
      session_.splashScript = options.scriptName;
      LogLine("* Using " + LogNativeText(options.scriptName) + " as splash screen");
    }
    session_.startupProjectPath = options.projectPath;
    if (!options.projectPath.empty()) {
      LogLine("* Will load " + LogPath(options.projectPath) + " after startup");
    }
    Step([&] { Call(hooks_.newProject); });

    // DoPrimarySetup sets exitNow only when the welcome dialog's Exit was chosen.
    bool exitNow = false;
    DoPrimarySetup(exitNow);
    if (exitNow) {
      WriteShutdownMarker();
      return StartResult::Exit;
    }

    Step([&] {
      Call(hooks_.loadMasterWindow);
      // The flag is set only after the hook returns. A later error then still returns Run, because
      // the master window exists.
      masterLoaded_ = true;
    });
    Draw("Loading QLMW modules...\r\n");
    const std::filesystem::path& project = session_.startupProjectPath;
    if (!project.empty()) {
      if (IsProjectFileName(project, exists)) {
        Draw("Loading " + DisplayFileName(project) + " ... \r\n");
        Step([&] { Call(hooks_.loadProject, project); });
      } else {
        LogLine("* Command-line {\\cf3 " + LogPath(project) + "} not found");
        // The user asked for this file: say that it was not loaded, and why.
        prompter_.Ask("Could not find the project file named on the command line:\r\n\r\n" + DisplayPath(project),
                      "Modwright", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
      }
    }
    Draw("Done!\r\n");
    Step([&] { Call(hooks_.startMasterWindow); });
    Step([&] { Call(hooks_.unloadStartupWindows); });
    Step([&] {
      // The editor stored as the start window is opened; no editor means nothing is placed.
      EditorWindow* editor = session_.OpenEditor(session_.config.loadWindow);
      if (editor) Call(hooks_.placeEditorBelowMaster, editor);
    });
    LogLine("]QLMW2.0 ready for use!");
    return StartResult::Run;
  } catch (const EndProgram&) {
    return StartResult::Exit;
  } catch (const std::exception& e) {
    // Start-up stops here; whatever windows are up stay up.
    LogLine("{\\cf12 Start-up stopped: " + LogValue(e.what()) + "}", true);
    // Before the master window exists, nothing could run the program, so the error ends it.
    return masterLoaded_ ? StartResult::Run : StartResult::Exit;
  }
}

// Prepares the folder, the splash screen, the loading window and the default standard. When no
// standard loads, it falls back to the welcome dialog.
void Startup::DoPrimarySetup(bool& exitNow) {
  LogLine("Module1.DoPrimarySetup[");
  if (debugSwitch_ && !session_.settings.debugFunctions) {
    LogLine("{\\cf2 * Debugging Functions activated!}");
  }
  // The command-line switch is copied into the settings, which SaveConfig writes at shutdown. It
  // therefore persists, and is logged only when it newly turns the flag on.
  if (debugSwitch_) session_.settings.debugFunctions = true;
  Step([&] {
    if (hooks_.setCurrentFolder) {
      hooks_.setCurrentFolder(session_.programFolder);
    } else {
      std::error_code ec;
      std::filesystem::current_path(session_.programFolder, ec);
    }
  });
  Step([&] { Call(hooks_.playSplash, session_.splashScript, false); });
  Step([&] { Call(hooks_.loadLoadingWindow); });
  Step([&] { Call(hooks_.clearStandardLists); });
  bool loaded = false;
  // loaded stays false when there is no default name, no loadStandard hook, or a failed load. Any
  // of these leads to the welcome dialog.
  Step([&] {
    std::string name = hooks_.defaultStandardName ? hooks_.defaultStandardName() : std::string();
    if (name.empty()) return;
    // The progress line names the file being read; the standard's own name is
    // only known once it is loaded.
    Draw("Loading data for " + name + " standard....\r\n");
    loaded = hooks_.loadStandard && hooks_.loadStandard(name);
  });
  // With no welcome hook, start-up goes on even without a loaded standard.
  if (!loaded && hooks_.showWelcome) {
    bool goOn = true;
    Step([&] { goOn = hooks_.showWelcome(); });
    if (!goOn) {
      exitNow = true;
      return;
    }
  }
  Step([&] { Call(hooks_.showLoadingWindow); });
  // Closed here so that the last start-up line closes the start-up block.
  LogLine("]");
}

// With unsaved changes the user gets Yes, No or Cancel; No exits without saving. Otherwise the
// user gets a plain OK or Cancel confirmation.
bool Startup::Close() {
  bool unsaved = hooks_.hasUnsavedChanges && hooks_.hasUnsavedChanges();
  if (unsaved) {
    PromptAnswer a = prompter_.Ask("Save data before exiting?", "Confirmation",
                                   PromptButtons::YesNoCancel, PromptIcon::Question,
                                   PromptAnswer::Yes);
    if (a == PromptAnswer::Cancel) return false;
    // A failed or cancelled save must not lose the changes by exiting anyway.
    if (a == PromptAnswer::Yes && !(hooks_.saveProject && hooks_.saveProject())) return false;
  } else {
    PromptAnswer a = prompter_.Ask("Exit QLMW and return to Windows?", "Modwright",
                                   PromptButtons::OkCancel, PromptIcon::Question, PromptAnswer::Ok);
    if (a != PromptAnswer::Ok) return false;
  }
  std::string error;
  // A failed settings save is reported, but the exit still goes ahead.
  if (!session_.SaveConfig(session_.config, &error)) {
    LogLine("{\\cf12 Unable to save user.cfg: " + LogValue(error) + "}");
    prompter_.Ask("QLMW could not save its settings to user.cfg: " + error +
                      "\n\nThe settings of this session are lost.",
                  "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
  }
  // The flag is raised only for the unloads. The file watcher is unloaded last, after the ordered
  // editors and the wizard.
  session_.closing = true;
  for (int code : kEditorUnloadOrder) {
    if (EditorWindow* w = session_.windows.Window(code)) w->Unload();
  }
  Call(hooks_.unloadWizard);
  if (EditorWindow* w = session_.windows.Window(kEditorFileWatcher)) w->Unload();
  session_.closing = false;

  WriteShutdownMarker();
  return true;
}

// The log is enabled even when the user turned it off, so every orderly end leaves the marker. The
// final line is flushed.
void Startup::WriteShutdownMarker() {
  log_.SetEnabled(true);
  while (log_.Depth() > 0) LogLine("]");
  LogLine("");
  LogLine("-------------------------");
  LogLine(std::string(kShutdownMarker) + " " + DateAtTime(clock_.DateTimeText()));
  LogLine("");
  LogLine("\"Thanks for using the Quarsel Modwright!\"");
  LogLine(" -- M.W. :)", true);
}

}  // namespace qlmw
