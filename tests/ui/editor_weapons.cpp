// A user's road through the Weapons editor on the sample standard.

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QComboBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QFile>
#include <QTabBar>
#include <QtTest>
#include <deque>
#include <fstream>
#include <iterator>
#include <filesystem>

#include "base/TempDir.h"
#include "databases/StandardLoader.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "editors/FieldState.h"
#include "model/ItemOps.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "shell/Session.h"
#include "ui/master/FormMaster.h"
#include "ui/master/MasterEnv.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/ChartBar.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/shell/QtEditorWindow.h"

using namespace qlmw;

namespace {

// The master window's view of one open Weapons editor.
struct OneEditorHost : EditorHost {
  // Window, Open, Close and Reload dereference this pointer, so it must be set before the host is
  // handed to the master window; IsAvailable, Current and SetCurrent never touch it.
  QtEditorWindow* entry = nullptr;
  // Only the Weapons editor code is reported as available; every other code answers false.
  bool IsAvailable(int code) const override { return code == kEditorWeapons; }
  // The entry's widget is returned only for the Weapons code; any other code gets nullptr without
  // touching the entry.
  QWidget* Window(int code) const override { return code == kEditorWeapons ? entry->Widget() : nullptr; }
  // The code is ignored: the entry is loaded, initialised and shown in that order, and its widget
  // is returned so the caller can cast it to the editor.
  QWidget* Open(int) override {
    entry->Load();
    entry->Initialize();
    entry->Show();
    return entry->Widget();
  }
  // Closing unloads the entry whatever code is passed.
  void Close(int) override { entry->Unload(); }
  // The master always sees the Weapons editor as current, and SetCurrent below does nothing, so a
  // request to change it is dropped.
  int Current() const override { return kEditorWeapons; }
  void SetCurrent(int) override {}
  // A reload request reaches the entry only for the Weapons code, which is how a project loaded
  // through the master refreshes the open editor.
  void Reload(int code) override {
    if (code == kEditorWeapons) entry->Reload();
  }
};

}  // namespace

// Each slot below is one QtTest case; standard_, project_, prompter_, clock_ and editor_ are not
// declared here, so they come from the EditorFixture base, as do Find, Type, Commit, ClickRow,
// Listed, FieldStateOf, SavedBytes and Shot.
class EditorWeaponsTest : public test::EditorFixture<WeaponsEditor> {
  Q_OBJECT

 private:
  // The prompter keeps its last question as a std::string; it is converted so it can be compared
  // with QString literals.
  QString LastQuestion() const { return QString::fromStdString(prompter_.LastText()); }
  // Pastes a whole text into a box (one user edit).
  void Paste(QLineEdit* box, const QString& text) {
    // Focus goes to the box first so the paste lands as an edit by the user in that box.
    box->setFocus();
    // Selecting everything makes the pasted text replace the old content instead of being inserted
    // at the cursor.
    box->selectAll();
    // The system clipboard is overwritten; nothing restores its previous content.
    QGuiApplication::clipboard()->setText(text);
    box->paste();
  }
  // Default row number of the first weapon after the null weapon whose
  // long range is not `avoid`.
  int PickDefaultWeapon() {
    // Table 1 of the standard holds the weapons; index 1 is the null weapon, so the scan starts at
    // 2.
    const auto& items = standard_.Data.Table(1).Items;
    // The first weapon whose Parm(18) is zero is chosen; salvoOnAndOff shows that field is 0 while
    // the single-fire option is selected.
    for (int s = 2; s < static_cast<int>(items.size()); ++s)
      if (items[static_cast<std::size_t>(s)].Parm(18) == 0) return s;
    // When no weapon qualifies, or the table has fewer than three items, slot 2 is returned
    // anyway, so callers cannot rely on Parm(18) being zero.
    return 2;
  }
  // The ID is read straight from the standard, not the project, so it is the ID the weapon had
  // before any edit.
  std::string StandardId(int slot) { return standard_.Data.Table(1).Items[static_cast<std::size_t>(slot)].ID; }

