// The filter boxes above the item lists of every editor, on the sample
// standard: they narrow their list by ID or name, clearing shows every row
// again, and neither the selection nor the project nor the undo history
// changes.

#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/TempDir.h"
#include "databases/StandardLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/functions/FunctionsEditor.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/shell/QtText.h"

using namespace qlmw;

namespace {

using MakeEditor = std::function<EditorWindowBase*(EditorEnv)>;

template <typename E>
MakeEditor Maker() {
  return [](EditorEnv env) -> EditorWindowBase* { return new E(std::move(env)); };
}

struct EditorCase {
  const char* name;
  MakeEditor make;
};

const EditorCase kEditors[] = {
    {"weapons", Maker<WeaponsEditor>()},       {"systems", Maker<SystemsEditor>()},
    {"structures", Maker<StructuresEditor>()}, {"design", Maker<DesignEditor>()},
    {"research", Maker<ResearchEditor>()},     {"units", Maker<UnitsEditor>()},
    {"functions", Maker<FunctionsEditor>()},
};

// The row's ID (the key without the family's key code) and name, as a user
// reads them.
QString IdOf(const ListRow& row, int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return ui::FromCp1252(std::string_view(row.Key).substr(info->keyCode.size()));
}

bool Holds(const ListRow& row, int family, const QString& text) {
  return IdOf(row, family).contains(text, Qt::CaseInsensitive) ||
         ui::FromCp1252(row.Text).contains(text, Qt::CaseInsensitive);
}

}  // namespace

class EditorListFilterTest : public QObject {
  Q_OBJECT

  Standard standard_;
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;
  std::unique_ptr<EditorWindowBase> editor_;

