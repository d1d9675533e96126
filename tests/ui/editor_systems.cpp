// A user's road through the Systems editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "base/StringUtil.h"
#include "base/TempDir.h"
#include "compile/CompileInput.h"
#include "compile/CompileProgress.h"
#include "compile/DefaultsScriptWriter.h"
#include "compile/StatsStep.h"
#include "compile/SystemsStats.h"
#include "compile/TextChecklist.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "editors/SystemFieldTable.h"
#include "editors/SystemFigures.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/Session.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/shell/QtEditorWindow.h"

using namespace qlmw;

namespace {

constexpr int kSensors = 2;
constexpr int kEcms = 3;
constexpr int kRepairs = 4;
constexpr int kTrucks = 5;

// The columns of one line of a stats file.
std::vector<std::string> Columns(const std::string& line) {
  // Splits at every comma with no quoting rules: "a,,b" gives three columns with an empty middle
  // one, and an empty line gives one empty column.
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // For the last column comma is npos, so substr takes the rest of the line.
    out.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The line of a stats file that begins with the ID.
std::string LineOf(const std::string& file, const std::string& id) {
  // Lines end in CRLF and at skips both bytes; a file using bare LF reads as a single line.
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t end = file.find("\r\n", at);
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(at, end - at);
    // rfind at position 0 is a prefix test, and the appended comma keeps "QS-Internal" from
    // matching "QS-Internal-2,". No match returns an empty string, which Columns turns into one
    // empty column.
    if (line.rfind(id + ",", 0) == 0) return line;
    at = end + 2;
  }
  return {};
}

}  // namespace

class EditorSystemsTest : public test::EditorFixture<SystemsEditor> {
  Q_OBJECT

 private:
  // Path returned by the export chooser that Env installs; set before calling an export.
  std::filesystem::path exportTo_;

