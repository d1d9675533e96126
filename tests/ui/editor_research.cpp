// A user's road through the Research editor on the sample standard.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "base/TempDir.h"
#include "compile/ResearchStats.h"
#include "compile/StatsLine.h"
#include "compile/StatsStep.h"
#include "compile/TextChecklist.h"
#include "databases/StandardLoader.h"
#include "editors/FieldState.h"
#include "editors/ResearchFieldTable.h"
#include "model/ItemOps.h"
#include "model/ResearchLinks.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/EditorHarness.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/shell/QtText.h"

using namespace qlmw;

// Fixture for the Research editor. init opens a fresh editor on the sample project for every test
// slot, and cleanup destroys it. The helpers read defaults from standard_ and check what the
// editor wrote into project_, so a test only sees the changes it made itself.
class EditorResearchTest : public test::EditorFixture<ResearchEditor> {
  Q_OBJECT

 private:

  // Returns the standard's slot for the ID in that family's table, found through FindSlot on
  // standard_.Data.
  int DefaultSlot(int family, const std::string& id) { return FindSlot(family, standard_.Data, id); }
  const ItemRecord& StdItem(int family, const std::string& id) {
    // The slot from DefaultSlot is used directly as the index into the standard's Items vector,
    // cast to size_t.
    return standard_.Data.Table(family).Items[static_cast<std::size_t>(DefaultSlot(family, id))];
  }
  // Adds the standard's topic (or message) through the default list.
  void AddFromStandard(int family, const std::string& id) {
    // Family 12 goes through the topic list on tab 1 and "cmdAddTopic". Any other family is
    // treated as a message and uses list 13 on tab 7 and "cmdAddMessage". The tab changes first,
    // so the list row and the button belong to the page on show.
    const bool topic = family == 12;
    editor_->ChangeTab(topic ? 1 : 7);
    ClickRow(topic ? editor_->defaultList(12) : editor_->defaultList(13), DefaultSlot(family, id));
    QTest::mouseClick(Find<QPushButton>(topic ? "cmdAddTopic" : "cmdAddMessage"), Qt::LeftButton);
  }
  // Chooses the entry with that key (or text) as the user does.
  void Choose(QComboBox* combo, const QString& keyOrText) {
    // Looks up the item data (the key) first and falls back to the visible text, so both
    // "RsQRS-Refining" and "Weapon" work. If neither matches, QVERIFY2 fails the test with that
    // string as its message. Emitting activated after setCurrentIndex copies a user's pick,
    // because setCurrentIndex alone only raises currentIndexChanged.
    int i = combo->findData(keyOrText);
    if (i < 0) i = combo->findText(keyOrText);
    QVERIFY2(i >= 0, qPrintable(keyOrText));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  }
  QStringList Rows(QTreeWidget* list) {
    QStringList out;
    // Collects the column-0 text of each top-level row in order. Child rows are not read.
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
  }
  // Finds the row of the AI research list whose UserRole data equals the ID after ui::FromCp1252.
  // It returns nullptr when no row carries it, and the road test checks for that.
  QTreeWidgetItem* ResearchRow(const std::string& id) {
    QTreeWidget* list = editor_->researchList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == ui::FromCp1252(id)) return list->topLevelItem(i);
    return nullptr;
  }
  // A message no topic names: a copy of the standard's first message
  // under a new ID, selected.
  std::string AddUnusedMessage() {
    // Adds the standard's message at slot 1, then duplicates it on the message tab. The copy's ID
    // ends in "-2", and no topic names that ID.
    AddFromStandard(13, standard_.Data.Table(13).Items[1].ID);
    editor_->ChangeTab(7);
    editor_->DuplicateCurrent();
    int slot = 0;
    // getCurItem writes the project table slot into slot and returns the list position. A position
    // of 0 means nothing is selected, and the helper then returns an empty ID.
    const int pos = editor_->getCurItem(13, slot);
    return pos > 0 ? project_.Data.Table(13).Items[static_cast<std::size_t>(slot)].ID : std::string();
  }

 private slots:
  void init() {
    // Every test starts on the sample data with the window exposed, so geometry checks such as
    // column widths see a window that has been laid out.
    QVERIFY(StartOnSample());
    Open();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
  }
  // Resetting here keeps one test's window and its connections from reaching the next test.
  void cleanup() { editor_.reset(); }

  void opensAsTheResearchEditor() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Research Editor"));
    QCOMPARE(editor_->objectName(), QStringLiteral("formResch"));
    // IndexCK of 8 is this editor's number. Each default list must have exactly one row per slot
    // of its standard table.
    QCOMPARE(editor_->IndexCK(), 8);
    QCOMPARE(editor_->defaultList(12)->RowCount(), standard_.Data.Table(12).SlotCount());
    QCOMPARE(editor_->defaultList(13)->RowCount(), standard_.Data.Table(13).SlotCount());
    // Message rows show the ID; topic rows sort by name, "AI" holds the key.
    const ItemRecord& first = standard_.Data.Table(13).Items[1];
    // RowOfNumber maps a standard slot to its view row, which can differ from the slot because the
    // lists sort. The row of slot 1's message must read that message's ID.
    QCOMPARE(editor_->defaultList(13)->rows()->RowAt(editor_->defaultList(13)->rows()->RowOfNumber(1)).Text, first.ID);
    QVERIFY(Find<QRadioButton>("optSortAlphaTopics")->isChecked());
    QCOMPARE(editor_->defaultList(12)->rows()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("AI"));
    // The export submenu is off, and says why rather than its own text.
    QAction* exportEntry = nullptr;
    // Picks the action whose text is "Export" and which owns a submenu. If there are several, the
    // last one found wins.
    for (QAction* a : editor_->findChildren<QAction*>())
      if (a->text() == QStringLiteral("Export") && a->menu()) exportEntry = a;
    QVERIFY(exportEntry);
    QVERIFY(!exportEntry->isEnabled());
    // A QAction built from the same text carries Qt's default tooltip, which is that text.
    // Requiring a non-empty tip that differs from it proves that the disabled entry explains why
    // it is off.
    QVERIFY(!exportEntry->toolTip().isEmpty() && exportEntry->toolTip() != QAction(exportEntry->text()).toolTip());
  }

  // The default topics show their left icon name as "Group" (the custom
  // list has no such column); a sort by a column the list hides outside
  // the "Info" view shows that column beside the names, with its header in
  // the cell's tip.
  void groupColumnAndTheColumnASortUses() {
    ItemListView* list = editor_->defaultList(12);
    ItemListView* custom = editor_->customList(12);
    // One topic is added so the custom list has a row for the width and tooltip checks below.
    AddFromStandard(12, standard_.Data.Table(12).Items[2].ID);
    QCOMPARE(list->rows()->columnCount(), 4);
    QCOMPARE(list->rows()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Group"));
    QCOMPARE(custom->rows()->columnCount(), 3);
    // Samples slot 1, slot 2 and the last slot. Each must have a non-empty Stri(1), so that
    // matching it against the Group cell proves something.
    for (int slot : {1, 2, standard_.Data.Table(12).SlotCount()}) {
      const ItemRecord& topic = standard_.Data.Table(12).Items[static_cast<std::size_t>(slot)];
      QVERIFY(!topic.Stri(1).empty());
      const QModelIndex cell = list->rows()->index(list->rows()->RowOfNumber(slot), 3);
      QCOMPARE(cell.data().toString(), ui::FromCp1252(topic.Stri(1)));
    }

    // Neither list is in the Info view, where column 2 (the AI key) stays hidden.
    QVERIFY(!list->InfoView() && !custom->InfoView());
    for (ItemListView* l : {list, custom}) QVERIFY(l->isColumnHidden(2));
    // Sorting by AI puts both lists on SortColumn::Type, shows column 2 with a real width and
    // hides column 1. Column 0 plus column 2 must then fit inside the viewport.
    QTest::mouseClick(Find<QRadioButton>("optSortAiTopics"), Qt::LeftButton);
    for (ItemListView* l : {list, custom}) {
      QCOMPARE(l->SortBy(), SortColumn::Type);
      QVERIFY(!l->isColumnHidden(2));
      QVERIFY(l->columnWidth(2) > 0);
      QVERIFY(l->isColumnHidden(1));
      QVERIFY(l->columnWidth(0) + l->columnWidth(2) <= l->viewport()->width());
    }
    // While the AI column is shown, the default list hides its Group column.
    QVERIFY(list->isColumnHidden(3));
    const int row = custom->rows()->RowOfNumber(1);
    // The tooltip joins the header "AI" to the row's Type. For example, a Type of "T" gives "AI:
    // T".
    QCOMPARE(custom->rows()->index(row, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("AI: ") + QString::fromStdString(custom->rows()->RowAt(row).Type));
    // Back to the names: the list shows only them again.
    QTest::mouseClick(Find<QRadioButton>("optSortAlphaTopics"), Qt::LeftButton);
    // The name sort hides column 2 again on both lists.
    for (ItemListView* l : {list, custom}) QVERIFY(l->isColumnHidden(2));
  }

  // The road test, undone to the same bytes, redone, saved,
  // reloaded and compiled.
  void roadTest() {
    TempDir dir;
    // Snapshot taken before any edit. Undoing every step later must reproduce these exact bytes.
    const QByteArray original = SavedBytes(dir, "original.wew");
    QVERIFY(!original.isEmpty());
    AddFromStandard(12, "QRS-Slugs");
    QCOMPARE(project_.Data.Table(12).ListCount(), 1);
    QCOMPARE(Listed(12, 1).ID, std::string("QRS-Slugs"));

    // 1. Points, cost and time; the End-T3 laboratory.
    editor_->ChangeTab(3);
    // Typing the length writes Parm(3) at once. Cost and time are shown values worked out from it.
    // The field turns Modified because it now differs from the standard.
    Type(Find<QLineEdit>("txtLength"), QStringLiteral("14400"));
    QCOMPARE(Listed(12, 1).Parm(3), 14400);
    QCOMPARE(Find<QLineEdit>("txtCost")->text(), QStringLiteral("450"));
    QCOMPARE(Find<QLineEdit>("txtTime")->text(), QStringLiteral("1037.0 sec"));
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtLength")), FieldState::Modified);
    // Calibration entries change only the time shown: entry 4 turns the same 14400 points from
    // 1037.0 sec into 159.0 sec. Checking entry 4 also unchecks entry 0, so the entries behave as
    // one exclusive group.
    auto* calibrate = Find<QMenu>("mnuCalibrate");
    calibrate->actions()[4]->trigger();
    QCOMPARE(Find<QLineEdit>("txtTime")->text(), QStringLiteral("159.0 sec"));
    QVERIFY(calibrate->actions()[4]->isChecked());
    QVERIFY(!calibrate->actions()[0]->isChecked());
    Type(Find<QLineEdit>("txtLength"), QStringLiteral("x"));  // not a number: kept
    // The non-numeric "x" left the stored 14400 untouched.
    QCOMPARE(Listed(12, 1).Parm(3), 14400);

    // 2. A new prerequisite, then a topic for it.
    const int before = editor_->prereqList()->topLevelItemCount();
    // The row count read before the click is the 0-based index the new prerequisite row takes.
    QTest::mouseClick(Find<QPushButton>("cmdAddPrereq"), Qt::LeftButton);
    QCOMPARE(editor_->prereqList()->topLevelItemCount(), before + 1);
    QCOMPARE(editor_->prereqList()->topLevelItem(before)->text(0), QStringLiteral("(New Prerequisite)"));
    QCOMPARE(editor_->StatusText(), QStringLiteral("Created a new prerequisite for this topic"));
    QVERIFY(Find<QWidget>("fraPrereqPanel")->isVisible());
    Choose(Find<QComboBox>("cboPrereqItem"), QStringLiteral("RsQRS-Refining"));
    const ItemRecord& refining = StdItem(12, "QRS-Refining");
    // A prerequisite row reads as the topic's name plus its Parm(1) shown as "pri. #n".
    const QString prereqText = ui::FromCp1252(refining.Name) + QStringLiteral(" (pri. #%1)").arg(refining.Parm(1));
    QCOMPARE(editor_->prereqList()->topLevelItem(before)->text(0), prereqText);
    // Each prerequisite uses three strings. Prerequisite k (1-based) stores "0" in Stri(4+3k) and
    // the topic ID in Stri(5+3k). For example, with before = 2 the third prerequisite writes
    // Stri(13) and Stri(14).
    QCOMPARE(Listed(12, 1).Stri(7 + 3 * before), std::string("0"));
    QCOMPARE(Listed(12, 1).Stri(8 + 3 * before), std::string("QRS-Refining"));
    // Showing the topic again rebuilds the list from the stored record. The label still matching
    // proves it comes from the data and was not left over from the edit.
    editor_->SetCurItem(12, 1);  // filled again
    QCOMPARE(editor_->prereqList()->topLevelItem(before)->text(0), prereqText);

    // 3. A weapon result reads "Add ID", then the weapon's name.
    editor_->ChangeTab(5);
    // The count before adding gives the new result's row. Its ID is stored at Refs[3*results+1],
    // for example Refs[1] when no result existed yet.
    const int results = editor_->resultList()->topLevelItemCount();
    QTest::mouseClick(Find<QPushButton>("cmdAddResult"), Qt::LeftButton);
    QCOMPARE(editor_->resultList()->topLevelItem(results)->text(0), QStringLiteral("New Technology"));
    QVERIFY(Find<QWidget>("fraResultPanel")->isVisible());
    Choose(Find<QComboBox>("cboResultType"), QStringLiteral("Weapon"));
    const ItemRecord& weapon = StdItem(1, "QW-Mortar");
    Choose(Find<QComboBox>("cboResultAdd"), QStringLiteral("WpQW-Mortar"));
    // While the result is being edited, its row reads "Add" plus the ID. After the topic is shown
    // again, the row shows the weapon's name.
    QCOMPARE(editor_->resultList()->topLevelItem(results)->text(0), QStringLiteral("Add QW-Mortar"));
    QCOMPARE(Listed(12, 1).Refs[static_cast<std::size_t>(3 * results + 1)], std::string("QW-Mortar"));
    QVERIFY(Find<QLabel>("lblInfo")->text().startsWith(ui::FromCp1252(weapon.Name) + QStringLiteral(":")));
    editor_->SetCurItem(12, 1);
    QCOMPARE(editor_->resultList()->topLevelItem(results)->text(0), ui::FromCp1252(weapon.Name));

    // 4. The AI order with 3 labs at "T1 No".
    editor_->ChangeTab(6);
    Type(Find<QLineEdit>("txtLabs"), QStringLiteral("3"));
    Choose(Find<QComboBox>("cboTechLevel"), QStringLiteral("T1 No"));
    // The counter is read before the simulation so the test can show that building the AI order
    // writes nothing.
    const auto counter = project_.ChangeCounter;
    QTest::mouseClick(Find<QPushButton>("cmdShowAiOrder"), Qt::LeftButton);
    // The frame title carries the facility count and tech level chosen. The topic being edited is
    // drawn blue, QRS-Autocannon red, and QRS-Mortar in any colour but red.
    QCOMPARE(editor_->researchFrame()->title(), QStringLiteral("AI Research List (3 facilities, T1 No)"));
    QVERIFY(ResearchRow("QRS-Slugs") != nullptr);
    QVERIFY(ResearchRow("QRS-Autocannon") != nullptr);
    QVERIFY(ResearchRow("QRS-Mortar") != nullptr);
    QCOMPARE(ResearchRow("QRS-Slugs")->foreground(0).color(), QColor(0, 0, 255));
    QCOMPARE(ResearchRow("QRS-Autocannon")->foreground(0).color(), QColor(255, 0, 0));
    QVERIFY(ResearchRow("QRS-Mortar")->foreground(0).color() != QColor(255, 0, 0));
    QCOMPARE(project_.ChangeCounter, counter);  // simulating writes nothing
    QCOMPARE(editor_->StatusText(), QString());

    // The completion message: "- None -" stores "0", and "Edit..." then
    // says there is none.
    editor_->ChangeTab(4);
    // The key "Ms" with no ID after it picks "- None -". That stores "0" in Stri(3) and clears the
    // message text.
    Choose(Find<QComboBox>("cboMessage"), QStringLiteral("Ms"));
    QCOMPARE(Listed(12, 1).Stri(3), std::string("0"));
    QCOMPARE(Find<QPlainTextEdit>("txtMessageText")->toPlainText(), QString());
    // The prompt count is kept to show that "Edit..." with no message only sets the status text
    // and asks no question.
    const int asked = prompter_.Count();
    QTest::mouseClick(Find<QPushButton>("cmdEditMessage"), Qt::LeftButton);
    QCOMPARE(editor_->StatusText(), QStringLiteral("No message template specified"));
    QCOMPARE(prompter_.Count(), asked);

    // 5. A message no topic uses.
    const std::string unused = AddUnusedMessage();
    // The copy's ID is the ID of the standard's message at slot 1 plus "-2".
    QCOMPARE(unused, standard_.Data.Table(13).Items[1].ID + "-2");
    editor_->ChangeTab(8);
    QCOMPARE(Find<QLineEdit>("txtMessageID")->text(), ui::FromCp1252(unused));
    // When no topic names the message, the topics list holds a single grey placeholder row.
    QCOMPARE(Rows(editor_->messageTopics()), QStringList{QStringLiteral("This message type is not used.")});
    QCOMPARE(editor_->messageTopics()->topLevelItem(0)->foreground(0).color(), QColor(0x80, 0x80, 0x80));

    // Undone, the project saves to the same bytes; redone, it compiles.
    const QByteArray edited = SavedBytes(dir, "edited.wew");
    while (editor_->undoAction()->isEnabled()) editor_->undoAction()->trigger();
    // Undoing until the action disables must give back the original bytes, and redoing until it
    // disables must give back the edited bytes. Together these show that the history covers every
    // change made above.
    QCOMPARE(SavedBytes(dir, "undone.wew"), original);
    while (editor_->redoAction()->isEnabled()) editor_->redoAction()->trigger();
    QCOMPARE(SavedBytes(dir, "redone.wew"), edited);

    const std::filesystem::path file = dir.path() / "road.wew";
    std::string error;
    // SaveProject returns 1 here. The reload's loader fetches standards by name from QLMW_DATA_DIR
    // without going through the editor.
    QCOMPARE(SaveProject(project_, file, prompter_, &error), 1);
    LoadEnvironment env{standard_, prompter_,
                        [](std::string_view name, Standard& out) { return LoadStandard(QLMW_DATA_DIR, name, false, out); },
                        {}};
    Project loaded;
    Standard loadedStandard;
    QVERIFY(LoadFileByName(file, env, 0, loaded, loadedStandard) >= 0);
    QCOMPARE(loaded.Data.Table(12).ListCount(), 1);
    // IndexList[1] maps the first listed topic to its slot in the Items vector.
    const ItemRecord& topic = loaded.Data.Table(12).Items[static_cast<std::size_t>(loaded.Data.Table(12).IndexList[1])];
    QCOMPARE(topic.Parm(3), 14400);
    QCOMPARE(topic.Stri(3), std::string("0"));

    // Only the research stats step runs, and it reads the reloaded project and standard. The files
    // therefore reflect what was saved, not the live editor's state.
    CompileInput in;
    in.project = &loaded;
    in.standardData = &loadedStandard.Data;
    TextChecklist checklist;
    CompileProgress progress(&checklist);
    StatsOutput out;
    QVERIFY(!StatsStep(ResearchStats::Step()).Write(in, progress, out).Failed());
    // Returns the bytes of the output file with that name, or an empty string if the step wrote no
    // such file.
    auto fileText = [&](const char* name) {
      for (const auto& f : out.Files)
        if (f.Name == name) return f.Bytes;
      return std::string();
    };
    const std::string research = fileText("Research.txt");
    const std::size_t at = research.find("QRS-Slugs,");
    QVERIFY(at != std::string::npos);
    // Cuts the line from "QRS-Slugs," to the next CRLF. It must split into 20 columns, with the
    // message "0" at column 7 and the length 14400 at column 11.
    const std::string line = research.substr(at, research.find("\r\n", at) - at);
    const std::vector<std::string_view> cols = StatsLine::Split(line);
    QCOMPARE(cols.size(), std::size_t{20});
    QCOMPARE(std::string(cols[7]), std::string("0"));
    QCOMPARE(std::string(cols[11]), std::string("14400"));
    // The prerequisite and the weapon result each appear in their own file, keyed by the topic's
    // ID.
    QVERIFY(fileText("PRResearch.txt").find("QRS-Slugs,QRS-Refining,") != std::string::npos);
    QVERIFY(fileText("ResultComponent.txt").find("QRS-Slugs,QW-Mortar,WEAPON") != std::string::npos);
  }

  // After a removal the panel shows the row now at that place, or the new
  // last row, and hides when none is left.
  void removingLinksKeepsThePanelInsideTheList() {
    // QRS-Cyborgs starts with two prerequisites. A third is added so that removal is tried at the
    // last row, the first row and the only row.
    AddFromStandard(12, "QRS-Cyborgs");
    editor_->ChangeTab(3);
    const int n = editor_->prereqList()->topLevelItemCount();
    QCOMPARE(n, 2);
    QTest::mouseClick(Find<QPushButton>("cmdAddPrereq"), Qt::LeftButton);
    QCOMPARE(editor_->ShownPrereq(), 3);
    editor_->SelectPrereq(3);
    // Removing row 3, the last one, shows the new last row, 2.
    QTest::mouseClick(Find<QPushButton>("cmdRemovePrereq"), Qt::LeftButton);
    QCOMPARE(editor_->prereqList()->topLevelItemCount(), 2);
    QCOMPARE(editor_->ShownPrereq(), 2);
    QVERIFY(Find<QWidget>("fraPrereqPanel")->isVisible());
    QVERIFY(editor_->StatusText().startsWith(QStringLiteral("Removed the prerequisite \"")));
    // Removing row 1 shows whatever moved into place 1, here QRS-Alloys.
    editor_->SelectPrereq(1);
    QTest::mouseClick(Find<QPushButton>("cmdRemovePrereq"), Qt::LeftButton);
    QCOMPARE(editor_->ShownPrereq(), 1);
    QCOMPARE(Find<QComboBox>("cboPrereqItem")->currentData().toString(), QStringLiteral("RsQRS-Alloys"));
    // Removing the only prerequisite hides the panel and leaves the record with exactly its 7 base
    // strings.
    QTest::mouseClick(Find<QPushButton>("cmdRemovePrereq"), Qt::LeftButton);
    QCOMPARE(editor_->ShownPrereq(), 0);
    QVERIFY(!Find<QWidget>("fraPrereqPanel")->isVisible());
    QCOMPARE(Listed(12, 1).Stris.size(), std::size_t{7});

    editor_->ChangeTab(5);
    const int results = editor_->resultList()->topLevelItemCount();
    QVERIFY(results >= 1);
    // Removes results from the last one down. Each removal shows row k-1, and the panel stays
    // visible until k reaches 1.
    for (int k = results; k >= 1; --k) {
      editor_->SelectResult(k);
      QTest::mouseClick(Find<QPushButton>("cmdRemoveResult"), Qt::LeftButton);
      QCOMPARE(editor_->ShownResult(), k - 1);
      QCOMPARE(Find<QWidget>("fraResultPanel")->isVisible(), k > 1);
    }
    // With every result gone, Refs keeps a single empty entry.
    QVERIFY(Listed(12, 1).Refs == std::vector<std::string>{""});
    QCOMPARE(editor_->StatusText(), QStringLiteral("Removed a result from this research topic"));
  }

  // Showing topics, messages and every tab writes nothing.
  void showingNeverWrites() {
    // Two topics and a message give the loop different items to show. Clearing the history after
    // setup means any step recorded later would make CanUndo true.
    AddFromStandard(12, "QRS-Bracing");
    AddFromStandard(12, "QRS-Refining");
    AddUnusedMessage();
    editor_->history().Clear();
    const auto counter = project_.ChangeCounter;
    const DataSet before = project_.Data;
    // Visits positions 1, 2 and 1 again, so both leaving an item and coming back are covered. At
    // each position it walks every tab, the first prerequisite and result, and both AI views.
    for (int pos : {1, 2, 1}) {
      editor_->SetCurItem(12, pos);
      for (int tab = 1; tab <= 8; ++tab) editor_->ChangeTab(tab);
      editor_->SelectPrereq(1);
      editor_->SelectResult(1);
      editor_->ShowAiTopics(-1);
      editor_->ShowAiTopics(0);
    }
    // Ends on a message so its page is filled too before the counter, the data and the history are
    // compared.
    editor_->SetCurItem(13, 1);
    QCOMPARE(project_.ChangeCounter, counter);
    QVERIFY(project_.Data == before);
    QVERIFY(!editor_->history().CanUndo());
  }

  // "Edit..." on a message only the standard has asks to add it first.
  void editMessageAddsItFromTheStandard() {
    AddFromStandard(12, "QRS-Refining");
    editor_->ChangeTab(4);
    // QRS-Refining's message key starts the combo, and the text shows, even though the message is
    // only in the standard.
    QCOMPARE(Find<QComboBox>("cboMessage")->currentData().toString(), QStringLiteral("MsQMSG-Refining"));
    QVERIFY(!Find<QPlainTextEdit>("txtMessageText")->toPlainText().isEmpty());
    // Answering No adds nothing.
    prompter_.answers = {PromptAnswer::No};
    QTest::mouseClick(Find<QPushButton>("cmdEditMessage"), Qt::LeftButton);
    QCOMPARE(project_.Data.Table(13).ListCount(), 0);
    prompter_.answers = {PromptAnswer::Yes};
    // Answering Yes adds the message, moves to tab 8 and lists the Refining topic as its user.
    QTest::mouseClick(Find<QPushButton>("cmdEditMessage"), Qt::LeftButton);
    QCOMPARE(prompter_.LastText(), std::string("This message type must be added to your project before it can be "
                                               "edited.  Would you like to do that now?"));
    QCOMPARE(project_.Data.Table(13).ListCount(), 1);
    QCOMPARE(editor_->CurrentTab(), 8);
    QCOMPARE(Find<QLineEdit>("txtMessageID")->text(), QStringLiteral("QMSG-Refining"));
    QCOMPARE(Rows(editor_->messageTopics()), QStringList{ui::FromCp1252(StdItem(12, "QRS-Refining").Name)});
    Type(Find<QLineEdit>("txtLine2"), QStringLiteral("Second line"));
    QCOMPARE(Listed(13, 1).Stri(7), std::string("Second line"));
    QCOMPARE(FieldStateOf(Find<QLineEdit>("txtLine2")), FieldState::Modified);
    // Return moves the focus on to the next line field.
    QTest::keyClick(Find<QLineEdit>("txtLine2"), Qt::Key_Return);
    QVERIFY(Find<QLineEdit>("txtLine3")->hasFocus());

    // A line and the movie hold what a project file keeps of a text, and
    // the status bar says so when a text reaches it: nothing is cut unseen.
    for (const char* name : {"txtLine1", "txtLine2", "txtLine3", "txtLine4", "txtMovie"})
      QCOMPARE(Find<QLineEdit>(name)->maxLength(), 63);
    // Typing 70 characters into a field capped at 63 stores 63, and the status bar states the
    // limit.
    Type(Find<QLineEdit>("txtLine2"), QString(70, QLatin1Char('w')));
    QCOMPARE(Listed(13, 1).Stri(7), std::string(63, 'w'));
    QCOMPARE(editor_->StatusText(),
             QStringLiteral("Message Line 2 holds 63 characters, as many as a project file keeps of it"));
  }

  void menuIconSwitchesBetweenModelsAndPicker() {
    // QRS-Bracing uses custom models, so menu icon entry 0 shows the model fields.
    AddFromStandard(12, "QRS-Bracing");  // custom models
    editor_->ChangeTab(4);
    QCOMPARE(Find<QComboBox>("cboMenuIcon")->currentIndex(), 0);
    QVERIFY(Find<QLineEdit>("txtModel1")->isVisible());
    // Choosing "Structure" stores 7 in Parm(4) and swaps the model fields for the shown-item
    // picker.
    Choose(Find<QComboBox>("cboMenuIcon"), QStringLiteral("Structure"));
    QCOMPARE(Listed(12, 1).Parm(4), 7);
    QVERIFY(Find<QComboBox>("cboShownItem")->isVisible());
    // The topic named no structure: the first entry, "- None -", stored as "0".
    QCOMPARE(Find<QComboBox>("cboShownItem")->currentIndex(), 0);
    QCOMPARE(Listed(12, 1).Stri(6), std::string("0"));
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboMenuIcon")), FieldState::Modified);
    // The left icon entry stores its resource name in Stri(1).
    Choose(Find<QComboBox>("cboLeftIcon"), QStringLiteral("Weapon Icon"));
    QCOMPARE(Listed(12, 1).Stri(1), std::string("IMAGE_RES_WEAPONTECH"));
    QCOMPARE(FieldStateOf(Find<QComboBox>("cboLeftIcon")), FieldState::Modified);
    // Two undos reverse the left icon and then the menu icon, which brings back the model field
    // with its old text.
    editor_->undoAction()->trigger();
    editor_->undoAction()->trigger();
    QCOMPARE(Listed(12, 1).Parm(4), 0);
    QVERIFY(Find<QLineEdit>("txtModel1")->isVisible());
    QCOMPARE(Find<QLineEdit>("txtModel1")->text(), QStringLiteral("QICGEAR.PIE"));
  }

  void addAllItemsKeepsOrResetsListedTopics() {
    // Setting 77 in Parm(1) of a listed topic gives Add All an edit that it must either keep or
    // reset.
    AddFromStandard(12, "QRS-Alloys");
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtAiQueue"), QStringLiteral("77"));
    // Answering Yes keeps the listed topic's own values, so 77 survives while every standard topic
    // gets listed.
    prompter_.answers = {PromptAnswer::Yes};
    editor_->AddAllTopics();
    QCOMPARE(project_.Data.Table(12).ListCount(), standard_.Data.Table(12).SlotCount());
    QCOMPARE(Listed(12, 1).Parm(1), 77);
    // Answering No resets listed topics to the standard. One undo then brings 77 back.
    prompter_.answers = {PromptAnswer::No};
    editor_->AddAllTopics();
    QCOMPARE(Listed(12, 1).Parm(1), StdItem(12, "QRS-Alloys").Parm(1));
    editor_->undoAction()->trigger();
    QCOMPARE(Listed(12, 1).Parm(1), 77);
  }

  void screenshotsOfEveryTab() {
    // A topic, a message, an edited length and selected rows mean each screenshot shows a filled
    // page.
    AddFromStandard(12, "QRS-Cyborgs");
    AddFromStandard(13, "QMSG-Cyborgs");
    editor_->SetCurItem(12, 1);
    editor_->ChangeTab(3);
    Type(Find<QLineEdit>("txtLength"), QStringLiteral("3000"));
    editor_->SelectPrereq(1);
    editor_->ChangeTab(5);
    editor_->SelectResult(1);
    editor_->ChangeTab(6);
    editor_->ShowAiTopics(-1);
    for (int tab = 1; tab <= 8; ++tab) {
      editor_->ChangeTab(tab);
      // Takes one image per tab, named research1 through research8.
      Shot(QStringLiteral("research%1").arg(tab));
    }
  }
};

QTEST_MAIN(EditorResearchTest)
#include "editor_research.moc"
