// A user's road through the Structures editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "base/TempDir.h"
#include "compile/CompileInput.h"
#include "compile/CompileProgress.h"
#include "compile/StatsStep.h"
#include "compile/StructuresStats.h"
#include "compile/TextChecklist.h"
#include "compile/WarheadsWriter.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "editors/StructureFieldTable.h"
#include "model/EffectiveTables.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/Session.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/ChartBar.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/ReferencesPanel.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/shell/QtEditorWindow.h"

using namespace qlmw;

namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;

// Table numbers used throughout: structures live in table 7 and features in table 14, matching the
// lists AddDefault picks.
constexpr int kSx = 7;
constexpr int kFt = 14;
// The sample standard's structures used here.
constexpr const char* kDemolish = "A0ADemolishStructure";
// init requires each of these IDs to exist in the standard at a slot after 1.
constexpr const char* kFactory = "QX-Factory";
constexpr const char* kGenerator = "QX-Generator";
constexpr const char* kWall = "QX-Wall";
constexpr const char* kHardpoint = "QX-Hardpoint";
constexpr const char* kPylon = "QX-SensorPylon";

}  // namespace

// Fixture for the Structures editor. init checks the standard's slots and opens the editor through
// OpenEditor, which a test can call again later on another project. cleanup destroys the editor so
// no window outlives its test.
class EditorStructuresTest : public test::EditorFixture<StructuresEditor> {
  Q_OBJECT

 private:
  // Adds the standard's structure (or feature) at a slot through the list
  // and its button, as the user does.
  void AddDefault(int family, int slot) {
    // Structures are added from tab 1 and features from tab 5. SelectNumber selects by standard
    // slot and must succeed before the add button is clicked.
    editor_->ChangeTab(family == kSx ? 1 : 5);
    ItemListView* list = family == kSx ? editor_->defaultList(7) : editor_->defaultList(14);
    QVERIFY(list->SelectNumber(slot));
    QTest::mouseClick(Find<QPushButton>(family == kSx ? "cmdAddStructure" : "cmdAddFeature"), Qt::LeftButton);
  }
  // Looks up an action by object name. The result is null when no child action has that name.
  QAction* Action(const char* name) { return editor_->findChild<QAction*>(QString::fromLatin1(name)); }
  // Slot of a structure in the standard.
  int Slot(const char* id) { return FindItem(kSx, standard_.Data, id); }
  std::string StandardId(int family, int slot) {
    return standard_.Data.Table(family).Items[static_cast<std::size_t>(slot)].ID;
  }
  // Replacing editor_ destroys the previous editor before the new one is initialized and shown
  // over the given project and standard.
  void OpenEditor(Project& project, const Standard& standard) {
    editor_ = std::make_unique<StructuresEditor>(Env(project, standard));
    editor_->Initialize();
    editor_->show();
  }
  // The project's "Structure Upgrade" raised to 50 % armour.
  void StrongerStructureUpgrade() {
    // Adds "QF-StructBoost" to table 10 with AddMode::Keep, then sets its Stri(1) to "50". The
    // road test relies on this: armour 100 then shows "Upgrades to 150".
    const int pos = AddToProject(project_, standard_.Data, 10, standard_.Data, "QF-StructBoost", AddMode::Keep);
    QVERIFY(pos > 0);
    FamilyTable& f = project_.Data.Table(10);
    // pos is the list position. IndexList turns it into the slot in Items.
    f.Items[static_cast<std::size_t>(f.IndexList[static_cast<std::size_t>(pos)])].SetStri(1, "50");
  }
  // The line of a compiled stats file that begins with the ID.
  static QString LineOf(const std::string& bytes, const std::string& id) {
    // Reads the bytes as Latin-1 and splits them at CRLF. Matching the ID plus a comma keeps
    // "QX-Factory" from matching "QX-Factory-2". It returns an empty string when no line matches.
    for (const QString& line : QString::fromLatin1(bytes.data(), int(bytes.size())).split(QStringLiteral("\r\n")))
      if (line.startsWith(QString::fromStdString(id) + QLatin1Char(','))) return line;
    return {};
  }

