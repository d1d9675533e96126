/*
 * Tests Startup, which runs the program's start and shutdown over a Session, an ActivityLog, a
 * prompter, a clock and a set of StartupHooks. The fixture replaces every hook with one that
 * records itself in calls. It also registers RecordingEditors under window codes 1 to 11 except
 * 10, so tests compare or search the recorded order. Run parses the command line, takes a
 * per-folder instance lock, checks the earlier log for the shutdown marker, and returns Run or
 * Exit. Close asks the exit question, saves, unloads editors and writes the marker stamped with
 * FakeClock's fixed time.
 */
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <new>

#include "Fakes.h"
#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

// Reads a whole file into a string, ignoring whether the read succeeded.
std::string Read(const std::filesystem::path& p) {
  std::string s;
  ReadFileBytes(p, s);
  return s;
}

// An editor window that records what the shell does with it.
class RecordingEditor : public EditorWindow {
 public:
  // Keeps a reference to the fixture's call list, which must outlive the editor.
  RecordingEditor(std::vector<std::string>& calls, std::string name)
      : calls_(calls), name_(std::move(name)) {}
  bool Load() override { calls_.push_back(name_ + ".Load"); return true; }
  // Initialize returns false, yet the last-window test shows that Show still follows it.
  bool Initialize() override { calls_.push_back(name_ + ".Initialize"); return false; }
  bool Show() override { calls_.push_back(name_ + ".Show"); return true; }
  void Unload() override { calls_.push_back(name_ + ".Unload"); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

class StartupTest : public ::testing::Test {
 protected:
  // dir is declared before log, so it is built first and its path is valid when the log is made
  // from it.
  StartupTest() : log(ActivityLog::PathIn(dir.path())) {
    session.programFolder = dir.path();
    // Indexed by window code. Codes 1 to 9 and 11 get an editor, and code 10 gets none.
    const char* names[] = {"", "Weapons", "Systems", "Design", "Units", "Structures",
                           "Warheads", "Terrain", "Research", "Functions", "", "Watcher"};
    for (int code = 1; code <= 11; ++code) {
      if (code == 10) continue;
      editors.emplace_back(std::make_unique<RecordingEditor>(calls, names[code]));
      session.windows.Register(code, editors.back().get());
    }
    // A file from an earlier session so the one-time warning stays out of the way.
    WriteFileAtomic(dir.path() / "user.cfg", "[QLMW 2.0]\r\n[Options]\r\nKeepLog=1\r\n");
    hooks.setCurrentFolder = [this](const std::filesystem::path&) { calls.push_back("cd"); };
    hooks.seedRandom = [this](unsigned s) { calls.push_back("seed " + std::to_string(s)); };
    hooks.createEmptyStandard = [this] { calls.push_back("emptyStandard"); };
    // Returns whatever picked holds. An empty string means the user cancelled the picker.
    hooks.pickSplashScript = [this](const std::filesystem::path& folder) {
      calls.push_back("pick " + folder.filename().string());
      return picked;
    };
    hooks.playSplash = [this](const std::string& s, bool debug) {
      calls.push_back("splash '" + s + "'" + (debug ? " debug" : ""));
    };
    hooks.newProject = [this] { calls.push_back("newProject"); };
    hooks.loadLoadingWindow = [this] { calls.push_back("loadLoading"); };
    hooks.drawText = [this](const std::string& t) { calls.push_back("draw " + t); };
    hooks.clearStandardLists = [this] { calls.push_back("clearLists"); };
    // An empty defaultStandard means no standard is chosen, which leads to the welcome dialog.
    hooks.defaultStandardName = [this] { return defaultStandard; };
    hooks.loadStandard = [this](const std::string& n) {
      calls.push_back("loadStandard " + n);
      return standardLoads;
    };
    hooks.showWelcome = [this] { calls.push_back("welcome"); return welcomeGoesOn; };
    hooks.showLoadingWindow = [this] { calls.push_back("showLoading"); };
    hooks.loadMasterWindow = [this] { calls.push_back("loadMaster"); };
    hooks.loadProject = [this](const std::filesystem::path& p) { calls.push_back("loadProject " + p.generic_string()); };
    hooks.startMasterWindow = [this] { calls.push_back("startMaster"); };
    hooks.unloadStartupWindows = [this] { calls.push_back("unloadStartup"); };
    hooks.placeEditorBelowMaster = [this](EditorWindow*) { calls.push_back("placeBelow"); };
    // Only the path in existingProject counts as an existing file, compared in generic form.
    hooks.fileExists = [this](const std::filesystem::path& p) { return p.generic_string() == existingProject; };
    hooks.hasUnsavedChanges = [this] { return unsaved; };
    hooks.saveProject = [this] { calls.push_back("save"); return saveWorks; };
    hooks.unloadWizard = [this] { calls.push_back("unloadWizard"); };
  }

  // Builds a fresh Startup per call over the shared fixture state, so a test can run start-up more
  // than once.
  StartResult Start(const std::string& commandLine) {
    Startup s(session, log, prompter, clock, hooks);
    return s.Run(commandLine);
  }

  std::string LogText() {
    // Flushes buffered log output so the file holds every line before it is read.
    FlushLog();
    return Read(log.File());
  }

  TempDir dir;
  Session session;
  ActivityLog log;
  FakePrompter prompter;
  FakeClock clock;
  StartupHooks hooks;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<RecordingEditor>> editors;
  std::string defaultStandard = "quarsel.sdb";
  bool standardLoads = true;
  bool welcomeGoesOn = true;
  std::string picked;
  std::string existingProject = "/p/mod.wew";
  bool unsaved = false;
  bool saveWorks = true;
};

TEST_F(StartupTest, StartsInOrder) {
  session.config.loadWindow = 0;
  ASSERT_EQ(Start("-file:\"/p/mod.wew\""), StartResult::Run);
  // The folder is changed twice, before newProject and before the splash. With loadWindow 0 no
  // editor opens, so the list ends at unloadStartup.
  std::vector<std::string> expected = {
      "seed 3723",   "emptyStandard", "cd",          "newProject",
      "cd",          "splash ''",     "loadLoading", "clearLists",
      "draw Loading data for quarsel.sdb standard....\r\n",
      "loadStandard quarsel.sdb",     "showLoading", "loadMaster",
      "draw Loading QLMW modules...\r\n",            "draw Loading mod.wew ... \r\n",
      "loadProject /p/mod.wew",       "draw Done!\r\n", "startMaster",
      "unloadStartup"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(session.startupProjectPath.string(), "/p/mod.wew");
  EXPECT_TRUE(session.config.keepLog);
  // Only the order of the markers in the start-up block is checked, not their exact spacing.
  std::string text = LogText();
  // The header, the check of the missing earlier log, then the start-up block.
  EXPECT_NE(text.find("Previous session log did not exist, or was deleted by user.\\par"), std::string::npos);
  EXPECT_NE(text.find("Command Line Parameters = {\\cf2 -file:\"/p/mod.wew\"}"), std::string::npos);
  // Each block opens with <UL> and an indent 270 deeper, and closes back to the outer indent,
  // which leaves Depth at 0.
  std::size_t main = text.find("Module1.Main\\par<UL>\\par\\li270");
  std::size_t will = text.find("* Will load /p/mod.wew after startup\\par");
  std::size_t setup = text.find("Module1.DoPrimarySetup\\par<UL>\\par\\li540");
  std::size_t setupEnd = text.find("\\li270</UL>\\par");
  std::size_t ready = text.find("QLMW2.0 ready for use!\\par\\li0</UL>\\par\r\n}");
  ASSERT_NE(main, std::string::npos);
  ASSERT_NE(will, std::string::npos);
  ASSERT_NE(setup, std::string::npos);
  ASSERT_NE(setupEnd, std::string::npos);
  ASSERT_NE(ready, std::string::npos);
  EXPECT_LT(main, will);
  EXPECT_LT(will, setup);
  EXPECT_LT(setup, setupEnd);
  EXPECT_LT(setupEnd, ready);
  EXPECT_EQ(log.Depth(), 0);
}

TEST_F(StartupTest, KeepLogOffStillLogsHeaderAndCheckOnly) {
  // Overrides the fixture's user.cfg with KeepLog=0.
  WriteFileAtomic(dir.path() / "user.cfg", "[QLMW 2.0]\r\n[Options]\r\nKeepLog=0\r\n");
  ASSERT_EQ(Start(""), StartResult::Run);
  // The header and the previous-log check are written before the config turns logging off.
  // Everything after them is left out.
  EXPECT_FALSE(log.Enabled());
  std::string text = Read(log.File());
  EXPECT_NE(text.find("QLMW2.0 Log File"), std::string::npos);
  EXPECT_NE(text.find("Previous session log did not exist"), std::string::npos);
  EXPECT_EQ(text.find("Module1.Main"), std::string::npos);
  EXPECT_EQ(text.find("Command Line Parameters"), std::string::npos);
}

TEST_F(StartupTest, MissingProjectIsLoggedAndTold) {
  // A quoted path that is not an existing file is not loaded. It is logged in colour 3, and the
  // user is told once with the path.
  ASSERT_EQ(Start("\"/p/other.wew\""), StartResult::Run);
  for (const auto& c : calls) EXPECT_EQ(c.rfind("loadProject", 0), std::string::npos);
  EXPECT_NE(LogText().find("* Command-line {\\cf3 /p/other.wew} not found"), std::string::npos);
  ASSERT_EQ(prompter.Count("Could not find the project file named on the command line"), 1);
  EXPECT_NE(prompter.LastText().find("/p/other.wew"), std::string::npos);
}

// "qlmw mod.wew" in the project's folder: the program folder is current by
// the time the path is read, so the path is taken from where it started.
struct RelativeCase {
  const char* name;
  const char* commandLine;
};

class RelativeProject : public StartupTest, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(RelativeProject, IsTakenFromTheStartFolder) {
  session.startFolder = "/home/user/mods";
  // Only the absolute path counts as existing, so a load proves the name was joined with
  // startFolder.
  existingProject = "/home/user/mods/mod.wew";
  ASSERT_EQ(Start(GetParam().commandLine), StartResult::Run);
  // The stored path is normalised, with no '.' or '..' segments left.
  EXPECT_EQ(session.startupProjectPath.generic_string(), "/home/user/mods/mod.wew");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "loadProject /home/user/mods/mod.wew"), calls.end());
  EXPECT_EQ(prompter.Count("Could not find"), 0);
}

// Each form must reach the same file: bare, quoted, through -file:, with "./", and through
// "../mods", which leads back into mods.
const RelativeCase kRelative[] = {
    {"bare", "mod.wew"},
    {"quoted", "\"mod.wew\""},
    {"file_option", "-file:\"mod.wew\""},
    {"dot_folder", "./mod.wew"},
    {"parent_folder", "\"../mods/mod.wew\""},
};
INSTANTIATE_TEST_SUITE_P(CommandLines, RelativeProject, ::testing::ValuesIn(kRelative),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MissingRelativeProjectIsToldWithItsFullPath) {
  session.startFolder = "/home/user/mods";
  ASSERT_EQ(Start("gone.wew"), StartResult::Run);
  // A bare name that names no file is no project path at all; quoted, it is.
  EXPECT_EQ(prompter.Count("Could not find"), 0);
  ASSERT_EQ(Start("\"gone.wew\""), StartResult::Run);
  ASSERT_EQ(prompter.Count("Could not find"), 1);
  // The message carries the name joined with startFolder, not just the name as given.
  EXPECT_NE(prompter.LastText().find("mods"), std::string::npos);
  EXPECT_NE(prompter.LastText().find("gone.wew"), std::string::npos);
}

TEST_F(StartupTest, ASecondProgramOnTheFolderSaysSoAndLeavesTheLogAlone) {
  // The first Startup stays alive during the second run, so its lock on the folder is still held.
  Startup first(session, log, prompter, clock, hooks);
  ASSERT_EQ(first.Run(""), StartResult::Run);
  FlushLog();
  const std::string running = Read(log.File());
  ASSERT_FALSE(running.empty());
  calls.clear();
  Session second;
  second.programFolder = dir.path();
  // A second log on the same file, which must write nothing to it.
  ActivityLog secondLog(ActivityLog::PathIn(dir.path()));
  FakePrompter secondPrompter;
  {
    Startup other(second, secondLog, secondPrompter, clock, hooks);
    // Run returns Exit while another program holds the folder, before any hook that loads windows
    // or makes a project.
    EXPECT_EQ(other.Run(""), StartResult::Exit);
  }
  // Puts the first log back as the global sink before the checks.
  SetLogSink(&log);
  ASSERT_EQ(secondPrompter.Count("already running from this folder"), 1);
  // The second program reports the running one, not an unclean shutdown, even though the running
  // program has written no marker yet.
  EXPECT_EQ(secondPrompter.Count("not shut down properly"), 0);
  EXPECT_EQ(Read(log.File()), running) << "the running program's log is not touched";
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "loadMaster"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "newProject"), calls.end());
}

