// Edit > Find in the master window and the "Used by" list of the editors,
// on the sample standard: queries answer from the index, errors show under
// the box, a double click opens the item in its editor (listed items on the
// page of the matched field, others in the default list), and both follow
// the project's edits.

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <map>
#include <memory>

#include "databases/StandardLoader.h"
#include "editors/EditHistory.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "shell/EditorOfFamily.h"
#include "shell/EditorRegister.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/common/UsedByPanel.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/functions/FunctionsEditor.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/editors/terrain/TerrainEditor.h"
#include "ui/editors/warheads/WarheadsEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/master/FindWindow.h"
#include "ui/master/FormMaster.h"
#include "ui/master/MasterEnv.h"
#include "ui/shell/ProjectSearch.h"
#include "ui/shell/QtText.h"

using namespace qlmw;

namespace {

// The item editors by code, made and opened on demand.
struct Editors : EditorHost {
  std::function<EditorEnv()> env;
  std::map<int, std::unique_ptr<EditorWindowBase>> open;

  static EditorWindowBase* Make(int code, EditorEnv e) {
    switch (code) {
      case kEditorWeapons: return new WeaponsEditor(std::move(e));
      case kEditorSystems: return new SystemsEditor(std::move(e));
      case kEditorDesign: return new DesignEditor(std::move(e));
      case kEditorUnits: return new UnitsEditor(std::move(e));
      case kEditorStructures: return new StructuresEditor(std::move(e));
      case kEditorResearch: return new ResearchEditor(std::move(e));
      case kEditorFunctions: return new FunctionsEditor(std::move(e));
      default: return nullptr;
    }
  }
  bool IsAvailable(int code) const override {
    switch (code) {
      case kEditorWeapons: case kEditorSystems: case kEditorDesign: case kEditorUnits:
      case kEditorStructures: case kEditorResearch: case kEditorFunctions: return true;
      default: return false;
    }
  }
  QWidget* Window(int code) const override {
    auto it = open.find(code);
    return it == open.end() ? nullptr : it->second.get();
  }
  QWidget* Open(int code) override {
    auto& w = open[code];
    if (!w) {
      w.reset(Make(code, env()));
      if (!w) return nullptr;
      w->Initialize();
    }
    w->show();
    return w.get();
  }
  void Close(int code) override { open.erase(code); }
  int Current() const override { return 0; }
  void SetCurrent(int) override {}
  void Reload(int) override {}
  EditorWindowBase* Editor(int code) const { return static_cast<EditorWindowBase*>(Window(code)); }
};

QString Id(const std::string& id) { return ui::FromCp1252(id); }

}  // namespace

class MasterFindTest : public QObject {
  Q_OBJECT

  Standard standard_;
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;
  ProjectEvents events_;
  std::unique_ptr<EditHistory> history_;
  std::unique_ptr<ProjectSearch> search_;
  Editors editors_;
  MasterEnv env_;
  std::unique_ptr<FormMaster> master_;

