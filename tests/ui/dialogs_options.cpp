// The Options dialog: auto-save box, browsing, accept and undo, pages.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "base/Log.h"
#include "base/TempDir.h"
#include "compile/PackerCommand.h"
#include "ui/dialogs/FormConfig.h"
#include "ui/shell/QtText.h"

#include <fstream>

using namespace qlmw;

namespace {

// Records each log line's text in arrival order and ignores the bool argument. The browsing test
// reads these lines back by position, so it depends on that order.
struct CaptureLog : LogSink {
  std::vector<std::string> lines;
  void Line(std::string_view text, bool) override { lines.emplace_back(text); }
  void Flush() override {}
};

}  // namespace

// QtTest runs init before every slot, so each test gets a fresh default config and project. Tests
// that change them, such as the auto-save and pages tests, cannot affect one another.
class OptionsDialogTest : public QObject {
  Q_OBJECT

  UserConfig config;
  Project project;

 private slots:
  void init() {
    config = UserConfig{};
    project = Project{};
  }

  // Traced: 600 seconds shows "10" minutes. Unchecking shows "0", disables the box and stores 0.
  // Checking again offers 5 minutes, which is 300 seconds. One key typed after the "5" gives "52",
  // and 52 × 60 = 3120 seconds.
  void autoSaveOffAndOnGivesFiveMinutes() {
    config.autoSave = 600;
    // The last three arguments appear in the version list as "2.0 Build 155", as the pages test
    // shows.
    FormConfig dlg(config, project, "/opt/qlmw/", false, 2, 0, 155);
    QVERIFY(dlg.AutoSaveCheck()->isChecked());
    QCOMPARE(dlg.AutoSaveMinutes()->text(), QString("10"));
    dlg.AutoSaveCheck()->setChecked(false);
    QCOMPARE(dlg.AutoSaveMinutes()->text(), QString("0"));
    QVERIFY(!dlg.AutoSaveMinutes()->isEnabled());
    // Edits land in the dialog's working copy at once, not in the config it was given.
    QCOMPARE(dlg.WorkingCopy().autoSave, 0.0f);
    dlg.AutoSaveCheck()->setChecked(true);
    QCOMPARE(dlg.AutoSaveMinutes()->text(), QString("5"));
    QCOMPARE(dlg.WorkingCopy().autoSave, 300.0f);
    QTest::keyClicks(dlg.AutoSaveMinutes(), "2");  // "52"
    QCOMPARE(dlg.WorkingCopy().autoSave, 3120.0f);
    QCOMPARE(config.autoSave, 600.0f);  // the program-wide record is untouched until accepted
  }

  // The packer is found under its name on this system (no ".exe" on Linux).
  void findsTheShellPackerUnderItsOwnName() {
    TempDir dir;
    {
      // The inner block destroys this dialog before the packer file exists, so the second dialog's
      // search is the only one that sees it.
      FormConfig missing(config, project, dir.path(), false, 2, 0, 155);
      QCOMPARE(missing.ShellWdgLabel()->text(), QString("(Not Found)"));
    }
    std::filesystem::create_directories(dir.path() / "MakeWDG");
    // ShellWdgProgramName supplies the platform's file name, so this test passes on systems with
    // and without ".exe".
    const auto shell = dir.path() / "MakeWDG" / ShellWdgProgramName();
    std::ofstream(shell) << "x";
    FormConfig found(config, project, dir.path(), false, 2, 0, 155);
    // Once found, the label shows the packer's full path rather than a placeholder.
    QCOMPARE(found.ShellWdgLabel()->text(), ui::FromPath(shell));
  }

