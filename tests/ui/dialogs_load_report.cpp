// The Load Report window over a report of a few loads: the columns of each
// load's warnings, the choice of load, and what Copy and Save give.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/AtomicFile.h"
#include "base/TempDir.h"
#include "support/FakePrompter.h"
#include "ui/dialogs/FormLoadReport.h"

namespace qlmw {

namespace {

// A warning with every field set: file, line, section, ID and message, shown in five columns.
const LoadWarning kMortar{"SampleWeapons.dtb", 13, "Weps", "QW-Mortar",
                          "expected 56 values, found 55; record dropped (lines 13 to 14)"};
// A path with a letter outside Windows-1252, and an ID with one inside it.
const LoadWarning kPlain{"/mods/\xD0\xBF.wew", 0, {}, "Caf\xE9", "Warning:  item without an ID ignored"};

// Texts of every column of a top-level row; a row that does not exist gives an empty list, because
// the null item stops the loop.
QStringList Row(const QTreeWidget* list, int row) {
  QStringList out;
  const QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; item && c < list->columnCount(); ++c) out << item->text(c);
  return out;
}

}  // namespace

// The window follows the report it was built from, so a test edits the report and checks the open
// window.
class LoadReportWindowTest : public QObject {
  Q_OBJECT

  LoadReport report;
  test::FakePrompter prompter;
  std::unique_ptr<TempDir> dir;

 private slots:
  void init() {
    // Cleared first so every test sees the same two loads, with the project's added last.
    report.Clear();
    report.Add("Standard Sample.sdb", std::vector<LoadWarning>{kMortar});
    report.Add("Project m\xE9.wew", std::vector<LoadWarning>{kMortar, kPlain});
    prompter.asked.clear();
    dir = std::make_unique<TempDir>();
  }

  // The newest load, the project with two warnings, is the first choice and is shown on opening.
  void showsTheNewestLoadInColumns() {
    FormLoadReport w(report, prompter, dir->path());
    QCOMPARE(w.windowTitle(), QString("Load Report"));
    const QTreeWidget* list = w.List();
    QCOMPARE(list->headerItem()->text(0), QString("File"));
    QCOMPARE(list->headerItem()->text(4), QString("What was kept or dropped"));
    QCOMPARE(w.LoadChoice()->count(), 2);
    QCOMPARE(w.LoadChoice()->currentText(), QString::fromUtf8("Project m\xC3\xA9.wew (2 warnings)"));
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(Row(list, 0), (QStringList{"SampleWeapons.dtb", "13", "Weps", "QW-Mortar",
                                        "expected 56 values, found 55; record dropped (lines 13 to 14)"}));
    // Unknown parts stay empty; the path keeps its letters.
    QCOMPARE(Row(list, 1), (QStringList{QString::fromUtf8("/mods/\xD0\xBF.wew"), "", "", QString::fromUtf8("Caf\xC3\xA9"),
                                        "Warning:  item without an ID ignored"}));
    QVERIFY(w.Summary()->text().contains("2 warnings"));

    // The earlier load.
    w.LoadChoice()->setCurrentIndex(1);
    QCOMPARE(w.ShownLoad(), 1);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(3), QString("QW-Mortar"));
  }

  void copyGivesTheShownLoadAsTabSeparatedText() {
    FormLoadReport w(report, prompter, dir->path());
    // Cleared so stale clipboard text cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::mouseClick(w.CopyButton(), Qt::LeftButton);
    // The load name, a header row, then one tab-separated row per warning, each ended by CRLF;
    // empty fields give adjacent tabs.
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromUtf8("Project m\xC3\xA9.wew\r\n"
                               "File\tLine\tSection\tID\tMessage\r\n"
                               "SampleWeapons.dtb\t13\tWeps\tQW-Mortar\texpected 56 values, found 55; record dropped "
                               "(lines 13 to 14)\r\n"
                               "/mods/\xD0\xBF.wew\t\t\tCaf\xC3\xA9\tWarning:  item without an ID ignored\r\n"));
  }

  // Saved as the program's other text files: Windows-1252 with CRLF, through
  // a temporary file; a file that cannot be written is said, by name.
  void saveWritesTheShownLoad() {
    FormLoadReport w(report, prompter, dir->path());
    const std::filesystem::path target = dir->path() / "report.txt";
    // Returns a fixed file in place of a file dialog.
    w.chooseFile = [&] { return std::optional<std::filesystem::path>(target); };
    QTest::mouseClick(w.SaveButton(), Qt::LeftButton);
    std::string bytes;
    QVERIFY(ReadFileBytes(target, bytes));
    // The file holds exactly the text LoadReport::Text makes for the newest load, and a successful
    // save asks nothing.
    QCOMPARE(bytes, LoadReport::Text(report.Loads().front(), UserTextForm::Cp1252));
    QVERIFY(bytes.rfind("Project m\xE9.wew\r\nFile\tLine\tSection\tID\tMessage\r\n", 0) == 0);
    QCOMPARE(prompter.Count(), 0);

    // The folder "gone" does not exist, so the write fails; Save returns false and warns once,
    // naming the path.
    const std::filesystem::path nowhere = dir->path() / "gone" / "report.txt";
    w.chooseFile = [&] { return std::optional<std::filesystem::path>(nowhere); };
    QVERIFY(!w.Save());
    QCOMPARE(prompter.Count(), 1);
    QVERIFY(prompter.LastText().find("Could not save the load report to " + nowhere.string()) == 0);
    QCOMPARE(prompter.asked.back().icon, PromptIcon::Warning);

    // Cancelled: nothing written, nothing asked.
    w.chooseFile = [] { return std::optional<std::filesystem::path>(); };
    QVERIFY(!w.Save());
    QCOMPARE(prompter.Count(), 1);
  }

  // An open window follows the report: a new load shows at once.
  void followsNewLoads() {
    FormLoadReport w(report, prompter, dir->path());
    // Choosing the earlier load does not stop the window from moving to a load added later.
    w.LoadChoice()->setCurrentIndex(1);
    // A new load without warnings becomes index 0 and is shown; copy stays enabled and gives the
    // name and "No warnings".
    report.Add("Standard Sample.sdb", std::vector<LoadWarning>{});
    QCOMPARE(w.LoadChoice()->count(), 3);
    QCOMPARE(w.ShownLoad(), 0);
    QCOMPARE(w.LoadChoice()->currentText(), QString("Standard Sample.sdb (no warnings)"));
    QCOMPARE(w.List()->topLevelItemCount(), 0);
    QVERIFY(w.Summary()->text().contains("without a warning"));
    QVERIFY(w.CopyButton()->isEnabled());
    QCOMPARE(w.ShownText(), QString("Standard Sample.sdb\r\nNo warnings\r\n"));

    // After Clear nothing is shown: ShownLoad is -1 and both buttons are disabled.
    report.Clear();
    QCOMPARE(w.LoadChoice()->count(), 0);
    QCOMPARE(w.ShownLoad(), -1);
    QVERIFY(!w.CopyButton()->isEnabled());
    QVERIFY(!w.SaveButton()->isEnabled());
    QVERIFY(w.Summary()->text().contains("No standard or project has been loaded"));
  }
};

}  // namespace qlmw

// The class name is qualified because the macro is used outside namespace qlmw.
QTEST_MAIN(qlmw::LoadReportWindowTest)
#include "dialogs_load_report.moc"