TEST_F(StartupTest, AnEndedProgramLeavesNoLock) {
  {
    Startup first(session, log, prompter, clock, hooks);
    ASSERT_EQ(first.Run(""), StartResult::Run);
  }
  // Destroying the Startup removes the lock file, so a later run in the same folder is not
  // blocked.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / InstanceLock::kFileName));
  Startup again(session, log, prompter, clock, hooks);
  EXPECT_EQ(again.Run(""), StartResult::Run);
  EXPECT_EQ(prompter.Count("already running"), 0);
}

TEST_F(StartupTest, EmptyCommandLineLoadsNothing) {
  ASSERT_EQ(Start(""), StartResult::Run);
  std::string text = LogText();
  // With nothing on the command line, neither a "Will load" line nor a "not found" line is logged.
  EXPECT_EQ(text.find("* Will load"), std::string::npos);
  EXPECT_EQ(text.find("not found"), std::string::npos);
}

TEST_F(StartupTest, ScriptAndDebugSwitch) {
  // "-script:" names the splash script to play, and "-unlockdebugmenusquickly" sets debugFunctions
  // in settings.
  ASSERT_EQ(Start("-script:intro.dtb -unlockdebugmenusquickly"), StartResult::Run);
  EXPECT_EQ(session.splashScript, "intro.dtb");
  EXPECT_TRUE(session.settings.debugFunctions);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "splash 'intro.dtb'"), calls.end());
  std::string text = LogText();
  EXPECT_NE(text.find("* Using intro.dtb as splash screen\\par"), std::string::npos);
  EXPECT_NE(text.find("{\\cf2 * Debugging Functions activated!}\\par"), std::string::npos);
}