  int StandardSlot(int family, const char* id) {
    // Starts at 0 and keeps whatever FindItem writes into it; FindItem's return value is ignored.
    int slot = 0;
    FindItem(family, standard_.Data, id, slot);
    return slot;
  }
  // Adds the standard's item with that ID through the "General" page.
  void AddDefault(int family, const char* id) {
    // The family's General page must be current before the click, so the default list and the Add
    // button act for that family.
    editor_->ChangeTab(SystemsEditor::kGeneral, family);
    ClickRow(editor_->defaultList(family), StandardSlot(family, id));
    const std::string singular(SystemFieldTable::Outline(family)->Singular);
    // The button's object name is "cmdAdd" followed by the family outline's Singular text.
    QTest::mouseClick(Find<QPushButton>(QString::fromStdString("cmdAdd" + singular)), Qt::LeftButton);
  }
  void Choose(QComboBox* combo, int index) {
    // setCurrentIndex does not emit activated, the user-choice signal, so it is emitted by hand to
    // make the editor react as to a real pick.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // The files one compile step writes for the project.
  std::map<std::string, std::string> Compile(const Project& project, const Standard& standard, const StatsWriter& step) {
    // Builds the compile input, runs one step and maps each written file name to its bytes. A
    // failed step only warns, so the later file lookups are what fail.
    const CompileInput input = CompileInput::From(project, standard);
    TextChecklist list;
    CompileProgress progress(&list);
    StatsOutput out;
    const CompileError e = step.Write(input, progress, out);
    if (e.Failed()) qWarning("compile step failed");
    std::map<std::string, std::string> files;
    // A second file with the same name replaces the first.
    for (auto& f : out.Files) files[f.Name] = f.Bytes;
    return files;
  }
  // The fixture's environment, exporting to exportTo_.
  EditorEnv Env(Project& project, const Standard& standard) {
    EditorEnv env = EditorFixture::Env(project, standard);
    // The chooser ignores its suggested name and returns exportTo_, so no dialog opens.
    env.chooseExportFile = [this](const std::string&) -> std::optional<std::filesystem::path> { return exportTo_; };
    return env;
  }

 private slots:
  void init() {
    // Runs before each test, so every test starts on a freshly loaded sample with a new editor
    // shown.
    QVERIFY(StartOnSample());
    editor_ = std::make_unique<SystemsEditor>(Env(project_, standard_));
    editor_->Initialize();
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // The editor is destroyed before the next init builds another.
  void cleanup() { editor_.reset(); }

  // The road test of the issue, undone back to the original bytes, then
  // redone, saved, reloaded and compiled.
  void roadTestUndoSaveReloadCompile() {
    TempDir dir;
    // Baseline bytes before any edit; undoing everything must reproduce them exactly.
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    // 1. A default sensor added: its custom row selected, its default row
    // grey, and the status names it.
    AddDefault(kSensors, "QS-Internal");
    QCOMPARE(editor_->customList(kSensors)->SelectedNumber(), 1);
    // Default-list rows are keyed by a short family prefix joined to the item ID.
    QCOMPARE(editor_->defaultList(kSensors)->ColourOf(QStringLiteral("SrQS-Internal")), kUsedRowColour);
    QCOMPARE(editor_->StatusIcon(), 1);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Added Standard Sensor Suite"));

    // 2. "Artillery CB" stores 2 and enables "Show on Design Screen".
    editor_->ChangeTab(SystemsEditor::kEdit);
    auto* design = Find<QCheckBox>("chkSensorDesign");
    // The design box starts disabled; only the type choice enables it.
    QVERIFY(!design->isEnabled());
    auto* type = Find<QComboBox>("cboSensorType");
    QCOMPARE(type->itemText(2), QStringLiteral("Artillery CB"));
    Choose(type, 2);
    // Parm(1) stores the combo index itself, which the custom list shows as "2" in its Type
    // column.
    QCOMPARE(Listed(kSensors, 1).Parm(1), 2);
    QVERIFY(design->isEnabled());
    QVERIFY(!Find<QCheckBox>("chkSensorAutoEnable")->isEnabled());
    QCOMPARE(editor_->customList(kSensors)->rows()->RowAt(0).Type, std::string("2"));
    QCOMPARE(FieldStateOf(type), FieldState::Modified);

    // 3. Repair "Build Time:" in seconds, stored in tenths.
    AddDefault(kRepairs, "QR-Nanite");
    editor_->ChangeTab(SystemsEditor::kSettings);
    auto* build = Find<QLineEdit>("txtRepairBuildTime");
    // Before any typing the box shows the stored tenths through BuildTimeText.
    QCOMPARE(build->text(), ui::FromCp1252(SystemFigures::BuildTimeText(Listed(kRepairs, 1).Parm(3))));
    // Seconds are stored as rounded tenths, with halves going to the even tenth: 0.25 gives 2.5
    // and stores 2, 0.75 gives 7.5 and stores 8, and 12.5 stores 125.
    for (const auto& [typed, stored] : {std::pair{"0.25", 2}, std::pair{"0.75", 8}, std::pair{"12.5", 125}}) {
      Type(build, QString::fromLatin1(typed));
      QCOMPARE(Listed(kRepairs, 1).Parm(3), stored);
    }
    const FieldState before = FieldStateOf(build);
    QCOMPARE(before, FieldState::Modified);
    // Text that is not a number leaves both the stored 125 and the Modified colour as they were.
    Type(build, QStringLiteral("abc"));
    QCOMPARE(Listed(kRepairs, 1).Parm(3), 125);
    QCOMPARE(FieldStateOf(build), before);
    // A negative cost is stored as 0.
    Type(Find<QLineEdit>("txtRepairCost"), QStringLiteral("-3"));
    QCOMPARE(Listed(kRepairs, 1).Parm(2), 0);

    // 4. "Default Sensor Type" ticked on an internal sensor (a copy of the
    // standard's internal sensor).
    prompter_.answers = {PromptAnswer::No};
    AddDefault(kSensors, "QS-Internal");
    QCOMPARE(prompter_.LastText(),
             std::string("This item already exists in your mod.  Do you want to re-set it to its default values?"));
    QCOMPARE(Listed(kSensors, 2).ID, std::string("QS-Internal-2"));
    editor_->ChangeTab(SystemsEditor::kSettings);
    Type(Find<QLineEdit>("txtSensorRange"), QStringLiteral("12"));
    // Range 12 stores 1536, 128 units per range unit, the same scale as 18.00 and 2304 further
    // down.
    QCOMPARE(Listed(kSensors, 2).Parm(8), 1536);
    editor_->ChangeTab(SystemsEditor::kEdit);
    // The clock moves 90 seconds, so a stamp written by the tick can be told apart from earlier
    // ones.
    clock_.Advance(90);
    // The counter and the history size are captured so the tick can be shown to be exactly one
    // undoable change that marks the project changed.
    const std::uint64_t counter = project_.ChangeCounter;
    const int steps = editor_->history().Count();
    QTest::mouseClick(Find<QCheckBox>("chkSensorDefaultType"), Qt::LeftButton);
    // Slot 0 of DefaultSystems holds the default sensor; pickers 1 and 2 below show slots 1 and 2.
    QCOMPARE(project_.Data.DefaultSystems[0], std::string("QS-Internal-2"));
    QCOMPARE(editor_->history().Count(), steps + 1);
    QVERIFY(project_.ChangeCounter != counter);
    QCOMPARE(project_.Stamps.Minor[kSensors], clock_.seconds);
    editor_->ChangeTab(SystemsEditor::kAdvanced);
    // The picker follows the tick. Since the standard holds another ID, picker 0 is Modified while
    // picker 1 stays Default.
    QCOMPARE(editor_->defaultPicker(0)->currentData().toString(), QStringLiteral("SrQS-Internal-2"));
    QVERIFY(standard_.Data.DefaultSystems[0] != "QS-Internal-2");
    QCOMPARE(FieldStateOf(editor_->defaultPicker(0)), FieldState::Modified);
    QCOMPARE(FieldStateOf(editor_->defaultPicker(1)), FieldState::Default);

    // 5. The first of three removed: the others renumber.
    AddDefault(kSensors, "QS-Spotter");
    QCOMPARE(project_.Data.Table(kSensors).ListCount(), 3);
    // Item 1 is the first added, the standard sensor suite removed next.
    editor_->SetCurItem(kSensors, 1);
    prompter_.answers = {PromptAnswer::Yes};
    QTest::mouseClick(Find<QPushButton>("cmdRemoveSensor"), Qt::LeftButton);
    QCOMPARE(prompter_.LastText(), std::string("Remove the Standard Sensor Suite from your mod?"));
    ItemListView* custom = editor_->customList(kSensors);
    QCOMPARE(custom->RowCount(), 2);
    std::vector<std::string> indices;
    for (int r = 0; r < custom->RowCount(); ++r) indices.push_back(custom->rows()->RowAt(r).Index);
    std::sort(indices.begin(), indices.end());
    // Indices are sorted before comparing so row order does not matter; the two survivors are
    // numbered "001" and "002" with no gap.
    QCOMPARE(indices, (std::vector<std::string>{"001", "002"}));
    QCOMPARE(custom->SelectedNumber(), 1);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Removed Standard Sensor Suite"));

    // Everything undone gives the original file back, byte for byte.
    const QByteArray edited = SavedBytes(dir, "edited.wew");
    QVERIFY(edited != original);
    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QCOMPARE(editor_->customList(kSensors)->RowCount(), 0);
    while (editor_->redoAction()->isEnabled()) editor_->redoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "redone.wew"), edited);

    // Saved, reloaded and compiled, the edited values are there.
    const std::filesystem::path file = dir.path() / "road.wew";
    std::string error;
    // SaveProject returns 1 on success.
    QCOMPARE(SaveProject(project_, file, prompter_, &error), 1);
    // Reloading resolves a standard by name from QLMW_DATA_DIR; the last member is left empty.
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    Project loaded;
    Standard loadedStandard;
    // Any non-negative result is taken as a successful load.
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    QCOMPARE(loaded.Data.DefaultSystems[0], std::string("QS-Internal-2"));
    QCOMPARE(loaded.Data.Table(kSensors).ListCount(), 2);
    const auto sensors = Compile(loaded, loadedStandard, StatsStep(SystemsStats::SensorsStep()));
    QVERIFY(sensors.count("Sensor.txt"));
    // The copy's Sensor.txt line has 16 columns: column 10 holds the 1536 range and column 11
    // "DEFAULT".
    const auto internal = Columns(LineOf(sensors.at("Sensor.txt"), "QS-Internal-2"));
    QCOMPARE(internal.size(), std::size_t(16));
    QCOMPARE(internal[10], std::string("1536"));
    QCOMPARE(internal[11], std::string("DEFAULT"));
    const auto repairs = Compile(loaded, loadedStandard, StatsStep(SystemsStats::RepairsStep()));
    QVERIFY(repairs.count("Repair.txt"));
    // Column 2 holds the cost clamped from -3 to 0, and column 3 the 125 tenths of build time.
    const auto nanite = Columns(LineOf(repairs.at("Repair.txt"), "QR-Nanite"));
    QVERIFY(nanite.size() > 4);
    QCOMPARE(nanite[2], std::string("0"));
    QCOMPARE(nanite[3], std::string("125"));
    // The default sensor goes into the game's defaults script.
    const auto defaults = Compile(loaded, loadedStandard, DefaultsScriptWriter());
    bool named = false;
    // Any written file naming the copy counts, whatever the script file is called.
    for (const auto& [name, text] : defaults) named = named || text.find("QS-Internal-2") != std::string::npos;
    QVERIFY(named);

    // A fresh editor on the reloaded project shows the same values.
    editor_.reset();
    editor_ = std::make_unique<SystemsEditor>(Env(loaded, loadedStandard));
    editor_->Initialize();
    editor_->show();
    editor_->SetCurItem(kRepairs, 1);
    editor_->ChangeTab(SystemsEditor::kSettings, kRepairs);
    // Stored values come back as display text: 125 tenths as "12.5", and range 1536 as "12.00"
    // with two decimals.
    QCOMPARE(Find<QLineEdit>("txtRepairBuildTime")->text(), QStringLiteral("12.5"));
    QCOMPARE(Find<QLineEdit>("txtRepairCost")->text(), QStringLiteral("0"));
    editor_->SetCurItem(kSensors, 1);
    editor_->ChangeTab(SystemsEditor::kEdit, kSensors);
    QCOMPARE(Find<QLineEdit>("txtSensorID")->text(), QStringLiteral("QS-Internal-2"));
    QVERIFY(Find<QCheckBox>("chkSensorDefaultType")->isChecked());
    editor_->ChangeTab(SystemsEditor::kSettings, kSensors);
    QCOMPARE(Find<QLineEdit>("txtSensorRange")->text(), QStringLiteral("12.00"));
  }

