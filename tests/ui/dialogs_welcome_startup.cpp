// Start-up without "user.dtb": the welcome form of the Standards dialog
// decides whether the program runs.  Exit ends it in order, with the
// shutdown marker; choosing a standard with "make default" writes "user.dtb".

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/TempDir.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "shell/ActivityLog.h"
#include "shell/Startup.h"
#include "ui/dialogs/AppStandardsBackend.h"
#include "ui/dialogs/FormStandards.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

using namespace qlmw;

namespace {

// The shared fakes; every reading of the clock's seconds moves them on.
struct FakeClock : test::FakeClock {
  FakeClock() {
    ticking = true;
    seconds = 40000;
    ms = 40000000;
    dateTime = "12/12/2026 23:00:00";
  }
};
using QuietPrompter = test::FakePrompter;

}  // namespace

class WelcomeStartupTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;

  // Runs start-up with the welcome form; act drives the dialog once shown.
  StartResult Start(const std::function<void(FormStandards&)>& act, Standard& standard, Project& project) {
    Session session;
    session.programFolder = dir->path();
    ActivityLog log(ActivityLog::PathIn(dir->path()));
    FakeClock clock;
    QuietPrompter prompter;
    AppStandardsBackend backend(dir->path(), standard, project, clock);
    StartupHooks hooks;
    hooks.createEmptyStandard = [&] { ResetStandard(standard); };
    hooks.newProject = [&] { NewProject(project, standard.Data, standard.FileName, clock); };
    hooks.defaultStandardName = [&] { return GetDefaultStandard(dir->path()); };
    hooks.loadStandard = [&](const std::string& name) { return backend.SwitchStandard(dir->path() / name) >= 0; };
    hooks.showWelcome = [&] {
      FormStandards dlg(backend, prompter, dir->path());
      dlg.SetMode(kFormWelcome);
      QTimer::singleShot(0, &dlg, [&] { act(dlg); });
      dlg.exec();
      return dlg.Outcome() != kStandardsCancelled;
    };
    Startup startup(session, log, prompter, clock, hooks);
    StartResult r = startup.Run("");
    SetLogSink(nullptr);
    return r;
  }

  std::string LogText() {
    std::string bytes;
    ReadFileBytes(ActivityLog::PathIn(dir->path()), bytes);
    return bytes;
  }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    std::filesystem::copy(QLMW_DATA_DIR, dir->path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir->path() / "user.dtb");
  }

  void exitEndsTheProgram() {
    Standard standard;
    Project project;
    bool shown = false;
    StartResult r = Start(
        [&](FormStandards& dlg) {
          shown = dlg.isVisible();
          QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        },
        standard, project);
    QVERIFY(shown);
    QVERIFY(r == StartResult::Exit);
    QVERIFY(standard.ID.empty());
    QVERIFY(!std::filesystem::exists(dir->path() / "user.dtb"));
    // A deliberate exit: the next start must not raise the bug alert.
    QVERIFY(LogText().find("Successful QLMW shutdown") != std::string::npos);
  }

  void choosingWithMakeDefaultWritesUserDtb() {
    Standard standard;
    Project project;
    StartResult r = Start(
        [&](FormStandards& dlg) {
          auto items = dlg.List()->findItems("Sample.sdb", Qt::MatchExactly);
          QVERIFY(!items.isEmpty());
          dlg.List()->setCurrentItem(items.front());
          dlg.DefaultCheck()->setChecked(true);
          QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        },
        standard, project);
    QVERIFY(r == StartResult::Run);
    std::string bytes;
    QVERIFY(ReadFileBytes(dir->path() / "user.dtb", bytes));
    QCOMPARE(bytes, std::string("QLMW 2.0\r\nload Sample.sdb\r\n"));
    QCOMPARE(standard.ID, std::string("Sample"));
    QCOMPARE(project.StandardName, std::string("Sample.sdb"));
    // The next start finds the default standard by itself.
    QCOMPARE(GetDefaultStandard(dir->path()), std::string("Sample.sdb"));
  }
};

QTEST_MAIN(WelcomeStartupTest)
#include "dialogs_welcome_startup.moc"
