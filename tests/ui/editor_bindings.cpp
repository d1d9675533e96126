// Every editor's binding tables and its pages agree, checked once for all
// editors: each row has its control, no control is asked for by a name no
// row has, and showing an item of a family fills every control of it.  A
// page that forgets a row, or a row that names no control, is reported by
// the form itself.

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "databases/StandardLoader.h"
#include "editors/BindingRows.h"
#include "editors/FieldState.h"
#include "model/ItemOps.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/functions/FunctionsEditor.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/editors/terrain/TerrainEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/warheads/WarheadsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"

using namespace qlmw;

class EditorBindingsTest : public QObject {
  Q_OBJECT

 private:
  Standard standard_;
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;

  EditorEnv Env() {
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    return env;
  }
  // The editor of an editor code.
  std::unique_ptr<EditorWindowBase> Make(int code) {
    switch (code) {
      case 1: return std::make_unique<WeaponsEditor>(Env());
      case 2: return std::make_unique<SystemsEditor>(Env());
      case 3: return std::make_unique<DesignEditor>(Env());
      case 4: return std::make_unique<UnitsEditor>(Env());
      case 5: return std::make_unique<StructuresEditor>(Env());
      case 6: return std::make_unique<WarheadsEditor>(Env());
      case 7: return std::make_unique<TerrainEditor>(Env());
      case 8: return std::make_unique<ResearchEditor>(Env());
      case 9: return std::make_unique<FunctionsEditor>(Env());
      default: return nullptr;
    }
  }
  static QString Joined(const std::vector<std::string>& faults) {
    QStringList out;
    for (const std::string& f : faults) out << QString::fromStdString(f);
    return out.join(QStringLiteral("; "));
  }

 private slots:
  void init() {
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    prompter_.otherwise = PromptAnswer::Yes;
  }

  void everyRowHasItsControlAndIsFilled_data() {
    QTest::addColumn<int>("code");
    const char* names[] = {"Weapons", "Systems", "Design", "Units", "Structures",
                           "Warheads", "Terrain", "Research", "Functions"};
    for (int code = 1; code <= 9; ++code) QTest::newRow(names[code - 1]) << code;
  }
  void everyRowHasItsControlAndIsFilled() {
    QFETCH(int, code);
    std::unique_ptr<EditorWindowBase> editor = Make(code);
    QVERIFY(editor);
    editor->Initialize();
    const std::vector<std::string> faults = editor->form().Unmatched();
    QVERIFY2(faults.empty(), qPrintable(Joined(faults)));
    // An item of each family, added from the standard and shown: the form
    // reached every control of the family.
    for (FamilyPane* pane : editor->panes()) {
      QVERIFY(pane->defaultList()->SelectNumber(2));
      pane->Add();
      QVERIFY(pane->CurrentPosition() > 0);
      const std::vector<QWidget*> controls = editor->form().Controls(pane->Family());
      QVERIFY(!controls.empty());
      for (QWidget* w : controls)
        QVERIFY2(FieldStateOf(w) != FieldState::NeverFilled, qPrintable(w->objectName()));
    }
  }

  // A page that leaves a row without its control, and one that asks for a
  // control no row describes: the form names both, and binds nothing to
  // the stray control.
  void aRowWithoutControlAndAControlWithoutRowAreReported() {
    static constexpr FieldBinding kRows[] = {binding_row::NameBox("txtName", 7), binding_row::Num("txtCost", 7, 3)};
    EditorWindowBase editor(Env());
    editor.form().Add(kRows);
    FieldGrid page(editor.form(), new QWidget(&editor));
    QWidget* name = page.Row(0, 0, "txtName");
    QWidget* stray = page.Row(1, 0, "txtPower");
    QCOMPARE(editor.form().RowOf(name), &kRows[0]);
    QCOMPARE(editor.form().RowOf(stray), nullptr);
    QVERIFY(qobject_cast<QLineEdit*>(stray));
    const std::vector<std::string> faults = editor.form().Unmatched();
    QCOMPARE(faults.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(faults[0]), QStringLiteral("no control for the row \"txtCost\""));
    QCOMPARE(QString::fromStdString(faults[1]), QStringLiteral("no row for the control \"txtPower\""));
  }

  // The caption and unit a page shows come from the field table; a row's
  // own caption wins.
  void captionsAndUnitsComeFromTheFieldTable() {
    static constexpr FieldBinding kRows[] = {binding_row::NonNeg("txtCost", 7, 3),
                                             binding_row::Captioned(binding_row::NameBox("txtName", 7), "Name:")};
    EditorWindowBase editor(Env());
    editor.form().Add(kRows);
    auto* page = new QWidget(&editor);
    FieldGrid grid(editor.form(), page);
    grid.Row(0, 0, "txtCost");
    grid.Row(1, 0, "txtName", 260, 2);
    auto text = [&](int row, int column) {
      auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, column)->widget());
      return label ? label->text() : QString();
    };
    QCOMPARE(text(0, 0), QStringLiteral("Construction Costs:"));
    QCOMPARE(text(0, 2), QStringLiteral("pwr"));
    QCOMPARE(text(1, 0), QStringLiteral("Name:"));
    QVERIFY(!grid->itemAtPosition(1, 3));
  }
};

QTEST_MAIN(EditorBindingsTest)
#include "editor_bindings.moc"
