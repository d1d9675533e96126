// The whole program, started as a user starts it: RunApplication with a
// command line, in a program folder of its own. A driver on the program's
// own event loop answers the message boxes, file pickers and dialogs the
// way the case says and works the master window's menu, so every run ends
// by itself. Checks what the run leaves behind: the activity log, user.cfg
// and the files it wrote.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/TempDir.h"
#include "shell/Session.h"
#include "ui/master/FormMaster.h"
#include "ui/shell/Application.h"

using namespace qlmw;
namespace fs = std::filesystem;

namespace {

// What the driver does and what it saw during one run.
struct Script {
  // Answer per message box title; a title not listed gets its default button.
  std::map<QString, QMessageBox::StandardButton> answers;
  // File for each file picker in turn; an empty path cancels it. Pickers
  // beyond the list are cancelled.
  std::deque<fs::path> pickedFiles;
  // The welcome dialog: true presses Exit.
  bool exitWelcome = false;
  // Master window commands (menu texts), triggered one per turn once it is up.
  std::deque<QString> masterCommands;

  // The Standards dialog (new project): true picks its first standard.
  bool acceptStandards = false;
  // Steps run one per turn after the master commands, each only when the
  // program is idle in its main loop (no handler running); a step that
  // returns false is tried again on a later turn.
  std::deque<std::function<bool()>> steps;

  int goneInHandler = 0;  // windows destroyed while their own command ran
  std::vector<QString> boxes;  // "title|text" of every message box
  int pickers = 0;
  bool welcomeShown = false;
  bool masterShown = false;
  int splashClicks = 0;
  QString firstFilePanel;  // the master window's file panel when first seen
};

Script* g_script = nullptr;
// A run that stops making progress is ended instead of hanging the suite.
constexpr int kMaxTurns = 6000;
int g_turns = 0;
bool g_stuck = false;

// Runs an action after the driver's turn: an action that opens a modal
// window would otherwise hold the driver's own timer, which cannot fire
// again while its handler runs.
bool g_pending = false;

template <typename W, typename F>
void Later(W* target, F action) {
  QPointer<W> guard(target);
  g_pending = true;
  QTimer::singleShot(0, [guard, action] {
    g_pending = false;
    if (guard) action(guard.data());
  });
}

QAction* MasterCommand(QWidget* master, const QString& text) {
  for (QAction* a : master->findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

void Turn() {
  Script* s = g_script;
  if (!s || g_pending) return;
  if (++g_turns > kMaxTurns) {
    g_stuck = true;
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QApplication::closeAllWindows();
    return;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      s->boxes.push_back(box->windowTitle() + "|" + box->text());
      auto it = s->answers.find(box->windowTitle());
      QAbstractButton* button = it != s->answers.end() ? box->button(it->second) : box->defaultButton();
      if (!button) button = box->buttons().value(0);
      Later(button, [](QAbstractButton* b) { b->click(); });
      return;
    }
    if (auto* picker = qobject_cast<QFileDialog*>(modal)) {
      ++s->pickers;
      fs::path file;
      if (!s->pickedFiles.empty()) {
        file = s->pickedFiles.front();
        s->pickedFiles.pop_front();
      }
      if (file.empty()) {
        Later(picker, [](QFileDialog* d) { d->reject(); });
      } else {
        const QString name = QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
        const QString folder = QFile::decodeName(QByteArray::fromStdString(file.parent_path().string()));
        Later(picker, [name, folder](QFileDialog* d) {
          // Typed as a user types it: the folder, then the name in its box.
          d->setDirectory(folder);
          if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
          static_cast<QDialog*>(d)->accept();
        });
      }
      return;
    }
    if (modal->objectName() == "formStandards") {
      s->welcomeShown = true;
      if (s->exitWelcome) {
        if (auto* cancel = modal->findChild<QPushButton*>("cmdCancel")) Later(cancel, [](QPushButton* b) { b->click(); });
      } else if (s->acceptStandards) {
        Later(modal, [](QWidget* dialog) {
          if (auto* list = dialog->findChild<QListWidget*>("lstStandards")) list->setCurrentRow(0);
          if (auto* ok = dialog->findChild<QPushButton*>("cmdOK")) ok->click();
        });
      }
      return;
    }
    return;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->objectName() == "frmSplash") {
      // Clicks end pauses and step a script under test.
      Later(w, [](QWidget* splash) { QTest::mouseClick(splash, Qt::LeftButton); });
      ++s->splashClicks;
      return;
    }
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->objectName() != "formMaster") continue;
    if (!s->masterShown) {
      if (auto* master = qobject_cast<FormMaster*>(w)) s->firstFilePanel = master->FilePanelText();
    }
    s->masterShown = true;
    if (s->masterCommands.empty()) {
      // Only from the main loop itself: a step must not run while a
      // command's handler waits in a nested loop.
      if (s->steps.empty() || QThread::currentThread()->loopLevel() != 1) return;
      if (s->steps.front()()) s->steps.pop_front();
      return;
    }
    const QString text = s->masterCommands.front();
    s->masterCommands.pop_front();
    if (QAction* a = MasterCommand(w, text)) Later(a, [](QAction* act) { act->trigger(); });
    return;
  }
}