  // Sensor and ECM figures keep what is typed and colour against the default.
  void sensorAndEcmFiguresAreStored() {
    AddDefault(kSensors, "QS-Counter");
    editor_->ChangeTab(SystemsEditor::kSettings);
    auto* range = Find<QLineEdit>("txtSensorRange");
    // The tag property holds "def=" followed by the standard's display text, the basis of the
    // Default or Modified colour.
    QCOMPARE(range->text(), QStringLiteral("18.00"));  // 2304 units
    QCOMPARE(FieldStateOf(range), FieldState::Default);
    QCOMPARE(range->property("tag").toString(), QStringLiteral("def=18.00"));
    Type(range, QStringLiteral("20"));
    // 20 times 128 is 2560.
    QCOMPARE(Listed(kSensors, 1).Parm(8), 2560);
    QCOMPARE(FieldStateOf(range), FieldState::Modified);
    Type(Find<QLineEdit>("txtSensorBuildTime"), QStringLiteral("640"));
    QCOMPARE(Listed(kSensors, 1).Parm(3), 640);
    Type(Find<QLineEdit>("txtSensorPower"), QStringLiteral("x"));
    // Non-numeric power text leaves the stored 250.
    QCOMPARE(Listed(kSensors, 1).Parm(9), 250);

    AddDefault(kEcms, "QE-Veil");
    editor_->ChangeTab(SystemsEditor::kSettings);
    // A negative ECM power is stored as 0.
    Type(Find<QLineEdit>("txtECMPower"), QStringLiteral("-5"));
    QCOMPARE(Listed(kEcms, 1).Parm(9), 0);
    Type(Find<QLineEdit>("txtECMCost"), QStringLiteral("175"));
    QCOMPARE(Listed(kEcms, 1).Parm(2), 175);
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtECMCost")), FieldState::Modified);
  }

