// The create-mod wizard driven offscreen on the sample standard: the
// options page's rules, the analysis page, "Create WDG" and the analysis
// running again after an edit made while the wizard was open.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/TempDir.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "compile/DiskFileSystem.h"
#include "compile/validation/ValidationCodes.h"
#include "databases/Standard.h"
#include "databases/StandardLoader.h"
#include "editors/AnalysisRepairSteps.h"
#include "editors/EditHistory.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "ui/compile/FormWizard.h"
#include "ui/compile/MessageTreeView.h"

using namespace qlmw;
using qlmw::test::FakeClock;
using qlmw::test::FakePrompter;

namespace {

// Writes the leading bytes of a mod archive.
void WriteArchive(const std::filesystem::path& p, const std::string& name, std::int32_t priority) {
  // Builds the 28-byte header the wizard reads from a corequisite archive: the four-character tag,
  // four zero bytes, the name in a 16-byte field, then the priority in four bytes.
  std::string bytes = "WDG5";
  bytes.append(4, '\0');
  std::string n = name;
  // resize cuts a longer name to 16 bytes and pads a shorter one with NULs, so "OtherMod" is
  // followed by eight zero bytes and the priority always starts at byte 24.
  n.resize(16, '\0');
  bytes += n;
  // Written little-endian, low byte first, whatever the host's byte order: priority 35 gives the
  // bytes 0x23 0x00 0x00 0x00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((priority >> (8 * i)) & 0xFF);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the wizard opens the file.
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

// Qt Test runs each private slot as one test, with init before it and cleanup after it; the wizard
// keeps pointers to the fields below, so they must outlive it, and each test starts from the state
// init rebuilds.
class WizardTest : public QObject {
  Q_OBJECT

  Standard standard;
  // Edited both by the tests directly and by the wizard through env.project, so a change made here
  // is what the wizard's next analysis sees.
  Project project;
  FakeClock clock;
  FakePrompter prompter;
  DiskFileSystem files;
  // A fresh temporary folder for each test, given to the wizard as its program folder.
  std::unique_ptr<TempDir> folder;
  // Shared with the wizard through env.autoCompleteWarned; the auto-complete warning is shown only
  // while this is false, so init resets it.
  bool warned = false;
  // Each project the wizard passed to its compile callback; an empty vector means Create WDG
  // compiled nothing.
  std::vector<Project> compiled;
  std::unique_ptr<FormWizard> wizard;
  // Null unless a test points it at its own EditHistory before calling Make.
  EditHistory* history = nullptr;
  // Set by a test before Make and copied into the environment there; null means the wizard gets no
  // callback.
  std::function<void(int family, const std::string& id)> openItem;
  std::function<std::optional<std::filesystem::path>()> chooseReportFile;

  // Any setting must be made before this is called, because the environment is moved into the
  // wizard here; show() is needed for the isVisible checks.
  void Make(bool debug = false) {
    WizardEnv env;
    env.project = &project;
    env.standard = &standard;
    env.prompter = &prompter;
    env.clock = &clock;
    env.files = &files;
    env.programFolder = folder->path();
    env.debugMode = debug;
    env.autoCompleteWarned = &warned;
    env.history = history;
    // Records a copy instead of compiling, so tests can count calls without writing an archive.
    env.compile = [this](const Project& p) { compiled.push_back(p); };
    env.openItem = openItem;
    env.chooseReportFile = chooseReportFile;
    wizard = std::make_unique<FormWizard>(std::move(env));
    wizard->Open();
    wizard->show();
  }

  // Linear search of the weapons table from slot 1 to SlotCount, so slot 0 is never looked at; an
  // unknown ID throws, which fails the running test. The returned reference lets callers edit the
  // project's record in place.
  ItemRecord& Weapon(const std::string& id) {
    FamilyTable& t = project.Data.Table(Family::Weapons);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      if (t.Items[static_cast<std::size_t>(s)].ID == id) return t.Items[static_cast<std::size_t>(s)];
    }
    throw std::runtime_error(id);
  }

  // A new weapon for aircraft on an indirect flight path, which no template
  // carries: error 28 alone.
  void BreakMortar() {
    // Copies the standard's QW-Mortar into family 1, the table Weapon searches, and gives back the
    // slot it landed in.
    int position = AddToProject(project, standard.Data, 1, standard.Data, "QW-Mortar", AddMode::Keep);
    // Once renamed, the copy matches no template, so the analysis treats it as a new weapon.
    ChangeID(project, standard.Data, 1, position, "QW-SkyMortar");
    Weapon("QW-SkyMortar").SetParm(weapon_parm::kVtolRuns, 2);
    // Setting the flight path back to 0 clears the error, as
    // anEditWhileOpenRunsTheAnalysisAgainOnActivation shows.
    Weapon("QW-SkyMortar").SetParm(weapon_parm::kFlightPath, 1);
    // Marks the edit through the fake clock; a wizard activated after this runs its analysis
    // again.
    MarkChanged(project, 1, 2, clock);
  }

  // Saves a picture of the wizard only when QLMW_SHOT_DIR is set; pending events are processed
  // first so the grab shows the current state.
  void Shot(const QString& name) {
    const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    wizard->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
  }

 private slots:
  void init() {
    std::string error;
    // Reloading the standard for each test undoes any change an earlier test made to it.
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard, &error), kLoadOk);
    NewProject(project, standard.Data, standard.FileName, clock);
    // Priority 500 passes the options page's minimum, so Next reaches the analysis unless a test
    // lowers it.
    project.ModOptions.Number = 500;
    folder = std::make_unique<TempDir>();
    // The folder exists but holds no register program, which keeps the register check disabled.
    std::filesystem::create_directories(folder->path() / "MakeWDG");
    // Drops the prompts and queued answers left by the previous test.
    prompter = FakePrompter{};
    history = nullptr;
    openItem = nullptr;
    chooseReportFile = nullptr;
    compiled.clear();
    warned = false;
  }
  // Destroys the wizard before the next init replaces the project, standard and folder it points
  // at.
  void cleanup() { wizard.reset(); }

  void opensOnTheOptionsPage() {
    Make();
    QCOMPARE(wizard->windowTitle(), QString("Create QL Mod"));
    QCOMPARE(wizard->Page(), 1);
    QCOMPARE(wizard->Title()->text(), QString("Project Options"));
    QVERIFY(!wizard->BackButton()->isEnabled());
    QCOMPARE(wizard->NextButton()->text(), QString("Next"));
    QCOMPARE(wizard->FileNameBox()->text(), QString("WeaponMod.wdg"));
    QVERIFY(wizard->ActiveOption()->isChecked());
    QCOMPARE(wizard->StandardBox()->text(), QString::fromStdString(standard.Name));
    // With no corequisites of the project's own, the list holds only the standard's archives.
    QCOMPARE(wizard->CorequisiteList()->count(), standard.PrereqCount());
    QVERIFY2(!wizard->RegisterCheck()->isEnabled(), "no register program in the staging folder");
    Shot("wizard-options");
  }

  void priorityBelowTheAllowedRangeIsRefused() {
    // A corequisite at priority 35 sets the minimum to 36, one above it, so 20 is refused and Next
    // stays on page 1 after a single information prompt.
    project.ModOptions.Corequisites.push_back({"other.wdg", "other", 35});
    project.ModOptions.Number = 20;
    Make();
    wizard->OnNext();
    QCOMPARE(wizard->Page(), 1);
    QCOMPARE(prompter.asked.size(), std::size_t{1});
    QCOMPARE(prompter.asked[0].text, std::string("You must assign a higher priority value (at least 36) before you "
                                                 "can compile a WDG from your project data."));
    QCOMPARE(prompter.asked[0].icon, PromptIcon::Information);
    // A text that is no number is not taken.
    wizard->PriorityBox()->selectAll();
    // "x9" is not a number, so the project's priority keeps its 20.
    QTest::keyClicks(wizard->PriorityBox(), "x9");
    QCOMPARE(project.ModOptions.Number, 20);
    wizard->PriorityBox()->selectAll();
    QTest::keyClicks(wizard->PriorityBox(), "36");
    QCOMPARE(project.ModOptions.Number, 36);
    // With 36 accepted the analysis page opens, and Create WDG is enabled because the project has
    // no errors.
    wizard->OnNext();
    QCOMPARE(wizard->Page(), 2);
    QCOMPARE(wizard->NextButton()->text(), QString("Create WDG"));
    QVERIFY(wizard->NextButton()->isEnabled());
  }

  void fileNameAndActiveState() {
    Make();
    wizard->FileNameBox()->selectAll();
    // A name without the .wdg extension switches the state to inactive.
    QTest::keyClicks(wizard->FileNameBox(), "tanks.qlw");
    QVERIFY(wizard->InactiveOption()->isChecked());
    QCOMPARE(project.ModOptions.FileName, std::string("tanks.qlw"));
    // Clicked near the left edge, where the radio indicator sits; choosing active rewrites the
    // extension, so tanks.qlw becomes tanks.wdg.
    QTest::mouseClick(wizard->ActiveOption(), Qt::LeftButton, {}, QPoint(6, wizard->ActiveOption()->height() / 2));
    QCOMPARE(project.ModOptions.FileName, std::string("tanks.wdg"));
    QCOMPARE(wizard->FileNameBox()->text(), QString("tanks.wdg"));
  }

  void corequisiteRaisesThePriority() {
    project.ModOptions.Number = 20;
    std::filesystem::path archive = folder->path() / "Other.wdg";
    // An archive header naming OtherMod at priority 35.
    WriteArchive(archive, "OtherMod", 35);
    std::filesystem::path notArchive = folder->path() / "notes.wdg";
    // A .wdg file without the header, which the wizard must refuse.
    std::ofstream(notArchive) << "plain text";
    Make();
    std::vector<std::filesystem::path> choices = {notArchive, archive};
    // The wizard's environment is fixed at construction; choose through a new one.
    WizardEnv env;
    env.project = &project;
    env.standard = &standard;
    env.prompter = &prompter;
    env.clock = &clock;
    env.files = &files;
    env.programFolder = folder->path();
    env.autoCompleteWarned = &warned;
    // Each call hands out and removes the first path, so the two OnAddCorequisite calls get the
    // text file and then the archive.
    env.chooseCorequisite = [&choices]() -> std::optional<std::filesystem::path> {
      std::filesystem::path p = choices.front();
      choices.erase(choices.begin());
      return p;
    };
    // Replacing the unique_ptr destroys the wizard Make built; this one is never shown.
    wizard = std::make_unique<FormWizard>(std::move(env));
    wizard->Open();
    int base = standard.PrereqCount();
    wizard->OnAddCorequisite();
    // The text file was refused, so the list is unchanged.
    QCOMPARE(wizard->CorequisiteList()->count(), base);
    wizard->OnAddCorequisite();
    QCOMPARE(wizard->CorequisiteList()->count(), base + 1);
    // Adding the priority-35 archive raised the project's priority from 20 to 40, and the box
    // shows the new value.
    QCOMPARE(project.ModOptions.Number, 40);
    QCOMPARE(wizard->PriorityBox()->text(), QString("40"));
    QVERIFY(wizard->RemoveCorequisiteButton()->isEnabled());
    QVERIFY(wizard->CorequisiteInfo()->toPlainText().endsWith("Internal ID - OtherMod#35"));
    // Row 0 comes from the standard.
    wizard->CorequisiteList()->setCurrentRow(0);
    QVERIFY2(!wizard->RemoveCorequisiteButton()->isEnabled(), "the standard's archives stay");
    // Row base is the first after the standard's archives, the one just added; removing it empties
    // the project's list.
    wizard->CorequisiteList()->setCurrentRow(base);
    wizard->OnRemoveCorequisite();
    QVERIFY(project.ModOptions.Corequisites.empty());
  }

  void modelFileEntriesAreEdited() {
    Make();
    // The pattern box stays hidden while there are no model file entries.
    QVERIFY(!wizard->PieBox()->isVisible());
    wizard->OnAddPie();
    QCOMPARE(project.ModOptions.ModelFiles, std::vector<std::string>{"*.pie"});
    QVERIFY(wizard->PieBox()->isVisible());
    wizard->PieBox()->selectAll();
    // Typing writes through at once, both to the project's list and to the list row.
    QTest::keyClicks(wizard->PieBox(), "models\\*.pie");
    QCOMPARE(project.ModOptions.ModelFiles, std::vector<std::string>{"models\\*.pie"});
    QCOMPARE(wizard->PieList()->item(0)->text(), QString("models\\*.pie"));
    wizard->OnRemovePie();
    QVERIFY(project.ModOptions.ModelFiles.empty());
  }

  void autoCompleteNeedsResearchAndWarnsOnce() {
    Make();
    wizard->AutoCompleteCheck()->setChecked(true);
    // With no item of family 12 in the project, the check is turned back off and the prompt
    // explains why.
    QVERIFY(!wizard->AutoCompleteCheck()->isChecked());
    QCOMPARE(prompter.asked.back().text, std::string("This option applies only to research-containing QLMW mods."));
    // Adding the first item of the standard's family 12 lets the check stay on; it sets bit 1 of
    // the flags after a warning.
    AddToProject(project, standard.Data, 12, standard.Data, standard.Data.Table(12).Items[1].ID, AddMode::Keep);
    wizard->AutoCompleteCheck()->setChecked(true);
    QCOMPARE(prompter.asked.back().title, std::string("Warning"));
    QVERIFY(project.ModOptions.Flags & 1);
    std::size_t asked = prompter.asked.size();
    wizard->AutoCompleteCheck()->setChecked(false);
    wizard->AutoCompleteCheck()->setChecked(true);
    QCOMPARE(prompter.asked.size(), asked);  // once a session
  }

  void anErrorDisablesCreateOutsideDebugMode() {
    BreakMortar();
    Make();
    // Outside debug mode an error leaves Create WDG disabled.
    wizard->OnNext();
    QCOMPARE(wizard->Page(), 2);
    QVERIFY(!wizard->NextButton()->isEnabled());
    QVERIFY(wizard->Tree()->ItemOf("EC28") != nullptr);
    QCOMPARE(wizard->Tree()->ItemOf("Error")->text(0), QString("Errors (1)"));
    // Calling OnNext directly, past the disabled button, still compiles nothing.
    wizard->OnNext();
    QVERIFY(compiled.empty());
  }

  void doubleClickOpensTheItemOfAnAlertOrError() {
    BreakMortar();
    std::vector<std::pair<int, std::string>> opened;
    openItem = [&opened](int family, const std::string& id) { opened.emplace_back(family, id); };
    Make();
    wizard->OnNext();
    // E0 is the row for the error's item, under the EC28 group row.
    QTreeWidgetItem* error = wizard->Tree()->ItemOf("E0");
    QVERIFY(error != nullptr);
    QVERIFY(wizard->Tree()->isVisible());
    QTreeWidgetItem* group = wizard->Tree()->ItemOf("EC28");
    const QRect groupRect = wizard->Tree()->visualItemRect(group);
    // The group row is clicked and double-clicked first to show that a row without an item opens
    // nothing.
    QTest::mouseClick(wizard->Tree()->viewport(), Qt::LeftButton, {}, groupRect.center());
    QTest::mouseDClick(wizard->Tree()->viewport(), Qt::LeftButton, {}, groupRect.center());
    QVERIFY(opened.empty());  // a group names no item
    // Scrolling first makes the row's rectangle valid, so the clicks land on it.
    wizard->Tree()->scrollToItem(error);
    const QRect rect = wizard->Tree()->visualItemRect(error);
    QVERIFY2(rect.isValid(), "the error row is on show");
    // A double click is a click and a second press on the same row.
    QTest::mouseClick(wizard->Tree()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(wizard->Tree()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(opened.size(), std::size_t{1});
    // The callback receives the family number and the item's ID.
    QCOMPARE(opened[0].first, 1);
    QCOMPARE(opened[0].second, std::string("QW-SkyMortar"));
  }

  void reportIsCopiedAndSavedWhole() {
    BreakMortar();
    const std::filesystem::path file = folder->path() / "report.txt";
    // Returns a fixed file in place of a file dialog.
    chooseReportFile = [file] { return std::optional<std::filesystem::path>(file); };
    Make();
    wizard->OnNext();
    QVERIFY(wizard->CopyReportButton()->isVisible());
    QTest::mouseClick(wizard->CopyReportButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.startsWith("Notes\n"), qPrintable(copied));
    // The clipboard text uses LF line ends and indents each level of the tree by two more spaces.
    QVERIFY(copied.contains("Errors (1)\n  Invalid flight path for weapon\n    Weapon: Arc Mortar\n"
                            "      This weapon uses an indirect flight path.\n"));
    QCOMPARE(copied, wizard->ReportText());

    QTest::mouseClick(wizard->SaveReportButton(), Qt::LeftButton);
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The saved file has the same text with CRLF line ends, as the comparison after replacing them
    // shows.
    QVERIFY(saved.find("Errors (1)\r\n  Invalid flight path for weapon\r\n    Weapon: Arc Mortar\r\n") != std::string::npos);
    QCOMPARE(QString::fromStdString(saved).replace("\r\n", "\n"), copied);
  }

  void anErrorIsCompiledOnlyOnceConfirmed() {
    BreakMortar();
    // In debug mode the error does not disable Create WDG, but the wizard asks before compiling.
    Make(true);
    wizard->OnNext();
    QVERIFY(wizard->NextButton()->isEnabled());
    // A No answer compiles nothing.
    prompter.answers = {PromptAnswer::No};
    QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
    QVERIFY(compiled.empty());
    QCOMPARE(prompter.asked.back().title, std::string("Important Message"));
    prompter.answers = {PromptAnswer::Yes};
    QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
    QCOMPARE(compiled.size(), std::size_t{1});
  }

  void anEditWhileOpenRunsTheAnalysisAgainOnActivation() {
    Make();
    wizard->OnNext();
    QVERIFY(wizard->NextButton()->isEnabled());
    QVERIFY(wizard->Tree()->ItemOf("EC28") == nullptr);
    BreakMortar();  // as an editor would, in the same second
    // sendEvent delivers the event synchronously, so the analysis has run again before the checks
    // below.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(wizard.get(), &activate);
    QVERIFY(wizard->Tree()->ItemOf("EC28") != nullptr);
    QVERIFY(!wizard->NextButton()->isEnabled());
    // The same edit again from the user's side: fixed, activated, compiled.
    Weapon("QW-SkyMortar").SetParm(weapon_parm::kFlightPath, 0);
    // Marked changed again so the next activation analyses once more; with flight path 0 the error
    // is gone and Create WDG compiles.
    MarkChanged(project, 1, 1, clock);
    QApplication::sendEvent(wizard.get(), &activate);
    QVERIFY(wizard->NextButton()->isEnabled());
    wizard->OnNext();
    QCOMPARE(compiled.size(), std::size_t{1});
  }

  void treeShowsTheAnalysisAndExplainsNodes() {
    AddToProject(project, standard.Data, 1, standard.Data, "QW-Gatling", AddMode::Keep);
    // Salvo size 1 on the Gatling copy gives one message in group WC27.
    Weapon("QW-Gatling").SetParm(weapon_parm::kSalvoSize, 1);
    project.ModOptions.ModelFiles = {"models\\*.pie", "..\\outside.pie"};
    BreakMortar();
    Make();
    wizard->OnNext();
    QVERIFY(!wizard->NextButton()->isEnabled());
    QTreeWidgetItem* group = wizard->Tree()->ItemOf("WC27");
    QVERIFY(group != nullptr);
    QCOMPARE(group->text(0), QString("Invalid salvo-fire settings (1)"));
    QVERIFY(wizard->Tree()->ItemOf("WC44")->isExpanded());
    QVERIFY2(wizard->Tree()->ItemOf("WC16") == nullptr, "the sample's ECM result concerns no customised item");
    // Selecting a message fills the explanation box with its text.
    wizard->Tree()->setCurrentItem(group->child(0));
    QVERIFY(wizard->Explanation()->toPlainText().startsWith("This weapon fires one shot per salvo."));
    Shot("wizard-analysis");
    // The All option widens the tree to messages about items that were not customised, which
    // brings in WC16.
    QTest::mouseClick(wizard->AllOption(), Qt::LeftButton, {}, QPoint(6, wizard->AllOption()->height() / 2));
    QVERIFY(wizard->AllOption()->isChecked());
    QVERIFY(wizard->Tree()->ItemOf("WC16") != nullptr);
  }

  void repairsAreOneUndoStep() {
    AddToProject(project, standard.Data, 1, standard.Data, "QW-Gatling", AddMode::Keep);
    Weapon("QW-Gatling").SetParm(weapon_parm::kSalvoSize, 1);
    // A local history, so this test can count and undo the wizard's repair step.
    EditHistory edits(project, clock);
    history = &edits;
    Make();
    // With a history, moving to the analysis page applies the repair, salvo size 1 becoming 0, as
    // one undo step.
    wizard->OnNext();
    QCOMPARE(Weapon("QW-Gatling").Parm(weapon_parm::kSalvoSize), 0);
    QCOMPARE(edits.Count(), 1);
    QCOMPARE(QString::fromStdString(edits.UndoText()), QString(AnalysisRepairSteps::kText));
    // Undo restores 1; activating the wizard analyses and repairs again, so there is once more a
    // single step.
    edits.Undo();
    QCOMPARE(Weapon("QW-Gatling").Parm(weapon_parm::kSalvoSize), 1);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(wizard.get(), &activate);
    QCOMPARE(Weapon("QW-Gatling").Parm(weapon_parm::kSalvoSize), 0);
    QCOMPARE(edits.Count(), 1);
    // Destroyed here, while edits still exists, because the wizard keeps a pointer to it.
    wizard.reset();
  }

  void debugTestShowsEveryMessageAndCompilesNothing() {
    Make(true);
    wizard->OnNext();
    prompter.answers = {PromptAnswer::Yes};
    // In debug mode a double click on the title offers to test every installed message; the Yes
    // queued above fills the tree.
    QTest::mouseDClick(wizard->Title(), Qt::LeftButton);
    QCOMPARE(prompter.asked.back().text, std::string("Test all installed warning/error messages?"));
    // 52 notes under Notes2 and one error, so Create WDG stays disabled.
    QCOMPARE(wizard->Tree()->ItemOf("Notes2")->childCount(), 52);
    QCOMPARE(wizard->Tree()->ItemOf("Error")->childCount(), 1);
    QVERIFY(!wizard->NextButton()->isEnabled());
  }

  void backAndCancelKeepTheOptions() {
    Make();
    wizard->InternalNameBox()->selectAll();
    QTest::keyClicks(wizard->InternalNameBox(), "Tanks");
    wizard->OnNext();
    // Back returns to the options page without losing what was typed.
    wizard->OnBack();
    QCOMPARE(wizard->Page(), 1);
    // Cancel hides the wizard and keeps the options already written into the project.
    wizard->OnCancel();
    QVERIFY(!wizard->isVisible());
    QCOMPARE(project.ModOptions.ModName, std::string("Tanks"));
  }
};

// QTEST_MAIN makes the QApplication and runs the test slots; the moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(WizardTest)
#include "compile_wizard.moc"
