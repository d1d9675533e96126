// The editors the program opens get the standard's file lists and share
// the project's one edit history with the master window.

#include <QComboBox>
#include <QtTest>

#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/ItemListView.h"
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

    // An edit made in the editor is the master window's to undo too.
    editor.defaultWeapons()->SelectNumber(2);
    editor.AddSelectedDefault();
    QCOMPARE(app.history.Count(), 1);
    QCOMPARE(editor.customWeapons()->RowCount(), 1);
    app.history.Undo();
    QCOMPARE(editor.customWeapons()->RowCount(), 0);

    // A project replaced outside the history: no step survives and the
    // editor shows the new project.
    app.history.Redo();
    AddToProject(app.project, app.standard.Data, 1, app.standard.Data, app.standard.Data.Table(1).Items[3].ID,
                 AddMode::Keep);
    app.ProjectReplaced();
    QCOMPARE(app.history.Count(), 0);
    QCOMPARE(editor.customWeapons()->RowCount(), 2);
  }
};

QTEST_MAIN(ShellEditorEnvTest)
#include "shell_editor_env.moc"