 private slots:
  void init() {
    QVERIFY(StartOnSample());
    // The demolish structure must be slot 1. Each other ID must lie beyond it, and a failure names
    // that ID.
    QCOMPARE(Slot(kDemolish), 1);
    for (const char* id : {kFactory, kGenerator, kWall, kHardpoint, kPylon}) QVERIFY2(Slot(id) > 1, id);
    OpenEditor(project_, standard_);
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  void cleanup() { editor_.reset(); }

  // The road of the issue, every edit through the window, then undone back
  // to the saved bytes.
  void roadTestAndUndoToTheSavedBytes() {
    // The upgrade is added, and the history cleared, before the snapshot. The undo loop therefore
    // stops at this state, and the original bytes include it.
    StrongerStructureUpgrade();
    editor_->Reload();
    editor_->history().Clear();
    TempDir dir;
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    // 1. The demolish structure, then the next structure.
    AddDefault(kSx, Slot(kDemolish));
    // The demolish structure shows a fixed "Demolish" type and a checked, disabled WDG box.
    editor_->ChangeTab(2);
    auto* type = Find<QComboBox>("cboType");
    QCOMPARE(type->currentText(), QStringLiteral("Demolish"));
    QVERIFY(!type->isEnabled());
    QVERIFY(Find<QCheckBox>("chkAddWDG")->isChecked());
    QVERIFY(!Find<QCheckBox>("chkAddWDG")->isEnabled());
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(2);
    // Any other structure offers 20 types, none of them "Demolish", and an enabled type box and
    // WDG box.
    QCOMPARE(type->count(), 20);
    QCOMPARE(type->findText(QStringLiteral("Demolish")), -1);
    QVERIFY(type->isEnabled());
    QCOMPARE(type->currentText(), QStringLiteral("Factory"));
    QVERIFY(Find<QCheckBox>("chkAddWDG")->isEnabled());

    // 2. Build time at a truck's and at an engineer's speed.
    editor_->ChangeTab(3);
    // Cost 100 and 500 build points give 52.0 sec at the default truck speed of 10. The engineer
    // entry, speed 5, gives 102.0 sec, and checking it unchecks the truck entry.
    Type(Find<QLineEdit>("txtCost"), QStringLiteral("100"));
    Type(Find<QLineEdit>("txtBuildPoints"), QStringLiteral("500"));
    QCOMPARE(Find<QLineEdit>("txtBuildTime")->text(), QStringLiteral("52.0 sec"));
    MenuEntry(QStringLiteral("Build Times"), QStringLiteral("Engineer Cyborg (5)"))->trigger();
    QCOMPARE(Find<QLineEdit>("txtBuildTime")->text(), QStringLiteral("102.0 sec"));
    QVERIFY(MenuEntry(QStringLiteral("Build Times"), QStringLiteral("Engineer Cyborg (5)"))->isChecked());
    QVERIFY(!MenuEntry(QStringLiteral("Build Times"), QStringLiteral("Truck (10)"))->isChecked());
    QCOMPARE(Listed(kSx, 2).Parm(sp::kCost), 100);
    QCOMPARE(Listed(kSx, 2).Parm(sp::kBuildPoints), 500);

    // 3. Upgrade pop-ups.
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("100"));
    // Armour 100 with the 50 % upgrade reads "Upgrades to 150" and is enabled. The wall's
    // resistance has no upgrade, so its entry reads "(No Upgrades)" and is disabled.
    QCOMPARE(QString::fromStdString(editor_->UpgradeEntryFor(StructureUpgradeField::Armour).Text),
             QStringLiteral("Upgrades to 150"));
    QVERIFY(editor_->UpgradeEntryFor(StructureUpgradeField::Armour).Enabled);
    QCOMPARE(Find<QToolButton>("cmdUpArmor")->toolTip(), QStringLiteral("Show upgraded value"));
    AddDefault(kSx, Slot(kWall));
    const UpgradeEntry wall = editor_->UpgradeEntryFor(StructureUpgradeField::Resistance);
    QCOMPARE(QString::fromStdString(wall.Text), QStringLiteral("(No Upgrades)"));
    QVERIFY(!wall.Enabled);

    // 4. A strip cell of the factory's armour column.
    editor_->SetCurStructure(2);
    // The factory is list position 2, because the demolish structure took position 1.
    editor_->ChangeTab(3);
    ChartBar* strip = editor_->armourStrip();
    // The strip's row is the armour type plus 10. For example, armour type 3 uses column 13, as
    // the save test checks.
    const int column = Listed(kSx, 2).Parm(sp::kArmourType) + 10;
    QCOMPARE(strip->Row(), column);
    // Takes the first of cells 1 to 5 whose effective value is not already 120, so typing 120 is a
    // real change. If all five are 120, cell becomes 6.
    int cell = 1;
    while (cell < 6 && EffectiveWarheadValue(project_.Data, standard_.Data, cell, column) == 120) ++cell;
    const auto counter = project_.ChangeCounter;
    // Opening the cell editor alone leaves the change counter as it was. Only the typed number
    // moves it and marks the warhead row Customised.
    strip->OpenEditor(cell);
    QCOMPARE(project_.ChangeCounter, counter);
    strip->editor()->selectAll();
    QTest::keyClicks(strip->editor(), QStringLiteral("120"));
    QCOMPARE(int(EffectiveWarheadValue(project_.Data, standard_.Data, cell, column)), 120);
    QVERIFY(project_.Data.Warheads.Rows[static_cast<std::size_t>(cell)].Customised);
    QVERIFY(project_.ChangeCounter != counter);  // the project changed
    // The open editor's style sheet carries red and the light yellow colour, and Return closes it.
    const QString style = strip->editor()->styleSheet();
    QVERIFY2(style.contains(QColor(Qt::red).name()), qPrintable(style));
    QVERIFY2(style.contains(kLightYellow.name()), qPrintable(style));
    QTest::keyClick(strip->editor(), Qt::Key_Return);
    QVERIFY(!strip->editor()->isVisible());

    // 5. The listed factory added again, answering No: a "-2" copy.
    prompter_.answers = {PromptAnswer::No};
    // Adding the listed factory again and answering No to the reset prompt makes a copy,
    // "QX-Factory-2". It is the fourth listed structure, after demolish, factory and wall.
    AddDefault(kSx, Slot(kFactory));
    QCOMPARE(prompter_.LastText(),
             std::string("This item already exists in your mod.  Do you want to re-set it to its default values?"));
    QCOMPARE(project_.Data.Table(kSx).ListCount(), 4);
    QCOMPARE(Listed(kSx, 4).ID, std::string("QX-Factory-2"));
    QVERIFY(editor_->customList(7)->HasKey(QStringLiteral("SxQX-Factory-2")));

    QVERIFY(SavedBytes(dir, "edited.wew") != original);
    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    // After the snapshot differs, undoing until the action disables restores the original bytes
    // and empties the custom list.
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QCOMPARE(editor_->customList(7)->RowCount(), 0);
  }

