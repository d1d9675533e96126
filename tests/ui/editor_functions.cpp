// A user's road through the Functions editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <map>

#include "base/TempDir.h"
#include "compile/CompileDriver.h"
#include "compile/TextChecklist.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/functions/FunctionValueGrid.h"
#include "ui/editors/functions/FunctionsEditor.h"

using namespace qlmw;

namespace {

constexpr int kFunctions = 10;

}  // namespace

// Qt Test fixture over the Functions editor: Qt Test runs each private slot as a test, with init
// before it and cleanup after, so every test starts from a freshly opened editor on the sample
// standard.
class EditorFunctionsTest : public test::EditorFixture<FunctionsEditor> {
  Q_OBJECT

 private:

  // Maps a position in the editor's function list to its item slot through SlotOf, then returns
  // that record from the project's table, so checks see what the edits stored.
  const ItemRecord& Listed(int pos) {
    return project_.Data.Table(kFunctions).Items[static_cast<std::size_t>(editor_->model().SlotOf(kFunctions, pos))];
  }
  // Slot of the function with this ID in the standard's own data, used to compare the project's
  // copy with its default.
  int StandardSlot(const char* id) { return FindItem(kFunctions, standard_.Data, id); }
  // Adds the standard's function as the user does and shows it on the Edit page.
  void Add(const char* id) {
    editor_->ChangeTab(1);
    // A failing QVERIFY here returns only from this helper; Qt Test still records the failure.
    QVERIFY(editor_->defaultList(kFunctions)->SelectNumber(StandardSlot(id)));
    QTest::mouseClick(Find<QPushButton>("cmdAddFunc"), Qt::LeftButton);
    editor_->ChangeTab(2);
  }
  void ChooseType(int type) {
    auto* combo = Find<QComboBox>("cboType");
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand to run the editor's handler.
    combo->setCurrentIndex(type);
    emit combo->activated(type);
  }
  void ClickValue(int row) {
    FunctionValueGrid* grid = editor_->grid();
    // Clicks the middle of the value cell of the given row, which opens that row's editor.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->ValueRect(row).center());
  }
  // Runs each standard writer over a compile input built from the project and returns the bytes of
  // the first output named Functions.txt, or an empty string if no writer makes one.
  std::string FunctionsFile(const Project& project) {
    const CompileInput in = CompileInput::From(project, standard_);
    TextChecklist checklist;
    CompileProgress progress(&checklist);
    for (const auto& writer : CompileDriver::StandardWriters()) {
      StatsOutput out;
      writer->Write(in, progress, out);
      for (const auto& f : out.Files)
        if (f.Name == "Functions.txt") return f.Bytes;
    }
    return {};
  }
  // The line of the file that holds the function.
  static std::string LineOf(const std::string& file, const std::string& id) {
    // The search needs a comma on both sides, so the ID must be a whole field: ",QF-CannonBoost,"
    // does not match a line for QF-CannonBoost_2. Only the first match is used.
    const std::size_t at = file.find("," + id + ",");
    if (at == std::string::npos) return {};
    // Searches backwards from the match for the previous newline. If there is none, the line
    // starts at byte 0.
    const std::size_t start = file.rfind('\n', at);
    // The length runs up to the next '\r'. If there is none, find returns npos, the difference is
    // huge and substr stops at the end of the file.
    return file.substr(start == std::string::npos ? 0 : start + 1, file.find('\r', at) - (start == std::string::npos ? 0 : start + 1));
  }

 private slots:
  void init() {
    QVERIFY(StartOnSample());
    Open();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // Destroys the editor so that no widget or state carries into the next test.
  void cleanup() { editor_.reset(); }

  void roadTest() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Functions Editor"));
    QCOMPARE(editor_->IndexCK(), 9);
    TempDir dir;
    // Bytes of the unedited project, compared at the end after every step has been undone.
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());
    Shot(QStringLiteral("functions_types"));

