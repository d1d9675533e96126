// A user's road through the Design editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "base/TempDir.h"
#include "compile/BodyStats.h"
#include "compile/CompileInput.h"
#include "compile/CompileProgress.h"
#include "compile/PropulsionStats.h"
#include "compile/StatsStep.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "editors/SpeedChart.h"
#include "model/BodyFields.h"
#include "editors/DesignEdits.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/ChartBar.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/design/SpeedChartView.h"
#include "ui/shell/QtEditorWindow.h"
#include "shell/Session.h"

using namespace qlmw;

namespace {

// Family codes: chassis tables use 8 and propulsion tables use 9. They are passed to defaultList,
// Listed and FindSlot alike.
constexpr int kBy = 8;
constexpr int kPr = 9;

// Splits on every comma with no quoting. "a,,b" gives {"a", "", "b"}, and an empty line gives
// {""}, so element 0 always exists.
std::vector<std::string> Cols(const std::string& line) {
  std::vector<std::string> cols;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    cols.push_back(line.substr(start, comma - start));
  cols.push_back(line.substr(start));
  return cols;
}

// The line of a stats file whose first column is the ID.
std::string LineOf(const std::string& file, const std::string& id) {
  // Walks the file in CRLF-separated lines. A last line without CRLF is still checked. The result
  // is an empty string when no line's first column equals the ID.
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t end = file.find("\r\n", at);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(at, end - at);
    if (Cols(line)[0] == id) return line;
    // Skipping 2 steps over the CRLF. When the last line had none, end equals size and this passes
    // the end, which ends the loop.
    at = end + 2;
  }
  return {};
}

}  // namespace

// Each slot runs on a fresh DesignEditor built by init on the sample standard. Find, Type, Commit,
// Listed, SavedBytes and Shot come from test::EditorFixture.
class EditorDesignTest : public test::EditorFixture<DesignEditor> {
  Q_OBJECT

 private:
  QString TextOf(const char* box) { return Find<QLineEdit>(box)->text(); }
  // Slot of a standard item in the standard's own table, which is the number its default list
  // selects.
  int DefaultSlot(int family, const char* id) { return FindSlot(family, standard_.Data, id); }
  // Adds a standard item through its default list and the add button.
  void AddDefault(int family, const char* id) {
    // Chassis pages are tabs 1 to 5 and propulsion pages are tabs 6 to 9, the ranges
    // showingNeverWrites walks. The add button only works on the family's own tab.
    editor_->ChangeTab(family == kBy ? 1 : 6);
    ItemListView* list = family == kBy ? editor_->defaultList(8) : editor_->defaultList(9);
    QVERIFY(list->SelectNumber(DefaultSlot(family, id)));
    QTest::mouseClick(Find<QPushButton>(family == kBy ? "cmdAddBody" : "cmdAddProp"), Qt::LeftButton);
  }
  // The chassis on the specs page with the given weight and engine, typed
  // with the lock off.
  void ChassisWith(const char* weight, const char* engine) {
    // The lock is unchecked before the weight is typed so the engine value can be set freely. The
    // engine is typed but not committed.
    editor_->ChangeTab(3);
    editor_->weightLock()->setChecked(false);
    Type(Find<QLineEdit>("txtBodyWeight"), QString::fromLatin1(weight));
    Commit(Find<QLineEdit>("txtBodyWeight"));
    Type(Find<QLineEdit>("txtBodyEngine"), QString::fromLatin1(engine));
  }
  // Runs the body and propulsion stats steps on the project and collects every output file by
  // name. Any failing step makes the whole result empty, so lookups then find nothing.
  std::map<std::string, std::string> Compile(const Project& project, const Standard& standard) {
    CompileInput input;
    input.project = &project;
    input.standardData = &standard.Data;
    std::map<std::string, std::string> files;
    for (const StatsStepDesc& step : {BodyStats::Step(), PropulsionStats::Step()}) {
      CompileProgress progress;
      StatsOutput out;
      if (StatsStep(step).Write(input, progress, out).Failed()) return {};
      for (auto& f : out.Files) files[f.Name] = f.Bytes;
    }
    return files;
  }