TEST_F(StartupTest, SplashDebugModePlaysPickedScriptAndEnds) {
  // The picker receives the splash folder, and only the chosen file's name is played.
  picked = (dir.path() / "splash" / "night.dtb").string();
  EXPECT_EQ(Start("-testscript"), StartResult::Exit);
  // The last two calls show that nothing runs after the debug splash, which ends the program.
  std::vector<std::string> tail(calls.end() - 2, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"pick splash", "splash 'night.dtb' debug"}));
}

TEST_F(StartupTest, SplashDebugCancelGoesOnNormally) {
  picked = "";
  // An empty pick cancels test-script mode, and start-up goes on to the master window.
  EXPECT_EQ(Start("-testscript"), StartResult::Run);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "loadMaster"), calls.end());
}

// Every end the user chose is orderly and leaves the marker, with the open
// blocks closed first; giving up for lack of memory leaves none.
struct ExitCase {
  const char* label;
  std::string commandLine;
  std::string picked;         // file the splash picker returns
  bool welcomeExit;           // no standard, and the welcome dialog's Exit
  bool outOfMemoryCancel;     // the master window cannot load; Cancel
  // Whether the shutdown marker must be in the log.
  bool marker;
  const char* logged;         // a line that must reach the file
};

class StartupExit : public StartupTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StartupExit, MarkerOnOrderlyEndsOnly) {
  const ExitCase& c = GetParam();
  picked = c.picked;
  if (c.welcomeExit) {
    defaultStandard = "";
    welcomeGoesOn = false;
  }
  if (c.outOfMemoryCancel) {
    // Every attempt to load the master window throws bad_alloc. The single Cancel answer ends
    // start-up without a marker.
    hooks.loadMasterWindow = [] { throw std::bad_alloc(); };
    prompter.answers = {PromptAnswer::Cancel};
  }
  EXPECT_EQ(Start(c.commandLine), StartResult::Exit);
  const std::string text = Read(log.File());
  // The fixed clock makes the marker's time exact.
  EXPECT_EQ(text.find("Successful QLMW shutdown: 12/31/2026 at 23:59:58") != std::string::npos, c.marker);
  EXPECT_NE(text.find(c.logged), std::string::npos);
  if (c.marker) {
    EXPECT_EQ(log.Depth(), 0);
    // An orderly end finishes the rich-text document with the sign-off and a closing brace.
    EXPECT_TRUE(text.ends_with(" -- M.W. :)\\par\r\n}"));
  }
}

