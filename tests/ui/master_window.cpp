// The master window driven offscreen: tool bar, status messages, recent
// files and auto-save timing on a fake clock.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <set>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "base/Log.h"
#include "base/NativePath.h"
#include "base/TempDir.h"
#include "shell/PathShortening.h"
#include "editors/EditorModel.h"
#include "model/ItemOps.h"
#include "ui/master/FormMaster.h"
#include "ui/shell/QtText.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

using namespace qlmw;

namespace {

// The shared fakes; the clock's seconds follow its millisecond count.
struct FakeClock : test::FakeClock {
  // Fixed start values make each test's time arithmetic repeatable: the tests add offsets such as
  // 300000 ms to this base.
  FakeClock() {
    followMs = true;
    ms = 1000000;
    dateTime = "01/01/2026 12:00:00";
  }
};
using test::FakePrompter;

// An editor window as far as the master window reaches it: its status bar.
struct FakeEditorWindow : QWidget, EditorStatusTarget {
  // The last text that either status call passed, so a test can check what the master window told
  // an open editor.
  QString filePanel;
  // The int argument is ignored; only the panel text is kept.
  void ShowWindowStatus(const QString& panel, int) override { filePanel = panel; }
  void ShowProjectFile(const QString& panel) override { filePanel = panel; }
};

// Codes 1, 2 and 9 are available, so the master window disables other buttons, such as 3 and 4.
// reloads counts Reload calls per code, and current is whatever the master window last set.
struct FakeEditors : EditorHost {
  std::set<int> available{1, 2, 9};
  std::map<int, std::unique_ptr<QWidget>> open;
  std::map<int, int> reloads;
  int current = 0;
  bool IsAvailable(int code) const override { return available.count(code) != 0; }
  QWidget* Window(int code) const override {
    auto it = open.find(code);
    return it == open.end() ? nullptr : it->second.get();
  }
  // Each call makes a new window and puts it in the map, destroying any window already open for
  // that code. Tests that need to know whether a window survived check it through Window.
  QWidget* Open(int code) override {
    auto w = std::make_unique<FakeEditorWindow>();
    w->setWindowTitle(QString("editor %1").arg(code));
    w->show();
    QWidget* raw = w.get();
    open[code] = std::move(w);
    return raw;
  }
  void Close(int code) override { open.erase(code); }
  int Current() const override { return current; }
  void SetCurrent(int code) override { current = code; }
  void Reload(int code) override { ++reloads[code]; }
};

// Collects the text of each log line and ignores the flag; Flush has nothing to write.
struct CaptureLog : LogSink {
  std::vector<std::string> lines;
  void Line(std::string_view text, bool) override { lines.emplace_back(text); }
  void Flush() override {}
};

}  // namespace

