// The import, recovery and file watcher windows driven offscreen on the
// sample standard.  Set QLMW_SHOT_DIR to keep screenshots of them.

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <fstream>
#include <iterator>

#include "base/CaptureLogSink.h"
#include "base/NativePath.h"
#include "base/SystemInterfaces.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"
#include "ui/projectfiles/FormImport.h"
#include "ui/projectfiles/FormRecover.h"
#include "ui/projectfiles/FormWatcher.h"
#include "ui/projectfiles/RecoveryArea.h"
#include "base/TempDir.h"
#include "support/FakeAutosave.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

namespace qlmw {
namespace {


// Drives the import, recovery and file watcher windows offscreen against the sample standard,
// using fake prompter, clock and autosave objects so every dialog answer and timestamp is
// scripted. initTestCase builds and saves one source project, from_, that all import and recovery
// tests read. init then resets the clock to 10:00, the target project and the fakes before each
// test, so tests do not depend on each other's order. The file-local helpers find rows by the item
// ID held in each row's tooltip, and Shot only writes a screenshot when the environment variable
// is set.
void Shot(QWidget* w, const char* name) {
  const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
  if (dir.isEmpty()) return;
  w->show();
  QCoreApplication::processEvents();
  w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Collects the tooltip of each top-level row, which the window uses as the item ID, so lists can
// be compared in order.
QStringList Names(const QTreeWidget* list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->toolTip(0);
  return out;
}

// Makes the row whose tooltip equals id the current item; QFAIL records the failure and returns
// from this helper only, so the caller keeps running.
void Select(QTreeWidget* list, const QString& id) {
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->toolTip(0) == id) {
      list->setCurrentItem(list->topLevelItem(i));
      return;
    }
  }
  QFAIL(qPrintable("no row " + id));
}

}  // namespace

// Each private slot is one test; QtTest runs initTestCase once, then init before every test slot.
class ProjectFileWindowsTest : public QObject {
  Q_OBJECT

  Standard standard_;
  // Target of imports and of the watcher; rebuilt as a new project in init.
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;
  test::FakeAutosave autosave_;
  TempDir dir_;
  // Saved source project written once by initTestCase and read by the import and recovery tests.
  std::filesystem::path from_;

  std::filesystem::path Path(const char* name) const { return dir_.path() / name; }

  // Builds an ImportEnv wired to the fixture members; an empty file makes chooseFile return
  // nullopt, which stands for cancelling the file dialog.
  ImportEnv Env(std::filesystem::path file) {
    ImportEnv env;
    env.project = &project_;
    env.standard = &standard_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    env.autosave = &autosave_;
    env.chooseFile = [file]() -> std::optional<std::filesystem::path> {
      if (file.empty()) return std::nullopt;
      return file;
    };
    return env;
  }