  void acceptSavesUndoRestores() {
    UserConfig written;
    int nullCalls = 0;
    FormConfig dlg(config, project, "/opt/qlmw/", false, 2, 0, 155);
    // This hook stands in for the disk write. It keeps a copy of what would be written and reports
    // success by returning true.
    dlg.save = [&](const UserConfig& c, std::string*) {
      written = c;
      return true;
    };
    // Counts callbacks for the null-display setting. The test never touches that setting, so the
    // count must stay 0 after accepting.
    dlg.showNullChanged = [&] { ++nullCalls; };
    // Entry 10, the last of the 11 entries, maps to loadWindow 50.
    dlg.StartWindow()->setCurrentIndex(10);
    QCOMPARE(dlg.WorkingCopy().loadWindow, std::int16_t(50));
    dlg.RecentCount()->setText("4");
    QCOMPARE(dlg.WorkingCopy().maxFiles, std::int16_t(4));
    // UndoChanges puts the working copy back to the values the dialog opened with, and the combo
    // box follows it back to index 0.
    dlg.UndoChanges();
    QCOMPARE(dlg.WorkingCopy().loadWindow, std::int16_t(0));
    QCOMPARE(dlg.StartWindow()->currentIndex(), 0);
    dlg.RecentCount()->setText("3");
    // Accepting copies the working copy into the caller's config, passes it to the save hook and
    // closes the dialog as Accepted.
    dlg.AcceptAndSave();
    QCOMPARE(config.maxFiles, std::int16_t(3));
    QCOMPARE(written.maxFiles, std::int16_t(3));
    QCOMPARE(nullCalls, 0);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  void startWindowFiftySelectsLastEntry() {
    // Going the other way from acceptSavesUndoRestores, a stored 50 selects the last of the 11
    // entries.
    config.loadWindow = 50;
    FormConfig dlg(config, project, "/opt/qlmw/", false, 2, 0, 155);
    QCOMPARE(dlg.StartWindow()->currentText(), QString("Last Open Window"));
    QCOMPARE(dlg.StartWindow()->count(), 11);
  }

  void browsingForTheGameStoresItsFolder() {
    CaptureLog log;
    // SetLogSink returns the sink it replaces; that sink is put back at the end of the test.
    LogSink* old = SetLogSink(&log);
    FormConfig dlg(config, project, "/opt/qlmw/", false, 2, 0, 155);
    QCOMPARE(dlg.GamePathLabel()->text(), QString(" - Not Found -"));
    std::filesystem::path initial;
    // This hook stands in for the file picker. It records the start folder and returns a path only
    // when the filter names the game's executable; for any other filter it returns nullopt, as a
    // cancelled picker would.
    dlg.chooseFile = [&](const QString& filter, const std::filesystem::path& folder) {
      initial = folder;
      return filter.contains("quarsel.exe") ? std::optional<std::filesystem::path>("/games/Quarsel/quarsel.exe")
                                            : std::nullopt;
    };
    dlg.Browse(0);
    QCOMPARE(initial, std::filesystem::path("/opt/qlmw/"));
    // The chosen file's folder is stored with its trailing separator, not the executable's path.
    QCOMPARE(dlg.WorkingCopy().gamePath, std::string("/games/Quarsel/"));
    QCOMPARE(dlg.GamePathLabel()->text(), QString("/games/Quarsel/"));
    QCOMPARE(log.lines.front(), std::string("formConfig.cmdSearch_Click["));
    QCOMPARE(log.lines[1], std::string("- Index=0"));
    QCOMPARE(log.lines[2], std::string("Searching for Quarsel..."));
    QCOMPARE(log.lines.back(), std::string("]"));
    // Index 2 asks with a different filter, so the hook returns nullopt. The log ends with the
    // cancel note and pieSlicerPath stays empty.
    dlg.Browse(2);  // cancelled
    QCOMPARE(log.lines.back(), std::string("]User selected cancel"));
    QVERIFY(dlg.WorkingCopy().pieSlicerPath.empty());
    SetLogSink(old);
  }

  void pagesAndVersions() {
    // With the bool set, the dialog opens on tab 0 and shows the debug banner. The options form
    // opened later has the bool unset, so it opens on tab 1 with an empty banner.
    FormConfig about(config, project, "/opt/qlmw/", true, 2, 0, 155);
    about.ShowFrame = 0;
    about.show();
    QCOMPARE(about.Tabs()->currentIndex(), 0);
    QCOMPARE(about.DebugLabel()->text(), QString("QLMW Debug Mode Activated!"));
    QCOMPARE(about.ProgramVersions()->item(0)->text(), QString("QLMW2.0 Build 155"));
    QCOMPARE(about.ProjectVersions()->item(0)->text(),
             QString("No version info available for current QLMW project data."));
    about.hide();

    // With a file path and version numbers set, the project list gains a second row. Here section
    // 1 is reported as weapons data v270.
    project.FilePath = "/mods/tanks.wew";
    project.FormatVersion = 264;
    project.SectionVersions[1] = 270;
    FormConfig opts(config, project, "/opt/qlmw/", false, 2, 0, 155);
    opts.show();
    QCOMPARE(opts.Tabs()->currentIndex(), 1);
    QVERIFY(opts.DebugLabel()->text().isEmpty());
    QCOMPARE(opts.ProjectVersions()->count(), 2);
    QCOMPARE(opts.ProjectVersions()->item(1)->text(), QString("  Weapons data:  v270"));
  }
};

QTEST_MAIN(OptionsDialogTest)
#include "dialogs_options.moc"