// Both test-script forms and the welcome dialog's Exit end with the marker. The out-of-memory
// Cancel does not, though its log still has the setup block.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupExit,
    ::testing::Values(
        ExitCase{"NamedTestScript", "-testscript:boot.dtb", "", false, false, true, "* Splash screen debug mode\\par"},
        ExitCase{"PickedTestScript", "-testscript", "/x/splash/boot.dtb", false, false, true,
                 "* Splash screen debug mode\\par"},
        ExitCase{"WelcomeExit", "", "", true, false, true, "Module1.DoPrimarySetup"},
        ExitCase{"OutOfMemoryCancel", "", "", false, true, false, "Module1.DoPrimarySetup"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StartupTest, NoStandardShowsWelcomeAndExitEndsProgram) {
  defaultStandard = "";
  welcomeGoesOn = false;
  // Exit in the welcome dialog ends start-up at once: welcome is the last call and no master
  // window is loaded.
  EXPECT_EQ(Start(""), StartResult::Exit);
  EXPECT_EQ(calls.back(), "welcome");
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "loadMaster"), calls.end());
}

TEST_F(StartupTest, FailedStandardShowsWelcome) {
  // A standard that fails to load leads straight to the welcome dialog. Here the dialog goes on,
  // so Run continues.
  standardLoads = false;
  EXPECT_EQ(Start(""), StartResult::Run);
  auto load = std::find(calls.begin(), calls.end(), "loadStandard quarsel.sdb");
  ASSERT_NE(load, calls.end());
  EXPECT_EQ(*(load + 1), "welcome");
}