 private slots:
  void initTestCase() {
    std::string error;
    // Every later step needs the sample standard, so a failed load stops the whole run here.
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
    // The other file customises a default weapon and a default structure
    // and adds a weapon.
    Project from;
    NewProject(from, standard_.Data, standard_.FileName, clock_);
    for (auto [family, id] : {std::pair{1, "QW-Gatling"}, std::pair{7, "QX-Wall"}}) {
      // Keep mode adds the default item, and the returned list position must be positive to be
      // used below.
      const int pos = AddToProject(from, standard_.Data, family, standard_.Data, id, AddMode::Keep);
      QVERIFY(pos > 0);
      FamilyTable& t = from.Data.Table(family);
      // IndexList maps the list position to an index into Items; setting parameter 2 to 777 makes
      // the item differ from its default.
      t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].SetParm(2, 777);
    }
    // Duplicate mode adds a second Gatling, which ChangeID then renames to QW-Custom so the file
    // also holds an item with no default slot.
    const int copy = AddToProject(from, standard_.Data, 1, standard_.Data, "QW-Gatling", AddMode::Duplicate);
    QVERIFY(ChangeID(from, standard_.Data, 1, copy, "QW-Custom") > 0);
    from_ = Path("from.wew");
    // SaveProject returns 1 when the file was written.
    QCOMPARE(SaveProject(from, from_, prompter_), 1);
  }

  void init() {
    clock_ = test::FakeClock{};
    clock_.seconds = 10 * 3600;  // 10:00
    // The millisecond clock is kept in step with seconds: 36000 s gives 36,000,000 ms.
    clock_.ms = clock_.seconds * 1000LL;
    NewProject(project_, standard_.Data, standard_.FileName, clock_);
    prompter_.asked.clear();
    prompter_.answers.clear();
    autosave_ = test::FakeAutosave{};
  }

  // An editor's import offers its own family only.
  void importFromAnEditorOffersItsFamily() {
    ImportEnv env = Env(from_);
    env.family = 7;
    FormImport w(std::move(env));
    QVERIFY(w.Browse());
    // Family 7 turns the heading to structures and limits every offered row to family 07 in column
    // 2.
    QCOMPARE(w.LeftHeading()->text(), QStringLiteral("Structures Found In WEW:"));
    QVERIFY(w.LeftList()->topLevelItemCount() > 0);
    for (int i = 0; i < w.LeftList()->topLevelItemCount(); ++i)
      QCOMPARE(w.LeftList()->topLevelItem(i)->text(2), QStringLiteral("07"));
    // Add All then moves every offered row across, leaving the left list empty.
    QTest::mouseClick(w.Button("cmdAddAll"), Qt::LeftButton);
    QCOMPARE(w.LeftList()->topLevelItemCount(), 0);
    for (int i = 0; i < w.RightList()->topLevelItemCount(); ++i)
      QCOMPARE(w.RightList()->topLevelItem(i)->text(2), QStringLiteral("07"));
  }

  void importWindowMovesRowsAndImportsOnYes() {
    FormImport w(Env(from_));
    // Before Browse loads a file, the heading shows a placeholder and Add All stays disabled.
    QCOMPARE(w.LeftHeading()->text(), QStringLiteral("(data)"));
    QVERIFY(!w.Button("cmdAddAll")->isEnabled());
    QVERIFY(w.Browse());
    QCOMPARE(w.windowTitle(), QStringLiteral("Import Saved Data"));
    QCOMPARE(w.LeftHeading()->text(), QStringLiteral("Components Found In WEW:"));
    // Only the first page button is enabled, and Add and Import wait for a selection or a chosen
    // row.
    QVERIFY(w.PageButton(0)->isEnabled());
    QVERIFY(!w.PageButton(1)->isEnabled());
    QVERIFY(!w.Button("cmdAdd")->isEnabled());
    QVERIFY(!w.Button("cmdImport")->isEnabled());
    const QStringList offered = Names(w.LeftList());
    QCOMPARE(offered.size(), int(w.Session().Rows().size()));
    // Rows are ordered by family and then by position in the file, so the duplicate follows the
    // default it came from and weapons come before structures.
    QVERIFY(offered.indexOf("QW-Custom") > offered.indexOf("QW-Gatling"));
    QVERIFY2(offered.indexOf("QX-Wall") > offered.indexOf("QW-Custom"), "weapons before structures");

    // "Add All ->" with a weapon selected takes every weapon, no structure.
    Select(w.LeftList(), "QW-Custom");
    QVERIFY(w.Button("cmdAdd")->isEnabled());
    QTest::mouseClick(w.Button("cmdAddAll"), Qt::LeftButton);
    // One row per weapon slot of the standard plus one for the renamed duplicate, which has no
    // slot.
    const int weapons = standard_.Data.Table(1).SlotCount() + 1;
    QCOMPARE(w.RightList()->topLevelItemCount(), weapons);
    QVERIFY(!Names(w.RightList()).contains("QX-Wall"));
    QTest::mouseClick(w.Button("cmdSkipAll"), Qt::LeftButton);
    QCOMPARE(w.RightList()->topLevelItemCount(), 0);

    Select(w.LeftList(), "QW-Gatling");
    QTest::mouseClick(w.Button("cmdAdd"), Qt::LeftButton);
    Select(w.LeftList(), "QW-Custom");
    QTest::mouseClick(w.Button("cmdAdd"), Qt::LeftButton);
    Select(w.LeftList(), "QX-Wall");
    QTest::mouseClick(w.Button("cmdAdd"), Qt::LeftButton);
    QCOMPARE(Names(w.RightList()), (QStringList{"QW-Gatling", "QW-Custom", "QX-Wall"}));
    Select(w.RightList(), "QX-Wall");
    QTest::mouseClick(w.Button("cmdSkip"), Qt::LeftButton);
    QCOMPARE(Names(w.RightList()), (QStringList{"QW-Gatling", "QW-Custom"}));
    QVERIFY(w.Button("cmdImport")->isEnabled());
    Shot(&w, "import_window");

    // A second window runs the import itself through the direct methods rather than clicks.
    FormImport again(Env(from_));
    QVERIFY(again.Browse());
    Select(again.LeftList(), "QW-Gatling");
    again.AddSelected();
    Select(again.LeftList(), "QW-Custom");
    again.AddSelected();
    prompter_.answers = {PromptAnswer::Yes};
    again.ImportData();
    // Only the Gatling clashes with a default ID, so exactly one question is asked; QW-Custom
    // imports without one.
    QCOMPARE(prompter_.asked.size(), std::size_t(1));
    QVERIFY(prompter_.asked[0].text.find("The Rotary Slug Gun item uses the same internal ID") == 0);
    QCOMPARE(again.result(), int(QDialog::Accepted));
    const FamilyTable& t = project_.Data.Table(1);
    QCOMPARE(t.ListCount(), 2);
    // Answering Yes keeps the default and adds the import under a new ID with a -2 suffix; the
    // renamed copy keeps its own ID.
    QCOMPARE(t.Items[static_cast<std::size_t>(t.IndexList[1])].ID, std::string("QW-Gatling-2"));
    QCOMPARE(t.Items[static_cast<std::size_t>(t.IndexList[2])].ID, std::string("QW-Custom"));
    // A successful import starts the autosave.
    QVERIFY(autosave_.running);
  }

  void importCancelKeepsTheWindowAndTheProject() {
    ImportEnv env = Env(from_);
    int imports = 0;
    env.imported = [&](const ImportOutcome&) { ++imports; };
    FormImport w(std::move(env));
    QVERIFY(w.Browse());
    Select(w.LeftList(), "QW-Custom");
    w.AddSelected();
    Select(w.LeftList(), "QX-Wall");
    w.AddSelected();
    // Copy of the data taken before the cancelled import, so the check below can prove nothing
    // changed.
    const DataSet before = project_.Data;
    prompter_.answers = {PromptAnswer::Cancel};
    w.ImportData();
    QCOMPARE(prompter_.asked.size(), std::size_t(1));
    QVERIFY(project_.Data == before);
    QCOMPARE(imports, 0);
    // Result 0 means the dialog is neither accepted nor closed, and the chosen rows stay on the
    // right.
    QCOMPARE(w.result(), 0);
    QCOMPARE(w.RightList()->topLevelItemCount(), 2);

    // No replaces the untouched default in its own slot, one undoable step.
    prompter_.answers = {PromptAnswer::No};
    w.ImportData();
    QCOMPARE(imports, 1);
    // With No, the wall replaces the default in its slot, so family 7 lists one item, and the
    // import callback runs once.
    QCOMPARE(project_.Data.Table(7).ListCount(), 1);
    QCOMPARE(FindSlot(7, project_.Data, "QX-Wall"), FindSlot(7, standard_.Data, "QX-Wall"));
  }

  void importWindowOpensOnlyWithAFile() {
    // No chosen file means Run returns false without asking anything; a file with junk contents is
    // refused with one message.
    QVERIFY(!FormImport::Run(Env({})));
    std::ofstream(Path("junk.wew"), std::ios::binary) << "junk";
    QVERIFY(!FormImport::Run(Env(Path("junk.wew"))));
    QCOMPARE(prompter_.asked.size(), std::size_t(1));
  }

  void recoveryViewShowsTagsOnTheirOwnLines() {
    FormRecover w(prompter_, [this]() -> std::optional<std::filesystem::path> { return from_; });
    QCOMPARE(w.windowTitle(), QStringLiteral("Recover Data"));
    QCOMPARE(w.LoadButton()->text(), QStringLiteral("Load WEW..."));
    QTest::mouseClick(w.LoadButton(), Qt::LeftButton);
    const std::vector<RecoveryLine> lines = w.Area()->Lines();
    QVERIFY(lines.size() >= 6);
    QCOMPARE(QString::fromStdString(lines[1].runs[0].text), QStringLiteral("[Info]"));
    QVERIFY(lines[1].runs[0].tag);
    // The area grows to fit every line at its fixed line height.
    QVERIFY(w.Area()->height() >= int(lines.size()) * RecoveryArea::kLineHeight);
    Shot(&w, "recovery_window");

    // A broken tag: the rest of the file hangs on the last good one.
    std::ifstream in(from_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Overwriting the bracket of the first [Desg] breaks that tag, so its content joins the line
    // before and the view has one line fewer.
    bytes[bytes.find("[Desg]")] = '#';
    std::ofstream(Path("damaged.wew"), std::ios::binary) << bytes;
    QVERIFY(w.LoadFile(Path("damaged.wew")));
    QCOMPARE(w.Area()->Lines().size(), lines.size() - 1);
    Shot(&w, "recovery_window_damaged");
    // Reloading the intact file restores the full view, against which the refused loads below are
    // measured.
    QVERIFY(w.LoadFile(from_));

    // A file carrying an older version stamp is refused with the version message.
    std::ofstream(Path("old.wew"), std::ios::binary) << "QLMW 2.5.0.Binary[Info]";
    QVERIFY(!w.LoadFile(Path("old.wew")));
    QCOMPARE(prompter_.asked.back().text,
             std::string("This function only works on binary WEW's with a version stamp of 260 or higher."));
    QVERIFY(!w.LoadFile(std::string(QLMW_DATA_DIR) + "/user.dtb"));
    QCOMPARE(prompter_.asked.back().text, std::string("Unable to comply; selected file is not a QLMW data file."));
    // A refused file keeps the view.
    QCOMPARE(w.Area()->Lines().size(), lines.size());
  }

  // Recover Data says where a file is damaged and offers a salvage load of
  // the file it shows; the window closes when the load took.
  void recoveryOffersASalvageLoad() {
    // The salvage callback records every path it is given and returns loads, so the test decides
    // whether a salvage load succeeds.
    std::vector<std::filesystem::path> salvaged;
    bool loads = false;
    FormRecover w(prompter_, [this]() -> std::optional<std::filesystem::path> { return from_; }, nullptr,
                  [&](const std::filesystem::path& p) {
                    salvaged.push_back(p);
                    return loads;
                  });
    // With a salvage callback the button is shown, but it stays disabled until a damaged file is
    // loaded.
    QVERIFY(!w.SalvageButton()->isHidden());
    QVERIFY(!w.SalvageButton()->isEnabled());
    QVERIFY(w.LoadFile(from_));
    QVERIFY2(w.Summary()->text().startsWith("No damage: "), qPrintable(w.Summary()->text()));

    std::ifstream in(from_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t wepn = bytes.find("[Wepn]");
    bytes[wepn] = '#';
    std::ofstream(Path("salvage.wew"), std::ios::binary) << bytes;
    QVERIFY(w.LoadFile(Path("salvage.wew")));
    // The reported offset equals the byte position of the broken [Wepn] tag.
    QVERIFY2(w.Summary()->text().startsWith(QStringLiteral("First damaged offset: %1 (no section tag). ").arg(wepn)),
             qPrintable(w.Summary()->text()));
    QVERIFY2(w.Summary()->text().contains("intact sections follow the first damage"), qPrintable(w.Summary()->text()));
    QVERIFY(w.SalvageButton()->isEnabled());
    Shot(&w, "recovery_window_salvage");
    QTest::mouseClick(w.SalvageButton(), Qt::LeftButton);
    QCOMPARE(salvaged, std::vector<std::filesystem::path>{Path("salvage.wew")});
    // The callback returned false, so the window is not accepted and stays open.
    QVERIFY(w.result() != QDialog::Accepted);
    loads = true;
    QVERIFY(w.Salvage());
    QCOMPARE(w.result(), int(QDialog::Accepted));

    // Without a salvage callback the button is hidden.
    FormRecover plain(prompter_, [this]() -> std::optional<std::filesystem::path> { return from_; });
    QVERIFY(plain.SalvageButton()->isHidden());
  }

  // File names outside ASCII reach the log and the messages as Windows-1252,
  // like every other text there.
  void recoveryNamesFilesInWindows1252() {
    const struct {
      const char* file;     // UTF-8, as on disk
      const char* content;  // empty: the saved project; null: no file
      bool shown;
      const char* logged;   // ends the name in the log line that classifies the file
      const char* message;  // the question asked, empty for none
    } cases[] = {
        {"Caf\xC3\xA9.wew", "", true, "Caf\xE9.wew})[", ""},
        {"No\xC3\xABl notes.TXT", "just words\r\n", false, "No\xEBl notes.TXT})[",
         "Unable to comply; selected file is not a QLMW data file."},
        {"M\xC3\xBCll.wew", nullptr, false, "", "Cannot read "},
    };
    FormRecover w(prompter_, [this]() -> std::optional<std::filesystem::path> { return from_; });
    for (const auto& c : cases) {
      const std::filesystem::path file = dir_.path() / PathFromUtf8(c.file);
      // Non-empty content is written as text, an empty string copies the saved project, and null
      // leaves no file on disk.
      if (c.content && *c.content) {
        std::ofstream(file, std::ios::binary) << c.content;
      } else if (c.content) {
        std::filesystem::copy_file(from_, file, std::filesystem::copy_options::overwrite_existing);
      }
      prompter_.asked.clear();
      // Created inside the loop so each case gets its own sink.
      CaptureLogSink log;
      QCOMPARE(w.LoadFile(file), c.shown);
      if (*c.logged) QVERIFY2(log.Contains(c.logged), c.file);
      if (!*c.message) {
        QVERIFY(prompter_.asked.empty());
        continue;
      }
      QCOMPARE(prompter_.asked.size(), std::size_t(1));
      QVERIFY2(prompter_.asked[0].text.starts_with(c.message), prompter_.asked[0].text.c_str());
      // For the unreadable file, the message must name it in its Windows-1252 form.
      if (!c.content) QVERIFY(prompter_.asked[0].text.find("M\xFCll.wew") != std::string::npos);
    }
  }

  void watcherShowsStampsAndItsMenuChangesThem() {
    FormWatcher::Env env;
    env.project = &project_;
    env.clock = &clock_;
    env.autosave = &autosave_;
    FormWatcher w(env);
    QCOMPARE(w.windowTitle(), QStringLiteral("File Watcher"));
    // The watcher ticks once a second from the moment it is built.
    QVERIFY(w.Timer().isActive());
    QCOMPARE(w.Timer().interval(), 1000);
    // With the clock at 10:00 and a new project stamped then, no area has a change and the
    // autosave label shows dashes.
    QCOMPARE(w.ClockLabel()->text(), QStringLiteral("10:00"));
    QCOMPARE(w.StampLabel()->text(), QStringLiteral("10:00:00"));
    QCOMPARE(w.AutoSaveLabel()->text(), QStringLiteral("-----"));
    for (int a = 0; a < kChangeAreas; ++a) {
      QCOMPARE(w.CellLabel(a, StampCell::Minor)->text(), QStringLiteral("-----"));
      QVERIFY(!w.NameLabel(a)->property("changed").toBool());
    }
    QCOMPARE(w.NameLabel(14)->text(), QStringLiteral("Features"));

    // 65 seconds after 10:00 makes the stamp 10:01:05.
    clock_.Advance(65);
    QMenu* menu = w.CellMenu(1, StampCell::Major);
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->text();
    QCOMPARE(entries, (QStringList{"Apply Tweak", "Apply Major Change", "Clear all changes", "Switch on", "Switch off"}));
    // The second entry applies a major change, which stamps both the minor and major cells and
    // marks the area as changed.
    menu->actions()[1]->trigger();
    // The menu returned by CellMenu is deleted here by the test once it has been used.
    delete menu;
    QCOMPARE(w.CellLabel(1, StampCell::Minor)->text(), QStringLiteral("10:01:05"));
    QCOMPARE(w.CellLabel(1, StampCell::Major)->text(), QStringLiteral("10:01:05"));
    QVERIFY(w.NameLabel(1)->property("changed").toBool());
    // Once a change is recorded, the autosave label shows a countdown in place of the dashes.
    QCOMPARE(w.AutoSaveLabel()->text(), QStringLiteral("05:00"));
    Shot(&w, "watcher_window");

    // Switch off clears both stamps and the changed mark of that area.
    w.RunAction(1, StampCell::Major, WatcherAction::SwitchOff);
    QCOMPARE(w.CellLabel(1, StampCell::Minor)->text(), QStringLiteral("-----"));
    QCOMPARE(w.CellLabel(1, StampCell::Major)->text(), QStringLiteral("-----"));
    QVERIFY(!w.NameLabel(1)->property("changed").toBool());

    // Each tick refreshes, so changes made elsewhere show within a second.
    MarkChanged(project_, 16, 1, clock_);
    // Marking a change directly on the project does not update the label at once; it waits for the
    // next refresh.
    QCOMPARE(w.CellLabel(16, StampCell::Minor)->text(), QStringLiteral("-----"));
    // The disconnect succeeds only if the timer's timeout is wired to Refresh, and removing it
    // keeps ticks from interfering before the manual Refresh.
    QVERIFY(QObject::disconnect(&w.Timer(), &QTimer::timeout, &w, &FormWatcher::Refresh));
    w.Refresh();
    QCOMPARE(w.CellLabel(16, StampCell::Minor)->text(), QStringLiteral("10:01:05"));
  }
};

}  // namespace qlmw

// QTEST_MAIN creates the application object that the widgets need and runs every test slot.
QTEST_MAIN(qlmw::ProjectFileWindowsTest)
#include "projectfiles_windows.moc"