// Runs on the creation of every application object, so each run of the
// program gets its driver.
void InstallDriver() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &Turn);
  timer->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(InstallDriver)

std::string Read(const fs::path& p) {
  std::string s;
  ReadFileBytes(p, s);
  return s;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The visible top-level window of that object name, or nullptr.
QWidget* TopWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

// A step that chooses a menu entry of an editor window once that window is
// up and active.
std::function<bool()> EditorCommand(const QString& window, const QString& text) {
  return [window, text] {
    QWidget* w = TopWindow(window);
    if (!w || QApplication::activeWindow() != w) return false;
    for (QAction* a : w->findChildren<QAction*>()) {
      if (a->text() != text) continue;
      Later(a, [window = QPointer<QWidget>(w)](QAction* act) {
        act->trigger();
        // The handler has returned: the window it ran in must still be
        // there, whatever the command closed.
        if (!window && g_script) ++g_script->goneInHandler;
      });
      return true;
    }
    qWarning("no entry %s in %s", qPrintable(text), qPrintable(window));
    return false;
  };
}

const char* const kExit = "E&xit QLMW 2.0";
const char* const kSave = "&Save Current Project!";
const char* const kSaveAs = "Save Project &As...";

}  // namespace

class AppRunTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;

  fs::path Folder() const { return dir->path() / "program"; }
  std::string Log() const { return Read(Folder() / "QLMW Activity Log.rtf"); }
  std::string Config() const { return Read(Folder() / "user.cfg"); }

  // Runs the program with the given arguments and returns its exit code.
  int Run(Script& script, const std::vector<std::string>& args) {
    std::vector<std::string> store = {"qlmw"};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(store.size());
    g_script = &script;
    g_turns = 0;
    g_stuck = false;
    g_pending = false;
    const int rc = RunApplication(argc, argv.data());
    g_script = nullptr;
    return rc;
  }

  // A program folder with the shipped data and a user.cfg from an earlier
  // session, so no one-time warning comes up. Splash scripts only when asked.
  // loadWindow: the editor opened at start (0: none).
  void Prepare(bool withSplash, bool withConfig = true, int loadWindow = 0) {
    fs::copy(QLMW_DATA_DIR, Folder(), fs::copy_options::recursive);
    if (!withSplash) fs::remove_all(Folder() / "splash");
    if (withConfig)
      WriteFileAtomic(Folder() / "user.cfg",
                      "[QLMW 2.0]\r\n[Options]\r\nKeepLog=1\r\nLoadWindow=" + std::to_string(loadWindow) + "\r\n");
    qputenv("QLMW_HOME", QByteArray::fromStdString(Folder().string()));
  }

 private slots:
  void init() { dir = std::make_unique<TempDir>(); }
  void cleanup() { dir.reset(); }

  void firstStartExitsInOrderAndNextStartSaysSo() {
    Prepare(false, false);
    Script first;
    first.masterCommands = {kExit};
    QCOMPARE(Run(first, {}), 0);
    QVERIFY(!g_stuck);
    QVERIFY(first.masterShown);
    QVERIFY(!first.boxes.empty());
    QVERIFY(first.boxes.front().startsWith("One Time Warning|"));
    QVERIFY(first.boxes.back() == "Modwright|Exit QLMW and return to Windows?");
    QVERIFY(Has(Log(), "Successful QLMW shutdown:"));
    QVERIFY(Config().rfind("[QLMW 2.0]\r\n", 0) == 0);

    Script second;
    second.masterCommands = {kExit};
    QCOMPARE(Run(second, {}), 0);
    QCOMPARE(second.boxes.size(), std::size_t{1});  // only the exit question
    QVERIFY(Has(Log(), "* Last QLMW session shut down successfully"));
  }

  void sessionWithoutMarkerRaisesTheBugAlertOnce() {
    Prepare(false);
    // What a killed session leaves: a log without the shutdown marker.
    WriteFileAtomic(Folder() / "QLMW Activity Log.rtf", "{\\rtf1 Module1.Main\\par}");
    Script s;
    s.masterCommands = {kExit};
    QCOMPARE(Run(s, {}), 0);
    QCOMPARE(std::count_if(s.boxes.begin(), s.boxes.end(),
                           [](const QString& b) { return b.startsWith("Possible QLMW Bug Alert!|"); }),
             std::ptrdiff_t{1});
    QVERIFY(Has(Log(), "possible bug alert!"));
  }

  // The start-up benchmark's run: the program ends by itself once ready,
  // with no question on the way out (a question would wait for ever there).
  void quitWhenReadyEndsWithoutAQuestion() {
    Prepare(false);
    qputenv("QLMW_QUIT_WHEN_READY", "1");
    Script s;
    const int rc = Run(s, {});
    qunsetenv("QLMW_QUIT_WHEN_READY");
    QCOMPARE(rc, 0);
    QVERIFY(!g_stuck);
    QVERIFY2(s.boxes.empty(), s.boxes.empty() ? "" : qPrintable(s.boxes.front()));
    QVERIFY(Has(Log(), "ready for use!"));
  }

  void welcomeExitIsAnOrderlyEnd() {
    Prepare(false);
    fs::remove(Folder() / "user.dtb");
    Script s;
    s.exitWelcome = true;
    QCOMPARE(Run(s, {}), 0);
    QVERIFY(s.welcomeShown);
    QVERIFY(!s.masterShown);
    QVERIFY(Has(Log(), "Successful QLMW shutdown:"));

    Script next;
    next.exitWelcome = true;
    QCOMPARE(Run(next, {}), 0);
    QVERIFY(next.boxes.empty());  // no bug alert
    QVERIFY(Has(Log(), "* Last QLMW session shut down successfully"));
  }

  void testScriptSessionIsAnOrderlyEnd() {
    Prepare(true);
    Script s;
    QCOMPARE(Run(s, {"-testscript:!default.dtb"}), 0);
    QVERIFY(!g_stuck);
    QVERIFY(!s.masterShown);
    QVERIFY(s.splashClicks > 0);
    QCOMPARE(s.pickers, 0);
    const std::string log = Log();
    QVERIFY(Has(log, "* Splash screen debug mode"));
    QVERIFY(Has(log, "Successful QLMW shutdown:"));
  }

  void missingTestScriptOffersThePickerAgain() {
    Prepare(true);
    Script s;
    s.pickedFiles = {Folder() / "splash" / "!default.dtb"};
    QCOMPARE(Run(s, {"-testscript:gone.dtb"}), 0);
    QVERIFY(!g_stuck);
    QCOMPARE(s.pickers, 1);
    QVERIFY(!s.boxes.empty());
    QCOMPARE(s.boxes.front(), QString("Quarsel Modwright|Could not locate gone.dtb to use."));
    QVERIFY(s.splashClicks > 0);  // the picked script was stepped through
    QVERIFY(!s.masterShown);      // and then the program ended
    QVERIFY(Has(Log(), "Successful QLMW shutdown:"));
  }

  void testScriptAloneShowsThePickerOnce() {
    Prepare(true);
    Script s;
    s.pickedFiles = {fs::path()};  // cancelled: start-up goes on normally
    s.masterCommands = {kExit};
    QCOMPARE(Run(s, {"-testscript"}), 0);
    QVERIFY(!g_stuck);
    QCOMPARE(s.pickers, 1);
    QVERIFY(s.masterShown);
  }

  // Every editor's own File menu reaches the master window's commands.
  // Exit and a new project unload the editors while the editor's menu
  // handler is still running; no window may go away under it.
  void editorMenus_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("newProject");
    QTest::addColumn<QString>("activeLine");  // logged on activation
    QTest::newRow("weapons") << 1 << "formMain" << "New &Project" << "";
    QTest::newRow("systems") << 2 << "formRepair" << "New &Project" << "- Repairs Editor now active";
    QTest::newRow("design") << 3 << "formBody" << "&Project" << "";
    QTest::newRow("units") << 4 << "formUnits" << "Begin &New Project" << "";
    QTest::newRow("structures") << 5 << "formStrucs" << "Begin &New Project" << "";
    QTest::newRow("warheads") << 6 << "formModify" << "Begin &New Project" << "";
    QTest::newRow("terrain") << 7 << "formTerrain" << "Begin &New Project" << "";
    QTest::newRow("research") << 8 << "formResch" << "New Project" << "- Research Editor now active";
    QTest::newRow("functions") << 9 << "formFuncs" << "Begin New Project" << "- Functions Editor now active";
  }

  void editorMenus() {
    QFETCH(int, code);
    QFETCH(QString, window);
    QFETCH(QString, newProject);
    QFETCH(QString, activeLine);

    // Exit from the editor's menu ends the program in order.
    Prepare(false, true, code);
    Script exit;
    exit.steps = {EditorCommand(window, kExit)};
    QCOMPARE(Run(exit, {}), 0);
    QVERIFY(!g_stuck);
    QCOMPARE(exit.goneInHandler, 0);
    QCOMPARE(exit.boxes.size(), std::size_t{1});
    QCOMPARE(exit.boxes.front(), QString("Modwright|Exit QLMW and return to Windows?"));
    std::string log = Log();
    QVERIFY(Has(log, "Successful QLMW shutdown:"));
    if (!activeLine.isEmpty()) QVERIFY2(Has(log, activeLine.toStdString()), qPrintable(activeLine));
    QVERIFY(!TopWindow(window));

    // A new project from the editor's menu closes the editors (the
    // Functions editor reloads instead) and opens the Weapons editor. The
    // program folder is the one the first run left.
    Script fresh;
    fresh.acceptStandards = true;
    QPointer<QWidget> before;
    std::vector<int> stillOpen;
    bool beforeGone = false;
    bool weaponsShown = false;
    fresh.steps = {[&] {
                     before = TopWindow(window);
                     return before && QApplication::activeWindow() == before;
                   },
                   EditorCommand(window, newProject),
                   [&] {
                     for (int c = 1; c <= 9; ++c)
                       if (CurrentSession().editors.IsOpen(c)) stillOpen.push_back(c);
                     beforeGone = before.isNull();
                     weaponsShown = TopWindow("formMain") != nullptr;
                     return true;
                   },
                   [&] {
                     if (QWidget* master = TopWindow("formMaster")) {
                       for (QAction* a : master->findChildren<QAction*>())
                         if (a->text() == kExit) Later(a, [](QAction* act) { act->trigger(); });
                     }
                     return true;
                   }};
    QCOMPARE(Run(fresh, {}), 0);
    QVERIFY(!g_stuck);
    QCOMPARE(fresh.goneInHandler, 0);
    QVERIFY(fresh.welcomeShown);
    QVERIFY(fresh.boxes.size() >= 2);
    QCOMPARE(fresh.boxes.front(), QString("Confirmation|Begin a new QL mod?"));
    const std::vector<int> expected = code == 9 ? std::vector<int>{1, 9} : std::vector<int>{1};
    QCOMPARE(stillOpen, expected);
    QVERIFY(weaponsShown);
    // The editor that asked is gone (a new Weapons editor is another
    // window), unless it is the one that stays.
    QCOMPARE(beforeGone, code != 9);
    log = Log();
    QVERIFY(Has(log, "Successful QLMW shutdown:"));
  }

  // With Keep Log off the warnings of a damaged standard are still there to
  // read: the status text counts them, a click on it opens the Load Report,
  // whose rows and copied text name the file, line, section and ID.
  void damagedStandardIsReportedWhateverKeepLogSays() {
    Prepare(false);
    WriteFileAtomic(Folder() / "user.cfg", "[QLMW 2.0]\r\n[Options]\r\nKeepLog=0\r\nLoadWindow=0\r\n");
    const fs::path weapons = Folder() / "SampleWeapons.dtb";
    std::string bytes = Read(weapons);
    const std::string cost = "\"Arc Mortar\",1,110,";
    QVERIFY(Has(bytes, cost));
    bytes.replace(bytes.find(cost), cost.size(), "\"Arc Mortar\",1,");
    QVERIFY(WriteFileAtomic(weapons, bytes));

    Script s;
    QString status;
    int rows = -1;
    QStringList first;
    QString copied;
    s.steps = {[&] {
                 auto* master = qobject_cast<FormMaster*>(TopWindow("formMaster"));
                 if (!master || master->StatusText().isEmpty()) return false;
                 status = master->StatusText();
                 QWidget* text = master->findChild<QWidget*>("Msg")->findChildren<QLabel*>().at(1);
                 Later(text, [](QWidget* label) { QTest::mouseClick(label, Qt::LeftButton); });
                 return true;
               },
               [&] {
                 QWidget* report = TopWindow("formLoadReport");
                 if (!report) return false;
                 auto* list = report->findChild<QTreeWidget*>("lstWarnings");
                 rows = list->topLevelItemCount();
                 for (int c = 0; rows > 0 && c < list->columnCount(); ++c) first << list->topLevelItem(0)->text(c);
                 QApplication::clipboard()->clear();
                 report->findChild<QPushButton*>("cmdCopy")->click();
                 copied = QApplication::clipboard()->text();
                 return true;
               },
               [&] {
                 if (QWidget* master = TopWindow("formMaster"))
                   if (QAction* a = MasterCommand(master, kExit)) Later(a, [](QAction* act) { act->trigger(); });
                 return true;
               }};
    QCOMPARE(Run(s, {}), 0);
    QVERIFY(!g_stuck);
    QVERIFY2(status.startsWith("Ready; ") && status.endsWith(" click here to read them"), qPrintable(status));
    QVERIFY(rows >= 1);
    QCOMPARE(status, QString("Ready; %1 %2, click here to read them").arg(rows).arg(rows == 1 ? "warning" : "warnings"));
    QCOMPARE(first.mid(0, 4), (QStringList{"SampleWeapons.dtb", "13", "Weps", "QW-Mortar"}));
    QVERIFY2(first.value(4).contains("record dropped"), qPrintable(first.value(4)));
    QVERIFY2(copied.startsWith("Standard Sample.sdb\r\nFile\tLine\tSection\tID\tMessage\r\n"
                               "SampleWeapons.dtb\t13\tWeps\tQW-Mortar\t"),
             qPrintable(copied));
    QCOMPARE(copied.count("\r\n"), rows + 2);
  }

  // Paths stay as typed from the command line to the file system, into
  // user.cfg, and into the log as Unicode escapes.
  void nativePaths_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("cyrillic") << QString::fromUtf8("\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82")
                              << QString("\\u1087?\\u1088?\\u1086?\\u1077?\\u1082?\\u1090?");
    QTest::newRow("accented") << QString::fromUtf8("caf\xC3\xA9") << QString("caf\\u233?");
    QTest::newRow("emoji") << QString::fromUtf8("mods \xF0\x9F\x9A\x80") << QString("mods \\u-10179?\\u-8576?");
    QTest::newRow("brace") << QString("br}ace") << QString("br\\}ace");
  }

  void nativePaths() {
    QFETCH(QString, folder);
    QFETCH(QString, escaped);
    Prepare(false);
    const fs::path projectDir = dir->path() / QFile::encodeName(folder).toStdString();
    fs::create_directories(projectDir);
    const fs::path project = projectDir / "m.wew";
    const std::string projectText = project.string();
    const std::string escapedPath = (dir->path() / escaped.toStdString() / "m.wew").string();

    // Saved through the file picker.
    Script create;
    create.pickedFiles = {project};
    create.masterCommands = {kSaveAs, kExit};
    create.answers["Confirmation"] = QMessageBox::No;
    QCOMPARE(Run(create, {}), 0);
    QVERIFY(!g_stuck);
    QVERIFY(fs::is_regular_file(project));
    QVERIFY(Has(Config(), "File1=" + projectText + "\r\n"));
    QVERIFY(Has(Log(), "modFiles.SaveBinary({\\cf3 " + escapedPath + "})"));

    // Opened from the command line and saved again.
    Script reopen;
    reopen.masterCommands = {kSave, kExit};
    reopen.answers["Confirmation"] = QMessageBox::No;
    QCOMPARE(Run(reopen, {projectText}), 0);
    QVERIFY(!g_stuck);
    const std::string log = Log();
    QVERIFY(Has(log, "Command Line Parameters = {\\cf2 " + escapedPath + "}"));
    QVERIFY(Has(log, "* Will load " + escapedPath + " after startup"));
    QVERIFY(Has(log, "Now loading {\\cf2 " + escapedPath + "}"));
    QVERIFY(!Has(log, "not found"));
    QVERIFY(Has(log, "modFiles.SaveBinary({\\cf3 " + escapedPath + "})"));
    QVERIFY(Has(log, "Successful QLMW shutdown:"));
    QVERIFY(Has(Config(), "File1=" + projectText + "\r\n"));
    // Nothing was written under another spelling of the folder.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir->path())) {
      (void)e;
      ++entries;
    }
    QCOMPARE(entries, 2);  // the program folder and the project's folder
  }

  // "qlmw m.wew" in the project's folder: the path is taken from there,
  // although the program folder is current by the time it is read, and the
  // master window names the file from the first moment.
  void relativeCommandLinePathLoadsFromTheStartFolder() {
    Prepare(false);
    const fs::path projectDir = dir->path() / "mods";
    fs::create_directories(projectDir);
    const fs::path project = projectDir / "m.wew";
    Script create;
    create.pickedFiles = {project};
    create.masterCommands = {kSaveAs, kExit};
    create.answers["Confirmation"] = QMessageBox::No;
    QCOMPARE(Run(create, {}), 0);
    QVERIFY(fs::is_regular_file(project));

    const fs::path before = fs::current_path();
    fs::current_path(projectDir);
    Script reopen;
    reopen.masterCommands = {kExit};
    const int rc = Run(reopen, {"m.wew"});
    fs::current_path(before);
    QCOMPARE(rc, 0);
    QVERIFY(!g_stuck);
    const std::string log = Log();
    QVERIFY2(Has(log, "* Will load " + project.string() + " after startup"),
             log.substr(log.find("Will load") == std::string::npos ? 0 : log.find("Will load"), 300).c_str());
    QVERIFY(!Has(log, "not found"));
    QCOMPARE(reopen.firstFilePanel, QString("m.wew  "));
    QVERIFY(Has(Config(), "File1=" + project.string() + "\r\n"));

    // A file that is not there is said, not only logged.
    fs::current_path(projectDir);
    Script missing;
    missing.masterCommands = {kExit};
    const int rc2 = Run(missing, {"\"gone.wew\""});
    fs::current_path(before);
    QCOMPARE(rc2, 0);
    bool told = false;
    for (const QString& box : missing.boxes) told = told || box.contains("Could not find the project file");
    QVERIFY(told);
  }
};

int main(int argc, char** argv) {
  AppRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_run.moc"