// init gives each slot a new temp folder, fresh fakes and a new FormMaster. The env callbacks read
// and write the members below, so a test steers the window by changing those members and checks
// their contents afterwards.
class MasterWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  FakeClock clock;
  FakePrompter prompter;
  FakeEditors editors;
  Project project;
  // The auto-save delay in seconds, handed out through env.autoSaveDelay; 300 s is the 300000 ms
  // deadline the auto-save tests trace.
  double delay = 300;
  int maxFiles = 9;
  // The recent files, newest first, because addRecentFile puts each path at the front.
  std::vector<std::string> recent;
  // Every path the window asked to save or load, in call order.
  std::vector<std::filesystem::path> saved;
  std::vector<std::filesystem::path> loaded;
  MasterEnv env;
  std::unique_ptr<FormMaster> master;

  // The callbacks capture this rather than copies of the values. A test can therefore change
  // delay, maxFiles or recent after the window is built, and the next call sees the new value.
  void Make() {
    env = MasterEnv{};
    env.project = &project;
    env.clock = &clock;
    env.prompter = &prompter;
    env.editors = &editors;
    env.programDir = dir->path();
    env.versionMajor = 2;
    env.versionMinor = 18;
    env.revision = 155;
    env.autoSaveDelay = [this] { return delay; };
    env.maxFiles = [this] { return maxFiles; };
    env.recentFiles = [this] { return recent; };
    env.addRecentFile = [this](const std::string& p) {
      // Erasing before inserting moves a path that is already listed to the top without a
      // duplicate: {b, a} plus a gives {a, b}.
      std::erase(recent, p);
      recent.insert(recent.begin(), p);
    };
    // The index is 1-based like the &1, &2 menu entries: i = 1 removes recent[0].
    env.removeRecentFile = [this](int i) { recent.erase(recent.begin() + (i - 1)); };
    env.standardFileName = [] { return std::string("Sample.sdb"); };
    env.standardId = [] { return std::string("QL-Sample"); };
    env.saveProject = [this](const std::filesystem::path& p) {
      saved.push_back(p);
      // A result of 0 counts as success. The failed-Save-As test shows that a negative result
      // counts as failure and that 1 counts as success.
      return 0;
    };
    env.loadProject = [this](const std::filesystem::path& p) {
      loaded.push_back(p);
      // Sets FilePath as a real load would, so the panels and dialog folder follow the loaded
      // file.
      project.FilePath = p.string();
      return 0;
    };
    master = std::make_unique<FormMaster>(env);
  }

 private slots:
  // The members outlive each slot, so every one is reset here before the window is rebuilt.
  // Assigning a new FakePrompter clears both the queued answers and the record of what was asked.
  void init() {
    dir = std::make_unique<TempDir>();
    prompter = FakePrompter{};
    editors.open.clear();
    editors.reloads.clear();
    editors.current = 0;
    project = Project{};
    delay = 300;
    maxFiles = 9;
    recent.clear();
    saved.clear();
    loaded.clear();
    Make();
  }
  // The window is destroyed before the next init replaces the temp folder and the fakes it points
  // to.
  void cleanup() { master.reset(); }

  // The version panel is built from major 2, minor 18 and revision 155. The file and mode panels
  // end in two spaces. The debug menu stays hidden while env.debugFunctions is unset.
  void panelsOnLoad() {
    QCOMPARE(master->windowTitle(), QString("Quarsel Modwright v2.0"));
    QCOMPARE(master->VersionPanelText(), QString("QLMW RE v2.18.155"));
    QCOMPARE(master->FilePanelText(), QString("Untitled QL Mod  "));
    QCOMPARE(master->ModePanelText(), QString("Sample.sdb  "));
    QCOMPARE(master->StatusText(), QString());
    QVERIFY(master->DebugMenu()->menuAction()->isVisible() == false);
  }

  void unsavedChangesShowAStar() {
    QCOMPARE(master->windowTitle(), QString("Quarsel Modwright v2.0"));
    clock.ms += 5000;
    // Marking item 1 of family 1 as changed adds " *" to the title and "*" to the file panel's
    // name.
    MarkChanged(project, 1, 1, clock, master->Autosave());
    QCOMPARE(master->windowTitle(), QString("Quarsel Modwright v2.0 *"));
    QCOMPARE(master->FilePanelText(), QString("Untitled QL Mod *  "));
    // Saved: the star goes (the periodic check sees a change made outside
    // the master window's own commands too).
    clock.ms += 5000;
    MarkChanged(project, 0, -1, clock);
    master->HelpTick();
    QCOMPARE(master->windowTitle(), QString("Quarsel Modwright v2.0"));
    QCOMPARE(master->FilePanelText(), QString("Untitled QL Mod  "));
  }

  // Entries are keyed by their full text, & accelerators included. A renamed entry looks up an
  // empty key sequence, so its comparison fails.
  void fileCommandsHaveTheirShortcuts() {
    std::map<QString, QKeySequence> keys;
    for (QAction* a : master->FileMenu()->actions()) keys[a->text()] = a->shortcut();
    QCOMPARE(keys["Begin &New Project..."], QKeySequence("Ctrl+N"));
    QCOMPARE(keys["&Load QLMW Project..."], QKeySequence("Ctrl+O"));
    QCOMPARE(keys["&Save Current Project!"], QKeySequence("Ctrl+S"));
  }

  // Without a recent file or a project, dialogs open in the program folder. The steps below add a
  // recent file, then a chosen folder, then an open project, each taking priority over the earlier
  // ones.
  void fileDialogsOpenWhereTheProjectsAre() {
    QCOMPARE(master->DialogFolder(), dir->path());
    for (const char* f : {"recent", "chosen", "open"}) std::filesystem::create_directories(dir->path() / f);
    recent = {Utf8Path(dir->path() / "recent" / "r.wew")};
    QCOMPARE(master->DialogFolder(), dir->path() / "recent");
    // A folder chosen in a dialog wins over the recent files...
    env.chooseOpenFile = [&](const std::string&) { return std::optional(dir->path() / "chosen" / "c.wew"); };
    master->LoadProjectCommand();
    // The stub loadProject set FilePath to the chosen file, which would win over the chosen
    // folder. Clearing it tests the chosen-folder rule on its own.
    project.FilePath.clear();
    QCOMPARE(master->DialogFolder(), dir->path() / "chosen");
    // ... and the open project's folder over both.
    project.FilePath = Utf8Path(dir->path() / "open" / "m.wew");
    QCOMPARE(master->DialogFolder(), dir->path() / "open");
  }

  // An open editor's panel shows the bare file name between single spaces, while the master's own
  // panel ends in two spaces. Both change on load, Save As and ProjectFileChanged.
  void openEditorsNameTheProjectFileAtOnce() {
    master->OnEditorButton(1);
    auto* editor = dynamic_cast<FakeEditorWindow*>(editors.Window(1));
    QVERIFY(editor);
    const std::filesystem::path file = dir->path() / "loaded.wew";
    env.chooseOpenFile = [&](const std::string&) { return std::optional(file); };
    master->LoadProjectCommand();
    QCOMPARE(editor->filePanel, QString(" loaded.wew "));
    QCOMPARE(master->FilePanelText(), QString("loaded.wew  "));
    env.chooseSaveFile = [&] { return std::optional(dir->path() / "renamed.wew"); };
    QVERIFY(master->SaveAsCommand());
    QCOMPARE(editor->filePanel, QString(" renamed.wew "));
    // A project loaded behind the master window's back (at start-up).
    project.FilePath = Utf8Path(dir->path() / "cmdline.wew");
    // ProjectFileChanged pushes a FilePath that was set directly to the master's panel and to the
    // open editor.
    master->ProjectFileChanged();
    QCOMPARE(master->FilePanelText(), QString("cmdline.wew  "));
    QCOMPARE(editor->filePanel, QString(" cmdline.wew "));
  }

  // The switch is set before a new window is built over the env.
  void debugMenuFollowsSwitch() {
    master.reset();
    env.debugFunctions = true;
    master = std::make_unique<FormMaster>(env);
    QVERIFY(master->DebugMenu()->menuAction()->isVisible());
  }

  void toolbarOpensRaisesAndCloses() {
    QToolButton* weps = master->EditorButton(1);
    QVERIFY(weps->isEnabled());
    QVERIFY(!master->EditorButton(3)->isEnabled());  // no design editor in this build

    QTest::mouseClick(weps, Qt::LeftButton);
    QVERIFY(editors.Window(1));
    QCOMPARE(editors.current, 1);
    QVERIFY(weps->isChecked());

    // Another editor becomes current; a click on Weapons raises it again.
    QTest::mouseClick(master->EditorButton(2), Qt::LeftButton);
    QCOMPARE(editors.current, 2);
    QWidget* w = editors.Window(1);
    // Minimising it first makes the next click a raise: the same window comes back unminimised and
    // current, rather than a new one.
    w->showMinimized();
    QTest::mouseClick(weps, Qt::LeftButton);
    QCOMPARE(editors.Window(1), w);
    QVERIFY(!w->isMinimized());
    QCOMPARE(editors.current, 1);
    QVERIFY(weps->isChecked());

    // Current and normal: the click closes it.
    QTest::mouseClick(weps, Qt::LeftButton);
    // The close also clears the button's checked state.
    QVERIFY(!editors.Window(1));
    QVERIFY(!weps->isChecked());
  }

  // Code 4 is missing from the fake's available set. The button gives a status with icon code 4
  // naming the Units Editor and opens nothing.
  void unavailableEditorGivesStatus() {
    master->OnEditorButton(4);
    QCOMPARE(master->StatusIconCode(), 4);
    QVERIFY(master->StatusText().contains("Units Editor"));
    QVERIFY(!editors.Window(4));
  }

  // The status text takes the form icon|text|seconds. Seconds of 10 give a 10000 ms timer. Text
  // without bars gets icon 0 and a 4000 ms timer, and 0 seconds keeps the message with no timer.
  void statusMessageWithIconAndExpiry() {
    master->SetStatus("3|Working on it|10");
    QCOMPARE(master->StatusText(), QString("Working on it"));
    QCOMPARE(master->StatusIconCode(), 3);
    QVERIFY(master->StatusTimerActive());
    QCOMPARE(master->StatusTimerInterval(), 10000);

    master->SetStatus("Plain");
    QCOMPARE(master->StatusIconCode(), 0);
    QCOMPARE(master->StatusTimerInterval(), 4000);

    master->SetStatus("5|Stays|0");
    QVERIFY(!master->StatusTimerActive());
    QCOMPARE(master->StatusText(), QString("Stays"));

    // Expiry clears the message.
    master->SetStatus("1|Short|1");
    // The expiry runs on a real Qt timer, not the fake clock, so QTRY waits up to 3 s of real time
    // for the 1 s message to clear.
    QTRY_COMPARE_WITH_TIMEOUT(master->StatusText(), QString(), 3000);
    QCOMPARE(master->StatusIconCode(), 0);
  }

  // With no seconds part the text still loses its icon prefix. The label is plain text, so markup
  // shows as typed. A click repeats the full text in a "Status Message" box whose icon is Warning,
  // the same code 4.
  void statusTextIsPlainAndClickShowsBox() {
    master->SetStatus("4|<b>not bold</b>");
    QCOMPARE(master->StatusText(), QString("<b>not bold</b>"));
    // The second QLabel under the "Msg" widget is the one holding the status text.
    QLabel* label = master->findChild<QWidget*>("Msg")->findChildren<QLabel*>().at(1);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(prompter.asked.size(), size_t(1));
    QCOMPARE(prompter.asked[0].title, std::string("Status Message"));
    QCOMPARE(prompter.asked[0].text, std::string("<b>not bold</b>"));
    QVERIFY(prompter.asked[0].icon == PromptIcon::Warning);
  }

  void readOnlyFilePanel() {
    auto file = dir->path() / "locked.wew";
    std::ofstream(file) << "x";
    // The file is made read-only with owner read only. The SetStatus call that follows makes the
    // panels show its name and the read-only mark.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    project.FilePath = file.string();
    master->SetStatus("");
    QCOMPARE(master->FilePanelText(), QString("locked.wew  "));
    QVERIFY(master->ReadOnlyMarkShown());
    QTest::mouseDClick(master->findChild<QWidget*>("File"), Qt::LeftButton);
    QVERIFY(!prompter.asked.empty());
    QCOMPARE(prompter.asked.back().text,
             std::string("This file is marked as read-only; QLMW cannot and will not save changes to it."));

    // Never auto-saved.
    master->Start(60);
    clock.ms += 120000;
    master->AutoSaveTick();
    QVERIFY(saved.empty());
    QVERIFY(master->AutoSaveTimerActive());
    // Write permission is restored before the temp folder is replaced in the next init.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }

  // Entries are numbered &1, &2, … and long paths are shortened, as with the third entry. Entries
  // past the end of the list are hidden, so entry 4 is not shown.
  void recentFilesMenu() {
    auto a = dir->path() / "a.wew";
    std::ofstream(a) << "x";
    auto missing = dir->path() / "gone.wew";
    recent = {missing.string(), a.string(), "C:\\Program Files\\Quarsel Modwright\\Saved Projects\\The Big\\t.wew"};
    master->ShowRecentFiles();
    QVERIFY(master->RecentSeparator()->isVisible());
    QCOMPARE(master->RecentFileAction(1)->text(), QString::fromStdString("&1 " + ShortenPath(missing.string())));
    QVERIFY(master->RecentFileAction(3)->isVisible());
    QCOMPARE(master->RecentFileAction(3)->text(), QString("&3 C:\\ ... \\Saved Projects\\The Big\\t.wew"));
    QVERIFY(!master->RecentFileAction(4)->isVisible());

    // The missing file: asked, then removed; the last entry disappears.
    CaptureLog log;
    // SetLogSink returns the previous sink, which is put back once the log checks are done.
    LogSink* old = SetLogSink(&log);
    prompter.answers = {PromptAnswer::Yes};
    master->RecentFileAction(1)->trigger();
    QCOMPARE(prompter.asked.back().text,
             std::string("Could not locate the file: gone.wew.  Remove it from the Recent Files list?"));
    QCOMPARE(prompter.asked.back().title, std::string("Unable to comply"));
    QCOMPARE(recent.size(), size_t(2));
    QVERIFY(!master->RecentFileAction(3)->isVisible());
    QVERIFY(loaded.empty());
    // The menu click is logged as a block that opens with "formMaster.mnuFiles_Click[" and closes
    // with "]".
    QCOMPARE(log.lines.front(), std::string("formMaster.mnuFiles_Click["));
    QCOMPARE(log.lines.back(), std::string("]"));

    // An existing file loads and moves to the top.
    recent = {missing.string(), a.string()};
    master->ShowRecentFiles();
    // A No answer keeps the missing entry. Then the existing second entry loads, moves to the top
    // through addRecentFile and shows its status.
    prompter.answers = {PromptAnswer::No};
    master->RecentFileAction(1)->trigger();  // declined: stays
    QCOMPARE(recent.size(), size_t(2));
    master->RecentFileAction(2)->trigger();
    QCOMPARE(loaded.size(), size_t(1));
    QCOMPARE(recent.front(), a.string());
    QCOMPARE(master->StatusText(), QString("Loaded a.wew for editing"));
    QVERIFY(std::find(log.lines.begin(), log.lines.end(), "Recent File has been loaded") != log.lines.end());

    // An empty path is removed with an error line that closes the block.
    recent = {"", a.string()};
    master->ShowRecentFiles();
    log.lines.clear();
    master->RecentFileAction(1)->trigger();
    QCOMPARE(recent, std::vector<std::string>{a.string()});
    // The error text goes into the same line that closes the block, after the "]".
    QCOMPARE(log.lines.back(), std::string("]{\\cf12 Internal malfunction -- could not identify the file to load}"));
    SetLogSink(old);

    recent.clear();
    master->ShowRecentFiles();
    // With an empty list the separator above the entries is hidden as well.
    QVERIFY(!master->RecentSeparator()->isVisible());
  }

  // A project file named outside ASCII keeps its name from saving through
  // the recent files to loading and auto-saving; messages show it as
  // Windows-1252, the project and the list keep it as UTF-8.
  void recentFilesKeepNamesOutsideAscii() {
    const std::filesystem::path target = dir->path() / PathFromUtf8("Caf\xC3\xA9 mod.wew");
    const std::string utf8 = Utf8Path(target);
    { std::ofstream(target) << "x"; }
    // The chosen name has no ".wew". The window adds it, finds the file made above, and asks
    // before replacing it.
    env.chooseSaveFile = [&] { return std::optional<std::filesystem::path>(dir->path() / PathFromUtf8("Caf\xC3\xA9 mod")); };
    prompter.answers = {PromptAnswer::Yes};
    QVERIFY(master->SaveAsCommand());
    QCOMPARE(prompter.asked.size(), std::size_t(1));
    QCOMPARE(prompter.asked[0].text, std::string("Caf\xE9 mod.wew already exists.\r\nDo you want to replace it?"));
    QCOMPARE(saved, std::vector<std::filesystem::path>{target});
    // FilePath and the recent list keep the UTF-8 form of the path, so a later load or auto-save
    // reaches the same file.
    QCOMPARE(project.FilePath, utf8);
    QCOMPARE(recent, std::vector<std::string>{utf8});
    QCOMPARE(master->StatusText(), "Saved " + ui::FromPath(target) + " to disk");
    QCOMPARE(master->FilePanelText(), QString::fromUtf8("Caf\xC3\xA9 mod.wew  "));
    QVERIFY(master->RecentFileAction(1)->text().endsWith(QString::fromUtf8("Caf\xC3\xA9 mod.wew")));

    master->RecentFileAction(1)->trigger();
    QCOMPARE(loaded, std::vector<std::filesystem::path>{target});
    QCOMPARE(master->StatusText(), QString::fromUtf8("Loaded Caf\xC3\xA9 mod.wew for editing"));

    saved.clear();
    // With a 300 s delay, a tick 400 s after Start saves to the loaded file's path.
    master->Start(delay);
    clock.ms += 400000;
    master->AutoSaveTick();
    QCOMPARE(saved, std::vector<std::filesystem::path>{target});

    std::filesystem::remove(target);
    // With the file gone the entry asks again. A No keeps it, and nothing more is loaded.
    prompter.answers = {PromptAnswer::No};
    master->RecentFileAction(1)->trigger();
    QCOMPARE(prompter.asked.back().text,
             std::string("Could not locate the file: Caf\xE9 mod.wew.  Remove it from the Recent Files list?"));
    QCOMPARE(loaded.size(), std::size_t(1));
  }

  void recentFileCountLimitsMenu() {
    recent = {"a.wew", "b.wew", "c.wew"};
    // maxFiles caps the menu below the list's length: three recent files, but only two entries
    // shown.
    maxFiles = 2;
    master->ShowRecentFiles();
    QVERIFY(master->RecentFileAction(2)->isVisible());
    QVERIFY(!master->RecentFileAction(3)->isVisible());
  }

  // Start at t0 sets the deadline to t0 + 300 s. SetSecondsLeft(10) at t0 + 40 s would ask for t0
  // + 50 s, which is earlier, so the deadline stays at 300 s and the ticks at 5 s steps up to 295
  // s save nothing.
  void autoSaveWaitsForQuietDeadline() {
    project.FilePath = (dir->path() / "mod.wew").string();
    const std::int64_t t0 = clock.ms;
    master->Start(delay);  // first edit
    QVERIFY(master->AutoSaveTimerActive());
    clock.ms = t0 + 40000;
    master->SetSecondsLeft(10);  // second edit within a minute
    for (int s = 5; s < 300; s += 5) {
      clock.ms = t0 + s * 1000;
      master->AutoSaveTick();
    }
    QVERIFY(saved.empty());
    clock.ms = t0 + 300000;
    master->AutoSaveTick();
    QCOMPARE(saved.size(), size_t(1));
    QCOMPARE(master->StatusText(), QString("Project data has been auto-saved to disk."));
    // A completed auto-save stops the timer until the next Start.
    QVERIFY(!master->AutoSaveTimerActive());

    // An edit just before the deadline pushes the save 10 s past it.
    saved.clear();
    const std::int64_t t1 = clock.ms;
    master->Start(delay);
    clock.ms = t1 + 295000;
    // At t1 + 295 s, ten more seconds ask for t1 + 305 s, past the 300 s deadline, so the deadline
    // moves there: 304999 ms does not save and 305000 ms does.
    master->SetSecondsLeft(10);
    clock.ms = t1 + 300000;
    master->AutoSaveTick();
    QVERIFY(saved.empty());
    clock.ms = t1 + 304999;
    master->AutoSaveTick();
    QVERIFY(saved.empty());
    clock.ms = t1 + 305000;
    master->AutoSaveTick();
    QCOMPARE(saved.size(), size_t(1));
  }

  // Without a FilePath the deadline passes with no save, and both the timer and the running state
  // stop.
  void autoSaveWithoutFileStops() {
    master->Start(delay);
    clock.ms += 400000;
    master->AutoSaveTick();
    QVERIFY(saved.empty());
    QVERIFY(!master->AutoSaveTimerActive());
    QVERIFY(!master->IsRunning());
  }

  void saveAsTakesNameAndReportsStatus() {
    auto target = dir->path() / "new.wew";
    // An untitled project has no file, so SaveCommand asks through chooseSaveFile, adopts the
    // name, saves, reports and puts the file in the recent list.
    env.chooseSaveFile = [&] { return std::optional<std::filesystem::path>(target); };
    QVERIFY(master->SaveCommand());
    QCOMPARE(project.FilePath, target.string());
    QCOMPARE(saved, std::vector<std::filesystem::path>{target});
    QCOMPARE(master->StatusText(), QString::fromStdString("Saved " + target.string() + " to disk"));
    QCOMPARE(recent.front(), target.string());
    // A second save goes to the same file without a dialog.
    env.chooseSaveFile = [] { return std::optional<std::filesystem::path>(); };
    QVERIFY(master->SaveCommand());
    QCOMPARE(saved.size(), size_t(2));
  }

  // A Save As that fails (a full disk) keeps the project's old name: the
  // next Ctrl+S and auto-save still go to the file the project came from.
  void failedSaveAsKeepsTheOldName() {
    const auto old = dir->path() / "old.wew";
    const auto chosen = dir->path() / "new.wew";
    project.FilePath = old.string();
    bool diskFull = true;
    // A result of -28 makes the save fail while diskFull holds; afterwards 1 counts as success.
    env.saveProject = [&](const std::filesystem::path& p) {
      saved.push_back(p);
      return diskFull ? -28 : 1;
    };
    env.chooseSaveFile = [&] { return std::optional<std::filesystem::path>(chosen); };
    // The window is rebuilt over the env whose saveProject and chooseSaveFile were just replaced.
    master.reset();
    master = std::make_unique<FormMaster>(env);
    // The failed Save As still wrote to the chosen path, but FilePath, the file panel and the
    // recent list keep the old file.
    QVERIFY(!master->SaveAsCommand());
    QCOMPARE(saved, std::vector<std::filesystem::path>{chosen});
    QCOMPARE(project.FilePath, old.string());
    QCOMPARE(master->FilePanelText(), QString("old.wew  "));
    QVERIFY(recent.empty());

    diskFull = false;
    QVERIFY(master->SaveCommand());
    QCOMPARE(saved.back(), old);
    QVERIFY(master->SaveAsCommand());
    QCOMPARE(project.FilePath, chosen.string());
  }

  // A bare name is saved with ".wew": an existing file of that name is
  // never replaced without a question, and the real name is the one used.
  void saveAsWithABareNameAsksBeforeReplacing() {
    const auto existing = dir->path() / "keep.wew";
    { std::ofstream(existing) << "precious"; }
    env.chooseSaveFile = [&] { return std::optional<std::filesystem::path>(dir->path() / "keep"); };
    prompter.answers = {PromptAnswer::No};
    // A No answer makes Save As return false with nothing saved, no name taken and the existing
    // file's content left intact.
    QVERIFY(!master->SaveAsCommand());
    QCOMPARE(prompter.asked.size(), size_t(1));
    QCOMPARE(prompter.asked[0].text, std::string("keep.wew already exists.\r\nDo you want to replace it?"));
    QVERIFY(saved.empty());
    QVERIFY(project.FilePath.empty());
    std::ifstream in(existing);
    std::string kept;
    in >> kept;
    QCOMPARE(kept, std::string("precious"));

    prompter.answers = {PromptAnswer::Yes};
    QVERIFY(master->SaveAsCommand());
    QCOMPARE(saved, std::vector<std::filesystem::path>{existing});
    QCOMPARE(project.FilePath, existing.string());
    QCOMPARE(recent.front(), existing.string());
    QCOMPARE(master->StatusText(), QString::fromStdString("Saved " + existing.string() + " to disk"));

    // A bare name of a file that does not exist yet needs no question.
    env.chooseSaveFile = [&] { return std::optional<std::filesystem::path>(dir->path() / "fresh"); };
    // The count before the call shows that no new question was asked for a file that does not
    // exist yet.
    const std::size_t asked = prompter.asked.size();
    QVERIFY(master->SaveAsCommand());
    QCOMPARE(prompter.asked.size(), asked);
    QCOMPARE(saved.back(), dir->path() / "fresh.wew");
  }

  // Edit > Undo and Redo of the master window walk the project's history.
  void undoAndRedoMenusFollowTheHistory() {
    // The window is rebuilt with env.history pointing at this local history.
    EditHistory history(project, clock);
    env.history = &history;
    master = std::make_unique<FormMaster>(env);
    QVERIFY(!master->UndoAction()->isEnabled());
    project.ModOptions.Number = 1;
    EditorModel model(project, project.Data, clock, nullptr, &history);
    // The item is appended at slot 1 and added to the index list before the edit is applied.
    project.Data.Table(1).Items.push_back(NewRecord(1));
    project.Data.Table(1).Items.back().ID = "Gun";
    project.Data.Table(1).Items.back().Name = "Gun";
    project.Data.Table(1).IndexList.push_back(1);
    // Setting parameter 11 of item 1 to 1280 is recorded in the history. The Undo text names the
    // field, Long Range, and the item, Gun.
    model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 11, 0}, {1280, ""}});
    QCOMPARE(master->UndoAction()->text(), QString("&Undo Long Range of Gun"));
    master->UndoAction()->trigger();
    QCOMPARE(project.Data.Table(1).Items[1].Parm(11), 0);
    QCOMPARE(master->RedoAction()->text(), QString("&Redo Long Range of Gun"));
    // After the single edit is undone there is nothing left to undo, and the Redo text names the
    // same edit.
    QVERIFY(!master->UndoAction()->isEnabled());
    master->RedoAction()->trigger();
    QCOMPARE(project.Data.Table(1).Items[1].Parm(11), 1280);
    // The window is destroyed here because it holds a pointer to the local history, which ends
    // with this function.
    master.reset();
  }

  void newProjectReloadsRemainingEditors() {
    bool standardsShown = false;
    bool reset = false;
    env.showStandards = [&](int form) {
      standardsShown = form == 1;
      return true;
    };
    env.newProject = [&] { reset = true; };
    master.reset();
    master = std::make_unique<FormMaster>(env);
    editors.Open(2);
    editors.Open(9);
    // The single Yes answers "Begin a new QL mod?". Nothing is unsaved here, so no save question
    // comes first.
    prompter.answers = {PromptAnswer::Yes};  // "Begin a new QL mod?"
    master->NewProjectCommand();
    QCOMPARE(prompter.asked.back().text, std::string("Begin a new QL mod?"));
    QVERIFY(standardsShown);
    QVERIFY(reset);
    // After the new project, editor 2 is closed, editor 9 stays open and is reloaded once, and
    // editor 1 is open.
    QVERIFY(!editors.Window(2));
    QVERIFY(editors.Window(9));
    QCOMPARE(editors.reloads[9], 1);
    QVERIFY(editors.Window(1));
    QCOMPARE(master->StatusText(), QString("Started work on a new project"));
  }

  void minimisingHidesEditorsButFunctions() {
    master->show();
    QWidget* weps = editors.Open(1);
    QWidget* funcs = editors.Open(9);
    // The window state changes through events, so QTRY waits for editor 1 to hide, while editor 9
    // stays visible. Restoring the master brings editor 1 back.
    master->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!weps->isVisible());
    QVERIFY(funcs->isVisible());
    master->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(weps->isVisible());
  }

  void modePanelDoubleClickChangesStandard() {
    int forms = -1;
    env.showStandards = [&](int form) {
      forms = form;
      return true;
    };
    master.reset();
    master = std::make_unique<FormMaster>(env);
    // A double click on the mode panel calls showStandards with 0 and reports the switch with icon
    // 1.
    QTest::mouseDClick(master->findChild<QWidget*>("Mode"), Qt::LeftButton);
    QCOMPARE(forms, 0);
    QCOMPARE(master->StatusText(), QString("Switched to the QL-Sample standard"));
    QCOMPARE(master->StatusIconCode(), 1);
  }

  void loadWarningsLinkToTheLog() {
    int warnings = 0;
    int logsShown = 0;
    // std::exchange hands out the count and resets it to 0, so each report sees a batch of
    // warnings only once.
    env.takeLoadWarnings = [&] { return std::exchange(warnings, 0); };
    env.viewSessionHistory = [&] { ++logsShown; };
    env.showStandards = [](int) { return true; };
    master.reset();
    master = std::make_unique<FormMaster>(env);
    QLabel* label = master->findChild<QWidget*>("Msg")->findChildren<QLabel*>().at(1);

    master->ReportLoad("Loaded a.wew for editing");
    QCOMPARE(master->StatusText(), QString("Loaded a.wew for editing"));
    QCOMPARE(master->StatusIconCode(), 1);
    QVERIFY(!master->StatusOpensLog());

    warnings = 2;
    master->ReportLoad("Loaded a.wew for editing");
    // With warnings the text gains a link to the activity log, the icon becomes 4 and no timer
    // runs.
    QCOMPARE(master->StatusText(),
             QString("Loaded a.wew for editing; 2 warnings logged, click here to read the activity log"));
    QCOMPARE(master->StatusIconCode(), 4);
    QVERIFY(!master->StatusTimerActive());  // stays until the user has seen it
    // Clicking that message opens the activity log instead of a message box.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(logsShown, 1);
    QVERIFY(prompter.asked.empty());

    // The next message is an ordinary one again.
    master->SetStatus("1|Saved");
    // A plain message clears the log link, so the same click now shows a message box and leaves
    // the log count at 1.
    QVERIFY(!master->StatusOpensLog());
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(logsShown, 1);
    QCOMPARE(prompter.asked.size(), size_t(1));

    warnings = 1;
    // Changing the standard reports its warnings the same way; with one warning the singular form
    // is used.
    master->ChangeStandardCommand();
    QCOMPARE(master->StatusText(),
             QString("Switched to the QL-Sample standard; 1 warning logged, click here to read the activity log"));
    QVERIFY(master->StatusOpensLog());
  }

  // With a load report the status text and Tools > Load Report open it;
  // a tool's own warning or error keeps its icon.
  void loadWarningsOpenTheLoadReport() {
    int warnings = 0;
    int reportsShown = 0;
    int logsShown = 0;
    env.takeLoadWarnings = [&] { return std::exchange(warnings, 0); };
    env.showLoadReport = [&] { ++reportsShown; };
    env.viewSessionHistory = [&] { ++logsShown; };
    master.reset();
    master = std::make_unique<FormMaster>(env);
    QLabel* label = master->findChild<QWidget*>("Msg")->findChildren<QLabel*>().at(1);

    warnings = 3;
    master->ReportLoad("Loaded a.wew for editing");
    // With showLoadReport set, the suffix points at the load report instead of the activity log. A
    // click opens the report, not the log or a box.
    QCOMPARE(master->StatusText(), QString("Loaded a.wew for editing; 3 warnings, click here to read them"));
    QCOMPARE(master->StatusIconCode(), 4);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(reportsShown, 1);
    QCOMPARE(logsShown, 0);
    QVERIFY(prompter.asked.empty());

    warnings = 1;
    master->ReportLoad("5|Cannot read weapons.txt");
    QCOMPARE(master->StatusText(), QString("Cannot read weapons.txt; 1 warning, click here to read them"));
    // The tool's own icon code, 5, is kept even with warnings attached.
    QCOMPARE(master->StatusIconCode(), 5);
    // Without warnings a tool's status is its own, and a click shows it.
    master->ReportLoad("1|Weapons read");
    QCOMPARE(master->StatusText(), QString("Weapons read"));
    QCOMPARE(master->StatusIconCode(), 1);
    QVERIFY(!master->StatusOpensLog());

    // The Tools menu holds an enabled, visible Load Report entry that opens the same report.
    QAction* entry = master->findChild<QAction*>("mnuLoadReport");
    QVERIFY(entry);
    QVERIFY(master->ToolsMenu()->actions().contains(entry));
    QVERIFY(entry->isEnabled() && entry->isVisible());
    entry->trigger();
    QCOMPARE(reportsShown, 2);
  }

  void newProjectWithUnsavedChanges() {
    // Answer to "Save data before clearing out...", whether the save works,
    // and whether the new project is begun.
    struct Case {
      // Each case gives the answer to the save question, whether saveProject succeeds, and the
      // expected outcome: whether showStandards is called and how many saves happen.
      PromptAnswer answer;
      bool saveWorks;
      bool begun;
      size_t saves;
    } cases[] = {{PromptAnswer::Cancel, true, false, 0},
                 {PromptAnswer::No, true, true, 0},
                 {PromptAnswer::Yes, true, true, 1},
                 {PromptAnswer::Yes, false, false, 1}};
    // Each case rebuilds the window over the env with its new showStandards and saveProject.
    for (const Case& c : cases) {
      int standardsShown = 0;
      env.showStandards = [&](int) {
        ++standardsShown;
        return true;
      };
      env.saveProject = [&](const std::filesystem::path& p) {
        saved.push_back(p);
        return c.saveWorks ? 0 : -1;
      };
      master.reset();
      master = std::make_unique<FormMaster>(env);
      saved.clear();
      project.FilePath = (dir->path() / "mod.wew").string();
      project.Stamps.ResetTime = 10;
      // A minor stamp later than the reset time is what marks the unsaved changes for each case.
      project.Stamps.Minor[0] = 20;  // unsaved changes
      prompter.asked.clear();
      prompter.answers = {c.answer};
      master->NewProjectCommand();
      QCOMPARE(prompter.asked.front().text,
               std::string("Save data before clearing out and starting a new project from scratch?"));
      QCOMPARE(prompter.asked.front().title, std::string("Confirmation"));
      // Cancel begins nothing; No begins without saving; Yes saves and begins; and Yes with a
      // failed save tries once but does not begin.
      QCOMPARE(standardsShown, c.begun ? 1 : 0);
      QCOMPARE(saved.size(), c.saves);
    }
  }

  void factorySpeedsMenu() {
    // initFacMenu(3) checks the fourth of five entries. Triggering the second entry sets FacIndx
    // to 1 and moves the only check there.
    master->initFacMenu(3);
    auto actions = master->FactorySpeedsMenu()->actions();
    QCOMPARE(actions.size(), 5);
    for (int i = 0; i < 5; ++i) QCOMPARE(actions[i]->isChecked(), i == 3);
    actions[1]->trigger();
    QCOMPARE(master->FacIndx(), 1);
    QVERIFY(actions[1]->isChecked());
    QVERIFY(!actions[3]->isChecked());
  }

  void helpBoxFollowsFocusedControl() {
    env.helpDatabasePresent = [] { return true; };
    env.helpText = [](const std::string& section, int topic) -> std::optional<std::string> {
      if (section == "formMain" && topic == 7) return std::string("Long range help");
      return std::string();  // the help database's answer for a missing entry
    };
    // The editor window carries the help section, and the focused box carries the topic. The box's
    // tag holds "def=1280", which becomes "Default Setting: 1280".
    QWidget* ed = editors.Open(1);
    editors.current = 1;
    ed->setProperty("helpSection", "formMain");
    auto* box = new QLineEdit(ed);
    box->setProperty("helpTopic", 7);
    box->setProperty("tag", "x:def=1280:y");
    box->show();
    // HelpTick is called only once the editor is the active window and the box has focus, because
    // the help follows the focused control.
    QApplication::setActiveWindow(ed);
    QTRY_VERIFY(QApplication::activeWindow() == ed);
    box->setFocus();
    QTRY_VERIFY(ed->focusWidget() == box);
    master->HelpTick();
    QCOMPARE(master->HelpBoxText(), QString("Long range help"));
    QVERIFY(master->DefaultLabelShown());
    QCOMPARE(master->DefaultLabelText(), QString("Default Setting: 1280"));

    box->setProperty("helpTopic", 8);
    // With no default in the tag the label hides. Topic 8 gets the empty answer, so the box shows
    // the "Something's wrong..." text ending in its topic ID.
    box->setProperty("tag", QString());
    master->HelpTick();
    QVERIFY(master->HelpBoxText().startsWith("Something's wrong..."));
    QVERIFY(master->HelpBoxText().endsWith("Topic ID: 8"));
    QVERIFY(!master->DefaultLabelShown());
  }
};

// QTEST_MAIN makes main(), and the moc include builds the Q_OBJECT code of the class declared in
// this .cpp file.
QTEST_MAIN(MasterWindowTest)
#include "master_window.moc"