    // 1. A factory becomes a weapons upgrade: eight values, all "0".
    Add("QF-Foundry");
    QCOMPARE(editor_->StatusText(), QStringLiteral("Added QF-Foundry"));
    // A freshly added factory shows two rows, and row 1 reads "Lights".
    QCOMPARE(editor_->grid()->Rows(), 2);
    QCOMPARE(editor_->grid()->ValueText(1), QStringLiteral("Lights"));
    const int steps = editor_->history().Count();
    ChooseType(20);
    // The type change, with its eight new values, is recorded as a single undo step.
    QCOMPARE(editor_->history().Count(), steps + 1);  // one step
    const ItemRecord& upgraded = Listed(1);
    QCOMPARE(upgraded.Parm(1), 20);
    QCOMPARE(upgraded.Parm(2), 8);
    for (int i = 1; i <= 8; ++i) QCOMPARE(upgraded.Stri(i), std::string("0"));
    FunctionValueGrid* grid = editor_->grid();
    QCOMPARE(grid->Rows(), 8);
    // Eight rows of 20 pixels plus one: 8 × 20 + 1 = 161.
    QCOMPARE(grid->height(), 8 * 20 + 1);
    QCOMPARE(grid->ValueText(1), QStringLiteral("Cannon"));
    for (int i = 2; i <= 8; ++i) {
      QCOMPARE(grid->ValueText(i), QStringLiteral("+0%"));
      QCOMPARE(grid->ValueColour(i), QColor(Qt::gray));
      QCOMPARE(grid->ValueBackground(i), QColor(Qt::white));  // another type than the default's: not compared
    }
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboType")), FieldState::Modified);
    Shot(QStringLiteral("functions_edit"));
    // Back to the default's type: its values return and the box is white.
    ChooseType(4);
    // Choosing the default's type again gives back the standard's value for field 2, not the
    // zeros.
    QCOMPARE(Listed(1).Stri(2), standard_.Data.Table(kFunctions).Items[static_cast<std::size_t>(StandardSlot("QF-Foundry"))].Stri(2));
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboType")), FieldState::Default);
    editor_->undoAction()->trigger();
    // Undo reverts only the return to type 4, so the type is 20 again.
    QCOMPARE(Listed(1).Parm(1), 20);

    // 2. ROF Up of a default weapons upgrade.
    Add("QF-CannonBoost");
    // The second function added becomes current function 2.
    QCOMPARE(editor_->getCurFunc(), 2);
    ClickValue(2);
    QCOMPARE(grid->SelectedRow(), 2);
    QCOMPARE(grid->LabelBackground(2), QColor(Qt::yellow));
    QLineEdit* box = grid->textEditor();
    QVERIFY(box->isVisible());
    // Only five characters fit in this value's text box.
    QCOMPARE(box->maxLength(), 5);
    Type(box, QStringLiteral("25"));
    // Return commits the typed value and hides the box.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(box->isHidden());
    QCOMPARE(Listed(2).Stri(2), std::string("25"));
    QCOMPARE(grid->ValueText(2), QStringLiteral("+25%"));
    // The value now differs from the default's, so its cell turns yellow and its text black.
    QCOMPARE(grid->ValueBackground(2), QColor(Qt::yellow));
    QCOMPARE(grid->ValueColour(2), QColor(Qt::black));
    // Not a number: nothing stored.
    ClickValue(2);
    Type(box, QStringLiteral("x"));
    // Typing "x" leaves the stored value as "25".
    QCOMPARE(Listed(2).Stri(2), std::string("25"));
    // The subclass drop-down lists the subclasses.
    ClickValue(1);
    QComboBox* choice = grid->choiceEditor();
    QVERIFY(choice->isVisible());
    QCOMPARE(choice->itemText(0), QStringLiteral("Cannons"));
    QCOMPARE(choice->currentIndex(), 0);
    choice->setCurrentIndex(2);
    emit choice->activated(2);
    // The subclass is stored as its index in the drop-down, "2", and shown as its name.
    QCOMPARE(Listed(2).Stri(1), std::string("2"));
    QCOMPARE(grid->ValueText(1), QStringLiteral("Missile"));
    // A click on the labels closes the editor.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(choice->isHidden());

