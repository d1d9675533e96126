// A user's road through the Warheads and Terrain Types editors on the
// sample standard.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/TempDir.h"
#include "compile/CompileDriver.h"
#include "compile/TextChecklist.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/common/TableGrid.h"
#include "ui/editors/terrain/TerrainEditor.h"
#include "ui/editors/warheads/WarheadsEditor.h"

using namespace qlmw;

namespace {

// Warheads grid rows and columns sit one below the data: grid row kAtTk shows Warheads.Rows[2],
// and column kTrax shows Values[4], as the first checks of the warheads road show.
constexpr int kAtTk = 1;  // grid row of "AT-TK"
constexpr int kTrax = 3;  // grid column of "TRAX"
// Terrain grid indexes match the data directly: cell (kHovr, kWater) shows
// Terrain.Rows[kHovr].Values[kWater].
constexpr int kWhls = 1;  // terrain rows
constexpr int kHovr = 5;
constexpr int kWater = 8;  // terrain column

}  // namespace

// Each private slot below is a separate test; init rebuilds the standard, project, prompter and
// export target before every one, so no edit leaks between tests.
class EditorTablesTest : public QObject {
  Q_OBJECT

 private:
  Standard standard_;
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;
  // What the export chooser returns; empty makes the chooser return nothing.
  std::optional<std::filesystem::path> exportTo_;

  // The returned environment holds raw pointers to this fixture's members, so an editor built from
  // it must not outlive the fixture.
  EditorEnv Env() {
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    // Records the filter the editor asked for in lastFilter_ so a test can check the file types
    // offered, then hands back exportTo_.
    env.chooseExportFile = [this](const std::string& filter) -> std::optional<std::filesystem::path> {
      lastFilter_ = filter;
      return exportTo_;
    };
    UseStandard(env, standard_);
    return env;
  }
  // Not cleared by init; it keeps the last filter asked for until the next export.
  std::string lastFilter_;