  // A turret cannot be a default system: the box unticks and nothing is stored.
  void turretRefusedAsDefault() {
    AddDefault(kEcms, "QE-Veil");
    editor_->ChangeTab(SystemsEditor::kEdit);
    const int steps = editor_->history().Count();
    const auto before = project_.Data.DefaultSystems;
    auto* box = Find<QCheckBox>("chkECMDefaultType");
    // The refused tick unticks the box, leaves every default slot as it was and adds no history
    // step.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(project_.Data.DefaultSystems, before);
    QCOMPARE(editor_->history().Count(), steps);
    // Unticking the default internal ECM stores an empty ID, shown as the
    // first picker entry.
    AddDefault(kEcms, "QE-Scrambler");
    editor_->ChangeTab(SystemsEditor::kEdit);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(project_.Data.DefaultSystems[1], std::string("QE-Scrambler"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(project_.Data.DefaultSystems[1], std::string());
    editor_->ChangeTab(SystemsEditor::kAdvanced);
    // An empty slot selects entry 0, labelled "(ZNULLECM)".
    QCOMPARE(editor_->defaultPicker(1)->currentIndex(), 0);
    QCOMPARE(editor_->defaultPicker(1)->itemText(0), QStringLiteral("(ZNULLECM)"));
  }

  // The pickers list internal systems only and store the chosen ID as one step.
  void advancedPickersStoreTheChosenSystem() {
    editor_->ChangeTab(SystemsEditor::kAdvanced, kSensors);
    // Picker 2 holds repairs: entry 0 is the null entry, and turret repairs such as QR-Mender are
    // not listed.
    QComboBox* repair = editor_->defaultPicker(2);
    QCOMPARE(repair->itemText(0), QStringLiteral("(ZNULLREPAIR)"));
    QVERIFY(repair->findData(QStringLiteral("RpQR-Mender")) < 0);  // a turret
    const int nanite = repair->findData(QStringLiteral("RpQR-Nanite"));
    QVERIFY(nanite > 0);
    // Entry 0 stores the text "ZNULLREPAIR", unlike the empty string left by unticking an ECM.
    Choose(repair, 0);
    QCOMPARE(project_.Data.DefaultSystems[2], std::string("ZNULLREPAIR"));
    // One step, since init gives each test a fresh history.
    QCOMPARE(editor_->history().Count(), 1);
    // The expected colour depends on whether the standard's own slot already holds "ZNULLREPAIR".
    QCOMPARE(FieldStateOf(repair), standard_.Data.DefaultSystems[2] == "ZNULLREPAIR" ? FieldState::Default
                                                                                     : FieldState::Modified);
    // One undo restores every slot to the standard's values.
    editor_->undoAction()->trigger();
    QCOMPARE(project_.Data.DefaultSystems, standard_.Data.DefaultSystems);
    const int standardEntry = repair->findData(QStringLiteral("Rp") + ui::FromCp1252(standard_.Data.DefaultSystems[2]));
    // The picker returns to the standard's entry, or to 0 when that ID is not listed and findData
    // gives -1.
    QCOMPARE(repair->currentIndex(), std::max(0, standardEntry));
  }

  void repairTypeEnablesTheDesignBoxes() {
    AddDefault(kRepairs, "QR-Nanite");
    editor_->ChangeTab(SystemsEditor::kEdit);
    auto* design = Find<QCheckBox>("chkRepairDesign");
    auto* autoEnable = Find<QCheckBox>("chkRepairAutoEnable");
    QVERIFY(!design->isEnabled());
    QVERIFY(!autoEnable->isEnabled());
    // Type index 1 enables the design box; auto-enable stays disabled until design is ticked.
    Choose(Find<QComboBox>("cboRepairType"), 1);
    QVERIFY(design->isEnabled());
    QVERIFY(!autoEnable->isEnabled());
    QTest::mouseClick(design, Qt::LeftButton);
    QVERIFY(Listed(kRepairs, 1).Flags & kFlagDesignable);
    QVERIFY(autoEnable->isEnabled());
    // The tag shows the default, unticked, as " No".
    QCOMPARE(design->property("tag").toString(), QStringLiteral("def= No"));
  }

  void deleteAllTrucksKeepsTheOtherFamilies() {
    AddDefault(kTrucks, "QT-Fabricator");
    AddDefault(kSensors, "QS-Spotter");
    editor_->ChangeTab(SystemsEditor::kEdit, kTrucks);
    prompter_.answers = {PromptAnswer::Yes};
    // With Yes answered, only trucks are deleted: the sensor stays and the editor returns to the
    // General page.
    editor_->DeleteAll(kTrucks);
    QCOMPARE(prompter_.LastText(),
             std::string("Delete all customized Truck items?  (Other data in this project will remain intact)"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Deleted all customized Truck data"));
    QCOMPARE(editor_->customList(kTrucks)->RowCount(), 0);
    QCOMPARE(project_.Data.Table(kSensors).ListCount(), 1);
    QCOMPARE(editor_->CurrentPage(), int(SystemsEditor::kGeneral));
  }

  void exportWritesRepairsWhileSensorsAreShown() {
    // Repairs are exported while the sensor family is shown, so the export must not depend on the
    // visible family.
    AddDefault(kRepairs, "QR-Mender");
    AddDefault(kSensors, "QS-Spotter");
    editor_->ChangeTab(SystemsEditor::kGeneral, kSensors);
    TempDir dir;
    exportTo_ = dir.path() / "repairs.wew";
    editor_->ExportRepairs();
    QCOMPARE(editor_->StatusText(), QStringLiteral("Exported Repairs data to disk"));
    std::ifstream in(exportTo_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file carries the repair section and its item, but no sensor section.
    QVERIFY(bytes.find("[Repr]") != std::string::npos);
    QVERIFY(bytes.find("QR-Mender") != std::string::npos);
    QVERIFY(bytes.find("[Snsr]") == std::string::npos);
  }

  void openedAsEditorTwoThroughTheRegister() {
    Session session;
    // The factory builds the editor only when the register opens the window.
    QtEditorWindow entry(kEditorSystems, [this]() -> QWidget* { return new SystemsEditor(Env(project_, standard_)); },
                         session);
    session.windows.Register(kEditorSystems, &entry);
    // OpenEditor returns the registered entry itself.
    QCOMPARE(OpenEditor(session.windows, nullptr, kEditorSystems, 0), static_cast<EditorWindow*>(&entry));
    auto* window = qobject_cast<SystemsEditor*>(entry.Widget());
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Systems Editor"));
    // The object name doubles as the help section reported further down.
    QCOMPARE(window->objectName(), QStringLiteral("formRepair"));
    QCOMPARE(window->IndexCK(), 2);
    QVERIFY(session.editors.IsOpen(kEditorSystems));
    // Unloading the window clears the session's open mark.
    entry.Unload();
    QVERIFY(!session.editors.IsOpen(kEditorSystems));
  }

  void helpTopicsByControlAndTab() {
    AddDefault(kRepairs, "QR-Nanite");
    editor_->ChangeTab(SystemsEditor::kSettings);
    auto* build = Find<QLineEdit>("txtRepairBuildTime");
    build->setFocus();
    // focusWidget only reports focus in the active window, so the editor is activated and QTRY
    // waits for focus to arrive.
    QApplication::setActiveWindow(editor_.get());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(build));
    QString section, value;
    int topic = 0;
    // Help info gives the form's section, topic 108 for the build time field, and the field's
    // current text.
    editor_->getHelpInfo(section, topic, value);
    QCOMPARE(section, QStringLiteral("formRepair"));
    QCOMPARE(topic, 108);
    QCOMPARE(value, build->text());
    // Switching tabs sets each tab bar's helpTopic: family tab 2 gives 13 and page tab 3 gives 24.
    editor_->familyTabs()->setCurrentIndex(2);
    QCOMPARE(editor_->familyTabs()->property("helpTopic").toInt(), 13);
    editor_->pageTabs()->setCurrentIndex(3);
    QCOMPARE(editor_->pageTabs()->property("helpTopic").toInt(), 24);
  }

  // Showing an item writes nothing into the project.
  void showingNeverWrites() {
    for (const char* id : {"QS-Spotter", "QS-Counter"}) AddDefault(kSensors, id);
    // History is cleared so that any write made while showing would appear as a step.
    editor_->history().Clear();
    const DataSet before = project_.Data;
    // On each page two different items are shown in turn, so every field loads at least twice.
    for (int page : {SystemsEditor::kEdit, SystemsEditor::kSettings, SystemsEditor::kAdvanced}) {
      editor_->ChangeTab(page, kSensors);
      editor_->SetCurItem(kSensors, 1);
      editor_->SetCurItem(kSensors, 2);
    }
    // Reload re-reads the editor as well; data and history must stay unchanged.
    editor_->Reload();
    QCOMPARE(project_.Data, before);
    QCOMPARE(editor_->history().Count(), 0);
  }

  void screenshotsOfEveryTab() {
    // One item per family is added, so every family has a row to show.
    const std::pair<int, const char*> items[] = {
        {kRepairs, "QR-Mender"}, {kTrucks, "QT-Fabricator"}, {kSensors, "QS-Counter"}, {kEcms, "QE-Veil"}};
    for (const auto& [family, id] : items) AddDefault(family, id);
    editor_->ChangeTab(SystemsEditor::kSettings, kSensors);
    // A changed range puts a Modified field into the shots.
    Type(Find<QLineEdit>("txtSensorRange"), QStringLiteral("20"));
    for (const auto& [family, id] : items) {
      // Pages are numbered from kGeneral to kAdvanced with no gap; each shot is named by the
      // family stem and the page number.
      for (int page = SystemsEditor::kGeneral; page <= SystemsEditor::kAdvanced; ++page) {
        editor_->ChangeTab(page, family);
        const std::string stem(SystemFieldTable::Stem(family));
        Shot(QString::fromStdString(stem) + QStringLiteral("-%1").arg(page));
      }
    }
  }
};

QTEST_MAIN(EditorSystemsTest)
#include "editor_systems.moc"
