// A user's road through the Units editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>
#include <filesystem>

#include "base/TempDir.h"
#include "compile/CompileProgress.h"
#include "compile/StatsStep.h"
#include "compile/TemplatesStats.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "model/BodyFields.h"
#include "model/Family.h"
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
#include "ui/editors/units/UnitsEditor.h"
#include "ui/shell/QtEditorWindow.h"

using namespace qlmw;

class EditorUnitsTest : public test::EditorFixture<UnitsEditor> {
  Q_OBJECT

 private:

  QString Text(const char* box) { return Find<QLineEdit>(box)->text(); }
  QString Sheet() {
    editor_->ChangeTab(4);
    return Find<QPlainTextEdit>("txtStatSheet")->toPlainText();
  }
  // Chooses the entry keyed `key` in a drop-down, as the user does.
  void Choose(const char* combo, const QString& key) {
    auto* box = Find<QComboBox>(combo);
    const int at = box->findData(key);
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1 has no %2").arg(QString::fromLatin1(combo), key)));
    box->setCurrentIndex(at);
    emit box->activated(at);
  }
  void ChooseIndex(const char* combo, int index) {
    auto* box = Find<QComboBox>(combo);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  int DefaultSlotOf(const std::string& id) { return FindItem(11, standard_.Data, id); }
  // Adds the standard's template through the default list and its button.
  void AddDefault(const std::string& id) {
    editor_->ChangeTab(1);
    editor_->defaultList(11)->SelectNumber(DefaultSlotOf(id));
    QTest::mouseClick(Find<QPushButton>("cmdAddUnit"), Qt::LeftButton);
  }
  // The user goes to another window and comes back to the editor.
  void Reactivate() {
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(editor_.get());
    QVERIFY(editor_->isActiveWindow());
  }
  // A copy of the standard's item `id` under a new ID, added to the project
  // as another editor adds it (two steps); its list position.
  int AddCopy(int family, const std::string& id, const std::string& newId) {
    const FlowResult listed =
        editor_->model().AddFromDefault(family, FindItem(family, standard_.Data, id), AddMode::Duplicate, id);
    if (!listed.Changed) return 0;
    const FlowResult copied = editor_->model().CopyItem(family, listed.Position, newId);
    return copied.Changed ? copied.Position : 0;
  }
  std::unique_ptr<UnitsEditor> MakeEditor(Project& project, const Standard& standard) {
    auto editor = std::make_unique<UnitsEditor>(Env(project, standard));
    editor->Initialize();
    editor->show();
    return editor;
  }

 private slots:
  void init() {
    QVERIFY(StartOnSample());
    editor_ = MakeEditor(project_, standard_);
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  void cleanup() { editor_.reset(); }

  // The road: compose a unit, try the factories, lose the chassis, remove
  // the turret; undo all of it back to the same file; redo, save, reload
  // and compile.
  void roadTestUndoSaveReloadCompile() {
    TempDir dir;
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());

    // 1. A template with a chassis and a propulsion: cost and time.
    AddDefault("QU-Scout");
    QCOMPARE(Listed(11, 1).ID, std::string("QU-Scout"));
    editor_->ChangeTab(3);
    Choose("cboChassis", QStringLiteral("ByQB-Bastion"));
    Choose("cboPropulsion", QStringLiteral("PrQP-Wheels"));
    QCOMPARE(Listed(11, 1).Stri(template_stri::kChassis), std::string("QB-Bastion"));
    QCOMPARE(Listed(11, 1).Stri(template_stri::kPropulsion), std::string("QP-Wheels"));
    // Bastion 80 power and 450 points, wheels 50 % of each, the autocannon
    // 75 and 300.
    QCOMPARE(Text("txtTotalCost"), QStringLiteral("195p, 975 time"));
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboChassis")), FieldState::Modified);
    QCOMPARE(Find<QComboBox>("cboChassis")->property("tag").toString(), QStringLiteral("def=QB-Skiff"));

    // 2. A sensor turret greys the internal sensor and gives the vision.
    ChooseIndex("cboTurret", 2);
    QCOMPARE(Listed(11, 1).Parm(template_parm::kTurretFamily), 1);  // a family alone stores nothing
    QCOMPARE(Find<QComboBox>("cboTurretItem")->itemText(0), QStringLiteral("- None -"));
    QVERIFY(Find<QComboBox>("cboTurretItem")->findData(QStringLiteral("SrQS-Internal")) < 0);
    Choose("cboTurretItem", QStringLiteral("SrQS-Spotter"));
    QCOMPARE(Listed(11, 1).Parm(template_parm::kTurretFamily), 2);
    QCOMPARE(Listed(11, 1).Stri(template_stri::kTurret), std::string("QS-Spotter"));
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboSensor")), FieldState::NotApplicable);
    QCOMPARE(Text("txtTotalVision"), QStringLiteral("14.0 sq."));  // 1792 / 128

    // 3. Factories.
    editor_->ChangeTab(2);
    ChooseIndex("cboUnitType", 2);
    QCOMPARE(Listed(11, 1).Parm(template_parm::kUnitType), 2);
    QVERIFY2(Sheet().contains(QStringLiteral("Build with: Medium Cyborg Factory")), qPrintable(Sheet()));
    editor_->ChangeTab(2);
    ChooseIndex("cboUnitType", 1);
    editor_->ChangeTab(3);
    Choose("cboChassis", QStringLiteral("ByQB-Leviathan"));
    QVERIFY(!Sheet().contains(QStringLiteral("Build with")));

    // 4. The chassis left out of the mod (as the design editor does).
    const FlowResult added =
        editor_->model().AddFromDefault(8, FindItem(8, standard_.Data, "QB-Leviathan"), AddMode::Duplicate, "x");
    QVERIFY(added.Changed);
    const int chassisPos = added.Position;
    QVERIFY(editor_->model().Apply(ItemEdit{8, chassisPos, {FieldPart::Excluded, 0, 0}, {kByteTrue, ""}}));
    editor_->ChangeTab(3);
    for (const char* box : {"txtTotalCost", "txtTotalArmor", "txtTotalDurability", "txtTotalWeight", "txtTotalSpeed"})
      QCOMPARE(Text(box), QStringLiteral("-N/A-"));
    QVERIFY(Sheet().endsWith(QStringLiteral("ERROR:  Cannot evaluate this unit - the chassis could not be found.")));

    // 5. "- No Turret -" stores family 0 and keeps the turret ID.
    editor_->ChangeTab(3);
    ChooseIndex("cboTurret", 0);
    QCOMPARE(Listed(11, 1).Parm(template_parm::kTurretFamily), 0);
    QCOMPARE(Listed(11, 1).Stri(template_stri::kTurret), std::string("QS-Spotter"));
    QVERIFY(!Find<QComboBox>("cboTurretItem")->isEnabled());
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboSensor")), FieldState::Default);
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboTurret")), FieldState::Modified);

    const QByteArray edited = SavedBytes(dir, "edited.wew");
    QVERIFY(edited != original);
    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    QCOMPARE(editor_->customList(11)->RowCount(), 0);
    while (editor_->redoAction()->isEnabled()) editor_->redoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "redone.wew"), edited);

