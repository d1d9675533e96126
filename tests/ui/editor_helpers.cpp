// The shared list helpers and the references panel filling real widgets.

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "editors/EditorModel.h"
#include "shell/ItemPicker.h"
#include "support/FakeClock.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ReferencesPanel.h"

using namespace qlmw;

namespace {

// Checks the shared editor list helpers and the references panel on real Qt widgets, using a small
// DataSet of family 1 items and family 11 items that refer to them. Item builds a record with 20
// zeroed Parms and 10 empty Stris, so tests can set any of those slots directly. Put appends a
// record to its family table and, if asked, lists it. Sample combines them so that one listed and
// one unlisted family 11 record point at the same family 1 ID. Each test slot builds its own data,
// so no state passes between slots.
ItemRecord Item(int family, std::string id, std::string name) {
  ItemRecord r;
  r.Family = static_cast<std::uint8_t>(family);
  r.ID = std::move(id);
  r.Name = std::move(name);
  r.Parms.assign(20, 0);
  r.Stris.assign(10, "");
  return r;
}

void Put(DataSet& d, ItemRecord r, bool listed = false) {
  FamilyTable& t = d.Table(r.Family);
  t.Items.push_back(std::move(r));
  // The index is read after the record is appended, so it counts the table with the new record
  // already in it.
  if (listed) t.IndexList.push_back(static_cast<std::int16_t>(t.SlotCount()));
}

DataSet Sample() {
  DataSet d;
  Put(d, Item(1, "ZNULLWEAPON", "Null"));
  Put(d, Item(1, "MG1Mk1", "Machinegun \xE9"), true);  // cp1252 e-acute
  Put(d, Item(1, "Cannon", "Cannon"));
  Put(d, Item(11, "ZNULLDESIGN", "Null design"));
  ItemRecord listed = Item(11, "ViperMG", "Viper MG");
  // Parms[3] = 1 with Stris[3] naming MG1Mk1 is the link the references test expects to find, once
  // in a listed record and once in an unlisted one.
  listed.Parms[3] = 1;
  listed.Stris[3] = "MG1Mk1";
  Put(d, listed, true);
  ItemRecord other = Item(11, "BugMG", "Bug MG");
  other.Parms[3] = 1;
  other.Stris[3] = "MG1Mk1";
  Put(d, other);
  return d;
}

}  // namespace

class EditorHelpersTest : public QObject {
  Q_OBJECT