  void Open(const MakeEditor& make) {
    editor_.reset();
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    prompter_ = test::FakePrompter();
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    editor_.reset(make(env));
    editor_->Initialize();
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // Adds the standard item of a slot to the project through the pane.
  void AddDefault(FamilyPane* pane, int slot) {
    QVERIFY(pane->defaultList()->SelectNumber(slot));
    pane->Add();
  }
  QByteArray SavedBytes(const TempDir& dir, const char* name) {
    const std::filesystem::path file = dir.path() / name;
    std::string error;
    if (SaveProject(project_, file, prompter_, &error) != 1) return {};
    QFile f(QString::fromStdString(file.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Types a text into a box key by key, as the user does.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  // Checks one list and its box: a part of one row's ID, typed in another
  // case, keeps that row and hides a row that holds it nowhere; clearing
  // shows every row again.
  void CheckNarrows(QLineEdit* box, ItemListView* list, int family, int row) {
    QVERIFY(box && list);
    // Right above its list in the panel, and shown with it.
    QLayout* panel = list->parentWidget()->layout();
    QVERIFY(box->parentWidget() == list->parentWidget() && panel);
    QCOMPARE(panel->indexOf(box) + 1, panel->indexOf(list));
    QVERIFY(!box->isHidden());
    const int total = list->RowCount();
    const ListRow& target = list->rows()->RowAt(row);
    const QString id = IdOf(target, family);
    const QString part = id.size() > 3 ? id.mid(1, id.size() - 2) : id;
    const QString typed = part.isUpper() || part.toUpper() == part ? part.toLower() : part.toUpper();
    int other = -1;
    for (int r = 0; r < total && other < 0; ++r)
      if (!Holds(list->rows()->RowAt(r), family, part)) other = r;
    Type(box, typed);
    QVERIFY2(list->IsShown(ui::FromCp1252(target.Key)), qPrintable(typed + QStringLiteral(" hides ") + id));
    if (other >= 0) {
      QVERIFY2(!list->IsShown(ui::FromCp1252(list->rows()->RowAt(other).Key)), qPrintable(typed));
      QVERIFY(list->ShownCount() < total);
    }
    box->clear();
    QCOMPARE(list->ShownCount(), total);
    QCOMPARE(list->RowCount(), total);
  }

 private slots:
  void initTestCase() {
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
  }
  void cleanup() { editor_.reset(); }

  // Every list of every editor has its box, and it narrows that list only.
  void everyListOfEveryEditorNarrows_data() {
    QTest::addColumn<int>("which");
    for (int i = 0; i < static_cast<int>(std::size(kEditors)); ++i) QTest::newRow(kEditors[i].name) << i;
  }
  void everyListOfEveryEditorNarrows() {
    QFETCH(int, which);
    Open(kEditors[which].make);
    QVERIFY(!editor_->panes().empty());
    for (FamilyPane* pane : editor_->panes()) {
      const int family = pane->Family();
      QVERIFY2(pane->defaultList()->RowCount() >= 2, pane->outline().Plural.data());
      QCOMPARE(pane->defaultFilter()->objectName(),
               QStringLiteral("txtFilterDefault") + QString::fromLatin1(pane->outline().Plural.data(),
                                                                        static_cast<int>(pane->outline().Plural.size())));
      const int last = pane->defaultList()->RowCount();
      AddDefault(pane, last);
      AddDefault(pane, last - 1);
      QCOMPARE(pane->customList()->RowCount(), 2);
      CheckNarrows(pane->defaultFilter(), pane->defaultList(), family, last - 1);
      CheckNarrows(pane->customFilter(), pane->customList(), family, 1);
      // One list's box leaves the other list alone.
      Type(pane->customFilter(), QStringLiteral("#no such item#"));
      QCOMPARE(pane->customList()->ShownCount(), 0);
      QCOMPARE(pane->defaultList()->ShownCount(), pane->defaultList()->RowCount());
      pane->customFilter()->clear();
    }
  }

  // Filtering the selected item away changes neither the selection, nor
  // the item shown, nor the project, nor the history.
  void selectionProjectAndUndoUnaffected() {
    Open(Maker<WeaponsEditor>());
    FamilyPane* pane = editor_->Pane(1);
    const int n = pane->defaultList()->RowCount();
    AddDefault(pane, n);
    AddDefault(pane, n - 1);
    pane->SetCurrent(1);
    const QString keyA = pane->customList()->SelectedKey();
    const QString keyB = ui::FromCp1252(pane->customList()->rows()->RowAt(pane->customList()->rows()->RowOfNumber(2)).Key);
    const std::string idB = project_.Data.Table(1).Items[static_cast<std::size_t>(editor_->model().SlotOf(1, 2))].ID;
    auto* idBox = editor_->findChild<QLineEdit*>(QStringLiteral("txtID"));
    QVERIFY(idBox);
    const QString shownId = idBox->text();
    TempDir dir;
    const QByteArray before = SavedBytes(dir, "before.wew");
    const std::string undoText = editor_->history().UndoText();
    const bool canRedo = editor_->history().CanRedo();

    Type(pane->customFilter(), ui::FromCp1252(idB));
    QVERIFY(!pane->customList()->IsShown(keyA));
    QVERIFY(pane->customList()->IsShown(keyB));
    QCOMPARE(pane->customList()->SelectedKey(), keyA);
    QCOMPARE(pane->CurrentPosition(), 1);
    QCOMPARE(idBox->text(), shownId);
    QCOMPARE(editor_->history().UndoText(), undoText);
    QCOMPARE(editor_->history().CanRedo(), canRedo);
    QCOMPARE(SavedBytes(dir, "filtered.wew"), before);

    pane->customFilter()->clear();
    QVERIFY(pane->customList()->IsShown(keyA));
    QCOMPARE(pane->customList()->SelectedKey(), keyA);
    QCOMPARE(SavedBytes(dir, "cleared.wew"), before);
  }

  // The filter stays on through refills (undo, redo) and judges rows again
  // when they change; an added item is always shown.
  void filterFollowsListChanges() {
    Open(Maker<WeaponsEditor>());
    FamilyPane* pane = editor_->Pane(1);
    const int n = pane->defaultList()->RowCount();
    AddDefault(pane, n);
    const std::string idA = project_.Data.Table(1).Items[static_cast<std::size_t>(editor_->model().SlotOf(1, 1))].ID;
    AddDefault(pane, n - 1);
    ItemListView* list = pane->customList();
    const QString keyA = QStringLiteral("Wp") + ui::FromCp1252(idA);
    Type(pane->customFilter(), ui::FromCp1252(idA));
    QCOMPARE(list->ShownCount(), 1);

    editor_->history().Undo();  // the second add: the list is refilled
    QCOMPARE(list->RowCount(), 1);
    QCOMPARE(list->ShownCount(), 1);
    editor_->history().Redo();
    QCOMPARE(list->RowCount(), 2);
    QCOMPARE(list->ShownCount(), 1);

    // A new ID the filter does not hold hides the row; its old ID shows it again.
    pane->SetCurrent(1);
    QVERIFY(pane->Rename(QStringLiteral("ZZ-Renamed")));
    QVERIFY(!list->IsShown(QStringLiteral("WpZZ-Renamed")));
    QCOMPARE(list->ShownCount(), 0);
    QVERIFY(pane->Rename(ui::FromCp1252(idA)));
    QVERIFY(list->IsShown(keyA));

    // Adding an item the filter hides clears the filter, so the user sees it.
    AddDefault(pane, n - 2);
    QCOMPARE(list->RowCount(), 3);
    QVERIFY(pane->customFilter()->text().isEmpty());
    QCOMPARE(list->ShownCount(), 3);
    QVERIFY(list->IsShown(list->SelectedKey()));
  }

  // The rows, their keys and colours follow adds, renames, sorts and undo
  // (the lists find rows by key through an index kept in step with them).
  void rowsKeysAndColoursFollowEditsAndUndo() {
    Open(Maker<WeaponsEditor>());
    FamilyPane* pane = editor_->Pane(1);
    ItemListView* defaults = pane->defaultList();
    ItemListView* custom = pane->customList();
    const int n = defaults->RowCount();
    const std::string idA = standard_.Data.Table(1).Items[static_cast<std::size_t>(n)].ID;
    const std::string idB = standard_.Data.Table(1).Items[static_cast<std::size_t>(n - 1)].ID;
    const QString keyA = QStringLiteral("Wp") + ui::FromCp1252(idA);
    const QString keyB = QStringLiteral("Wp") + ui::FromCp1252(idB);
    const QColor black(Qt::black);
    QCOMPARE(defaults->ColourOf(keyA), black);

    AddDefault(pane, n);
    AddDefault(pane, n - 1);
    QCOMPARE(custom->RowCount(), 2);
    QVERIFY(custom->HasKey(keyA) && custom->HasKey(keyB));
    QCOMPARE(defaults->ColourOf(keyA), kUsedRowColour);
    QCOMPARE(defaults->ColourOf(keyB), kUsedRowColour);

    // A filter on the default list leaves the marks alone.
    Type(pane->defaultFilter(), ui::FromCp1252(idA));
    QVERIFY(defaults->IsShown(keyA));
    QCOMPARE(defaults->ColourOf(keyA), kUsedRowColour);
    pane->defaultFilter()->clear();

    // A rename moves the row's key; the row is found by its new key only.
    QVERIFY(custom->SelectKey(keyA));
    QVERIFY(pane->Rename(QStringLiteral("AA-Renamed")));
    QVERIFY(custom->HasKey(QStringLiteral("WpAA-Renamed")));
    QVERIFY(!custom->HasKey(keyA));
    QCOMPARE(custom->SelectedKey(), QStringLiteral("WpAA-Renamed"));
    QCOMPARE(custom->RowCount(), 2);

    // Sorting by another column keeps the selection on its row.
    custom->SetSortColumn(SortColumn::Index);
    QCOMPARE(custom->SelectedKey(), QStringLiteral("WpAA-Renamed"));
    QCOMPARE(custom->rows()->RowAt(0).Number, 1);
    custom->SetSortColumn(SortColumn::Name);
    QCOMPARE(custom->SelectedKey(), QStringLiteral("WpAA-Renamed"));

    editor_->history().Undo();  // the rename
    QVERIFY(custom->HasKey(keyA));
    QVERIFY(!custom->HasKey(QStringLiteral("WpAA-Renamed")));
    QVERIFY(custom->SelectKey(keyA));
    QCOMPARE(custom->SelectedNumber(), 1);

    editor_->history().Undo();  // the second add
    QCOMPARE(custom->RowCount(), 1);
    QVERIFY(!custom->HasKey(keyB));
    QCOMPARE(defaults->ColourOf(keyB), black);
    QCOMPARE(defaults->ColourOf(keyA), kUsedRowColour);
    editor_->history().Undo();  // the first add
    QCOMPARE(custom->RowCount(), 0);
    QCOMPARE(defaults->ColourOf(keyA), black);
    editor_->history().Redo();
    QVERIFY(custom->HasKey(keyA));
    QCOMPARE(defaults->ColourOf(keyA), kUsedRowColour);
  }
};

QTEST_MAIN(EditorListFilterTest)
#include "editor_list_filter.moc"