    // Saved, reloaded and compiled, the template keeps its composition.
    const std::filesystem::path file = dir.path() / "redone.wew";
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    Project loaded;
    Standard loadedStandard;
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    const FamilyTable& units = loaded.Data.Table(11);
    QCOMPARE(units.ListCount(), 1);
    const ItemRecord& unit = units.Items[static_cast<std::size_t>(units.IndexList[1])];
    QCOMPARE(unit.Parm(template_parm::kTurretFamily), 0);
    QCOMPARE(unit.Stri(template_stri::kTurret), std::string("QS-Spotter"));
    QCOMPARE(unit.Stri(template_stri::kChassis), std::string("QB-Leviathan"));
    // The chassis is back in the mod for the compile.
    ItemRecord& chassis = loaded.Data.Table(8).Items[static_cast<std::size_t>(FindSlot(8, loaded.Data, "QB-Leviathan"))];
    chassis.Excluded = 0;
    const CompileInput input = CompileInput::From(loaded, loadedStandard);
    StatsStep step(TemplatesStats::Step());
    CompileProgress progress;
    StatsOutput out;
    QCOMPARE(step.Write(input, progress, out).Number, 0);
    QString templates;
    for (const auto& f : out.Files)
      if (f.Name == "Templates.txt") templates = QString::fromLatin1(f.Bytes.c_str());
    const QStringList lines = templates.split(QStringLiteral("\r\n"));
    QString line;
    for (const QString& l : lines)
      if (l.startsWith(QStringLiteral("QU-Scout,"))) line = l;
    QVERIFY2(line.contains(QStringLiteral(",QB-Leviathan,")), qPrintable(templates));
    QVERIFY2(line.contains(QStringLiteral(",QP-Wheels,")), qPrintable(line));
    QVERIFY2(!line.contains(QStringLiteral("QS-Spotter")), qPrintable(line));