    // 3. Duplicating X when X_2 exists gives X_3.
    editor_->DuplicateFunction();
    QCOMPARE(Listed(3).ID, std::string("QF-CannonBoost_2"));
    QCOMPARE(Listed(3).Stri(2), std::string("25"));
    QCOMPARE(editor_->getCurFunc(), 3);
    editor_->SetCurFunc(2);
    // Duplicating the original again finds _2 taken and picks _3.
    editor_->DuplicateFunction();
    QCOMPARE(Listed(4).ID, std::string("QF-CannonBoost_3"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Added QF-CannonBoost_3"));

    // Save, reload and compile: the edited values arrive.
    const std::filesystem::path saved = dir.path() / "edited.wew";
    std::string error;
    // SaveProject returns 1 on success.
    QCOMPARE(SaveProject(project_, saved, prompter_, &error), 1);
    // The loader reads any named standard from QLMW_DATA_DIR, so the reloaded project gets its
    // standard the same way the program does.
    LoadEnvironment le{standard_, prompter_,
                       [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                       {}};
    Project reloaded;
    Standard reloadedStandard;
    QVERIFY(LoadFileByName(saved, le, 0, reloaded, reloadedStandard) >= 0);
    QCOMPARE(reloaded.Data.Table(kFunctions).ListCount(), 4);
    const std::string file = FunctionsFile(reloaded);
    const std::string line = LineOf(file, "QF-CannonBoost");
    // LineOf finds only the QF-CannonBoost line and not its copies. The subclass and the "25" from
    // the edits must appear in it.
    QVERIFY2(line.find(",MISSILE,25,") != std::string::npos, line.c_str());
    QVERIFY(LineOf(file, "QF-CannonBoost_3").find(",25,") != std::string::npos);
    // rfind from position 0 that returns 0 is a starts-with test on the compiled line.
    QVERIFY(LineOf(file, "QF-Foundry").rfind("Weapon Upgrade,", 0) == 0);

    // Undo walks back to the bytes the project started with.
    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QCOMPARE(editor_->customList(kFunctions)->RowCount(), 0);
  }

  void idBoxRefusesEmptyZeroAndUsedIds() {
    Add("QF-Research");
    Add("QF-Foundry");
    auto* id = editor_->idBox();
    // An empty ID and "0" are both refused: the box goes back to the current ID and the item keeps
    // it.
    for (const char* bad : {"", "0"}) {
      Type(id, QString::fromLatin1(bad));
      QCOMPARE(FieldStateOf(id), FieldState::Modified);
      QTest::keyClick(id, Qt::Key_Return);
      QCOMPARE(editor_->StatusText(), QStringLiteral(" Cannot assign this ID to the item"));
      QCOMPARE(id->text(), QStringLiteral("QF-Foundry"));
      QCOMPARE(Listed(2).ID, std::string("QF-Foundry"));
    }
    Type(id, QStringLiteral("QF-Research"));
    QTest::keyClick(id, Qt::Key_Return);
    // An ID already held by another of the mod's functions is refused as well.
    QCOMPARE(editor_->StatusText(), QStringLiteral(" The internal ID \"QF-Research\" is already used by your mod."));
    QCOMPARE(Listed(2).ID, std::string("QF-Foundry"));

    // A rename of a customised default moves it; the standard's function stays.
    Type(id, QStringLiteral("QF,Big"));
    QTest::keyClick(id, Qt::Key_Return);
    // A comma in a new ID is stored as a period, both in the item and in the box.
    QCOMPARE(Listed(2).ID, std::string("QF.Big"));
    QCOMPARE(id->text(), QStringLiteral("QF.Big"));
    // The custom list's key for the item is "Fc" followed by its ID.
    QVERIFY(editor_->customList(kFunctions)->HasKey(QStringLiteral("FcQF.Big")));
    const int slot = FindItem(kFunctions, project_.Data, "QF-Foundry");
    QCOMPARE(slot, StandardSlot("QF-Foundry"));
    // After the rename, the project's item under the old ID is again identical to the standard's.
    QVERIFY(project_.Data.Table(kFunctions).Items[static_cast<std::size_t>(slot)] ==
            standard_.Data.Table(kFunctions).Items[static_cast<std::size_t>(slot)]);
    QCOMPARE(FieldStateOf(id), FieldState::Default);
  }

  void valuesOutsideTheirListsAndCommasInText() {
    Add("QF-Foundry");
    // A capacity read from a file that names no size shows nothing.
    for (const char* stored : {"9", "x"}) {
      // Sets field 1 straight through the model, like a value read from a file: "9" and "x" both
      // name no entry in the capacity list.
      editor_->model().EditItem(kFunctions, 1, "Capacity", [&](ItemRecord& r) { r.SetStri(1, stored); });
      QCOMPARE(editor_->grid()->ValueText(1), QString());
      ClickValue(1);
      // No entry of the drop-down matches the stored value, so none is selected. Escape then
      // closes it.
      QCOMPARE(editor_->grid()->choiceEditor()->currentIndex(), -1);
      QTest::keyClick(editor_->grid()->choiceEditor(), Qt::Key_Escape);
    }
    // A wall's corner ID is free text; a comma would split the stats line.
    Add("QF-WallSegment");
    ClickValue(1);
    QLineEdit* box = editor_->grid()->textEditor();
    // Free text uses QLineEdit's default limit of 32767 characters.
    QCOMPARE(box->maxLength(), 32767);
    Type(box, QStringLiteral("Wall,Corner"));
    // The comma is stored as a period because a comma would split the compiled stats line.
    QCOMPARE(Listed(2).Stri(1), std::string("Wall.Corner"));
    QCOMPARE(editor_->grid()->ValueBackground(1), QColor(Qt::yellow));
  }

  void menusAndQuestions() {
    editor_->ResetFunction();
    // With no function selected, Reset only reports "Unable to comply".
    QCOMPARE(editor_->StatusText(), QStringLiteral("Unable to comply"));
    Add("QF-RepairBay");
    editor_->grid()->OpenEditor(1);
    Type(editor_->grid()->textEditor(), QStringLiteral("70"));
    // The fake prompter gives the queued answer to the next question, so Reset goes ahead.
    prompter_.answers = {PromptAnswer::Yes};
    editor_->ResetFunction();
    QCOMPARE(prompter_.asked.back().text, std::string("Re-set this function type to its default schematics?"));
    // Reset throws away the typed "70" and brings back the standard's "50".
    QCOMPARE(Listed(1).Stri(1), std::string("50"));
    // A function only the project has has nothing to reset to.
    editor_->DuplicateFunction();
    QCOMPARE(Listed(2).ID, std::string("QF-RepairBay_2"));
    // A function that only the project has gets a notice instead of a yes-or-no question.
    editor_->ResetFunction();
    QCOMPARE(prompter_.asked.back().text, std::string("This function type has no default data to reset to."));
    QCOMPARE(prompter_.asked.back().title, std::string("No Matching Internal ID"));
    // Removing asks by ID.
    editor_->SetCurFunc(1);
    prompter_.answers = {PromptAnswer::Yes};
    editor_->RemoveSelected();
    QCOMPARE(prompter_.asked.back().text, std::string("Remove the QF-RepairBay from your mod?"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Removed QF-RepairBay"));
    // After the removal, position 1 is still current and now holds the copy.
    QCOMPARE(editor_->getCurFunc(), 1);
    QCOMPARE(Listed(1).ID, std::string("QF-RepairBay_2"));
    // "Add to WDG" excludes the function; undo takes it back.
    auto* add = Find<QCheckBox>("chkAddWDG");
    QVERIFY(add->isChecked());
    // Unchecking "Add to WDG" marks the function as excluded, and the change can be undone.
    add->click();
    QVERIFY(Listed(1).IsExcluded());
    editor_->undoAction()->trigger();
    QVERIFY(!Listed(1).IsExcluded());
    Shot(QStringLiteral("functions_edit2"));
  }
};

// Generates main for the test. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(EditorFunctionsTest)
#include "editor_functions.moc"