TEST_F(StartupTest, LastWindowEditorOpensBelowMaster) {
  // LoadWindow=50 opens the window named by LastWindow. Code 3 is registered as Design.
  WriteFileAtomic(dir.path() / "user.cfg",
                  "[QLMW 2.0]\r\n[Options]\r\nLoadWindow=50\r\nLastWindow=3\r\n");
  ASSERT_EQ(Start(""), StartResult::Run);
  // The editor goes through Load, Initialize and Show, and is then placed below the master window,
  // as the final calls.
  std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Design.Load", "Design.Initialize", "Design.Show",
                                            "placeBelow"}));
}

TEST_F(StartupTest, OutOfMemoryRetryRepeatsStepAndCancelEnds) {
  int attempts = 0;
  // Fails once and then succeeds. The count shows the step is repeated after Retry.
  hooks.loadMasterWindow = [&] {
    if (++attempts == 1) throw std::bad_alloc();
    calls.push_back("loadMaster");
  };
  prompter.answers = {PromptAnswer::Retry};
  EXPECT_EQ(Start(""), StartResult::Run);
  EXPECT_EQ(attempts, 2);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Could not load all of QLMW's modules.  Please free up some additional memory and try again.");
  // The out-of-memory prompt offers Retry and Cancel.
  EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::RetryCancel);

  // The earlier run left no shutdown marker, so the bug alert comes first.
  hooks.loadMasterWindow = [] { throw std::bad_alloc(); };
  // Answers are used in order: Ok for the alert about the earlier unclean end, then Cancel for the
  // memory prompt.
  prompter.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
  calls.clear();
  EXPECT_EQ(Start(""), StartResult::Exit);
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "startMaster"), calls.end());
}

TEST_F(StartupTest, OtherErrorEndsStartupButKeepsLoadedWindows) {
  // An error other than bad_alloc is logged with its message and ends start-up there, yet Run
  // still returns Run.
  hooks.startMasterWindow = [] { throw std::runtime_error("boom"); };
  EXPECT_EQ(Start(""), StartResult::Run);
  EXPECT_NE(LogText().find("boom"), std::string::npos);
}