    // A fresh editor on the reloaded project shows the same composition.
    editor_.reset();
    editor_ = MakeEditor(loaded, loadedStandard);
    editor_->SetCurUnit(1);
    editor_->ChangeTab(3);
    QCOMPARE(Find<QComboBox>("cboChassis")->currentData().toString(), QStringLiteral("ByQB-Leviathan"));
    QCOMPARE(Find<QComboBox>("cboTurret")->currentIndex(), 0);
  }

  // Duplicate copies the project's template; reset without a default says so.
  void duplicateAndResetAreNeverSilent() {
    AddDefault("QU-Mortar");
    editor_->ChangeTab(2);
    auto* name = Find<QLineEdit>("txtName");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Big Mortar"));
    QCOMPARE(Listed(11, 1).Name, std::string("Big Mortar"));
    editor_->findChild<QAction*>(QStringLiteral("mnuDuplicate"))->trigger();
    QCOMPARE(project_.Data.Table(11).ListCount(), 2);
    QCOMPARE(Listed(11, 2).ID, std::string("QU-Mortar-2"));
    // What the user sees is copied, and the copy's name tells the two apart.
    QCOMPARE(Listed(11, 2).Name, std::string("Big Mortar-2"));
    int slot = 0;
    QCOMPARE(editor_->getCurUnit(slot), 2);
    const std::size_t asked = prompter_.asked.size();
    editor_->findChild<QAction*>(QStringLiteral("mnuReset"))->trigger();
    QCOMPARE(editor_->StatusText(), QStringLiteral("No default values exist for this item"));
    QCOMPARE(editor_->StatusIcon(), 3);
    QCOMPARE(prompter_.asked.size(), asked);
    editor_->SetCurUnit(1);
    editor_->findChild<QAction*>(QStringLiteral("mnuReset"))->trigger();
    QCOMPARE(Listed(11, 1).Name, standard_.Data.Table(11).Items[static_cast<std::size_t>(DefaultSlotOf("QU-Mortar"))].Name);
    QCOMPARE(editor_->StatusText(), QStringLiteral("Reset \"Big Mortar\" to its default values"));
    QCOMPARE(Find<QLineEdit>("txtName")->text(), ui::FromCp1252(Listed(11, 1).Name));
  }

  // The lists carry type and group, the ID box refuses a taken ID with the
  // units' own text, and the help box knows the composition drop-downs.
  void listsIdAndHelp() {
    AddDefault("QU-CybGunner");
    AddDefault("QU-Lancer");
    editor_->customList(11)->SetInfoView(true);
    const auto& rows = *editor_->customList(11)->rows();
    QCOMPARE(rows.columnCount(), 4);
    QCOMPARE(rows.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Group"));
    QTest::mouseClick(Find<QRadioButton>("optSortGroupUnits"), Qt::LeftButton);
    QCOMPARE(rows.RowAt(0).Key, std::string("UtQU-CybGunner"));  // group 5 before 6
    // Outside the "Info" view the list shows the group it sorts by.
    QVERIFY(!editor_->defaultList(11)->InfoView());
    QVERIFY(!editor_->defaultList(11)->isColumnHidden(3));
    QVERIFY(editor_->defaultList(11)->isColumnHidden(2));
    QCOMPARE(rows.RowAt(1).Group, std::string("06"));
    QTest::mouseClick(Find<QRadioButton>("optSortTypeUnits"), Qt::LeftButton);
    QCOMPARE(rows.RowAt(0).Key, std::string("UtQU-Lancer"));  // vehicle before cyborg

    editor_->SetCurUnit(2);
    editor_->ChangeTab(2);
    auto* id = Find<QLineEdit>("txtID");
    id->setFocus();
    id->selectAll();
    QTest::keyClicks(id, QStringLiteral("QU-CybGunner"));
    QTest::keyClick(id, Qt::Key_Return);
    QCOMPARE(editor_->StatusText(), QStringLiteral(" Cannot assign this ID to the unit"));
    QCOMPARE(Listed(11, 2).ID, std::string("QU-Lancer"));

    editor_->ChangeTab(3);
    editor_->activateWindow();
    Find<QComboBox>("cboRepair")->setFocus();
    QString section, def;
    int topic = 0;
    editor_->getHelpInfo(section, topic, def);
    QCOMPARE(section, QStringLiteral("formUnits"));
    QCOMPARE(topic, 112);
    QCOMPARE(def, QStringLiteral("QR-Nanite"));
  }

  // The composition drop-downs follow the project: a component another
  // editor adds, or adds and renames, is listed once the user comes back
  // to the window, and is gone after undo.
  void dropDownsFollowTheProject_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("rename");
    QTest::newRow("chassis added") << 8 << "cboChassis" << "QB-Leviathan" << false;
    QTest::newRow("propulsion renamed") << 9 << "cboPropulsion" << "QP-Wheels" << true;
    QTest::newRow("internal sensor added") << 2 << "cboSensor" << "QS-Internal" << false;
    QTest::newRow("turret sensor renamed") << 2 << "cboTurretItem" << "QS-Spotter" << true;
  }
  void dropDownsFollowTheProject() {
    QFETCH(int, family);
    QFETCH(QString, control);
    QFETCH(QString, id);
    QFETCH(bool, rename);
    AddDefault("QU-Scout");
    editor_->ChangeTab(3);
    ChooseIndex("cboTurret", 2);
    Choose("cboTurretItem", QStringLiteral("SrQS-Spotter"));
    Reactivate();
    auto* box = Find<QComboBox>(control.toLatin1().constData());
    const int entries = box->count();
    const QString shown = box->currentData().toString();

    const int pos = AddCopy(family, id.toStdString(), "QX-Copy");
    QVERIFY(pos > 0);
    const QString key = ui::FromCp1252(std::string(GetFamilyInfo(family)->keyCode) + "QX-Copy");
    const QString added = QStringLiteral("(WEW) ") + ui::FromCp1252(Listed(family, pos).Name);
    if (rename) QVERIFY(editor_->model().Apply(ItemEdit{family, pos, {FieldPart::Name, 0, 0}, {0, "Renamed Copy"}}));
    Reactivate();
    QVERIFY2(box->findData(key) >= 0, qPrintable(key));
    QCOMPARE(box->itemText(box->findData(key)), rename ? QStringLiteral("(WEW) Renamed Copy") : added);
    QCOMPARE(box->count(), entries + 1);
    QCOMPARE(box->currentData().toString(), shown);

    if (rename) {
      editor_->undoAction()->trigger();
      Reactivate();
      QCOMPARE(box->itemText(box->findData(key)), added);
    }
    editor_->undoAction()->trigger();
    Reactivate();
    QCOMPARE(box->findData(key), -1);
    QCOMPARE(box->count(), entries);
    QCOMPARE(box->currentData().toString(), shown);
  }

  // Coming back to the window refills none of the drop-downs of thousands
  // of entries when no component changed meanwhile, also after an edit of
  // the template itself; a renamed component refills its drop-down.
  void comingBackWithNothingNewRefillsNothing() {
    AddDefault("QU-Scout");
    editor_->ChangeTab(3);
    Reactivate();
    std::vector<std::pair<const char*, std::unique_ptr<QSignalSpy>>> fills;  // chassis first
    for (const char* control : {"cboChassis", "cboPropulsion", "cboSensor", "cboECM", "cboRepair", "cboTurretItem"}) {
      auto* box = Find<QComboBox>(control);
      fills.emplace_back(control, std::make_unique<QSignalSpy>(box->model(), &QAbstractItemModel::rowsInserted));
    }

    Reactivate();
    Choose("cboPropulsion", QStringLiteral("PrQP-HalfTrack"));
    QCOMPARE(Listed(11, 1).Stri(template_stri::kPropulsion), std::string("QP-HalfTrack"));
    Reactivate();
    editor_->SetCurUnit(1);  // shown again
    for (const auto& [name, spy] : fills) QVERIFY2(spy->isEmpty(), name);

    // A refill is seen: a chassis renamed in the project.
    const int pos = AddCopy(8, "QB-Leviathan", "QX-Copy");
    QVERIFY(pos > 0);
    for (auto& [name, spy] : fills) spy->clear();
    QVERIFY(editor_->model().Apply(ItemEdit{8, pos, {FieldPart::Name, 0, 0}, {0, "Renamed Copy"}}));
    Reactivate();
    QVERIFY(!fills.front().second->isEmpty());  // cboChassis
    QVERIFY(Find<QComboBox>("cboChassis")->findText(QStringLiteral("(WEW) Renamed Copy")) >= 0);
  }

  // Showing a template writes nothing, whatever it holds.
  void showingNeverWrites() {
    for (const char* id : {"QU-Overseer", "QU-Jammer", "QU-Mender", "QU-CybEngineer"})
      AddToProject(project_, standard_.Data, 11, standard_.Data, id, AddMode::Keep);
    project_.Data.Table(11).Items[static_cast<std::size_t>(FindSlot(11, project_.Data, "QU-Jammer"))].SetParm(3, 9);
    MarkChanged(project_, 0, -1, clock_);
    editor_->history().Clear();
    const Project before = project_;
    editor_->Reload();
    for (int pos = 1; pos <= 4; ++pos) {
      editor_->SetCurUnit(pos);
      for (int tab = 1; tab <= 4; ++tab) editor_->ChangeTab(tab);
    }
    editor_->LoadSystems();
    QVERIFY(project_.Data == before.Data);
    QVERIFY(project_.Stamps == before.Stamps);
    QCOMPARE(editor_->history().Count(), 0);
  }

  void openedAsEditorFourThroughTheRegister() {
    Session session;
    QtEditorWindow entry(
        kEditorUnits,
        [this]() -> QWidget* {
          EditorEnv env;
          env.project = &project_;
          env.prompter = &prompter_;
          env.clock = &clock_;
          UseStandard(env, standard_);
          return new UnitsEditor(env);
        },
        session);
    session.windows.Register(kEditorUnits, &entry);
    QCOMPARE(OpenEditor(session.windows, nullptr, kEditorUnits, 0), static_cast<EditorWindow*>(&entry));
    auto* window = qobject_cast<UnitsEditor*>(entry.Widget());
    QVERIFY(window != nullptr);
    QVERIFY(window->IsInitialized());
    QCOMPARE(window->windowTitle(), QStringLiteral("Units Editor"));
    QCOMPARE(window->IndexCK(), 4);
    QVERIFY(session.editors.IsOpen(kEditorUnits));
    entry.Unload();
    QVERIFY(!session.editors.IsOpen(kEditorUnits));
  }

  void screenshotsOfEveryTab() {
    AddDefault("QU-Lancer");
    editor_->ChangeTab(3);
    Choose("cboPropulsion", QStringLiteral("PrQP-HalfTrack"));
    for (int tab = 1; tab <= 4; ++tab) {
      editor_->ChangeTab(tab);
      Shot(QStringLiteral("units%1").arg(tab));
    }
    for (const char* box : {"cboChassis", "cboPropulsion", "cboTurret", "cboTurretItem", "cboSensor", "cboECM",
                            "cboRepair", "txtName", "cboUnitType", "cboGroup"})
      QVERIFY2(FieldStateOf(Find<QWidget>(box)) != FieldState::NeverFilled, box);
  }
};

QTEST_MAIN(EditorUnitsTest)
#include "editor_units.moc"