 private slots:
  void init() {
    // The editor must be exposed before tests rely on focus changes, such as moving focus to
    // another box.
    QVERIFY(StartOnSample());
    Open();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // Destroys the editor before the next init opens a new one on the same fixture members.
  void cleanup() { editor_.reset(); }

  // Road test 1: the lock is applied once, from the stored values, when the
  // weight box is committed; typing 2, 20, 200 on the way does not drift.
  void weightLockDoublesTheEngineInOneStep() {
    AddDefault(kBy, "QB-Skiff");
    // With the stored figures, the raw speed follows engine × 100 / weight: 600 × 100 / 1000 = 60.
    ChassisWith("1000", "600");
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 600);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 1000);
    // The step count is taken before locking so the commit can be shown to add exactly one undo
    // step.
    const int steps = editor_->history().Count();
    editor_->weightLock()->setChecked(true);
    auto* weight = Find<QLineEdit>("txtBodyWeight");
    Type(weight, QStringLiteral("2000"));
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 1000);  // nothing stored while typing
    Commit(weight);
    // Lock traced: the engine scales by new weight / old weight, so 600 × 2000 / 1000 = 1200, and
    // the raw speed stays 1200 × 100 / 2000 = 60.
    QCOMPARE(TextOf("txtBodyEngine"), QStringLiteral("1200"));
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 1200);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 2000);
    QVERIFY2(TextOf("txtRawSpeed").startsWith(QStringLiteral("60 -> ")), qPrintable(TextOf("txtRawSpeed")));
    // Leaving the box after Enter changes nothing more.
    Find<QLineEdit>("txtBodyCost")->setFocus();
    QCOMPARE(editor_->history().Count(), steps + 1);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 1200);
    // One undo puts both back.
    editor_->undoAction()->trigger();
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 600);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 1000);
    QCOMPARE(TextOf("txtBodyEngine"), QStringLiteral("600"));
    QCOMPARE(TextOf("txtBodyWeight"), QStringLiteral("1000"));
  }

  // The lock cannot scale from weight 0, nor to an engine its field cannot
  // hold: the status says so, the weight is stored and the engine kept.
  void weightLockFailuresKeepTheEngine() {
    AddDefault(kBy, "QB-Skiff");
    // A stored weight of 0 gives the lock no ratio to scale by.
    ChassisWith("0", "600");
    editor_->weightLock()->setChecked(true);
    Type(Find<QLineEdit>("txtBodyWeight"), QStringLiteral("500"));
    Commit(Find<QLineEdit>("txtBodyWeight"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Could not adjust engine power to match the change in weight"));
    QCOMPARE(editor_->StatusIcon(), 4);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 600);
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 500);

    // Sets up the overflow case directly through the model. Doubling the weight from 1 to 2 would
    // need an engine of 4000000000, which its field cannot hold.
    editor_->model().EditItem(kBy, 1, "setup", [](ItemRecord& c) {
      c.SetParm(chassis_parm::kWeight, 1);
      c.SetParm(chassis_parm::kEngineOutput, 2000000000);
    });
    // Clears the first failure's status, so the second message must come from this commit.
    editor_->SetWindowStatus("");
    Type(Find<QLineEdit>("txtBodyWeight"), QStringLiteral("2"));
    Commit(Find<QLineEdit>("txtBodyWeight"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Could not adjust engine power to match the change in weight"));
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kEngineOutput), 2000000000);  // kept, not clamped
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), 2);
  }

  // Road test 2: weight 0 gives the raw speed engine x 100.
  void weightZeroGivesEngineTimesHundred() {
    AddDefault(kBy, "QB-Skiff");
    ChassisWith("0", "600");
    // Weight 0 is treated as a divisor of 1: 600 × 100 = 60,000.
    QVERIFY2(TextOf("txtRawSpeed").startsWith(QStringLiteral("60,000 -> ")), qPrintable(TextOf("txtRawSpeed")));
  }

  // Every upgraded box follows any of the four values, and the upgraded raw
  // speed follows the class.
  void upgradedValuesFollowEveryChange() {
    // A chassis upgrade of 10 % for tanks only.
    ItemRecord& boost = project_.Data.Table(10).Items[static_cast<std::size_t>(FindSlot(10, project_.Data, "QF-ChassisBoost"))];
    boost.SetStri(1, "1");
    boost.SetStri(2, "0");
    boost.SetStri(3, "10");
    boost.SetStri(4, "10");
    boost.SetStri(5, "10");
    boost.SetStri(6, "10");
    AddDefault(kBy, "QB-Skiff");
    ChassisWith("1000", "600");
    // 600 + 10 % = 660, and the upgraded raw speed is 66 × 100 / 1000 = 66.
    QCOMPARE(TextOf("txtBodyEngineUp"), QStringLiteral("660"));
    QCOMPARE(TextOf("txtRawSpeed"), QStringLiteral("60 -> 66"));
    const std::pair<const char*, const char*> boxes[] = {{"txtBodyKinetic", "txtBodyKineticUp"},
                                                         {"txtBodyThermal", "txtBodyThermalUp"},
                                                         {"txtBodyDurability", "txtBodyDurabilityUp"}};
    for (const auto& [box, up] : boxes) {
      // Each box recalculates its upgraded twin as the user types, with no commit: 200 + 10 % =
      // 220.
      Type(Find<QLineEdit>(box), QStringLiteral("200"));
      QCOMPARE(TextOf(up), QStringLiteral("220"));
    }
    Type(Find<QLineEdit>("txtBodyEngine"), QStringLiteral("300"));
    QCOMPARE(TextOf("txtBodyEngineUp"), QStringLiteral("330"));
    QCOMPARE(TextOf("txtRawSpeed"), QStringLiteral("30 -> 33"));
    // The boost covers tanks only. For cyborgs, every upgraded figure equals its base value, so
    // 300 stays 300 and 30 stays 30.
    editor_->SetUpgradeClass(UpgradeClass::Cyborgs);
    QCOMPARE(TextOf("txtRawSpeed"), QStringLiteral("30 -> 30"));
    QCOMPARE(TextOf("txtBodyEngineUp"), QStringLiteral("300"));
    QCOMPARE(TextOf("txtBodyDurabilityUp"), QStringLiteral("200"));
  }

  // Road test 3 and the chart's edge cases.
  void speedTableChassisOnly() {
    AddDefault(kBy, "QB-Skiff");
    editor_->ChangeTab(4);
    auto* comparison = Find<QComboBox>("cboComparison");
    QCOMPARE(comparison->itemText(0), QStringLiteral("Chassis only (no propulsion)"));
    QCOMPARE(comparison->currentIndex(), 0);
    SpeedChartView* chart = editor_->speedChart();
    // The chart keeps a fixed pixel size, so hover positions below are stable.
    QCOMPARE(chart->size(), QSize(289, 153));
    QCOMPARE(QString::fromStdString(SpeedChart::LimitLabel(chart->Data().Factors)), QStringLiteral("1000"));
    QCOMPARE(chart->Data().Factors.Terrain, 100);
    // A weight-0 chassis and a limit of 0 draw without a fault.
    editor_->model().EditItem(kBy, 1, "setup", [](ItemRecord& c) {
      c.SetParm(chassis_parm::kWeight, 0);
      c.SetParm(chassis_parm::kEngineOutput, 600);
    });
    editor_->ChangeTab(4);
    QVERIFY(!chart->grab().isNull());
    // Positions 20 and 5 fall where the chart has no point. Position 45 is the first step, 1000 of
    // extra weight.
    QCOMPARE(chart->HoverTextAt(20), QString());
    QCOMPARE(chart->HoverTextAt(45), QStringLiteral("Weight +1000, speed=60"));
    QCOMPARE(chart->HoverTextAt(5), QString());
    // A propulsion chosen is remembered when the tab is shown again.
    const int wheels = comparison->findText(QStringLiteral("Wheels"));
    QVERIFY(wheels > 0);
    comparison->setCurrentIndex(wheels);
    // setCurrentIndex does not emit activated, so the test emits it to act as a user's choice
    // would.
    emit comparison->activated(wheels);
    QVERIFY(chart->Data().Factors.Limit != 1000);
    // The axis follows the curves, never past the limit.
    QVERIFY(chart->AxisTop() >= 1);
    QVERIFY(chart->AxisTop() <= SpeedChart::ChartLimit(chart->Data().Factors));
    // Leaving tab 4 and returning must keep the chosen comparison rather than resetting it to
    // "Chassis only".
    editor_->ChangeTab(3);
    editor_->ChangeTab(4);
    QCOMPARE(comparison->currentIndex(), wheels);
    AddDefault(kPr, "QP-Wheels");
    // A propulsion with a speed limit of 0 must still produce a drawable chart.
    editor_->model().EditItem(kPr, 1, "limit 0", [](ItemRecord& p) { p.SetParm(propulsion_parm::kSpeedLimit, 0); });
    editor_->ChangeTab(4);
    QCOMPARE(chart->Data().Factors.Limit, 0);
    QVERIFY(!chart->grab().isNull());
  }

  // Road test 4: speed rating and effectiveness, with the weakness typed
  // into its bar.
  void mobilityFiguresAndBars() {
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(8);
    // A propulsion weight of 20 gives the load and speed ratings shown below for wheels on the
    // sample standard.
    Type(Find<QLineEdit>("txtPropWeight"), QStringLiteral("20"));
    QCOMPARE(TextOf("txtLoadRating"), QStringLiteral("100%"));
    QCOMPARE(TextOf("txtSpeedRating"), QStringLiteral("83.3%"));
    Type(Find<QLineEdit>("txtPropDurability"), QStringLiteral("50"));
    ChartBar* weak = editor_->weaknessBar();
    QCOMPARE(weak->Row(), 2);  // wheels: the chart's column 2
    // The column under the mouse is kept within 1..6.
    QCOMPARE(weak->CellAt(-40), 1);
    QCOMPARE(weak->CellAt(weak->width() + 500), 6);
    // A double click in cell 1, near the bar's bottom, opens that cell's editor.
    QTest::mouseDClick(weak, Qt::LeftButton, {}, QPoint(weak->CellWidth() / 2, weak->height() - 4));
    QCOMPARE(weak->EditCell(), 1);
    QTest::keyClicks(weak->editor(), QStringLiteral("abc"));
    // Select-all makes the typed number replace whatever the box held, including the letters typed
    // above.
    weak->editor()->selectAll();
    QTest::keyClicks(weak->editor(), QStringLiteral("150"));
    // Return commits the cell and closes the editor. EditCell 0 means no cell is open.
    QTest::keyClick(weak->editor(), Qt::Key_Return);
    QCOMPARE(weak->EditCell(), 0);
    // The weakness is stored in the project's warhead table row 1, column 2, and that row is
    // flagged as customised.
    QCOMPARE(int(project_.Data.Warheads.Rows[1].Values[2]), 150);
    QVERIFY(project_.Data.Warheads.Rows[1].Customised);
    ChartBar* eff = editor_->effectivenessBar();
    QCOMPARE(weak->CellText(1), QStringLiteral("150"));
    // With durability 50, weakness 150 reads +100 % in black. The next test shows 120 reads +80 %
    // in blue and 300 reads +200 % in red.
    QCOMPARE(eff->CellText(1), QStringLiteral("+100%"));
    QCOMPARE(eff->CellColour(1), QColor(Qt::black));
    // The effectiveness bar is read-only.
    eff->OpenEditor(1);
    QCOMPARE(eff->EditCell(), 0);
    QVERIFY(!Find<QLineEdit>("txtAvgDurability")->text().isEmpty());
  }

  // The effectiveness cells and the durability figures as the user reads them.
  void effectivenessTextAndNotApplicable() {
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(8);
    Type(Find<QLineEdit>("txtPropDurability"), QStringLiteral("50"));
    editor_->model().SetWarheadCell(1, 2, 150);
    QCOMPARE(editor_->effectivenessBar()->CellText(1), QStringLiteral("+100%"));
    editor_->model().SetWarheadCell(2, 2, 120);
    QCOMPARE(editor_->effectivenessBar()->CellText(2), QStringLiteral("+80%"));
    QCOMPARE(editor_->effectivenessBar()->CellColour(2), QColor(Qt::blue));
    editor_->model().SetWarheadCell(3, 2, 300);
    QCOMPARE(editor_->effectivenessBar()->CellText(3), QStringLiteral("+200%"));
    QCOMPARE(editor_->effectivenessBar()->CellColour(3), QColor(Qt::red));
    // All six weaknesses 0: the average cannot be computed.
    for (int row = 1; row <= 6; ++row) editor_->model().SetWarheadCell(row, 2, 0);
    QCOMPARE(TextOf("txtAvgDurability"), QStringLiteral("-N/A-"));
    QCOMPARE(TextOf("txtOverallDurability"), QStringLiteral("-N/A-"));
    editor_->model().SetWarheadCell(1, 2, 100);
    QVERIFY(TextOf("txtAvgDurability") != QStringLiteral("-N/A-"));
  }

  // Road test 5 and the graphics panel's rules.
  void graphicsTriples() {
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(9);
    QListWidget* list = editor_->gfxList();
    const int before = list->count();
    QVERIFY(before > 0);
    QVERIFY(!editor_->gfxPanel()->isVisible());
    QTest::mouseClick(Find<QPushButton>("cmdAddGfx"), Qt::LeftButton);
    // Two clicks add only one row: while a "(New GFX)" row is still empty, a second is not added.
    QTest::mouseClick(Find<QPushButton>("cmdAddGfx"), Qt::LeftButton);
    QCOMPARE(list->count(), before + 1);
    QCOMPARE(list->findItems(QStringLiteral("(New GFX)"), Qt::MatchExactly).size(), 1);
    QVERIFY(editor_->gfxPanel()->isVisible());
    // Triples are numbered from 1, so the new one is before + 1, while list rows count from 0.
    QCOMPARE(editor_->SelectedGfxTriple(), before + 1);

    // A chassis another triple has is refused.
    auto* chassis = Find<QComboBox>("cboGfxChassis");
    // Items are looked up by their data, which is "By" followed by the chassis ID.
    const int skiff = chassis->findData(QStringLiteral("ByQB-Skiff"));
    QVERIFY(skiff > 0);
    chassis->setCurrentIndex(skiff);
    emit chassis->activated(skiff);
    QCOMPARE(editor_->StatusText(), QStringLiteral("This chassis already has graphics for this propulsion"));
    // A refused choice leaves the triple's chassis slot at "0".
    QCOMPARE(Listed(kPr, 1).Stri(GfxTripleIndex(before + 1)), std::string("0"));
    const int kestrel = chassis->findData(QStringLiteral("ByQB-Kestrel"));
    chassis->setCurrentIndex(kestrel);
    emit chassis->activated(kestrel);
    QCOMPARE(Listed(kPr, 1).Stri(GfxTripleIndex(before + 1)), std::string("QB-Kestrel"));
    // Once a chassis is chosen, the row shows that chassis's name instead of "(New GFX)".
    QCOMPARE(list->item(before)->text(), QStringLiteral("Kestrel Airframe"));

    // An emptied segment box stores "0".
    auto* left = Find<QLineEdit>("txtLeft");
    Type(left, QStringLiteral("qplkstl"));
    Commit(left);
    QCOMPARE(Listed(kPr, 1).Stri(GfxTripleIndex(before + 1) + 1), std::string("qplkstl"));
    QCOMPARE(FieldStateOf(left), FieldState::Modified);
    // Committing an emptied box stores "0" and writes "0" back into the box.
    Type(left, QString());
    Commit(left);
    QCOMPARE(Listed(kPr, 1).Stri(GfxTripleIndex(before + 1) + 1), std::string("0"));
    QCOMPARE(left->text(), QStringLiteral("0"));

    // A click below the rows hides the panel.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    QVERIFY(!editor_->gfxPanel()->isVisible());

    // "Remove GFX" asks first.
    editor_->SelectGfxRow(0);
    // The first prompt is answered No, which must leave the list unchanged. The second is answered
    // Yes.
    prompter_.answers = {PromptAnswer::No};
    QTest::mouseClick(Find<QPushButton>("cmdRemoveGfx"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(prompter_.LastText()), QStringLiteral("Remove this GFX from the propulsion?"));
    QCOMPARE(list->count(), before + 1);
    prompter_.answers = {PromptAnswer::Yes};
    QTest::mouseClick(Find<QPushButton>("cmdRemoveGfx"), Qt::LeftButton);
    QCOMPARE(list->count(), before);
  }

  // Showing never writes: empty triples stay until the save drops them.
  void emptyTriplesAreDroppedBySaveNotByShowing() {
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(9);
    QTest::mouseClick(Find<QPushButton>("cmdAddGfx"), Qt::LeftButton);
    const int count = GfxTripleCount(Listed(kPr, 1));
    // Moving away and back shows the propulsion again. The unchanged triple count proves showing
    // did not purge the empty triple.
    editor_->SetCurItem(kPr, 0);
    editor_->SetCurItem(kPr, 1);
    QCOMPARE(GfxTripleCount(Listed(kPr, 1)), count);
    QCOMPARE(editor_->gfxList()->findItems(QStringLiteral("(New GFX)"), Qt::MatchExactly).size(), 1);

    TempDir dir;
    const std::filesystem::path file = dir.path() / "gfx.wew";
    std::string error;
    // SaveProject returns 1 on success here. The reload below uses the standard from the data
    // folder.
    QCOMPARE(SaveProject(project_, file, prompter_, &error), 1);
    Project loaded;
    Standard loadedStandard;
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    // The old editor is destroyed before one is built on the reloaded project, so only one editor
    // exists at a time.
    editor_.reset();
    EditorEnv again;
    again.project = &loaded;
    again.prompter = &prompter_;
    again.clock = &clock_;
    UseStandard(again, loadedStandard);
    editor_ = std::make_unique<DesignEditor>(again);
    editor_->Initialize();
    editor_->show();
    editor_->SetCurItem(kPr, 1);
    editor_->ChangeTab(9);
    // One fewer row: the empty triple was dropped by the save, not by showing.
    QCOMPARE(editor_->gfxList()->count(), count - 1);
    QCOMPARE(editor_->gfxList()->findItems(QStringLiteral("(New GFX)"), Qt::MatchExactly).size(), 0);
  }

  // The road's edits undone give the project's bytes back; saved, reloaded
  // and compiled, the stats files hold the edited values.
  void roadUndoesByteForByteAndCompiles() {
    TempDir dir;
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    AddDefault(kBy, "QB-Skiff");
    ChassisWith("1000", "600");
    editor_->weightLock()->setChecked(true);
    Type(Find<QLineEdit>("txtBodyWeight"), QStringLiteral("2000"));
    Commit(Find<QLineEdit>("txtBodyWeight"));
    editor_->ChangeTab(2);
    Type(Find<QLineEdit>("txtBodyName"), QStringLiteral("Skiff Mk2"));
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(8);
    Type(Find<QLineEdit>("txtPropWeight"), QStringLiteral("20"));
    Type(Find<QLineEdit>("txtPropDurability"), QStringLiteral("50"));
    ChartBar* weak = editor_->weaknessBar();
    weak->OpenEditor(1);
    weak->editor()->selectAll();
    QTest::keyClicks(weak->editor(), QStringLiteral("150"));
    QTest::keyClick(weak->editor(), Qt::Key_Return);
    editor_->ChangeTab(9);
    QTest::mouseClick(Find<QPushButton>("cmdAddGfx"), Qt::LeftButton);
    auto* chassis = Find<QComboBox>("cboGfxChassis");
    const int kestrel = chassis->findData(QStringLiteral("ByQB-Kestrel"));
    chassis->setCurrentIndex(kestrel);
    emit chassis->activated(kestrel);
    Type(Find<QLineEdit>("txtLeft"), QStringLiteral("qplkstl"));
    Commit(Find<QLineEdit>("txtLeft"));
    // Moving focus commits any edit still pending in a box before the bytes are taken.
    Find<QLineEdit>("txtPropIcon")->setFocus();

    const QByteArray edited = SavedBytes(dir, "edited.wew");
    QVERIFY(edited != original);

    // Saved and reloaded, then compiled.
    Project loaded;
    Standard loadedStandard;
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    QVERIFY(LoadFileByName(dir.path() / "edited.wew", env, 0, loaded, loadedStandard) >= 0);
    auto files = Compile(loaded, loadedStandard);
    // Body.txt rows have 15 columns, with weight in column 5 and engine in column 10. Propulsion
    // rows have 12, with weight in 4 and durability in 7.
    const auto body = Cols(LineOf(files["Body.txt"], "QB-Skiff"));
    QCOMPARE(body.size(), std::size_t(15));
    QCOMPARE(body[5], std::string("2000"));
    QCOMPARE(body[10], std::string("1200"));
    const auto prop = Cols(LineOf(files["Propulsion.txt"], "QP-Wheels"));
    QCOMPARE(prop.size(), std::size_t(12));
    QCOMPARE(prop[4], std::string("20"));
    QCOMPARE(prop[7], std::string("50"));
    QVERIFY(files["BodyPropulsionIMD.txt"].find("QB-Kestrel,QP-Wheels,qplkstl,0") != std::string::npos);
    QCOMPARE(int(loaded.Data.Warheads.Rows[1].Values[2]), 150);

    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    while (editor_->redoAction()->isEnabled()) editor_->redoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "redone.wew"), edited);
  }

  // Duplicate copies the project's item; Reset acts at once and reports.
  void duplicateAndResetOfTheDesignLists() {
    AddDefault(kBy, "QB-Skiff");
    ChassisWith("1234", "777");
    // The source chassis must already have graphics, or the copy prompt below would have nothing
    // to offer.
    const int withGfx = DesignEdits::PropulsionsWithGfx(project_.Data, "QB-Skiff");
    QVERIFY(withGfx > 0);
    prompter_.answers = {PromptAnswer::Yes};
    editor_->DuplicateSelected();
    QCOMPARE(editor_->customList(8)->RowCount(), 2);
    int slot = 0;
    // getCurItem returns the list position and also sets slot.
    const int pos = editor_->getCurItem(kBy, slot);
    // The copy takes the next free suffix: "QB-Skiff-2" here and "QB-Skiff-3" next, with the name
    // following the same pattern.
    QCOMPARE(Listed(kBy, pos).ID, std::string("QB-Skiff-2"));
    QCOMPARE(Listed(kBy, pos).Name, std::string("Skiff-2"));
    QCOMPARE(Listed(kBy, pos).Parm(chassis_parm::kWeight), 1234);
    // The copy was offered the source's propulsion graphics, and took them.
    QCOMPARE(prompter_.Count("Copy the propulsion graphics of \"Skiff\""), 1);
    QCOMPARE(DesignEdits::PropulsionsWithGfx(project_.Data, "QB-Skiff-2"), withGfx);
    // A second copy, declined: no graphics.
    editor_->SetCurItem(kBy, 1);
    prompter_.answers = {PromptAnswer::No};
    editor_->DuplicateSelected();
    QCOMPARE(DesignEdits::PropulsionsWithGfx(project_.Data, "QB-Skiff-3"), 0);
    // Undoes the declined copy before the reset checks run.
    editor_->undoAction()->trigger();
    editor_->SetCurItem(kBy, pos);
    const std::size_t asked = prompter_.asked.size();
    // The copy's ID is not in the standard, so Reset finds no defaults and changes nothing.
    editor_->ResetSelected();
    QCOMPARE(editor_->StatusText(), QStringLiteral("No default values exist for this item"));
    editor_->SetCurItem(kBy, 1);
    editor_->ResetSelected();
    QCOMPARE(editor_->StatusText(), QStringLiteral("Reset \"Skiff\" to its default values"));
    // Reset acts at once and only reports through the status text, without asking first.
    QCOMPARE(prompter_.asked.size(), asked);  // nothing was asked
    const ItemRecord& def = standard_.Data.Table(kBy).Items[static_cast<std::size_t>(DefaultSlot(kBy, "QB-Skiff"))];
    QCOMPARE(Listed(kBy, 1).Parm(chassis_parm::kWeight), def.Parm(chassis_parm::kWeight));
  }

  void helpTopicsAndTabs() {
    AddDefault(kBy, "QB-Skiff");
    editor_->ChangeTab(3);
    QCOMPARE(editor_->tabs()->tabBar()->property("helpTopic").toInt(), 23);
    Find<QLineEdit>("txtBodyWeight")->setFocus();
    QString section, def;
    int topic = 0;
    // With the weight box focused, the help points to the form's section and topic, and def holds
    // the stored weight as text.
    editor_->getHelpInfo(section, topic, def);
    QCOMPARE(section, QStringLiteral("formBody"));
    QCOMPARE(topic, 107);
    QCOMPARE(def.toStdString(), std::to_string(Listed(kBy, 1).Parm(chassis_parm::kWeight)));
    QCOMPARE(editor_->IndexCK(), 3);
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Design Editor"));
    QCOMPARE(Find<QRadioButton>("optSortTypeBodys")->text(), QStringLiteral("Sort by Size"));
  }

  void openedAsEditorThreeThroughTheRegister() {
    Session session;
    QtEditorWindow entry(
        kEditorDesign,
        [this]() -> QWidget* {
          EditorEnv env;
          env.project = &project_;
          env.prompter = &prompter_;
          env.clock = &clock_;
          UseStandard(env, standard_);
          return new DesignEditor(env);
        },
        session);
    session.windows.Register(kEditorDesign, &entry);
    // LastWindow 3 opens it at start-up.
    QCOMPARE(OpenEditor(session.windows, nullptr, kEditorLastWindow, kEditorDesign), static_cast<EditorWindow*>(&entry));
    auto* window = qobject_cast<DesignEditor*>(entry.Widget());
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->IsInitialized());
    QCOMPARE(window->objectName(), QStringLiteral("formBody"));
    QVERIFY(session.editors.IsOpen(kEditorDesign));
    // 4545 twips at 15 twips per pixel is 303 pixels.
    QVERIFY(window->height() >= 303);  // 4545 twips
    entry.Unload();
    QVERIFY(!session.editors.IsOpen(kEditorDesign));
  }

  // Showing every chassis and propulsion of the standard on every tab
  // writes nothing but the removal of empty graphics triples, which the
  // propulsion that has them sheds as one undo step when it is shown.
  void showingNeverWrites() {
    for (int family : {kBy, kPr}) {
      const FamilyTable& t = standard_.Data.Table(family);
      // Keep mode adds every standard item under its own ID, so every item of both families is
      // listed.
      for (int slot = 1; slot <= t.SlotCount(); ++slot)
        AddToProject(project_, standard_.Data, family, standard_.Data, t.Items[static_cast<std::size_t>(slot)].ID,
                     AddMode::Keep);
    }
    ItemRecord& wheels = project_.Data.Table(kPr).Items[static_cast<std::size_t>(FindSlot(kPr, project_.Data, "QP-Wheels"))];
    // One empty triple ("0") and one real one. Only the empty triple should be purged when wheels
    // is shown.
    AddGfxTriple(wheels, "0");
    AddGfxTriple(wheels, "QB-Kestrel");
    MarkChanged(project_, 0, -1, clock_);
    // Marks the project changed and then clears the history, so the only step counted afterward
    // comes from showing.
    editor_->history().Clear();
    // Full snapshot, stamps included, to compare against after the single undo.
    const Project before = project_;
    editor_->Reload();
    for (int family : {kBy, kPr}) {
      for (int pos = 1; pos <= project_.Data.Table(family).ListCount(); ++pos) {
        editor_->SetCurItem(family, pos);
        for (int tab = family == kBy ? 1 : 6; tab <= (family == kBy ? 5 : 9); ++tab) editor_->ChangeTab(tab);
        // Selecting the last triple also shows the graphics panel, which must not write either.
        if (family == kPr && editor_->gfxList()->count() > 0) editor_->SelectGfxRow(editor_->gfxList()->count() - 1);
      }
    }
    DataSet expected = before.Data;
    PurgeGfxTriples(expected.Table(kPr).Items[static_cast<std::size_t>(FindSlot(kPr, expected, "QP-Wheels"))]);
    // Proves the purge alters the data, so the equality below is not met by nothing having
    // happened.
    QVERIFY(!(expected == before.Data));
    QVERIFY(project_.Data == expected);
    QCOMPARE(editor_->history().Count(), 1);
    QVERIFY2(editor_->history().UndoText().rfind("Remove Empty GFX", 0) == 0, editor_->history().UndoText().c_str());
    // One undo must restore both the data and the change stamps exactly.
    editor_->history().Undo();
    QVERIFY(project_.Data == before.Data);
    QVERIFY(project_.Stamps == before.Stamps);
  }

  void dataLineFollowsTheChassis() {
    AddDefault(kBy, "QB-Skiff");
    editor_->ChangeTab(5);
    Type(Find<QLineEdit>("txtBodySystemPoints"), QStringLiteral("7"));
    // The data line shows the chassis row as comma-separated values, with system points in column
    // 8.
    QCOMPARE(Cols(Find<QLineEdit>("txtBodyDataLine")->text().toStdString())[8], std::string("7"));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtBodyCost"), QStringLiteral("0"));
    editor_->ChangeTab(5);
    // The page shows the cost as stored; the compile writes 1.
    QCOMPARE(Cols(Find<QLineEdit>("txtBodyDataLine")->text().toStdString())[3], std::string("0"));
  }

  void deleteAllChassisAsksAndKeepsThePropulsions() {
    AddDefault(kBy, "QB-Skiff");
    AddDefault(kPr, "QP-Wheels");
    prompter_.answers = {PromptAnswer::No};
    // Answering No must keep the one custom chassis.
    editor_->DeleteAllChassis();
    QCOMPARE(QString::fromStdString(prompter_.LastText()),
             QStringLiteral("Delete all customized chassis data?  (Other data in this project will remain intact)"));
    QCOMPARE(project_.Data.Table(kBy).ListCount(), 1);
    prompter_.answers = {PromptAnswer::Yes};
    editor_->DeleteAllChassis();
    QCOMPARE(project_.Data.Table(kBy).ListCount(), 0);
    // Deleting every chassis leaves the propulsion list alone.
    QCOMPARE(project_.Data.Table(kPr).ListCount(), 1);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Deleted all custom chassis data"));
    prompter_.answers = {PromptAnswer::Yes};
    editor_->DeleteAllPropulsions();
    QCOMPARE(editor_->StatusText(), QStringLiteral("Deleted all customized propulsion data"));
    QCOMPARE(project_.Data.Table(kPr).ListCount(), 0);
  }

  void exportWritesOneFamily_data() {
    QTest::addColumn<bool>("chassis");
    QTest::newRow("chassis") << true;
    QTest::newRow("propulsions") << false;
  }

  void exportWritesOneFamily() {
    QFETCH(bool, chassis);
    AddDefault(kBy, "QB-Skiff");
    AddDefault(kPr, "QP-Wheels");
    TempDir dir;
    const std::filesystem::path file = dir.path() / "part.wew";
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    std::string filter;
    // This hook stands in for the save dialog. It captures the filter offered and always returns
    // the temporary file.
    env.chooseExportFile = [&](const std::string& f) -> std::optional<std::filesystem::path> {
      filter = f;
      return file;
    };
    // The editor is rebuilt with this environment so the export uses the hook above.
    editor_ = std::make_unique<DesignEditor>(env);
    editor_->Initialize();
    if (chassis) editor_->ExportChassis();
    else editor_->ExportPropulsions();
    QCOMPARE(QString::fromStdString(filter), QStringLiteral("QLMW Binary Data (*.wew)|*.wew"));
    QCOMPARE(editor_->StatusText(), chassis ? QStringLiteral("Exported chassis data to disk")
                                            : QStringLiteral("Exported propulsion data to disk"));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The exported file holds exactly one family's section: "[Body]" for chassis or "[Prpl]" for
    // propulsions.
    QCOMPARE(bytes.find("[Body]") != std::string::npos, chassis);
    QCOMPARE(bytes.find("[Prpl]") != std::string::npos, !chassis);
  }

  void screenshotsOfEveryTab() {
    AddDefault(kBy, "QB-Skiff");
    ChassisWith("1000", "600");
    AddDefault(kBy, "QB-Bastion");
    editor_->SetCurItem(kBy, 1);
    AddDefault(kPr, "QP-Wheels");
    editor_->ChangeTab(8);
    Type(Find<QLineEdit>("txtPropWeight"), QStringLiteral("20"));
    editor_->model().SetWarheadCell(1, 2, 150);
    editor_->ChangeTab(9);
    editor_->SelectGfxRow(0);
    // Shot records each tab. Tab 4 also saves the speed chart on its own, but only when
    // QLMW_SHOT_DIR is set, after pending paint events run.
    for (int tab = 1; tab <= 9; ++tab) {
      editor_->ChangeTab(tab);
      Shot(QStringLiteral("design%1").arg(tab));
      if (tab == 4) {
        QCoreApplication::processEvents();
        if (!qgetenv("QLMW_SHOT_DIR").isEmpty())
          editor_->speedChart()->grab().save(QString::fromLocal8Bit(qgetenv("QLMW_SHOT_DIR")) + QStringLiteral("/chart.png"));
      }
    }
  }
};

// Creates the application and runs every private slot of the test class.
QTEST_MAIN(EditorDesignTest)
#include "editor_design.moc"