  FindWindow* OpenFind() {
    QAction* find = master_->findChild<QAction*>(QStringLiteral("mnuFind"));
    if (!find || !find->isEnabled() || find->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_F)) return nullptr;
    find->trigger();
    return master_->findWindow();
  }
  // The row of a hit with that family and ID, -1 when none.
  static int RowOf(const FindWindow* w, int family, const std::string& id) {
    for (int r = 0; w->HitAt(r); ++r)
      if (w->HitAt(r)->Family == family && w->HitAt(r)->ID == id) return r;
    return -1;
  }
  static void Shot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
  }
  // The tab widget page on show holds the widget.
  static bool OnShow(QWidget* w) { return w && w->isVisibleTo(w->window()); }

 private slots:
  void initTestCase() {
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
  }
  void init() {
    master_.reset();
    editors_.open.clear();
    search_.reset();
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    history_ = std::make_unique<EditHistory>(project_, clock_, nullptr, &events_);
    search_ = std::make_unique<ProjectSearch>(project_.Data, events_);
    editors_.env = [this] {
      EditorEnv env;
      env.project = &project_;
      env.prompter = &prompter_;
      env.clock = &clock_;
      env.events = &events_;
      env.history = history_.get();
      env.usedBy = [this](int family, const std::string& id) { return search_->UsedBy(family, id); };
      env.openItem = [this](const SearchHit& hit) { OpenFoundItem(editors_, hit); };
      UseStandard(env, standard_);
      return env;
    };
    env_ = MasterEnv{};
    env_.project = &project_;
    env_.clock = &clock_;
    env_.prompter = &prompter_;
    env_.editors = &editors_;
    env_.history = history_.get();
    env_.standardFileName = [] { return std::string("Sample.sdb"); };
    env_.standardId = [] { return std::string("QL-Sample"); };
    env_.findItems = [this](const std::string& q) { return search_->Find(q); };
    env_.openItem = [this](const SearchHit& hit) { OpenFoundItem(editors_, hit); };
    master_ = std::make_unique<FormMaster>(env_);
    master_->show();
  }
  void cleanup() {
    master_.reset();
    editors_.open.clear();
  }

  // Every family's items open in an editor that has a list of the family.
  void everyFamilyHasItsEditor() {
    for (int family = 1; family <= kFamilyCount; ++family) {
      const int code = EditorOfFamily(family);
      QVERIFY2(code != 0, qPrintable(QString::number(family)));
      auto* editor = qobject_cast<EditorWindowBase*>(editors_.Open(code));
      QVERIFY(editor);
      QVERIFY2(editor->Pane(family) != nullptr, qPrintable(QString::number(family)));
    }
  }

  // A query lists family, ID, name, field and listed; an error shows under
  // the box with no results; a double click on an unlisted item selects it
  // in the default list of its editor, on that list's page.
  void findListsAndOpensAnUnlistedItem() {
    FindWindow* find = OpenFind();
    QVERIFY(find);
    QVERIFY(find->isVisible());
    const ItemRecord& weapon = standard_.Data.Table(1).Items[3];
    find->queryBox()->setText(QStringLiteral("family:weapons id:") + Id(weapon.ID));
    QCOMPARE(find->results()->topLevelItemCount(), 1);
    QTreeWidgetItem* row = find->results()->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("Weapons"));
    QCOMPARE(row->text(1), Id(weapon.ID));
    QCOMPARE(row->text(2), Id(weapon.Name));
    QCOMPARE(row->text(4), QStringLiteral("No"));
    find->queryBox()->setText(QStringLiteral("family:weapons"));
    Shot(find, "find");
    find->queryBox()->setText(QStringLiteral("nosuchfield>3"));
    Shot(find, "find-error");
    find->queryBox()->setText(QStringLiteral("family:weapons id:") + Id(weapon.ID));

    find->OpenRow(0);
    auto* weapons = qobject_cast<WeaponsEditor*>(editors_.Editor(kEditorWeapons));
    QVERIFY(weapons);
    QCOMPARE(weapons->defaultList(1)->SelectedKey(), QStringLiteral("Wp") + Id(weapon.ID));
    QVERIFY(OnShow(weapons->defaultList(1)));
    QCOMPARE(weapons->Pane(1)->CurrentPosition(), 0);

    // Errors, inline, and no stale results.
    for (const char* bad : {"nosuchfield>3", "longrange>", "family:nosuchfamily"}) {
      find->queryBox()->setText(QString::fromLatin1(bad));
      QCOMPARE(find->results()->topLevelItemCount(), 0);
      QVERIFY2(!find->message()->text().isEmpty(), bad);
    }
    find->queryBox()->clear();
    QVERIFY(find->message()->text().isEmpty());
  }

  // A listed item found by a field opens on the page of that field; the
  // filter that hid it is cleared; edits reach the results at once.
  void findOpensAListedItemOnItsFieldsPageAndFollowsEdits() {
    auto* weapons = qobject_cast<WeaponsEditor*>(editors_.Open(kEditorWeapons));
    FamilyPane* pane = weapons->Pane(1);
    const int n = pane->defaultList()->RowCount();
    pane->defaultList()->SelectNumber(n);
    pane->Add();
    pane->defaultList()->SelectNumber(n - 1);
    pane->Add();
    const ItemRecord first = *weapons->model().ItemAt(1, 1);
    pane->SetCurrent(2);
    pane->customFilter()->setText(QStringLiteral("#hides everything#"));
    weapons->ChangeTab(1);

    FindWindow* find = OpenFind();
    find->queryBox()->setText(QStringLiteral("listed:yes longrange>=0 id:") + Id(first.ID));
    const int r = RowOf(find, 1, first.ID);
    QVERIFY(r >= 0);
    QCOMPARE(find->results()->topLevelItem(r)->text(3), QStringLiteral("long range"));
    QCOMPARE(find->results()->topLevelItem(r)->text(4), QStringLiteral("Yes"));
    find->OpenRow(r);
    QCOMPARE(pane->CurrentPosition(), 1);
    QVERIFY(pane->customFilter()->text().isEmpty());
    QVERIFY(OnShow(weapons->findChild<QLineEdit*>(QStringLiteral("txtLongRange"))));

    // A new name is found at once; the old one no longer.
    QVERIFY(weapons->model().Apply(ItemEdit{1, 1, {FieldPart::Name, 0, 0}, {0, "Zq Renamed Gun"}}));
    find->queryBox()->setText(QStringLiteral("name~\"zq renamed\""));
    QCOMPARE(find->results()->topLevelItemCount(), 1);
    QCOMPARE(find->HitAt(0)->ID, first.ID);
    history_->Undo();
    find->Run();
    QCOMPARE(find->results()->topLevelItemCount(), 0);
  }

  // "Used by" lists the items naming the item on show, follows the project
  // and goes to a naming item with a double click.
  void usedByListsFollowsAndGoes() {
    // A chassis some template uses (not the null ones), found through the
    // index itself.
    std::string chassis;
    std::vector<SearchHit> users;
    const FamilyTable& bodies = project_.Data.Table(8);
    for (int s = 1; s <= bodies.SlotCount() && chassis.empty(); ++s) {
      const std::string& id = bodies.Items[static_cast<std::size_t>(s)].ID;
      if (id == GetFamilyInfo(8)->nullItem) continue;
      auto hits = search_->UsedBy(8, id);
      for (const SearchHit& h : hits)
        if (h.Family == 11 && h.FieldSet && h.ID != GetFamilyInfo(11)->nullItem) {
          chassis = id;
          users = hits;
          break;
        }
    }
    QVERIFY2(!chassis.empty(), "no template uses a chassis in the sample");

    auto* design = qobject_cast<EditorWindowBase*>(editors_.Open(kEditorDesign));
    QVERIFY(design->usedBy());
    auto* dock = design->findChild<QDockWidget*>(QStringLiteral("dockUsedBy"));
    QVERIFY(dock);
    // Before any item is chosen the caption does not repeat the dock's title.
    QVERIFY(!design->usedBy()->caption()->text().startsWith(dock->windowTitle()));
    QVERIFY(design->GoToItem(8, chassis));
    QTreeWidget* list = design->usedBy()->list();
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(users.size()));
    QVERIFY(design->usedBy()->caption()->text().contains(Id(chassis)));
    Shot(design, "used-by");
    int templ = -1;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
      if (design->usedBy()->HitAt(r)->Family == 11 && design->usedBy()->HitAt(r)->ID != GetFamilyInfo(11)->nullItem)
        templ = r;
    QVERIFY(templ >= 0);
    const SearchHit user = *design->usedBy()->HitAt(templ);
    QCOMPARE(list->topLevelItem(templ)->text(1), Id(user.ID));
    QCOMPARE(list->topLevelItem(templ)->text(0), QStringLiteral("Unit templates"));

    // The template lists, then names another chassis: it leaves the list.
    auto* units = qobject_cast<UnitsEditor*>(editors_.Open(kEditorUnits));
    QVERIFY(units->GoToItem(11, user.ID));
    FamilyPane* pane = units->Pane(11);
    pane->Add();
    const int pos = FindListed(11, project_.Data, user.ID);
    QVERIFY(pos > 0);
    QVERIFY(units->model().Apply(ItemEdit{11, pos, user.Ref, {0, "ZNULLBODY"}}));
    design->RefreshUsedBy();
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(users.size()) - 1);
    history_->Undo();
    design->RefreshUsedBy();
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(users.size()));

    // A double click goes to the template in the Units editor (listed now,
    // it sorts elsewhere in the list).
    units->Pane(11)->SetCurrent(0);
    int row = -1;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
      if (design->usedBy()->HitAt(r)->Family == 11 && design->usedBy()->HitAt(r)->ID == user.ID) row = r;
    QVERIFY(row >= 0);
    QCOMPARE(list->topLevelItem(row)->text(1), Id(user.ID));
    design->usedBy()->OpenRow(row);
    QCOMPARE(FindListed(11, project_.Data, user.ID), units->Pane(11)->CurrentPosition());
  }

  // "Used by" only where items are listed, and at start it names the item
  // of the tab on show: the first family's, not the last list filled.
  void usedByBelongsToTheListsOnShow() {
    for (auto [code, editor] : {std::pair<int, EditorWindowBase*>{kEditorWarheads, new WarheadsEditor(editors_.env())},
                                {kEditorTerrainTypes, new TerrainEditor(editors_.env())}}) {
      std::unique_ptr<EditorWindowBase> owned(editor);
      owned->Initialize();
      QVERIFY2(!owned->findChild<QDockWidget*>(QStringLiteral("dockUsedBy")), qPrintable(QString::number(code)));
      QVERIFY(!owned->usedBy());
    }
    const FamilyTable& structures = standard_.Data.Table(7);
    const FamilyTable& features = standard_.Data.Table(14);
    const std::string structure = structures.Items[static_cast<std::size_t>(structures.SlotCount())].ID;
    const std::string feature = features.Items[static_cast<std::size_t>(features.SlotCount())].ID;
    QVERIFY(AddToProject(project_, standard_.Data, 7, standard_.Data, structure, AddMode::Keep) > 0);
    QVERIFY(AddToProject(project_, standard_.Data, 14, standard_.Data, feature, AddMode::Keep) > 0);
    auto* editor = qobject_cast<StructuresEditor*>(editors_.Open(kEditorStructures));
    QVERIFY(editor->usedBy());
    // After a load every list selects its first item.
    editor->Reload();
    QVERIFY2(editor->usedBy()->caption()->text().contains(Id(structure)),
             qPrintable(editor->usedBy()->caption()->text()));
    editor->ChangeTab(5);
    QVERIFY2(editor->usedBy()->caption()->text().contains(Id(feature)), qPrintable(editor->usedBy()->caption()->text()));
    editor->ChangeTab(1);
    QVERIFY(editor->usedBy()->caption()->text().contains(Id(structure)));
  }

  // A listed research topic found through a prerequisite or a result opens
  // on the list that holds it (results have a page of their own).
  void researchLinksOpenOnTheirLists() {
    QVERIFY(AddToProject(project_, standard_.Data, 12, standard_.Data, "QRS-Mortar", AddMode::Keep) > 0);
    search_ = std::make_unique<ProjectSearch>(project_.Data, events_);
    auto* research = qobject_cast<ResearchEditor*>(editors_.Open(kEditorResearch));
    QVERIFY(research);
    struct {
      int family;
      const char* id;
      const char* field;
      const char* list;
    } cases[] = {{1, "QW-Mortar", "result", "lstResults"},
                 {12, "QRS-Autocannon", "prerequisite", "lstPrereqs"},
                 {7, "QX-Research", "prerequisite", "lstPrereqs"}};
    for (const auto& c : cases) {
      const SearchHit* hit = nullptr;
      const std::vector<SearchHit> hits = search_->UsedBy(c.family, c.id);
      for (const SearchHit& h : hits)
        if (h.Family == 12 && h.ID == "QRS-Mortar" && h.Field == c.field) hit = &h;
      QVERIFY2(hit && hit->FieldSet, c.id);
      research->tabs()->setCurrentIndex(0);
      OpenFoundItem(editors_, *hit);
      QCOMPARE(research->Pane(12)->CurrentPosition(), FindListed(12, project_.Data, "QRS-Mortar"));
      QVERIFY2(OnShow(research->findChild<QTreeWidget*>(QString::fromLatin1(c.list))), c.id);
    }
  }
};

QTEST_MAIN(MasterFindTest)
#include "master_find.moc"