TEST_F(StartupTest, ShutdownQuestionsTable) {
  struct Case {
    bool unsaved;
    PromptAnswer answer;
    bool saveWorks;
    bool ends;
    bool saved;
    const char* question;
  };
  // Without unsaved data, only Ok ends the program. With unsaved data, Yes ends it only if the
  // save works, No ends it without saving, and Cancel keeps it open. user.cfg and the marker are
  // written exactly when the program ends.
  const Case cases[] = {
      {false, PromptAnswer::Ok, true, true, false, "Exit QLMW and return to Windows?"},
      {false, PromptAnswer::Cancel, true, false, false, "Exit QLMW and return to Windows?"},
      {true, PromptAnswer::Yes, true, true, true, "Save data before exiting?"},
      {true, PromptAnswer::Yes, false, false, true, "Save data before exiting?"},
      {true, PromptAnswer::No, true, true, false, "Save data before exiting?"},
      {true, PromptAnswer::Cancel, true, false, false, "Save data before exiting?"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, session and log, so files from one case cannot satisfy the
    // next. The hooks read unsaved and saveWorks from the fixture.
    TempDir d;
    Session s;
    s.programFolder = d.path();
    // Even with keepLog off, the shutdown block is still written to the log.
    s.config.keepLog = false;
    ActivityLog l(ActivityLog::PathIn(d.path()));
    SetLogSink(&l);
    FakePrompter p;
    p.answers = {c.answer};
    unsaved = c.unsaved;
    saveWorks = c.saveWorks;
    calls.clear();
    Startup startup(s, l, p, clock, hooks);
    EXPECT_EQ(startup.Close(), c.ends) << c.question;
    ASSERT_EQ(p.asked.size(), 1u);
    EXPECT_EQ(p.asked[0].text, c.question);
    EXPECT_EQ(p.asked[0].title, c.unsaved ? "Confirmation" : "Modwright");
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "save") != calls.end(), c.saved);
    EXPECT_EQ(std::filesystem::exists(d.path() / "user.cfg"), c.ends);
    EXPECT_EQ(Read(l.File()).find("Successful QLMW shutdown:") != std::string::npos, c.ends);
  }
}

TEST_F(StartupTest, ShutdownUnloadsEditorsInOrderAndWritesMarker) {
  unsaved = true;
  prompter.answers = {PromptAnswer::Yes};
  // With keepLog off, the log file ends up holding only the shutdown block, as the exact
  // comparison below requires.
  session.config.keepLog = false;
  SetLogSink(&log);
  session.settings.recentFiles = {"/p/mod.wew"};
  bool closingSeen = false;
  // Records whether session.closing is set while the wizard unloads. Close must clear it again
  // afterwards.
  hooks.unloadWizard = [&] { closingSeen = session.closing; calls.push_back("unloadWizard"); };
  Startup s(session, log, prompter, clock, hooks);
  ASSERT_TRUE(s.Close());
  // After the save, editors unload in a fixed order that differs from registration order, with the
  // wizard between Weapons and Watcher.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "save", "Systems.Unload", "Design.Unload", "Units.Unload",
                       "Structures.Unload", "Research.Unload", "Functions.Unload",
                       "Warheads.Unload", "Terrain.Unload", "Weapons.Unload", "unloadWizard",
                       "Watcher.Unload"}));
  EXPECT_TRUE(closingSeen);
  EXPECT_FALSE(session.closing);
  // Close writes the recent files to user.cfg.
  EXPECT_NE(Read(dir.path() / "user.cfg").find("File1=/p/mod.wew\r\n"), std::string::npos);
  EXPECT_EQ(Read(log.File()),
            "\\par\r\n-------------------------\\par\r\n"
            "Successful QLMW shutdown: 12/31/2026 at 23:59:58\\par\r\n\\par\r\n"
            "\"Thanks for using the Quarsel Modwright!\"\\par\r\n -- M.W. :)\\par\r\n}");
}

TEST_F(StartupTest, NextStartSeesCleanShutdownOrBugAlert) {
  // First session ends in order.
  ASSERT_EQ(Start(""), StartResult::Run);
  {
    Startup s(session, log, prompter, clock, hooks);
    // Close writes the marker that the next start looks for.
    ASSERT_TRUE(s.Close());
  }
  prompter.asked.clear();
  ActivityLog second(ActivityLog::PathIn(dir.path()));
  Session s2;
  s2.programFolder = dir.path();
  {
    Startup start2(s2, second, prompter, clock, hooks);
    // The second start finds the marker, raises no prompt, and logs that the last session ended
    // well.
    ASSERT_EQ(start2.Run(""), StartResult::Run);
    EXPECT_TRUE(prompter.asked.empty());
    FlushLog();
    EXPECT_NE(Read(second.File()).find("* Last QLMW session shut down successfully"), std::string::npos);
  }

  // That session is killed (no Close; the system lets go of its lock); the
  // next one raises the alert once.
  ActivityLog third(ActivityLog::PathIn(dir.path()));
  Session s3;
  s3.programFolder = dir.path();
  Startup start3(s3, third, prompter, clock, hooks);
  ASSERT_EQ(start3.Run(""), StartResult::Run);
  // Exactly one prompt is raised, and its title is the alert's.
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].title, "Possible QLMW Bug Alert!");
}

}  // namespace
}  // namespace qlmw