  // Saves project_ under dir and reads the file back; any save or read failure gives an empty
  // array, so a later byte comparison fails rather than throwing.
  QByteArray SavedBytes(const TempDir& dir, const char* name) {
    const std::filesystem::path file = dir.path() / name;
    std::string error;
    if (SaveProject(project_, file, prompter_, &error) != 1) return {};
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  // Loads a saved project, fetching its standard from QLMW_DATA_DIR through the callback; a
  // negative result only warns and returns an empty Project, so the caller's value checks fail.
  Project Reloaded(const std::filesystem::path& file) {
    LoadEnvironment le{standard_, prompter_,
                       [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                       {}};
    Project loaded;
    Standard loadedStandard;
    if (LoadFileByName(file, le, 0, loaded, loadedStandard) < 0) qWarning("reload failed");
    return loaded;
  }
  // The stats files every compile step writes for the project.
  std::map<std::string, std::string> Compile(const Project& project) {
    // Runs every standard writer on the same input and merges their output by file name; a later
    // writer's file replaces an earlier one of the same name, and a failed step only warns.
    const CompileInput in = CompileInput::From(project, standard_);
    TextChecklist checklist;
    CompileProgress progress(&checklist);
    std::map<std::string, std::string> files;
    for (const auto& writer : CompileDriver::StandardWriters()) {
      StatsOutput out;
      if (writer->Write(in, progress, out).Failed()) qWarning("a compile step failed");
      for (const auto& f : out.Files) files[f.Name] = f.Bytes;
    }
    return files;
  }
  static void DoubleClickCell(TableGrid* grid, int row, int column) {
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(row, column).center());
  }
  // Selecting all and pressing Backspace clears the box first, then each character arrives as a
  // keystroke, so the model sees every intermediate value as the user would produce it.
  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  void Shot(QWidget* w, const QString& name) {
    // Screenshots are taken only when QLMW_SHOT_DIR is set; otherwise this does nothing.
    const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
    if (dir.isEmpty()) return;
    // Flushes pending paint events so the grab shows the current state.
    QCoreApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
  // Returns the first action whose text matches exactly, ampersand included, e.g. "&Export
  // Warheads..."; nullptr plus a warning if none does.
  QAction* MenuEntry(QWidget* window, const QString& text) {
    for (QAction* a : window->findChildren<QAction*>())
      if (a->text() == text) return a;
    qWarning("no menu entry %s", qPrintable(text));
    return nullptr;
  }
  // A menu entry that is there, disabled, with a tool tip that says why
  // (not just its own text again).
  void DisabledSayingWhy(QWidget* window, const char* text) {
    QAction* a = MenuEntry(window, QString::fromLatin1(text));
    QVERIFY2(a, text);
    QVERIFY2(!a->isEnabled(), text);
    // A QAction built from the same text gives the tool tip Qt derives from that text; requiring a
    // different one proves the tool tip explains the reason rather than echoing the label.
    QVERIFY2(!a->toolTip().isEmpty() && a->toolTip() != QAction(a->text()).toolTip(), text);
  }

 private slots:
  // Runs before every test slot, so each test starts from a freshly loaded standard and a new
  // project.
  void init() {
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    prompter_ = test::FakePrompter();
    exportTo_.reset();
  }

  void warheadsRoadTest() {
    WarheadsEditor editor(Env());
    editor.Initialize();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Warhead Editor"));
    QCOMPARE(editor.IndexCK(), 6);
    TableGrid* grid = editor.grid();
    TempDir dir;
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    // Checked to differ from 50 so that typing 50 later is a real change and not a no-op.
    const int standardTrax = standard_.Data.Warheads.Rows[2].Values[4];
    QVERIFY(standardTrax != 50);
    QCOMPARE(grid->CellText(kAtTk, kTrax), QStringLiteral("%1%").arg(standardTrax));
    // Grey marks a row that is not customised.
    QCOMPARE(grid->CellBackground(kAtTk, kTrax), QColor(224, 224, 224));
    // A default row opens no box.
    DoubleClickCell(grid, kAtTk, kTrax);
    QVERIFY(grid->editor()->isHidden());

    // Ticking the row is a change of its own.
    QTest::mouseClick(grid->RowCheck(kAtTk), Qt::LeftButton);
    // Ticking alone customises the row, bumps the change stamp and records exactly one undo step.
    QVERIFY(project_.Data.Warheads.Rows[2].Customised);
    QVERIFY(project_.Stamps.Minor[15] > 0);
    QCOMPARE(editor.history().Count(), 1);
    QCOMPARE(grid->CellBackground(kAtTk, kTrax), QColor(Qt::white));

    DoubleClickCell(grid, kAtTk, kTrax);
    QLineEdit* box = grid->editor();
    QVERIFY(box->isVisible());
    // The box holds at most three characters and carries the standard's value in its tag, e.g.
    // "def=" followed by the percentage shown before editing.
    QCOMPARE(box->maxLength(), 3);
    QCOMPARE(box->size(), QSize(35, 23));
    QCOMPARE(box->property("tag").toString(), QStringLiteral("def=%1%").arg(standardTrax));
    Type(box, QStringLiteral("50"));
    // The value lands in the project while typing, before any Return.
    QCOMPARE(int{project_.Data.Warheads.Rows[2].Values[4]}, 50);
    QCOMPARE(grid->CellText(kAtTk, kTrax), QStringLiteral("50%"));
    // A value differing from the standard is drawn in blue, outlined, with a yellow edit box.
    QCOMPARE(grid->CellTextColour(kAtTk, kTrax), QColor(0, 0, 192));
    QVERIFY(grid->CellOutlined(kAtTk, kTrax));
    QVERIFY(box->styleSheet().contains(QColor(255, 255, 128).name()));
    Shot(&editor, QStringLiteral("warheads"));

    // -5 turns into 0.
    Type(box, QStringLiteral("-5"));
    QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(int{project_.Data.Warheads.Rows[2].Values[4]}, 0);
    Type(box, QStringLiteral("50"));
    // Return commits and hides the box.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(box->isHidden());

    // A second row customised, so the compile writes the chart.
    QTest::mouseClick(grid->RowCheck(0), Qt::LeftButton);
    DoubleClickCell(grid, 0, 0);
    Type(grid->editor(), QStringLiteral("77"));
    // Escape hides the box but does not roll back the 77 already typed; the compile below still
    // finds it.
    QTest::keyClick(grid->editor(), Qt::Key_Escape);
    QVERIFY(grid->editor()->isHidden());

    // Save, reload and compile: the edited values arrive.
    const std::filesystem::path saved = dir.path() / "edited.wew";
    std::string error;
    QCOMPARE(SaveProject(project_, saved, prompter_, &error), 1);
    const Project reloaded = Reloaded(saved);
    QCOMPARE(int{reloaded.Data.Warheads.Rows[2].Values[4]}, 50);
    QVERIFY(reloaded.Data.Warheads.Rows[2].Customised);
    auto files = Compile(reloaded);
    // Each chart line ends in CRLF, so the search includes "\r\n".
    QVERIFY(files["WeaponModifier.txt"].find("ANTI TANK,Tracked,50\r\n") != std::string::npos);
    QVERIFY(files["WeaponModifier.txt"].find("ANTI PERSONNEL,Legged,77\r\n") != std::string::npos);

    // Unticking shows the standard's values; the project keeps its own, but
    // the compile writes the standard's.
    QTest::mouseClick(grid->RowCheck(kAtTk), Qt::LeftButton);
    QVERIFY(!project_.Data.Warheads.Rows[2].Customised);
    QCOMPARE(int{project_.Data.Warheads.Rows[2].Values[4]}, 50);
    QCOMPARE(grid->CellText(kAtTk, kTrax), QStringLiteral("%1%").arg(standardTrax));
    QVERIFY(!grid->CellOutlined(kAtTk, kTrax));
    files = Compile(project_);
    QVERIFY(files["WeaponModifier.txt"].find(QStringLiteral("ANTI TANK,Tracked,%1\r\n").arg(standardTrax).toStdString()) !=
            std::string::npos);

    // Undo walks back to the very bytes the project started with.
    while (editor.undoAction()->isEnabled()) editor.undoAction()->trigger();
    // Byte equality with the save taken before any edit proves undo also restores the stamps and
    // flags, not only the values.
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QVERIFY(!grid->RowCheck(kAtTk)->isChecked());
  }

  void warheadsMenusExportAndShares() {
    WarheadsEditor editor(Env());
    editor.Initialize();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The no-op entries and the master commands the environment does not
    // give are there, disabled, saying why.
    for (const char* text : {"Begin &New Project", "&Save Current Project!"}) DisabledSayingWhy(&editor, text);
    // Export: the text file type says text, and the status says warheads.
    TempDir dir;
    // The chooser will return this path, so export writes there.
    exportTo_ = dir.path() / "chart.txt";
    MenuEntry(&editor, QStringLiteral("&Export Warheads..."))->trigger();
    // The filter lists description and pattern pairs separated by "|", text first.
    QCOMPARE(lastFilter_, std::string("Warheads Chart Text (*.txt)|*.txt|QLMW Binary Data (*.wew)|*.wew"));
    QVERIFY(std::filesystem::exists(*exportTo_));
    QCOMPARE(editor.StatusText(), QStringLiteral("Exported warheads data to disk"));
    // With no path chosen, export writes nothing and leaves the cleared status empty.
    exportTo_.reset();
    editor.SetWindowStatus("");
    MenuEntry(&editor, QStringLiteral("&Export Warheads..."))->trigger();
    QCOMPARE(editor.StatusText(), QString());

    // Resetting the chart is one step, asked first.
    editor.model().SetWarheadCell(3, 3, 5);
    prompter_.answers = {PromptAnswer::No};
    // With the prompt answered No, the reset does nothing and the row stays customised.
    editor.NewChart();
    QVERIFY(project_.Data.Warheads.Rows[3].Customised);
    prompter_.answers = {PromptAnswer::Yes};
    const int steps = editor.history().Count();
    editor.NewChart();
    // With Yes, every row returns to the standard in one undoable step.
    QVERIFY(project_.Data.Warheads.Rows == standard_.Data.Warheads.Rows);
    QCOMPARE(editor.history().Count(), steps + 1);
    QCOMPARE(editor.StatusText(), QStringLiteral("Reset the warheads chart to default values"));
    editor.undoAction()->trigger();
    QVERIFY(project_.Data.Warheads.Rows[3].Customised);
    QVERIFY(editor.grid()->RowCheck(2)->isChecked());

    // Reset Values: one warhead, then one target, each one step.
    editor.model().SetWarheadCell(2, 4, 7);
    editor.model().SetWarheadCell(5, 4, 8);
    editor.model().SetWarheadCell(5, 6, 9);
    const int before = editor.history().Count();
    QAction* antiTank = MenuEntry(&editor, QStringLiteral("Anti Tank"));
    QVERIFY(antiTank && antiTank->isEnabled());
    antiTank->trigger();
    QVERIFY(project_.Data.Warheads.Rows[2] == standard_.Data.Warheads.Rows[2]);
    QVERIFY(!editor.grid()->RowCheck(kAtTk)->isChecked());
    QCOMPARE(editor.history().Count(), before + 1);
    QVERIFY(editor.StatusText().startsWith(QStringLiteral("Reset ")));
    // The TRAX entry resets column 4 in every row but leaves other columns, so Rows[5].Values[6]
    // keeps 9.
    QAction* trax = MenuEntry(&editor, QStringLiteral("TRAX"));
    QVERIFY(trax && trax->isEnabled());
    trax->trigger();
    QCOMPARE(int{project_.Data.Warheads.Rows[5].Values[4]}, int{standard_.Data.Warheads.Rows[5].Values[4]});
    QCOMPARE(int{project_.Data.Warheads.Rows[5].Values[6]}, 9);
    // Rows[5].Values[4] appears at grid cell (4, kTrax), one row and one column below the data
    // indexes.
    QCOMPARE(editor.grid()->CellText(4, kTrax), QStringLiteral("%1%").arg(standard_.Data.Warheads.Rows[5].Values[4]));
    QCOMPARE(editor.history().Count(), before + 2);
    editor.undoAction()->trigger();
    // Undoing the column reset brings back the 8 set earlier.
    QCOMPARE(int{project_.Data.Warheads.Rows[5].Values[4]}, 8);

    // Hovering a cell lights its captions.
    QTest::mouseMove(editor.grid(), editor.grid()->CellRect(2, 5).center());
    QCOMPARE(editor.grid()->HoverRow(), 2);
    QCOMPARE(editor.grid()->HoverColumn(), 5);
    QCOMPARE(editor.grid()->RowCaptionColour(2), QColor(Qt::red));
    QCOMPARE(editor.grid()->ColumnCaptionColour(5), QColor(Qt::blue));
    QCOMPARE(editor.grid()->RowCaptionColour(1), QColor(Qt::black));
  }

  void terrainRoadTest() {
    TerrainEditor editor(Env());
    editor.Initialize();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Terrain Types Editor"));
    QCOMPARE(editor.IndexCK(), 7);
    for (const char* text : {"&Export Terrain...", "E&xit QLMW 2.0"}) DisabledSayingWhy(&editor, text);
    TableGrid* grid = editor.grid();
    TempDir dir;
    const QByteArray original = SavedBytes(dir, "original.wew");

    // In the impassable view a cell of an impassable pair reads "- N/A -" in grey instead of a
    // percentage.
    QCOMPARE(grid->CellText(kWhls, kWater), QStringLiteral("- N/A -"));
    QCOMPARE(grid->CellTextColour(kWhls, kWater), QColor(Qt::gray));
    QCOMPARE(grid->CellText(kHovr, kWater), QStringLiteral("%1%").arg(standard_.Data.Terrain.Rows[kHovr].Values[kWater]));
    QCOMPARE(grid->CellText(kHovr, 9), QStringLiteral("- N/A -"));
    Shot(&editor, QStringLiteral("terrain"));
    // Ctrl+I switches the view.
    QVERIFY(editor.impassableAction()->isChecked());
    QCOMPARE(editor.impassableAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Turning the view off shows the stored percentage even for an impassable cell.
    editor.impassableAction()->trigger();
    QVERIFY(!grid->ImpassableView());
    QCOMPARE(grid->CellText(kWhls, kWater), QStringLiteral("%1%").arg(standard_.Data.Terrain.Rows[kWhls].Values[kWater]));
    editor.impassableAction()->trigger();
    QVERIFY(grid->ImpassableView());

    // A custom row: white but for "Speed"; an edit turns red below 100.
    QTest::mouseClick(grid->RowCheck(kWhls), Qt::LeftButton);
    QVERIFY(project_.Stamps.Minor[16] > 0);
    // Ticking whitens the editable cells but column 0 stays grey.
    QCOMPARE(grid->CellBackground(kWhls, 0), QColor(224, 224, 224));
    QCOMPARE(grid->CellBackground(kWhls, 1), QColor(Qt::white));
    DoubleClickCell(grid, kWhls, 1);
    QVERIFY(grid->editor()->isVisible());
    Type(grid->editor(), QStringLiteral("50"));
    QCOMPARE(int{project_.Data.Terrain.Rows[kWhls].Values[1]}, 50);
    // Values below 100 are drawn red.
    QCOMPARE(grid->CellTextColour(kWhls, 1), QColor(192, 0, 0));
    // Text that is not a number leaves the stored value at 50.
    Type(grid->editor(), QStringLiteral("x"));
    QCOMPARE(int{project_.Data.Terrain.Rows[kWhls].Values[1]}, 50);
    QTest::keyClick(grid->editor(), Qt::Key_Return);

    const std::filesystem::path saved = dir.path() / "edited.wew";
    std::string error;
    QCOMPARE(SaveProject(project_, saved, prompter_, &error), 1);
    const Project reloaded = Reloaded(saved);
    QCOMPARE(int{reloaded.Data.Terrain.Rows[kWhls].Values[1]}, 50);
    auto files = Compile(reloaded);
    // Wheeled is propulsion code 0; sand is terrain number 0.
    QVERIFY(files["TerrainTable.txt"].find("0,0,50\r\n") != std::string::npos);

    // The note and the reset.
    QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("cmdNote")), Qt::LeftButton);
    QCOMPARE(prompter_.asked.back().title, std::string("Note"));
    QVERIFY(prompter_.LastText().find("\"Water\"           -- Water") != std::string::npos);
    // Export stays disabled after the note.
    QVERIFY(!MenuEntry(&editor, QStringLiteral("&Export Terrain..."))->isEnabled());
    prompter_.answers = {PromptAnswer::Yes};
    // Prompt answered Yes, so the whole terrain table returns to the standard's.
    editor.NewTerrain();
    QVERIFY(project_.Data.Terrain == standard_.Data.Terrain);
    QCOMPARE(editor.StatusText(), QStringLiteral("Reset the terrain table to default values"));

    while (editor.undoAction()->isEnabled()) editor.undoAction()->trigger();
    // As with warheads, full undo must reproduce the original save byte for byte.
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
  }
};

// Generates main, which runs every private slot in order with init before each.
QTEST_MAIN(EditorTablesTest)
#include "editor_tables.moc"