 private slots:
  // QtTest runs this before every test slot: each case starts on the sample standard with a
  // freshly opened editor that is on screen.
  void init() {
    QVERIFY(StartOnSample());
    Open();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // Destroying the editor after each case keeps one case's window and edits from leaking into the
  // next.
  void cleanup() { editor_.reset(); }

  // Adding the same standard weapon twice: the first add lists it, the second asks whether to
  // replace it, and No gives a copy with a numeric suffix.
  void addTwiceAndAnswerNoGivesSuffixedCopy() {
    QVERIFY(editor_->defaultList(1)->RowCount() >= 3);
    const int slot = PickDefaultWeapon();
    const std::string id = standard_.Data.Table(1).Items[static_cast<std::size_t>(slot)].ID;
    auto* add = Find<QPushButton>("cmdAddWeapon");
    // With no default row selected, the Add button starts disabled.
    QVERIFY(!add->isEnabled());
    QVERIFY(editor_->defaultList(1)->SelectNumber(slot));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    // The project now lists exactly one weapon of family 1.
    QCOMPARE(editor_->customList(1)->RowCount(), 1);
    QVERIFY(editor_->StatusText().startsWith(QStringLiteral("Added ")));
    // Once the selected weapon is listed, adding it again by the same button is disabled until a
    // row is clicked again.
    QVERIFY(!add->isEnabled());
    // List keys are "Wp" followed by the ID in CP1252; a default row whose weapon is in the
    // project is drawn in kUsedRowColour.
    QCOMPARE(editor_->defaultList(1)->ColourOf(ui::FromCp1252("Wp" + id)), kUsedRowColour);

    // The single No answer is consumed by the question about the weapon already being in the
    // project.
    prompter_.answers = {PromptAnswer::No};
    editor_->ChangeTab(1);
    ClickRow(editor_->defaultList(1), slot);
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    // Exactly one question was asked for the second add.
    QCOMPARE(prompter_.Count(), 1);
    QCOMPARE(editor_->customList(1)->RowCount(), 2);
    // The copy's ID is the original ID with "-2" appended, for example an ID "X" becomes "X-2".
    QCOMPARE(Listed(1, 2).ID, id + "-2");
    QVERIFY(editor_->customList(1)->HasKey(ui::FromCp1252("Wp" + id + "-2")));
    // The copy exists only in the project: its ID box is yellow.
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtID")), FieldState::Modified);
    // After the add completes, the editor must not be left in its loading state.
    QVERIFY(!editor_->IsLoading());
  }

  // Long range is typed in squares but stored in 1/128 units: typing 13 stores 13 * 128 = 1664.
  void rangeEditScalesAndTurnsModified() {
    const int slot = PickDefaultWeapon();
    editor_->defaultList(1)->SelectNumber(slot);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(4);
    auto* range = Find<QLineEdit>("txtLongRange");
    QCOMPARE(FieldStateOf(range), FieldState::Default);
    // The typed value is chosen to differ from the stored one: if 1664 is already stored, 14 is
    // typed so the edit is a real change.
    const int before = Listed(1, 1).Parm(11);
    const QString squares = before == 13 * 128 ? QStringLiteral("14") : QStringLiteral("13");
    Type(range, squares);
    QCOMPARE(Listed(1, 1).Parm(11), squares.toInt() * 128);
    QCOMPARE(FieldStateOf(range), FieldState::Modified);
    // Any stored edit must raise the minor change stamp of area 1.
    QVERIFY(project_.Stamps.Minor[1] > 0);
    // A text that is not a number keeps the stored value.
    Type(range, QStringLiteral("x"));
    QCOMPARE(Listed(1, 1).Parm(11), squares.toInt() * 128);
    // Switching the box to distance units shows the stored value.
    editor_->SetDistanceUnit(kUnitLongRange, 1);
    QCOMPARE(range->text(), QString::number(squares.toInt() * 128));
    QCOMPARE(Find<QLabel>("lblUnit4")->text(), QStringLiteral("dst"));
    // Leaving the minimum range above the short range rewrites it.
    auto* minRange = Find<QLineEdit>("txtMinRange");
    Type(minRange, QStringLiteral("500"));
    // Moving focus away is what triggers the check; afterwards Parm(9) equals Parm(10).
    Find<QLineEdit>("txtFlightSpeed")->setFocus();
    QCOMPARE(Listed(1, 1).Parm(9), Listed(1, 1).Parm(10));
  }

  // Selecting salvo writes defaults into the record, and selecting single clears them again.
  void salvoOnAndOff() {
    const int slot = PickDefaultWeapon();  // a single-fire weapon
    editor_->defaultList(1)->SelectNumber(slot);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(3);
    auto* salvo = Find<QRadioButton>("optSalvo");
    auto* single = Find<QRadioButton>("optSingle");
    auto* shots = Find<QLineEdit>("txtSalvoSize");
    QVERIFY(single->isChecked());
    // While single fire is selected, the salvo size box is not applicable.
    QCOMPARE(FieldStateOf(shots), FieldState::NotApplicable);
    QTest::mouseClick(salvo, Qt::LeftButton);
    // Choosing salvo stores a size of 2 in Parm(18) and a reload of 50 in Parm(20), which the
    // reload box shows as "5.0", that is 50 / 10.
    QCOMPARE(Listed(1, 1).Parm(18), 2);
    QCOMPARE(Listed(1, 1).Parm(20), 50);
    QCOMPARE(Find<QLineEdit>("txtSalvoReload")->text(), QStringLiteral("5.0"));
    QCOMPARE(FieldStateOf(salvo), FieldState::Modified);
    QVERIFY(FieldStateOf(shots) != FieldState::NotApplicable);
    QTest::mouseClick(single, Qt::LeftButton);
    QCOMPARE(Listed(1, 1).Parm(18), 0);
    QCOMPARE(Listed(1, 1).Parm(20), 0);
    QCOMPARE(FieldStateOf(shots), FieldState::NotApplicable);
    // Back on single, both fields are 0 again, which matches the standard, so the option shows as
    // Default rather than Modified.
    QCOMPARE(FieldStateOf(single), FieldState::Default);
    // Typing a number of shots chooses the salvo option.
    Type(shots, QStringLiteral("3"));
    QVERIFY(salvo->isChecked());
    QCOMPARE(Listed(1, 1).Parm(18), 3);
  }

  // The damage bar edits one warhead row; its cells are stored as soon as text is typed, and
  // opening the cell editor alone writes nothing.
  void damageBarCellStoresOnlyTypedValues() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(5);
    ChartBar* bar = editor_->damageBar();
    // The weapon's Parm(22) plus one is the warhead row the bar shows.
    const int row = Listed(1, 1).Parm(22) + 1;
    QCOMPARE(bar->Row(), row);
    const auto stamp = project_.Stamps.Minor[kAreaWarheads];
    // Cell 3 of that row is opened for editing.
    bar->OpenEditor(3);
    QVERIFY(bar->editor()->isVisible());
    QCOMPARE(project_.Stamps.Minor[kAreaWarheads], stamp);  // opening changes nothing
    QVERIFY(!project_.Data.Warheads.Rows[static_cast<std::size_t>(row)].Customised);
    bar->editor()->selectAll();
    // Typing "150" stores 150 in Values[3] and flags the row Customised before Return is pressed.
    QTest::keyClicks(bar->editor(), QStringLiteral("150"));
    QCOMPARE(int(project_.Data.Warheads.Rows[static_cast<std::size_t>(row)].Values[3]), 150);
    QVERIFY(project_.Data.Warheads.Rows[static_cast<std::size_t>(row)].Customised);
    QTest::keyClick(bar->editor(), Qt::Key_Return);
    QVERIFY(!bar->editor()->isVisible());
    // Cells are numbered from 1: x from 1 to CellWidth() maps to cell 1, CellWidth() + 1 to cell
    // 2, and the last pixel to cell 13.
    QCOMPARE(bar->CellAt(1), 1);
    QCOMPARE(bar->CellAt(bar->CellWidth()), 1);
    QCOMPARE(bar->CellAt(bar->CellWidth() + 1), 2);
    QCOMPARE(bar->CellAt(bar->width() - 1), 13);
  }

  // Slots 2 and 3 are added so the second listed weapon has another listed ID to collide with.
  void idBoxRefusesEmptyZeroAndTakenIds() {
    editor_->defaultList(1)->SelectNumber(2);
    editor_->AddSelectedDefault();
    editor_->defaultList(1)->SelectNumber(3);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(2);
    const std::string other = Listed(1, 1).ID;
    auto* id = Find<QLineEdit>("txtID");
    const std::string mine = Listed(1, 2).ID;
    // An ID is committed when the box is left or Enter is pressed, so it
    // never passes through half-typed IDs.
    Type(id, QStringLiteral("0"));
    // Typing alone leaves the stored ID unchanged.
    QCOMPARE(Listed(1, 2).ID, mine);
    Commit(id);
    // "0" is refused on commit; the status text starts with a space.
    QCOMPARE(editor_->StatusText(), QStringLiteral(" Cannot assign this ID to the item"));
    QCOMPARE(Listed(1, 2).ID, mine);
    QCOMPARE(id->text(), ui::FromCp1252(mine));  // a refused ID shows the stored one again
    // Pasting the other listed weapon's ID is refused the same way and the box shows the stored ID
    // again.
    Paste(id, ui::FromCp1252(other));
    Commit(id);
    QCOMPARE(Listed(1, 2).ID, mine);
    QCOMPARE(id->text(), ui::FromCp1252(mine));
    Paste(id, QStringLiteral("My,Gun"));
    QCOMPARE(Listed(1, 2).ID, mine);
    Commit(id);
    // A comma in an ID is stored as a dot, and the list key follows the new ID.
    QCOMPARE(Listed(1, 2).ID, std::string("My.Gun"));
    QVERIFY(editor_->customList(1)->HasKey(QStringLiteral("WpMy.Gun")));
  }