  // The edits survive a save and a reload, and the compiled files hold them.
  void savedReloadedAndCompiled() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(3);
    // Armour 321, cost 777 and armour type 3 are set here. Type 3 must compile as BUNKER.
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("321"));
    Type(Find<QLineEdit>("txtCost"), QStringLiteral("777"));
    Choose(Find<QComboBox>("cboArmorType"), 3);  // bunker
    editor_->ChangeTab(2);
    Type(Find<QLineEdit>("txtName"), QStringLiteral("Big Foundry"));
    Type(Find<QLineEdit>("txtWidth"), QStringLiteral("4"));
    editor_->ChangeTab(3);
    // Strip cell 2 on the factory's row, 13 (3 + 10), takes 133, which must appear in
    // StructureModifier.txt.
    editor_->armourStrip()->OpenEditor(2);
    editor_->armourStrip()->editor()->selectAll();
    QTest::keyClicks(editor_->armourStrip()->editor(), QStringLiteral("133"));
    // The feature at standard slot 2 gets armour 55, stored in its Parm(4).
    AddDefault(kFt, 2);
    editor_->ChangeTab(6);
    Type(Find<QLineEdit>("txtFeatArmor"), QStringLiteral("55"));

    TempDir dir;
    const std::filesystem::path file = dir.path() / "road.wew";
    std::string error;
    QCOMPARE(SaveProject(project_, file, prompter_, &error), 1);
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    Project loaded;
    Standard loadedStandard;
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    // After the reload, only the factory is listed, and it carries every value typed above.
    const FamilyTable& structures = loaded.Data.Table(kSx);
    QCOMPARE(structures.ListCount(), 1);
    const ItemRecord& factory = structures.Items[static_cast<std::size_t>(structures.IndexList[1])];
    QCOMPARE(factory.Name, std::string("Big Foundry"));
    QCOMPARE(factory.Parm(sp::kArmour), 321);
    QCOMPARE(factory.Parm(sp::kCost), 777);
    QCOMPARE(factory.Parm(sp::kArmourType), 3);
    QCOMPARE(factory.Parm(sp::kWidth), 4);
    // Reads cell 2 of column 13 from the reloaded data, which is the cell typed on the strip.
    QCOMPARE(int(EffectiveWarheadValue(loaded.Data, loadedStandard.Data, 2, 13)), 133);
    const FamilyTable& features = loaded.Data.Table(kFt);
    QCOMPARE(features.Items[static_cast<std::size_t>(features.IndexList[1])].Parm(4), 55);

    // Both the structures stats step and the warheads writer run on the reloaded data, and neither
    // may fail.
    CompileInput in;
    in.project = &loaded;
    in.standardData = &loadedStandard.Data;
    TextChecklist checklist;
    CompileProgress progress(&checklist);
    StatsOutput out;
    QVERIFY(!StatsStep(StructuresStats::Step()).Write(in, progress, out).Failed());
    QVERIFY(!WarheadsWriter().Write(in, progress, out).Failed());
    std::string structuresTxt, modifiers;
    for (const auto& f : out.Files) {
      if (f.Name == "Structures.txt") structuresTxt = f.Bytes;
      if (f.Name == "StructureModifier.txt") modifiers = f.Bytes;
    }
    const QString line = LineOf(structuresTxt, "QX-Factory");
    QVERIFY2(line.contains(QStringLiteral(",BUNKER,")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(",321,")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(",777,")), qPrintable(line));
    QVERIFY2(QString::fromLatin1(modifiers.data(), int(modifiers.size())).contains(QStringLiteral(",133")),
             modifiers.c_str());

    // A fresh editor on the reloaded project shows the same values.
    editor_.reset();
    // A fresh editor over the reloaded project shows armour 321, marked Modified against the
    // standard, and armour type index 3.
    OpenEditor(loaded, loadedStandard);
    editor_->SetCurStructure(1);
    editor_->ChangeTab(3);
    QCOMPARE(Find<QLineEdit>("txtArmor")->text(), QStringLiteral("321"));
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtArmor")), FieldState::Modified);
    QCOMPARE(Find<QComboBox>("cboArmorType")->currentIndex(), 3);
  }

  // Showing the demolish structure writes nothing, not even its inclusion.
  void showingTheDemolishStructureWritesNothing() {
    // The demolish structure is added straight to the data, excluded and marked changed. Clearing
    // the history and copying the whole project sets the baseline that the tab walk below must
    // leave untouched.
    AddToProject(project_, standard_.Data, kSx, standard_.Data, StandardId(kSx, Slot(kDemolish)), AddMode::Keep);
    project_.Data.Table(kSx).Items[1].Excluded = kByteTrue;
    MarkChanged(project_, 0, -1, clock_);
    editor_->history().Clear();
    const Project before = project_;
    editor_->Reload();
    editor_->SetCurStructure(1);
    editor_->ChangeTab(2);
    QVERIFY(Find<QCheckBox>("chkAddWDG")->isChecked());
    QVERIFY(!Find<QCheckBox>("chkAddWDG")->isEnabled());
    QCOMPARE(Find<QComboBox>("cboType")->currentText(), QStringLiteral("Demolish"));
    // Visits every tab. Data, stamps, change counter and history must all stay as they were.
    for (int tab = 1; tab <= 6; ++tab) editor_->ChangeTab(tab);
    QVERIFY(project_.Data == before.Data);
    QVERIFY(project_.Stamps == before.Stamps);
    QCOMPARE(project_.ChangeCounter, before.ChangeCounter);
    QCOMPARE(editor_->history().Count(), 0);
  }

  // Opening a strip cell only shows its value; the chart changes on a typed
  // number, not on a look.
  void openingAStripCellChangesNothing() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(3);
    editor_->history().Clear();
    const Project before = project_;
    ChartBar* strip = editor_->armourStrip();
    // Each cell's editor shows the cell's effective value. Closing it after each look proves that
    // looking alone records nothing.
    for (int cell = 1; cell <= 6; ++cell) {
      strip->OpenEditor(cell);
      QVERIFY(strip->editor()->isVisible());
      QCOMPARE(strip->editor()->text(),
               QString::number(EffectiveWarheadValue(project_.Data, standard_.Data, cell, strip->Row())));
      strip->CloseEditor();
    }
    QVERIFY(project_.Data == before.Data);
    QVERIFY(project_.Stamps == before.Stamps);
    QCOMPARE(project_.ChangeCounter, before.ChangeCounter);
    QCOMPARE(editor_->history().Count(), 0);
    // A text that is not a number is ignored too.
    strip->OpenEditor(1);
    // Typing "x" over the value leaves the data unchanged.
    strip->editor()->selectAll();
    QTest::keyClicks(strip->editor(), QStringLiteral("x"));
    QVERIFY(project_.Data == before.Data);
  }

  // "Sight Range:" is the range of the structure on show, from its sensor
  // turret or its secondary sensor, and blank when that sensor is unknown.
  void sightRangeFollowsEveryShownStructure() {
    AddDefault(kSx, Slot(kPylon));
    AddDefault(kSx, Slot(kFactory));
    // The pylon is position 1 and the factory position 2. The factory's sensor is set to an ID no
    // table has, so its range must come out blank.
    Listed(kSx, 2).SetStri(ss::kSensor, "NoSuchSensor");
    const ItemRecord& pylon = Listed(kSx, 1);
    QCOMPARE(pylon.Parm(sp::kTurretFamily), 2);
    const int sensorSlot = FindItem(2, project_.Data, pylon.Stri(ss::kTurret));
    QVERIFY(sensorSlot > 0);
    const int range = project_.Data.Table(2).Items[static_cast<std::size_t>(sensorSlot)].Parm(system_parm::kSensorRange);
    // The range is divided by 128 and shown with one decimal plus " sq". For example, a range of
    // 1280 reads "10.0 sq".
    const QString expected = QString::number(range / 128.0, 'f', 1) + QStringLiteral(" sq");
    editor_->ChangeTab(4);
    // Switching 1, 2 and back to 1 proves the label is worked out again for each structure shown,
    // not kept from the last one.
    editor_->SetCurStructure(1);
    QCOMPARE(Find<QLabel>("lblSightRange")->text(), expected);
    editor_->SetCurStructure(2);
    QCOMPARE(Find<QLabel>("lblSightRange")->text(), QString());
    editor_->SetCurStructure(1);
    QCOMPARE(Find<QLabel>("lblSightRange")->text(), expected);
  }

  // "None" clears the turret family and keeps the turret; choosing the
  // family again brings the default's turret back.
  void noTurretKeepsTheTurretId() {
    AddDefault(kSx, Slot(kHardpoint));
    editor_->ChangeTab(4);
    auto* family = Find<QComboBox>("cboTurretType");
    auto* turret = Find<QComboBox>("cboTurret");
    const std::string gun = Listed(kSx, 1).Stri(ss::kTurret);
    // The hardpoint starts on family index 1 with its weapon selected. The turret key is "Wp" plus
    // the ID.
    QCOMPARE(family->currentIndex(), 1);
    QVERIFY(turret->isEnabled());
    QCOMPARE(turret->currentData().toString(), QStringLiteral("Wp") + QString::fromStdString(gun));
    // Family "None" (index 0) stores 0 in the turret family, keeps the turret ID and disables the
    // turret box.
    Choose(family, 0);
    QCOMPARE(Listed(kSx, 1).Parm(sp::kTurretFamily), 0);
    QCOMPARE(Listed(kSx, 1).Stri(ss::kTurret), gun);
    QVERIFY(!turret->isEnabled());
    QCOMPARE(FieldStateOf(family), FieldState::Modified);
    // Choosing the family again enables the turret box but stores nothing until a turret is
    // picked. Picking the same turret stores family 1 again and returns both fields to Default.
    Choose(family, 1);
    QCOMPARE(Listed(kSx, 1).Parm(sp::kTurretFamily), 0);  // stored when the turret is chosen
    QVERIFY(turret->isEnabled());
    QCOMPARE(turret->currentData().toString(), QStringLiteral("Wp") + QString::fromStdString(gun));
    Choose(turret, turret->currentIndex());
    QCOMPARE(Listed(kSx, 1).Parm(sp::kTurretFamily), 1);
    QCOMPARE(Listed(kSx, 1).Stri(ss::kTurret), gun);
    QCOMPARE(FieldStateOf(family), FieldState::Default);
    QCOMPARE(FieldStateOf(turret), FieldState::Default);
    // Another weapon from the drop-down.
    const int other = turret->currentIndex() == 1 ? 2 : 1;
    // Picks index 2 if the current index is 1, otherwise index 1. The stored ID is the key minus
    // its two-letter prefix, so "WpQW-Mortar" would store "QW-Mortar".
    Choose(turret, other);
    QCOMPARE(QString::fromStdString(Listed(kSx, 1).Stri(ss::kTurret)), turret->itemData(other).toString().mid(2));
    QCOMPARE(FieldStateOf(turret), FieldState::Modified);
    // The secondary sensor stores the key less its code.
    auto* sensor = Find<QComboBox>("cboSensor");
    // The sensor list starts with "(ZNULLSENSOR)". Choosing the last entry stores that entry's key
    // minus its prefix.
    QCOMPARE(sensor->itemText(0), QStringLiteral("(ZNULLSENSOR)"));
    Choose(sensor, sensor->count() - 1);
    QCOMPARE(QString::fromStdString(Listed(kSx, 1).Stri(ss::kSensor)), sensor->itemData(sensor->count() - 1).toString().mid(2));
    QCOMPARE(FieldStateOf(sensor), FieldState::Modified);
  }

  // Choosing "Weapon", "Sensor" or "ECM" only offers that family's turrets:
  // a structure never holds a turret family without its turret (which the
  // compile would call a turret it cannot write).
  void aTurretFamilyIsStoredWithItsTurret() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(4);
    const ItemRecord before = Listed(kSx, 1);
    // The factory starts with no turret family. A copy of its record is the baseline for the
    // family loop and for the undo.
    QCOMPARE(before.Parm(sp::kTurretFamily), 0);
    auto* family = Find<QComboBox>("cboTurretType");
    auto* turret = Find<QComboBox>("cboTurret");
    // Choosing families 1, 2 and 3 only refills the turret box. The record must stay equal to the
    // baseline each time.
    for (int f : {1, 2, 3}) {
      Choose(family, f);
      QCOMPARE(Listed(kSx, 1), before);
      QVERIFY(turret->isEnabled());
      QCOMPARE(family->currentIndex(), f);
    }
    // Either nothing is undoable, or the top step is not named "Turret". Either way, no family
    // pick was recorded as a turret step.
    QVERIFY(!editor_->history().CanUndo() || editor_->history().UndoText() != "Turret");
    QVERIFY(turret->count() > 1);
    // Picking turret 1 stores family 3, the last one chosen, together with the turret ID. A single
    // undo restores the whole record.
    Choose(turret, 1);
    QCOMPARE(Listed(kSx, 1).Parm(sp::kTurretFamily), 3);
    QCOMPARE(QString::fromStdString(Listed(kSx, 1).Stri(ss::kTurret)), turret->itemData(1).toString().mid(2));
    QVERIFY(!Listed(kSx, 1).Stri(ss::kTurret).empty());
    editor_->history().Undo();
    QCOMPARE(Listed(kSx, 1), before);
  }

  // The turret and system drop-downs are filled once and kept while the
  // project stays as it is; a weapon or sensor the project lists since
  // shows "(WEW)" at the next structure shown, and no longer after an undo.
  void dropDownsFollowTheProjectAcrossItems() {
    AddDefault(kSx, Slot(kHardpoint));
    AddDefault(kSx, Slot(kWall));
    editor_->ChangeTab(4);
    auto* turret = Find<QComboBox>("cboTurret");
    auto* sensor = Find<QComboBox>("cboSensor");
    const ItemRecord& weapon = standard_.Data.Table(1).Items[2];
    int sensorSlot = 0;
    // Takes the first standard sensor from slot 2 onward whose Parm(1) is 0. The test needs such a
    // sensor to exist.
    for (int s = 2; s <= standard_.Data.Table(2).SlotCount() && sensorSlot == 0; ++s)
      if (standard_.Data.Table(2).Items[static_cast<std::size_t>(s)].Parm(1) == 0) sensorSlot = s;
    QVERIFY(sensorSlot > 0);
    const ItemRecord& internal = standard_.Data.Table(2).Items[static_cast<std::size_t>(sensorSlot)];
    const QString listedWeapon = QStringLiteral("(WEW) ") + QString::fromStdString(weapon.Name);
    const QString listedSensor = QStringLiteral("(WEW) ") + QString::fromStdString(internal.Name);
    // Showing 1, 2 and back to 1 is what makes the drop-downs refresh. It ends on the hardpoint so
    // its turret can be compared.
    auto showBoth = [&] {
      editor_->SetCurStructure(1);
      editor_->SetCurStructure(2);
      editor_->SetCurStructure(1);
    };
    showBoth();
    const int turrets = turret->count();
    const int sensors = sensor->count();
    QCOMPARE(turret->findText(listedWeapon), -1);
    QCOMPARE(sensor->findText(listedSensor), -1);
    const QString shownTurret = turret->currentData().toString();

    // AddFromDefault adds the weapon at slot 2 and the found sensor to the project, and each call
    // must report Changed. After a refresh, their "(WEW)" labels appear, the entry counts stay the
    // same and the shown turret is unchanged.
    QVERIFY(editor_->model().AddFromDefault(1, 2, AddMode::Duplicate, weapon.Name).Changed);
    QVERIFY(editor_->model().AddFromDefault(2, sensorSlot, AddMode::Duplicate, internal.Name).Changed);
    showBoth();
    QVERIFY(turret->findText(listedWeapon) >= 0);
    QVERIFY(sensor->findText(listedSensor) >= 0);
    QCOMPARE(turret->count(), turrets);
    QCOMPARE(sensor->count(), sensors);
    QCOMPARE(turret->currentData().toString(), shownTurret);

    // Two undos take both additions out, so the "(WEW)" labels disappear at the next refresh.
    editor_->history().Undo();
    editor_->history().Undo();
    showBoth();
    QCOMPARE(turret->findText(listedWeapon), -1);
    QCOMPARE(sensor->findText(listedSensor), -1);
    QCOMPARE(turret->currentData().toString(), shownTurret);
  }

  // "Reset Structure To Defaults" is the shared reset: asked, one step.
  void resetPutsTheDefaultBack() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(2);
    Type(Find<QLineEdit>("txtName"), QStringLiteral("Renamed"));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("5"));
    prompter_.answers = {PromptAnswer::Yes};
    // The reset asks once. It puts back the standard's name and armour and refreshes the armour
    // field. A single undo restores both the renamed name and armour 5.
    Action("mnuReset")->trigger();
    QCOMPARE(prompter_.Count(), 1);
    QCOMPARE(Listed(kSx, 1).Name, standard_.Data.Table(kSx).Items[static_cast<std::size_t>(Slot(kFactory))].Name);
    QCOMPARE(Listed(kSx, 1).Parm(sp::kArmour), standard_.Data.Table(kSx).Items[static_cast<std::size_t>(Slot(kFactory))].Parm(sp::kArmour));
    QCOMPARE(Find<QLineEdit>("txtArmor")->text(),
             QString::number(standard_.Data.Table(kSx).Items[static_cast<std::size_t>(Slot(kFactory))].Parm(sp::kArmour)));
    editor_->undoAction()->trigger();
    QCOMPARE(Listed(kSx, 1).Name, std::string("Renamed"));
    QCOMPARE(Listed(kSx, 1).Parm(sp::kArmour), 5);
  }

  // "Duplicate This Structure" copies the project's own item with what the
  // user changed, also an item only the project has.
  void duplicateCopiesTheProjectsItem() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("444"));
    // Duplicating copies the project's edited factory, armour 444 included, as "QX-Factory-2" and
    // shows the copy. Duplicating again therefore copies the copy, giving "QX-Factory-2-2".
    Action("mnuDuplicate")->trigger();
    QCOMPARE(project_.Data.Table(kSx).ListCount(), 2);
    QCOMPARE(Listed(kSx, 2).ID, std::string("QX-Factory-2"));
    QCOMPARE(Listed(kSx, 2).Parm(sp::kArmour), 444);
    QCOMPARE(Find<QLineEdit>("txtID")->text(), QStringLiteral("QX-Factory-2"));
    Action("mnuDuplicate")->trigger();
    QCOMPARE(Listed(kSx, 3).ID, std::string("QX-Factory-2-2"));
    QCOMPARE(Listed(kSx, 3).Parm(sp::kArmour), 444);
    // On the feature tabs it duplicates the feature.
    AddDefault(kFt, 3);
    // On feature tab 6 the same action duplicates the feature. The structure count stays at 3.
    editor_->ChangeTab(6);
    Action("mnuDuplicate")->trigger();
    QCOMPARE(project_.Data.Table(kFt).ListCount(), 2);
    QCOMPARE(project_.Data.Table(kSx).ListCount(), 3);
  }

  // Two pairs of size boxes on one pair of fields; footprint, numbers and
  // flags of a feature.
  void sizeBoxesAndFeatureValues() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(2);
    // Width and breadth each have two boxes on one field, so typing in either box fills the other.
    Type(Find<QLineEdit>("txtWidth"), QStringLiteral("5"));
    QCOMPARE(Listed(kSx, 1).Parm(sp::kWidth), 5);
    QCOMPARE(Find<QLineEdit>("txtWidth2")->text(), QStringLiteral("5"));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtBreadth2"), QStringLiteral("2"));
    QCOMPARE(Find<QLineEdit>("txtBreadth")->text(), QStringLiteral("2"));
    // A durability of -5 is stored as 0.
    Type(Find<QLineEdit>("txtDurability"), QStringLiteral("-5"));
    QCOMPARE(Listed(kSx, 1).Parm(sp::kDurability), 0);  // clamped

    AddDefault(kFt, 3);
    editor_->ChangeTab(6);
    Type(Find<QLineEdit>("txtFeatName"), QStringLiteral("Tall pine"));
    Find<QCheckBox>("chkIndestructible")->click();
    // The Indestructible box toggles bit 0x100 of Flags relative to the standard feature at slot
    // 3.
    const bool was = (standard_.Data.Table(kFt).Items[3].Flags & 0x100) != 0;
    QCOMPARE((Listed(kFt, 1).Flags & 0x100) != 0, !was);
    // Type index 4 lands in Parm(1). The custom list still holds the feature's key, "Ft" plus its
    // ID.
    Choose(Find<QComboBox>("cboFeatType"), 4);
    QCOMPARE(Listed(kFt, 1).Parm(1), 4);
    QVERIFY(editor_->customList(14)->HasKey(QString::fromStdString("Ft" + Listed(kFt, 1).ID)));
    Find<QCheckBox>("chkFeatAddWDG")->click();
    QVERIFY(Listed(kFt, 1).IsExcluded());
  }

  // The references of a structure: research topics; an unlisted topic must
  // be added before its name can be edited.
  void referencesListTheTopicsUsingTheStructure() {
    AddDefault(kSx, Slot(kGenerator));
    editor_->ChangeTab(2);
    // The generator's references list research topics with "Rs" keys. The first topic is not in
    // the project, so the add button shows and the name box is hidden.
    QTreeWidget* list = editor_->references()->list();
    QVERIFY(list->topLevelItemCount() > 0);
    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(list->topLevelItem(0)->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("Rs")));
    QVERIFY(editor_->references()->addButton()->isVisible());
    QVERIFY(!editor_->references()->nameBox()->isVisible());
    // Clicking add puts the topic into table 12 and reveals the name box.
    QTest::mouseClick(editor_->references()->addButton(), Qt::LeftButton);
    QCOMPARE(project_.Data.Table(12).ListCount(), 1);
    QVERIFY(editor_->references()->nameBox()->isVisible());
  }

  // "&Export Structures..." writes a project file holding the listed
  // structures only; the open project is not changed.
  void exportWritesTheListedStructures() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("222"));
    AddDefault(kFt, 2);
    TempDir dir;
    const std::filesystem::path file = dir.path() / "strux.wew";
    // Builds its own environment so chooseExportFile can record the filter and return the
    // temporary path. The new editor is initialized but never shown.
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    std::string filter;
    env.chooseExportFile = [&](const std::string& f) -> std::optional<std::filesystem::path> {
      filter = f;
      return file;
    };
    editor_ = std::make_unique<StructuresEditor>(env);
    editor_->Initialize();
    const DataSet before = project_.Data;
    // Exporting leaves the project's data equal to the copy taken before it.
    editor_->ExportStructures();
    QCOMPARE(QString::fromStdString(filter), QStringLiteral("QLMW Binary Data (*.wew)|*.wew"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Exported structure data to disk"));
    QVERIFY(project_.Data == before);
    LoadEnvironment load{standard_, prompter_,
                         [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                         {}};
    Project exported;
    Standard exportedStandard;
    QVERIFY(LoadFileByName(file, load, 0, exported, exportedStandard) >= 0);
    // The exported file lists only the structure, with armour 222. It lists no features, even
    // though one was in the project.
    const FamilyTable& t = exported.Data.Table(kSx);
    QCOMPARE(t.ListCount(), 1);
    QCOMPARE(t.Items[static_cast<std::size_t>(t.IndexList[1])].Parm(sp::kArmour), 222);
    QCOMPARE(exported.Data.Table(kFt).ListCount(), 0);
  }

  // "Begin Ne&w Structures" empties the structures and keeps the features;
  // removing the only structure leaves nothing selected.
  void newStructuresKeepFeaturesAndRemovingTheLastSelectsNothing() {
    AddDefault(kSx, Slot(kFactory));
    AddDefault(kSx, Slot(kWall));
    AddDefault(kFt, 2);
    prompter_.answers = {PromptAnswer::Yes};
    // "Delete all" asks first. It empties structures and their custom list but keeps the one
    // feature.
    editor_->DeleteAllStructures();
    QCOMPARE(prompter_.LastText(),
             std::string("Delete all customized structure data?  (Other data in this project will remain intact)"));
    QCOMPARE(project_.Data.Table(kSx).ListCount(), 0);
    QCOMPARE(editor_->customList(7)->RowCount(), 0);
    QCOMPARE(project_.Data.Table(kFt).ListCount(), 1);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Deleted all custom structure data"));

    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(2);
    prompter_.answers = {PromptAnswer::Yes};
    // Removing the only structure leaves selection 0, and the ID field on the current tab hides.
    editor_->RemoveSelected();
    QCOMPARE(project_.Data.Table(kSx).ListCount(), 0);
    QCOMPARE(editor_->customList(7)->RowCount(), 0);
    QCOMPARE(editor_->customList(7)->SelectedNumber(), 0);
    QVERIFY(!editor_->tabs()->currentWidget()->findChild<QLineEdit*>(QStringLiteral("txtID"))->isVisible());
  }

  void openedAsEditorFiveThroughTheRegister() {
    // The fixture's editor is dropped so that only the registered window exists. The factory
    // lambda builds the editor over the fixture's project the first time the register opens it.
    editor_.reset();
    Session session;
    QtEditorWindow entry(
        kEditorStructures,
        [this]() -> QWidget* {
          EditorEnv env;
          env.project = &project_;
          env.prompter = &prompter_;
          env.clock = &clock_;
          UseStandard(env, standard_);
          return new StructuresEditor(env);
        },
        session);
    session.windows.Register(kEditorStructures, &entry);
    // OpenEditor must return the registered entry. Its widget is a visible Structures editor on
    // tab 1 with IndexCK 5.
    QCOMPARE(qlmw::OpenEditor(session.windows, nullptr, kEditorStructures, 0), static_cast<EditorWindow*>(&entry));
    auto* window = qobject_cast<StructuresEditor*>(entry.Widget());
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Structures Editor"));
    QCOMPARE(window->objectName(), QStringLiteral("formStrucs"));
    QCOMPARE(window->IndexCK(), 5);
    QCOMPARE(window->CurrentTab(), 1);
    QVERIFY(session.editors.IsOpen(kEditorStructures));
    // Unloading the entry makes the session stop reporting the editor as open.
    entry.Unload();
    QVERIFY(!session.editors.IsOpen(kEditorStructures));
  }

  void helpTopicsByControlAndTab() {
    AddDefault(kSx, Slot(kFactory));
    editor_->ChangeTab(3);
    QString section, def;
    int topic = 0;
    Find<QLineEdit>("txtArmor")->setFocus();
    // processEvents delivers the focus change before getHelpInfo reads which control is focused.
    QCoreApplication::processEvents();
    editor_->getHelpInfo(section, topic, def);
    QCOMPARE(section, QStringLiteral("formStrucs"));
    // On the armour field, help uses section "formStrucs" and topic 113, and the default is the
    // standard factory's armour.
    QCOMPARE(topic, 113);
    QCOMPARE(def, QString::number(standard_.Data.Table(kSx).Items[static_cast<std::size_t>(Slot(kFactory))].Parm(sp::kArmour)));
  }

  void screenshotsOfEveryTab() {
    // An edited hardpoint, a typed strip cell and a feature give each screenshot filled values.
    AddDefault(kSx, Slot(kHardpoint));
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtArmor"), QStringLiteral("250"));
    editor_->armourStrip()->OpenEditor(3);
    editor_->armourStrip()->editor()->selectAll();
    QTest::keyClicks(editor_->armourStrip()->editor(), QStringLiteral("120"));
    editor_->armourStrip()->CloseEditor();
    AddDefault(kFt, 4);
    editor_->SetCurStructure(1);
    for (int tab = 1; tab <= 6; ++tab) {
      editor_->ChangeTab(tab);
      // Takes one image per tab, strux1 through strux6. Afterwards each listed drop-down must have
      // been filled at least once.
      Shot(QStringLiteral("strux%1").arg(tab));
    }
    for (const char* name : {"cboFunction", "cboTurretType", "cboTurret", "cboSensor", "cboECM"})
      QVERIFY2(FieldStateOf(Find<QWidget>(name)) != FieldState::NeverFilled, name);
  }
};

QTEST_MAIN(EditorStructuresTest)
#include "editor_structures.moc"
