// The editors the program opens get the standard's file lists and share
// the project's one edit history with the master window.

#include <QComboBox>
#include <QtTest>

#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/shell/AppContext.h"
#include "ui/shell/InstallEditors.h"

using namespace qlmw;

class ShellEditorEnvTest : public QObject {
  Q_OBJECT

 private slots:
  void editorsShareTheStandardsListsAndTheHistory() {
    AppContext app;
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, app.standard, &error), kLoadOk);
    NewProject(app.project, app.standard.Data, app.standard.FileName, app.clock);
    EditorEnv env = MakeEditorEnv(app);
    QVERIFY(!env.graphics.empty());
    QVERIFY(!env.sounds.empty());
    QCOMPARE(env.history, &app.history);
    QCOMPARE(env.events, &app.events);

    WeaponsEditor editor(env);
    editor.Initialize();
    // The drop-downs offer the standard's files before "<User specified>".
    auto* turret = editor.findChild<QComboBox*>(QStringLiteral("cboTurretBase"));
    QVERIFY(turret->count() > 1);
    QCOMPARE(turret->itemText(turret->count() - 1), QStringLiteral("<User specified>"));

    // The editor's import is the master window's, so it is on.
    auto* import = editor.findChild<QAction*>(QStringLiteral("mnuImportWeapons"));
    QVERIFY(import && import->isEnabled());

    // An edit made in the editor is the master window's to undo too.
    editor.defaultList(1)->SelectNumber(2);
    editor.AddSelectedDefault();
    QCOMPARE(app.history.Count(), 1);
    QCOMPARE(editor.customList(1)->RowCount(), 1);
    app.history.Undo();
    QCOMPARE(editor.customList(1)->RowCount(), 0);

    // A project replaced outside the history: no step survives and the
    // editor shows the new project.
    app.history.Redo();
    AddToProject(app.project, app.standard.Data, 1, app.standard.Data, app.standard.Data.Table(1).Items[3].ID,
                 AddMode::Keep);
    app.ProjectReplaced();
    QCOMPARE(app.history.Count(), 0);
    QCOMPARE(editor.customList(1)->RowCount(), 2);
  }

  // Every editor that lists importable items offers the import.
  void editorsImportCommandsAreOn() {
    AppContext app;
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, app.standard, &error), kLoadOk);
    NewProject(app.project, app.standard.Data, app.standard.FileName, app.clock);
    QVERIFY(MakeEditorEnv(app).importItems);
    std::vector<std::unique_ptr<EditorWindowBase>> editors;
    editors.push_back(std::make_unique<DesignEditor>(MakeEditorEnv(app)));
    editors.push_back(std::make_unique<UnitsEditor>(MakeEditorEnv(app)));
    editors.push_back(std::make_unique<StructuresEditor>(MakeEditorEnv(app)));
    for (auto& editor : editors) {
      editor->Initialize();
      QAction* import = nullptr;
      for (QAction* a : editor->findChildren<QAction*>()) {
        if (a->text() == QStringLiteral("&Import Data...")) import = a;
      }
      QVERIFY2(import, qPrintable(editor->objectName()));
      QVERIFY2(import->isEnabled(), qPrintable(editor->objectName()));
    }
  }
};

QTEST_MAIN(ShellEditorEnvTest)
#include "shell_editor_env.moc"