  // Three weapons are listed, the third is removed after a Yes, and the selection moves to the row
  // before it.
  void removeSelectsPreviousRow() {
    for (int s = 2; s <= 4; ++s) {
      editor_->defaultList(1)->SelectNumber(s);
      editor_->AddSelectedDefault();
    }
    editor_->ChangeTab(1);
    ClickRow(editor_->customList(1), 3);
    prompter_.answers = {PromptAnswer::Yes};
    QTest::mouseClick(Find<QPushButton>("cmdRemoveWeapon"), Qt::LeftButton);
    QCOMPARE(editor_->customList(1)->RowCount(), 2);
    int slot = 0;
    // getCurItem returns the list position of the current weapon, 2 here; the slot it writes is
    // not checked.
    QCOMPARE(editor_->getCurItem(1, slot), 2);
    QVERIFY(editor_->StatusText().startsWith(QStringLiteral("Removed ")));
  }

  // Slot 1 is the null weapon: its Add to WDG box is ticked and cannot be changed.
  void nullWeaponCannotLeaveTheMod() {
    editor_->defaultList(1)->SelectNumber(1);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(2);
    auto* add = Find<QCheckBox>("chkAddToWdg");
    QVERIFY(add->isChecked());
    QVERIFY(!add->isEnabled());
  }