 private slots:
  // Row 0 is the "- None -" entry, and each item row's data is the family prefix "Wp" plus the ID.
  // An ID with no row falls back to row 0 rather than keeping the old selection.
  void pickerFillsAndSelects() {
    DataSet d = Sample();
    QComboBox box;
    FillItemPicker(&box, d, 1, 0);
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(0), QString("- None -"));
    QCOMPARE(box.itemText(1), QString::fromUtf8("(WEW) Machinegun \u00e9"));
    QCOMPARE(box.itemData(1).toString(), QString("WpMG1Mk1"));
    SelectItemByID(&box, 1, "Cannon");
    QCOMPARE(box.currentIndex(), 2);
    SelectItemByID(&box, 1, "NoSuchWeapon");
    QCOMPARE(box.currentIndex(), 0);  // "- None -"
  }

  // Matching ignores case ("ALWAYS" finds "(5) Always"). Unlike the picker, an unknown ID leaves
  // the current row as it was.
  void codedDropDown() {
    QComboBox box;
    box.addItems({"(0) Never", "(1) Sometimes", "(5) Always"});
    box.setCurrentIndex(1);
    SelectCodedItemByID(&box, "ALWAYS");
    QCOMPARE(box.currentIndex(), 2);
    SelectCodedItemByID(&box, "unknown");
    QCOMPARE(box.currentIndex(), 2);
  }

  // The unlisted Bug MG is drawn in kUsedRowColour and the listed Viper MG is not. A refill keeps
  // the current row by its UserRole key ("Ut" plus the ID), not by its position.
  void referencesGreyAndSelectionKept() {
    Project project;
    project.Data = Sample();
    test::FakeClock clock;
    EditorModel model(project, project.Data, clock);
    ReferencesPanel panel(QStringLiteral("Other references to this weapon:"));
    panel.SetModel(&model, nullptr);
    const DataSet& d = project.Data;
    panel.Fill(d.Table(1).Items[2]);
    QTreeWidget& list = *panel.list();
    QCOMPARE(list.topLevelItemCount(), 2);
    QTreeWidgetItem* bug = list.topLevelItem(1);
    QCOMPARE(bug->text(0), QString("Bug MG"));
    QCOMPARE(bug->foreground(0).color(), kUsedRowColour);
    QVERIFY(list.topLevelItem(0)->foreground(0).color() != kUsedRowColour);
    list.setCurrentItem(bug);
    panel.Fill(d.Table(1).Items[2]);
    QCOMPARE(list.currentItem()->data(0, Qt::UserRole).toString(), QString("UtBugMG"));
    panel.Fill(d.Table(1).Items[1]);  // the null weapon
    QCOMPARE(list.topLevelItemCount(), 0);
  }

  // The name editor is for the topics the project lists, excluded or not:
  // an unlisted default topic must be added first (else a rename would go
  // into a record the project file never holds), and a listed topic that is
  // excluded keeps its customisations (no "Add" that resets it).
  void referencesEditListedTopicsOnly() {
    // The standard holds two structures and two topics whose main result points at "Factory"
    // through Parms[4] = 7 and Stris[6].
    DataSet standard;
    Put(standard, Item(7, "A0ADemolishStructure", "Demolish"));
    Put(standard, Item(7, "Factory", "Factory"));
    for (const char* id : {"R-Fac", "R-Off"}) {
      ItemRecord topic = Item(12, id, std::string("Topic ") + id);
      topic.Parms[4] = 7;  // main result: the structure
      topic.Stris[6] = "Factory";
      Put(standard, topic);
    }
    Project project;
    project.Data = standard;
    FamilyTable& topics = project.Data.Table(12);
    // Only the project copy of slot 2 is listed, renamed and excluded, so it differs from the
    // standard passed to the model below.
    topics.IndexList.push_back(2);
    topics.Items[2].ListPos = 1;
    topics.Items[2].Name = "My own name";
    topics.Items[2].Excluded = kByteTrue;
    test::FakeClock clock;
    EditorModel model(project, standard, clock);
    ReferencesPanel panel(QStringLiteral("Other Items Using This Structure"));
    panel.SetModel(&model, nullptr);
    panel.show();
    panel.Fill(project.Data.Table(7).Items[2]);
    QTreeWidget& list = *panel.list();
    QCOMPARE(list.topLevelItemCount(), 2);

    list.setCurrentItem(list.topLevelItem(1));  // the excluded, listed topic
    QVERIFY(panel.nameBox()->isVisible());
    QVERIFY(!panel.addButton()->isVisible());
    QCOMPARE(panel.nameBox()->text(), QString("My own name"));
    QCOMPARE(topics.Items[2].Excluded, kByteTrue);
    QCOMPARE(topics.ListCount(), 1);

    list.setCurrentItem(list.topLevelItem(0));  // a default the project does not list
    QVERIFY(!panel.nameBox()->isVisible());
    QVERIFY(panel.addButton()->isVisible());
    QVERIFY(panel.notice()->isVisible());
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    QCOMPARE(topics.ListCount(), 2);
    QVERIFY(panel.nameBox()->isVisible());
    QTest::keyClicks(panel.nameBox(), "X");
    // After Add, R-Fac is listed at position 2. The typed "X" is appended to the name of that
    // listed record, while slot 2 keeps its custom name.
    const int pos = FindListed(12, project.Data, "R-Fac");
    QCOMPARE(pos, 2);
    QCOMPARE(topics.Items[static_cast<std::size_t>(topics.IndexList[2])].Name, std::string("Topic R-FacX"));
    QCOMPARE(topics.Items[2].Name, std::string("My own name"));
  }

  // SetInfoView(true) shows the ID column, and SetInfoView(false) hides both columns 1 and 2.
  // GetOrAddListItem returns the existing row for a key and adds a row only for a new key.
  void infoViewAndGetOrAdd() {
    QTreeWidget list;
    list.setColumnCount(3);
    list.setHeaderLabels({"Name", "Long Range", "ID"});
    list.resize(300, 200);
    list.show();
    SetInfoView(&list, true);
    QVERIFY(!list.isColumnHidden(2));
    SetInfoView(&list, false);
    QVERIFY(list.isColumnHidden(1));
    QVERIFY(list.isColumnHidden(2));
    QTreeWidgetItem* a = GetOrAddListItem(&list, "WpA");
    QCOMPARE(GetOrAddListItem(&list, "WpA"), a);
    QCOMPARE(list.topLevelItemCount(), 1);
    GetOrAddListItem(&list, "WpB");
    QCOMPARE(list.topLevelItemCount(), 2);
  }
};

QTEST_MAIN(EditorHelpersTest)
#include "editor_helpers.moc"