  // A full round of edits on a suffixed copy is saved, reloaded from disk and shown again in a new
  // editor.
  void roadSurvivesSaveAndReload() {
    const int slot = PickDefaultWeapon();
    const std::string id = standard_.Data.Table(1).Items[static_cast<std::size_t>(slot)].ID;
    editor_->ChangeTab(1);
    ClickRow(editor_->defaultList(1), slot);
    QTest::mouseClick(Find<QPushButton>("cmdAddWeapon"), Qt::LeftButton);
    prompter_.answers = {PromptAnswer::No};
    ClickRow(editor_->defaultList(1), slot);
    QTest::mouseClick(Find<QPushButton>("cmdAddWeapon"), Qt::LeftButton);
    // As in the first test, the No answer gives the "-2" copy, which becomes list position 2.
    QCOMPARE(Listed(1, 2).ID, id + "-2");

    editor_->ChangeTab(4);
    Type(Find<QLineEdit>("txtLongRange"), QStringLiteral("13"));
    editor_->ChangeTab(3);
    QTest::mouseClick(Find<QRadioButton>("optSalvo"), Qt::LeftButton);
    // The sequence salvo, single, typing 3, salvo leaves Parm(18) at 3 and Parm(20) at 50.
    QTest::mouseClick(Find<QRadioButton>("optSingle"), Qt::LeftButton);
    Type(Find<QLineEdit>("txtSalvoSize"), QStringLiteral("3"));
    QTest::mouseClick(Find<QRadioButton>("optSalvo"), Qt::LeftButton);
    QCOMPARE(Listed(1, 2).Parm(18), 3);
    QCOMPARE(Listed(1, 2).Parm(20), 50);
    editor_->ChangeTab(5);
    const int row = Listed(1, 2).Parm(22) + 1;
    // Cell 4 of the copy's warhead row is given 175.
    editor_->damageBar()->OpenEditor(4);
    editor_->damageBar()->editor()->selectAll();
    QTest::keyClicks(editor_->damageBar()->editor(), QStringLiteral("175"));

    TempDir dir;
    const std::filesystem::path file = dir.path() / "road.wew";
    std::string error;
    // SaveProject returns 1 when the save succeeds.
    QCOMPARE(SaveProject(project_, file, prompter_, &error), 1);

    // Standards named in the file are loaded from QLMW_DATA_DIR; the trailing empty member takes
    // its default.
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) {
                          return LoadStandard(QLMW_DATA_DIR, name, false, out);
                        },
                        {}};
    Project loaded;
    Standard loadedStandard;
    // A negative return from LoadFileByName means the load failed.
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    const FamilyTable& weapons = loaded.Data.Table(1);
    QCOMPARE(weapons.ListCount(), 2);
    // IndexList maps a list position to the index in Items, so position 2 gives the copy.
    const ItemRecord& copy = weapons.Items[static_cast<std::size_t>(weapons.IndexList[2])];
    QCOMPARE(copy.ID, id + "-2");
    // The long range survives as 13 * 128 = 1664, and the salvo values survive as 3 and 50.
    QCOMPARE(copy.Parm(11), 13 * 128);
    QCOMPARE(copy.Parm(18), 3);
    QCOMPARE(copy.Parm(20), 50);
    QCOMPARE(int(loaded.Data.Warheads.Rows[static_cast<std::size_t>(row)].Values[4]), 175);

    // The reloaded project shows the same values in a fresh editor.
    editor_.reset();
    EditorEnv again;
    again.project = &loaded;
    again.prompter = &prompter_;
    again.clock = &clock_;
    UseStandard(again, loadedStandard);
    editor_ = std::make_unique<WeaponsEditor>(again);
    editor_->Initialize();
    editor_->show();
    editor_->SetCurWeapon(2);
    // The fresh editor shows range in squares with one decimal, and the salvo reload of 50 as "5".
    QCOMPARE(Find<QLineEdit>("txtLongRange")->text(), QStringLiteral("13.0"));
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtLongRange")), FieldState::Default);  // a copy is its own default
    QVERIFY(Find<QRadioButton>("optSalvo")->isChecked());
    QCOMPARE(Find<QLineEdit>("txtSalvoSize")->text(), QStringLiteral("3"));
    QCOMPARE(Find<QLineEdit>("txtSalvoReload")->text(), QStringLiteral("5"));
    QCOMPARE(Find<QLineEdit>("txtID")->text(), ui::FromCp1252(id + "-2"));
  }

  // A commander takes its cost, build points and weight from its weapon while Factory Settings is
  // ticked, and keeps them once it is unticked.
  void commanderTakesFactorySettingsFromItsWeapon() {
    // Tab 8 lists commanders, which are family 6.
    editor_->ChangeTab(8);
    ClickRow(editor_->defaultList(6), 2);
    QTest::mouseClick(Find<QPushButton>("cmdAddBrain"), Qt::LeftButton);
    QCOMPARE(editor_->customList(6)->RowCount(), 1);
    editor_->ChangeTab(10);
    // Choose a weapon with a cost, build points and weight.
    const auto& weapons = standard_.Data.Table(1).Items;
    // The scan stops at the first weapon from index 2 with a nonzero Parm(2), or at the last item
    // if none has one.
    std::size_t w = 2;
    while (w + 1 < weapons.size() && weapons[w].Parm(2) == 0) ++w;
    auto* picker = Find<QComboBox>("cboCmdrWeapon");
    const int index = picker->findData(ui::FromCp1252("Wp" + weapons[w].ID));
    // The weapon must be found, and past the first entry of the picker.
    QVERIFY(index > 0);
    picker->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    emit picker->activated(index);
    // The commander stores the weapon's ID in Stri(1).
    QCOMPARE(Listed(6, 1).Stri(1), weapons[w].ID);
    QVERIFY(!Find<QLineEdit>("txtCmdrRange")->text().isEmpty());
    auto* factory = Find<QCheckBox>("chkCmdrFactory");
    auto* cost = Find<QLineEdit>("txtCmdrCost");
    // The box is unticked first so the next click is known to tick it.
    if (factory->isChecked()) QTest::mouseClick(factory, Qt::LeftButton);
    QVERIFY(!cost->isReadOnly());
    QTest::mouseClick(factory, Qt::LeftButton);
    // Ticking sets flag 0x100 and copies the weapon's Parm(2), Parm(3) and Parm(6) into the
    // commander's Parm(1), Parm(2) and Parm(3).
    QVERIFY(Listed(6, 1).Flags & 0x100);
    QCOMPARE(Listed(6, 1).Parm(1), weapons[w].Parm(2));
    QCOMPARE(Listed(6, 1).Parm(2), weapons[w].Parm(3));
    QCOMPARE(Listed(6, 1).Parm(3), weapons[w].Parm(6));
    QVERIFY(cost->isReadOnly());
    // While ticked, the cost box is read-only and shown as not applicable.
    QCOMPARE(FieldStateOf(cost), FieldState::NotApplicable);
    QCOMPARE(cost->text(), QString::number(weapons[w].Parm(2)));
    QTest::mouseClick(factory, Qt::LeftButton);
    QVERIFY(!(Listed(6, 1).Flags & 0x100));
    QVERIFY(!cost->isReadOnly());
    // Unticking clears the flag but keeps the copied values.
    QCOMPARE(Listed(6, 1).Parm(1), weapons[w].Parm(2));
  }

  // A reopened project holds no factory values for a commander whose
  // values the game decides (the file does not keep them); unticking shows
  // and keeps the weapon's, not zeros.
  void untickingFactorySettingsAfterReopeningKeepsTheValues() {
    const auto& weapons = standard_.Data.Table(1).Items;
    std::size_t w = 2;
    while (w + 1 < weapons.size() && weapons[w].Parm(2) == 0) ++w;
    // The commander is added to the project directly, without the editor.
    AddToProject(project_, standard_.Data, 6, standard_.Data, standard_.Data.Table(6).Items[2].ID, AddMode::Keep);
    // IndexList[1] is the first listed commander; the record is edited in place through this
    // reference.
    ItemRecord& c = project_.Data.Table(6).Items[static_cast<std::size_t>(project_.Data.Table(6).IndexList[1])];
    c.SetStri(1, weapons[w].ID);
    c.Flags |= 0x100;
    for (int i = 1; i <= 3; ++i) c.SetParm(i, 0);  // as a reopened project holds it
    // Reload makes the editor show the record as it was just set up.
    editor_->Reload();
    editor_->ChangeTab(10);
    editor_->SetCurBrain(1);
    auto* factory = Find<QCheckBox>("chkCmdrFactory");
    QVERIFY(factory->isChecked());
    QCOMPARE(Find<QLineEdit>("txtCmdrCost")->text(), QString::number(weapons[w].Parm(2)));
    // Unticking must fill the commander's zeroed Parm(1) to Parm(3) from the weapon, not keep the
    // zeros.
    QTest::mouseClick(factory, Qt::LeftButton);
    QVERIFY(!(Listed(6, 1).Flags & 0x100));
    QCOMPARE(Listed(6, 1).Parm(1), weapons[w].Parm(2));
    QCOMPARE(Listed(6, 1).Parm(2), weapons[w].Parm(3));
    QCOMPARE(Listed(6, 1).Parm(3), weapons[w].Parm(6));
    QCOMPARE(Find<QLineEdit>("txtCmdrWeight")->text(), QString::number(weapons[w].Parm(6)));
  }

  // Boxes whose value the project file would not keep say so instead of
  // taking the edit: System Points are read-only, a negative payload and a
  // salvo of one shot are refused, with the reason in the status bar.
  void editsASaveWouldLoseAreNotTaken() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    // A copy of the record is taken to check later that a refused salvo size changes nothing.
    const ItemRecord before = Listed(1, 1);
    editor_->ChangeTab(7);
    auto* points = Find<QLineEdit>("txtSystemPoints");
    // System Points cannot be typed into; its tooltip and the status bar on focus give the reason.
    QVERIFY(points->isReadOnly());
    QVERIFY(points->toolTip().contains(QStringLiteral("not saved in a project file")));
    points->setFocus();
    QVERIFY(editor_->StatusText().contains(QStringLiteral("System Points are not saved")));

    editor_->ChangeTab(3);
    // The aircraft option must leave a positive payload in Parm(19).
    QTest::mouseClick(Find<QRadioButton>("optAircraft"), Qt::LeftButton);
    const int payload = Listed(1, 1).Parm(19);
    QVERIFY(payload > 0);
    Type(Find<QLineEdit>("txtPayload"), QStringLiteral("-3"));
    // -3 is refused: the stored payload stays and the status bar gives the reason.
    QCOMPARE(Listed(1, 1).Parm(19), payload);
    QCOMPARE(editor_->StatusText(), QStringLiteral("A payload below 0 is not saved in a project file: 0 makes a ground weapon"));
    Find<QLineEdit>("txtCost")->setFocus();
    // Once left, the payload box shows the stored value again.
    QCOMPARE(Find<QLineEdit>("txtPayload")->text(), QString::number(payload));

    auto* shots = Find<QLineEdit>("txtSalvoSize");
    // A salvo of 1 is refused, so Parm(18) keeps its earlier value.
    Type(shots, QStringLiteral("1"));
    QCOMPARE(Listed(1, 1).Parm(18), before.Parm(18));
    QVERIFY(editor_->StatusText().startsWith(QStringLiteral("A salvo of 1 shot")));
    // Typing "2" after the "1" makes "12", which is accepted and stored as 12.
    QTest::keyClicks(shots, QStringLiteral("2"));
    QCOMPARE(Listed(1, 1).Parm(18), 12);
    QVERIFY(!Find<QLineEdit>("txtSalvoReload")->isReadOnly());
  }

  // "Remove This Item" follows the list of the tab on show.
  void removeThisItemFollowsTheCommandersList() {
    // The action is found by its menu text, including the & before the shortcut letter.
    QAction* remove = nullptr;
    for (QAction* a : editor_->findChildren<QAction*>())
      if (a->text() == QStringLiteral("Re&move This Item")) remove = a;
    QVERIFY(remove);
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    // On the weapons tabs, the action is enabled once a weapon is listed.
    QVERIFY(remove->isEnabled());
    // No commander listed: nothing to remove on the commanders' tabs.
    editor_->ChangeTab(8);
    QVERIFY(!remove->isEnabled());
    ClickRow(editor_->defaultList(6), 2);
    QTest::mouseClick(Find<QPushButton>("cmdAddBrain"), Qt::LeftButton);
    QCOMPARE(editor_->customList(6)->RowCount(), 1);
    QVERIFY(remove->isEnabled());
    prompter_.answers = {PromptAnswer::Yes};
    // With Yes answered, the action removes the listed commander only.
    remove->trigger();
    QCOMPARE(editor_->customList(6)->RowCount(), 0);
    QCOMPARE(editor_->customList(1)->RowCount(), 1);  // the weapon stays
    QVERIFY(!remove->isEnabled());
    // Back on a weapons tab, it again applies to the weapon.
    editor_->ChangeTab(2);
    QVERIFY(remove->isEnabled());
  }

  void upgradePopupsUseTheProjectsUpgrades() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    // This reference into the project list stays in use while table 10 grows, since push_back on
    // Items leaves the weapons table alone.
    const ItemRecord& w = Listed(1, 1);
    // Remove every upgrade of the type, then offer one of 100 %.
    for (auto& f : project_.Data.Table(10).Items) f.Excluded = kByteTrue;
    auto entries = editor_->UpgradeEntries(WeaponsEditor::WeaponUpgrade::ShotReload);
    // The menu then holds a single, disabled "No upgrades" entry.
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].Text, std::string("No upgrades"));
    QVERIFY(!entries[0].Enabled);
    QCOMPARE(editor_->UpgradeEntries(WeaponsEditor::WeaponUpgrade::Type)[0].Text, std::string("No upgrades"));
    // The new upgrade names the weapon through Stri(1), which holds the weapon's Parm(1) as text.
    ItemRecord up = NewRecord(10);
    up.ID = "TestUpgrade";
    up.SetParm(1, 20);
    up.SetParm(2, 8);
    up.SetStri(1, std::to_string(w.Parm(1)));
    up.SetStri(2, "100");
    up.SetStri(5, "50");
    project_.Data.Table(10).Items.push_back(up);
    entries = editor_->UpgradeEntries(WeaponsEditor::WeaponUpgrade::ShotReload);
    // The expected reload is Parm(17) * 100 / 200 but at least 2, shown in seconds: for example 50
    // gives 25, shown as "2.5 sec", and 3 gives 1, raised to 2 and shown as "0.2 sec".
    const int upgraded = std::max(2, w.Parm(17) * 100 / 200);
    QCOMPARE(QString::fromStdString(entries[0].Text),
             QStringLiteral("Upgrades to %1 sec").arg(upgraded / 10.0, 0, 'f', 1));
    // With the upgrade present, the Type menu offers three entries.
    QCOMPARE(editor_->UpgradeEntries(WeaponsEditor::WeaponUpgrade::Type).size(), std::size_t(3));
  }

  // Deleting all weapons, after one Yes, empties family 1 but leaves the listed commander.
  void deleteAllWeaponsKeepsCommanders() {
    editor_->defaultList(1)->SelectNumber(2);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(8);
    editor_->defaultList(6)->SelectNumber(2);
    editor_->AddSelectedDefault();
    prompter_.answers = {PromptAnswer::Yes};
    editor_->DeleteAllWeapons();
    QCOMPARE(LastQuestion(),
             QStringLiteral("Delete all customized weapons?  (Other data in this project will remain intact)"));
    QCOMPARE(editor_->customList(1)->RowCount(), 0);
    QCOMPARE(project_.Data.Table(1).ListCount(), 0);
    QCOMPARE(project_.Data.Table(6).ListCount(), 1);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Deleted all customized weapons"));
    QVERIFY(!editor_->IsLoading());
  }

  void busyIconFollowsTheLoadingFlag() {
    {
      // The guard raises the loading flag for this scope only.
      LoadingGuard guard(editor_->loading());
      editor_->CheckBusy();
      QVERIFY(editor_->BusyIconShown());
      // ClearBusy drops the flag and the icon while the guard is still alive.
      editor_->ClearBusy();  // a click on the busy panel
      QVERIFY(!editor_->IsLoading());
      QVERIFY(!editor_->BusyIconShown());
    }
    // The guard going out of scope does not raise the flag again.
    QVERIFY(!editor_->IsLoading());
    editor_->CheckBusy();
    QVERIFY(!editor_->BusyIconShown());
  }

  // A commander of the standard whose weapon is added shows up in the weapon's references panel,
  // where it can be added to the project and renamed.
  void referencesPanelEditsListedNamesAndAddsOthers() {
    // A weapon that a commander of the standard uses.
    const auto& brains = standard_.Data.Table(6).Items;
    std::string used;
    // The scan takes the first commander from index 2 whose Stri(1), its weapon ID, is not empty.
    for (std::size_t i = 2; i < brains.size() && used.empty(); ++i) used = brains[i].Stri(1);
    QVERIFY(!used.empty());
    // FindItem returns the weapon's slot in the standard; a result of 0 or less fails the test.
    const int slot = FindItem(1, standard_.Data, used);
    QVERIFY(slot > 0);
    editor_->defaultList(1)->SelectNumber(slot);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(2);
    auto* refs = Find<QTreeWidget>("lstReferences");
    QTreeWidgetItem* brainRow = nullptr;
    for (int i = 0; i < refs->topLevelItemCount(); ++i)
      if (refs->topLevelItem(i)->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("Cr"))) brainRow = refs->topLevelItem(i);
    QVERIFY(brainRow != nullptr);
    refs->setCurrentItem(brainRow);
    QCOMPARE(Find<QLabel>("lblRefKind")->text(), QStringLiteral("Commander System"));
    auto* add = Find<QPushButton>("cmdRefAdd");
    QVERIFY(add->isVisible());
    // The Add button lists the commander in the project.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(project_.Data.Table(6).ListCount(), 1);
    auto* name = Find<QLineEdit>("txtRefName");
    QVERIFY(name->isVisible());
    Paste(name, QStringLiteral("The \"Boss\""));
    // Double quotes in a typed name are stored as single quotes.
    QCOMPARE(Listed(6, 1).Name, std::string("The 'Boss'"));
    QCOMPARE(FieldStateOf(name), FieldState::Modified);
  }

  // QtTest runs the next case once for each row: once as a project file and once as plain text.
  void exportWritesTheListedWeapons_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("project file") << QStringLiteral("weapons.wew");
    QTest::newRow("plain text") << QStringLiteral("weapons.txt");
  }

  // The chosen file name decides the format: a .txt name gives text, any other name gives the
  // binary format.
  void exportWritesTheListedWeapons() {
    QFETCH(QString, name);
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    const std::string id = Listed(1, 1).ID;
    TempDir dir;
    const std::filesystem::path file = dir.path() / name.toStdString();
    // A new editor replaces the fixture's so the export file chooser can be injected.
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    std::string filter;
    // The hook records the filter it is shown and answers with the temporary path without asking.
    env.chooseExportFile = [&](const std::string& f) -> std::optional<std::filesystem::path> {
      filter = f;
      return file;
    };
    editor_ = std::make_unique<WeaponsEditor>(env);
    editor_->Initialize();
    editor_->ExportWeapons();
    // The filter pairs a description with a pattern, separated by "|".
    QCOMPARE(QString::fromStdString(filter),
             QStringLiteral("QLMW Binary Data (*.wew)|*.wew|QLMW Plain-Text Data (*.txt)|*.txt"));
    QVERIFY(std::filesystem::exists(file));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Exported weapons data to disk"));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (name.endsWith(QStringLiteral(".txt"))) {
      // rfind(x, 0) == 0 checks that the file starts with x; text lines end in CRLF.
      QVERIFY(bytes.rfind("QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n", 0) == 0);
      // Every weapon of the standard, the listed one included.
      QVERIFY(bytes.find("Begin Weapon." + id + "\r\n") != std::string::npos);
      QVERIFY(bytes.find("Begin Weapon.ZNULLWEAPON\r\n") != std::string::npos);
    } else {
      // The binary export holds a weapons section and no [Desg] section.
      QVERIFY(bytes.rfind("QLMW 2.6.4.Binary[Info]", 0) == 0);
      QVERIFY(bytes.find("[Wepn]") != std::string::npos);
      QVERIFY(bytes.find("[Desg]") == std::string::npos);
    }
  }

  void dataLineShowsAndAppliesTheWeapon() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(7);
    auto* line = Find<QPlainTextEdit>("txtDataLine");
    // The data line is one comma-separated record of 52 columns, with the ID in column 0 and
    // column 39 in upper case.
    const QStringList cols = line->toPlainText().split(QLatin1Char(','));
    QCOMPARE(cols.size(), 52);
    QCOMPARE(cols[0], ui::FromCp1252(Listed(1, 1).ID));
    QCOMPARE(cols[39], cols[39].toUpper());
    const bool air = Listed(1, 1).Flags & 0x4000, ground = Listed(1, 1).Flags & 0x2000;
    // Column 49 follows the flags: 0x4000 and 0x2000 together give "100", 0x4000 alone "50",
    // otherwise "0".
    QCOMPARE(cols[49], QString::fromLatin1(air && ground ? "100" : air ? "50" : "0"));
    // Applying the line with a new firepower stores it.
    QStringList edited = cols;
    // Column 24 maps to firepower, Parm(21).
    edited[24] = QStringLiteral("321");
    line->setPlainText(edited.join(QLatin1Char(',')));
    prompter_.answers = {PromptAnswer::Yes};
    QTest::mouseClick(Find<QPushButton>("cmdApplyDataLine"), Qt::LeftButton);
    QCOMPARE(Listed(1, 1).Parm(21), 321);
    QCOMPARE(Find<QLineEdit>("txtFirepower")->text(), QStringLiteral("321"));

    // A line carrying another listed weapon's ID is refused, naming it: two
    // weapons would share one ID and the next load would keep one of them.
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon() + 1);
    editor_->AddSelectedDefault();
    editor_->ChangeTab(7);
    const ItemRecord second = Listed(1, 2);
    QStringList taken = line->toPlainText().split(QLatin1Char(','));
    taken[0] = ui::FromCp1252(Listed(1, 1).ID);
    taken[24] = QStringLiteral("123");
    line->setPlainText(taken.join(QLatin1Char(',')));
    prompter_.answers = {PromptAnswer::Yes};
    QTest::mouseClick(Find<QPushButton>("cmdApplyDataLine"), Qt::LeftButton);
    // The refused line leaves the second weapon exactly as it was.
    QCOMPARE(Listed(1, 2), second);
    QCOMPARE(editor_->StatusText(), "The data line was not applied: \"" + ui::FromCp1252(Listed(1, 1).ID) +
                                        "\" is the ID of another weapon of this project");
  }

  // The weapons editor registered under kEditorWeapons is opened through the session's register,
  // which builds it through the factory below.
  void openedAsEditorOneThroughTheRegister() {
    Session session;
    QtEditorWindow entry(
        kEditorWeapons,
        [this]() -> QWidget* {
          EditorEnv env;
          env.project = &project_;
          env.prompter = &prompter_;
          env.clock = &clock_;
          UseStandard(env, standard_);
          // The factory builds the editor on the fixture's project with the same prompter and
          // clock.
          return new WeaponsEditor(env);
        },
        session);
    session.windows.Register(kEditorWeapons, &entry);
    // OpenEditor returns the registered entry.
    QCOMPARE(OpenEditor(session.windows, nullptr, kEditorWeapons, 0), static_cast<EditorWindow*>(&entry));
    auto* window = qobject_cast<WeaponsEditor*>(entry.Widget());
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->IsInitialized());
    QCOMPARE(window->windowTitle(), QStringLiteral("Weapons Editor"));
    QCOMPARE(window->objectName(), QStringLiteral("formMain"));
    QVERIFY(session.editors.IsOpen(kEditorWeapons));
    // IndexCK() of the Weapons editor is 1.
    QCOMPARE(window->IndexCK(), 1);
    entry.Unload();
    // Unloading drops the widget and marks the editor closed in the session.
    QVERIFY(entry.Widget() == nullptr);
    QVERIFY(!session.editors.IsOpen(kEditorWeapons));
  }

  // A whole session undone gives the saved file back byte for byte; redone,
  // the edited one.
  void undoAndRedoOfASessionGiveTheSavedFilesBack() {
    // The three weapons are added straight into the project; clearing the history afterwards means
    // undo cannot remove them.
    for (int s : {2, 3, 4}) AddToProject(project_, standard_.Data, 1, standard_.Data, StandardId(s), AddMode::Keep);
    editor_->history().Clear();
    editor_->Reload();
    TempDir dir;
    // The saved bytes before any editor edit are the target for a full undo.
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    // Three fields on two weapons.
    editor_->SetCurWeapon(1);
    const std::string first = Listed(1, 1).Name;
    editor_->ChangeTab(4);
    Type(Find<QLineEdit>("txtLongRange"), QStringLiteral("15"));
    // The undo action's text names the field and the weapon's name.
    QCOMPARE(editor_->undoAction()->text(), QStringLiteral("&Undo Long Range of ") + ui::FromCp1252(first));
    editor_->ChangeTab(5);
    Type(Find<QLineEdit>("txtFirepower"), QStringLiteral("321"));
    editor_->SetCurWeapon(2);
    editor_->ChangeTab(2);
    Type(Find<QLineEdit>("txtName"), QStringLiteral("Renamed gun"));
    // A weapon added, another removed, a third renamed.
    editor_->ChangeTab(1);
    ClickRow(editor_->defaultList(1), 5);
    QTest::mouseClick(Find<QPushButton>("cmdAddWeapon"), Qt::LeftButton);
    QCOMPARE(project_.Data.Table(1).ListCount(), 4);
    ClickRow(editor_->customList(1), 3);
    QTest::mouseClick(Find<QPushButton>("cmdRemoveWeapon"), Qt::LeftButton);
    QCOMPARE(project_.Data.Table(1).ListCount(), 3);
    editor_->SetCurWeapon(1);
    editor_->ChangeTab(2);
    Type(Find<QLineEdit>("txtID"), QStringLiteral("Renamed.Id"));
    Commit(Find<QLineEdit>("txtID"));
    QCOMPARE(Listed(1, 1).ID, std::string("Renamed.Id"));
    // Six steps in history: long range, firepower, name, add, remove and ID.
    QCOMPARE(editor_->history().Count(), 6);
    const QByteArray edited = SavedBytes(dir, "edited.wew");
    QVERIFY(edited != original);

    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QCOMPARE(editor_->customList(1)->RowCount(), 3);
    // The weapon removed at row 3, standard slot 4, is listed again.
    QVERIFY(editor_->customList(1)->HasKey(ui::FromCp1252("Wp" + StandardId(4))));
    while (editor_->redoAction()->isEnabled()) editor_->redoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "redone.wew"), edited);
    QVERIFY(editor_->customList(1)->HasKey(QStringLiteral("WpRenamed.Id")));
  }

  // Two boxes on one field follow each other; a command that is not built
  // is disabled and says so.
  void twoBoxesOnOneFieldAndCommandsNotBuilt() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(6);
    Type(Find<QLineEdit>("txtScalar"), QStringLiteral("150"));
    // Scalar and graphics size both show Parm(34), so typing in one updates the other.
    QCOMPARE(Listed(1, 1).Parm(34), 150);
    QCOMPARE(Find<QLineEdit>("txtGfxSize")->text(), QStringLiteral("150"));
    auto* import = editor_->findChild<QAction*>(QStringLiteral("mnuImportWeapons"));
    QVERIFY(import);
    QVERIFY(!import->isEnabled());
    // The disabled import command's tooltip must say more than its menu text.
    QVERIFY(!import->toolTip().isEmpty() && import->toolTip() != import->text());
  }

  // A box whose value was clamped or refused shows, once left, the value
  // the project holds; the status bar says why it is not what was typed.
  void clampedOrRefusedBoxShowsTheStoredValueAndSaysWhy() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(6);
    auto* scalar = Find<QLineEdit>("txtScalar");
    // Sending FocusOut directly runs the box's leave handling without moving real focus.
    auto leave = [](QLineEdit* box) {
      QFocusEvent out(QEvent::FocusOut);
      QApplication::sendEvent(box, &out);
    };
    Type(scalar, QStringLiteral("300"));
    // 300 is clamped to 255, the largest value the file field keeps.
    QCOMPARE(Listed(1, 1).Parm(34), 255);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Scalar: 300 is stored as 255 (a project file keeps 0 to 255)"));
    leave(scalar);
    QCOMPARE(scalar->text(), QStringLiteral("255"));

    // The status is cleared so the next message is checked on its own.
    editor_->SetWindowStatus("");
    Type(scalar, QStringLiteral("12x"));
    // Type enters one character at a time, so "12" is stored before "x" arrives.
    QCOMPARE(Listed(1, 1).Parm(34), 12);  // "12" was stored on the way
    leave(scalar);
    QCOMPARE(scalar->text(), QStringLiteral("12"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Scalar: \"12x\" is not a value this box takes; it keeps 12"));
  }

  // Ctrl+Z in a box undoes the project's last edit and shows the value back.
  void ctrlZInABoxUndoesTheEdit() {
    // Ctrl+Z in a box undoes the last edit and Ctrl+Shift+Z redoes it.
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(4);
    auto* range = Find<QLineEdit>("txtLongRange");
    const int before = Listed(1, 1).Parm(11);
    const QString shown = range->text();
    Type(range, QStringLiteral("15"));
    QCOMPARE(Listed(1, 1).Parm(11), 15 * 128);
    QTest::keyClick(range, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Listed(1, 1).Parm(11), before);
    QCOMPARE(range->text(), shown);
    // After undo, the box is back to its standard value, shown as Default.
    QCOMPARE(FieldStateOf(range), FieldState::Default);
    QTest::keyClick(range, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Listed(1, 1).Parm(11), 15 * 128);
  }

  // A number the project file cannot keep is brought into its field's range
  // when stored, and the box shows what was stored once it is left.
  void numbersAreClampedToTheirFileField() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    editor_->ChangeTab(3);
    auto* cost = Find<QLineEdit>("txtCost");
    Type(cost, QStringLiteral("40000"));
    // 40000 is clamped to 32767, the largest value the cost field keeps.
    QCOMPARE(Listed(1, 1).Parm(2), 32767);
    // A number beyond 32 bits is refused outright, so 32767 stays.
    Type(cost, QStringLiteral("99999999999"));  // beyond 32 bits: refused
    QCOMPARE(Listed(1, 1).Parm(2), 32767);
    Find<QLineEdit>("txtWeight")->setFocus();
    // Leaving the cost box shows the stored value, not the refused text.
    QCOMPARE(cost->text(), QStringLiteral("32767"));
  }

  // Showing an item writes nothing: not the null weapon's inclusion, not a
  // commander's factory values.
  void showingNeverWrites() {
    // The null weapon is added and then marked excluded directly in the project.
    AddToProject(project_, standard_.Data, 1, standard_.Data, StandardId(1), AddMode::Keep);
    project_.Data.Table(1).Items[1].Excluded = kByteTrue;
    const auto& weapons = standard_.Data.Table(1).Items;
    std::size_t w = 2;
    while (w + 1 < weapons.size() && weapons[w].Parm(2) == 0) ++w;
    const std::string brainId = standard_.Data.Table(6).Items[2].ID;
    AddToProject(project_, standard_.Data, 6, standard_.Data, brainId, AddMode::Keep);
    // Items[2] is taken as the commander just added, and its factory flag and values 1, 2 and 3
    // are written by hand.
    ItemRecord& brain = project_.Data.Table(6).Items[2];
    brain.SetStri(1, weapons[w].ID);
    brain.Flags |= 0x100;
    brain.SetParm(1, 1);
    brain.SetParm(2, 2);
    brain.SetParm(3, 3);
    // Marking the project changed and clearing history first makes the snapshot below the state to
    // compare against.
    MarkChanged(project_, 0, -1, clock_);
    editor_->history().Clear();
    const Project before = project_;
    editor_->Reload();
    editor_->SetCurWeapon(1);
    editor_->ChangeTab(2);
    // The null weapon's box shows ticked and disabled even though the stored record says excluded.
    QVERIFY(Find<QCheckBox>("chkAddToWdg")->isChecked());
    QVERIFY(!Find<QCheckBox>("chkAddToWdg")->isEnabled());
    editor_->ChangeTab(10);
    editor_->SetCurBrain(1);
    // The commander's boxes show the weapon's cost and weight, not the stored 1 and 3.
    QCOMPARE(Find<QLineEdit>("txtCmdrCost")->text(), QString::number(weapons[w].Parm(2)));
    QCOMPARE(Find<QLineEdit>("txtCmdrWeight")->text(), QString::number(weapons[w].Parm(6)));
    // Data, stamps and history are all unchanged after showing both items.
    QVERIFY(project_.Data == before.Data);
    QVERIFY(project_.Stamps == before.Stamps);
    QCOMPARE(editor_->history().Count(), 0);
  }

  // The help box explains the focused control, or the tab it sits on.
  void helpTopicsByControlAndTab() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    QString section, def;
    int topic = 0;
    editor_->ChangeTab(4);
    editor_->activateWindow();
    Find<QLineEdit>("txtLongRange")->setFocus();
    // getHelpInfo fills the section, topic and definition for the focused control.
    editor_->getHelpInfo(section, topic, def);
    QCOMPARE(section, QStringLiteral("formMain"));
    QCOMPARE(topic, 122);
    // The long range definition mentions squares.
    QVERIFY(def.contains(QStringLiteral(" sq. (")));
    editor_->ChangeTab(7);
    Find<QLineEdit>("txtSystemPoints")->setFocus();
    editor_->getHelpInfo(section, topic, def);
    // The System Points box has no topic of its own, so it gets topic 7 from its tab.
    QCOMPARE(topic, 7);  // no topic of its own: its tab's
    editor_->tabs()->tabBar()->setFocus();
    editor_->getHelpInfo(section, topic, def);
    // With focus on the tab bar, the topic is the tab's, also 7.
    QCOMPARE(topic, 7);
  }

  // Loading a project through the master window refreshes the open editor.
  void loadingAProjectRefreshesTheOpenEditor() {
    Session session;
    QtEditorWindow entry(
        kEditorWeapons,
        [this]() -> QWidget* {
          EditorEnv env;
          env.project = &project_;
          env.prompter = &prompter_;
          env.clock = &clock_;
          UseStandard(env, standard_);
          return new WeaponsEditor(env);
        },
        session);
    // The host lets FormMaster open, reload and close this one entry.
    OneEditorHost host;
    host.entry = &entry;
    TempDir dir;
    const std::filesystem::path file = dir.path() / "other.wew";
    {
      Project other;
      // A separate project with two listed weapons is saved to disk for the master to load.
      NewProject(other, standard_.Data, "Sample.sdb", clock_);
      for (int s : {2, 3}) AddToProject(other, standard_.Data, 1, standard_.Data, StandardId(s), AddMode::Keep);
      std::string error;
      QCOMPARE(SaveProject(other, file, prompter_, &error), 1);
    }
    MasterEnv env;
    env.project = &project_;
    env.clock = &clock_;
    env.prompter = &prompter_;
    env.editors = &host;
    // The open-file chooser always answers with that file.
    env.chooseOpenFile = [&](const std::string&) -> std::optional<std::filesystem::path> { return file; };
    env.loadProject = [&](const std::filesystem::path& p) {
      LoadEnvironment le{standard_, prompter_,
                         [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                         {}};
      Project loaded;
      Standard loadedStandard;
      const int rc = LoadFileByName(p, le, 0, loaded, loadedStandard);
      // The fixture's project is replaced only when the load succeeds; on failure it stays as it
      // was.
      if (rc >= 0) project_ = std::move(loaded);
      return rc;
    };
    FormMaster master(env);
    // The editor opens through the host on the still-empty project, so no weapon is listed yet.
    auto* window = qobject_cast<WeaponsEditor*>(host.Open(kEditorWeapons));
    QVERIFY(window);
    QCOMPARE(window->customList(1)->RowCount(), 0);
    // The fixture's project is marked changed before the load command runs.
    MarkChanged(project_, 0, -1, clock_);
    master.LoadProjectCommand();
    // Loading replaces the project, and the host's Reload refreshes the open window to two rows.
    QCOMPARE(project_.Data.Table(1).ListCount(), 2);
    QCOMPARE(window->customList(1)->RowCount(), 2);
    int slot = 0;
    QCOMPARE(window->getCurItem(1, slot), 1);  // the first item is selected
    // The entry is unloaded before the fixture's project and the master go away.
    entry.Unload();
  }

  void screenshotsOfEveryTab() {
    editor_->defaultList(1)->SelectNumber(PickDefaultWeapon());
    editor_->AddSelectedDefault();
    // A few changed values so the pictures show both colours.
    editor_->ChangeTab(4);
    // Changed values make the pictures show both the default and the modified colour.
    Type(Find<QLineEdit>("txtLongRange"), QStringLiteral("11"));
    Find<QCheckBox>("chkAerialTargets")->click();
    editor_->ChangeTab(5);
    Find<QCheckBox>("chkBlast")->click();
    for (int tab = 1; tab <= 10; ++tab) {
      // A commander is added on reaching tab 8, so tabs 8 to 10 have one to show.
      if (tab == 8) {
        editor_->ChangeTab(8);
        editor_->defaultList(6)->SelectNumber(2);
        editor_->AddSelectedDefault();
      }
      editor_->ChangeTab(tab);
      // Pictures are named tab01 to tab10, with the tab number padded to two digits.
      Shot(QStringLiteral("tab%1").arg(tab, 2, 10, QLatin1Char('0')));
    }
  }
};

// QTEST_MAIN builds the application and runs every test slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EditorWeaponsTest)
#include "editor_weapons.moc"
