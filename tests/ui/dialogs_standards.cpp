// The Standards dialog on a copy of the shipped program data: the welcome
// form without "user.dtb", making a standard the default, failures that
// keep the dialog open and the current standard untouched.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/TempDir.h"
#include "databases/Standard.h"
#include "model/ItemOps.h"
#include "ui/dialogs/AppStandardsBackend.h"
#include "ui/dialogs/FormStandards.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

using namespace qlmw;

namespace {

// The shared fakes; every reading of the clock's seconds moves them on.
struct FakeClock : test::FakeClock {
  FakeClock() {
    ticking = true;
    dateTime = "x y";
  }
};
using test::FakePrompter;

int Row(QListWidget* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == text) return i;
  }
  return -1;
}

}  // namespace

class StandardsDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  FakeClock clock;
  FakePrompter prompter;
  Standard current;
  Project project;
  std::unique_ptr<AppStandardsBackend> backend;

  std::filesystem::path Dir() const { return dir->path(); }

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    std::filesystem::copy(QLMW_DATA_DIR, Dir(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(Dir() / "user.dtb");
    std::ofstream(Dir() / "NoId.sdb") << "name=Nameless\r\nnote=no id line here\r\n";
    std::ofstream(Dir() / "Broken.sdb") << "id=Broken\r\nname=Broken standard\r\nsref=Missing.dtb\r\n";
    prompter = FakePrompter{};
    current = Standard{};
    project = Project{};
    backend = std::make_unique<AppStandardsBackend>(Dir(), current, project, clock);
  }

  void welcomeFormExit() {
    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormWelcome);
    QCOMPARE(dlg.windowTitle(), QString("Welcome to Quarsel Modwright, v2.0"));
    QCOMPARE(dlg.CancelButton()->text(), QString("Exit"));
    QCOMPARE(dlg.OkButton()->text(), QString("New Project"));
    QVERIFY(!dlg.OkButton()->isEnabled());
    QVERIFY(!dlg.LoadButton()->isHidden());
    QVERIFY(Row(dlg.List(), "Sample.sdb") >= 0);
    dlg.show();
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    QCOMPARE(dlg.Outcome(), kStandardsCancelled);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!std::filesystem::exists(Dir() / "user.dtb"));
    QVERIFY(current.ID.empty());
  }

  void welcomeChoiceWritesUserDtbExactly() {
    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormWelcome);
    dlg.show();
    dlg.List()->setCurrentRow(Row(dlg.List(), "Sample.sdb"));
    QVERIFY(dlg.OkButton()->isEnabled());
    QCOMPARE(dlg.NameLabel()->text(), QString("Quarsel Sample Standard"));
    QVERIFY(dlg.NotesLabel()->text().startsWith("An invented standard"));
    QCOMPARE(dlg.NotesLabel()->textFormat(), Qt::PlainText);
    dlg.DefaultCheck()->setChecked(true);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    QCOMPARE(dlg.Outcome(), 0);
    std::string bytes;
    QVERIFY(ReadFileBytes(Dir() / "user.dtb", bytes));
    QCOMPARE(bytes, std::string("QLMW 2.0\r\nload Sample.sdb\r\n"));
    QCOMPARE(current.ID, std::string("Sample"));
    QCOMPARE(project.StandardName, std::string("Sample.sdb"));
    QVERIFY(project.Data.Table(1).SlotCount() > 1);
    // A new project's stamps are reset: nothing to save.
    QCOMPARE(project.Stamps.Minor[0], project.Stamps.ResetTime);
  }

  void standardWithoutIdCannotBeChosen() {
    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormCreateNewMod);
    QCOMPARE(dlg.windowTitle(), QString("Create New Mod"));
    QVERIFY(dlg.LoadButton()->isHidden());
    dlg.List()->setCurrentRow(Row(dlg.List(), "NoId.sdb"));
    QVERIFY(!dlg.OkButton()->isEnabled());
    QVERIFY(dlg.NameLabel()->text().isEmpty());
    // OK follows the choice: a good standard enables it, a standard without
    // an ID or no choice at all disables it again.
    dlg.List()->setCurrentRow(Row(dlg.List(), "Sample.sdb"));
    QVERIFY(dlg.OkButton()->isEnabled());
    dlg.List()->setCurrentRow(Row(dlg.List(), "NoId.sdb"));
    QVERIFY(!dlg.OkButton()->isEnabled());
    QVERIFY(dlg.NameLabel()->text().isEmpty());
    dlg.List()->setCurrentRow(Row(dlg.List(), "Sample.sdb"));
    dlg.List()->setCurrentRow(-1);
    QVERIFY(!dlg.OkButton()->isEnabled());
  }

  void failedLoadKeepsDialogAndStandard() {
    FormStandards ok(*backend, prompter, Dir());
    ok.SetMode(kFormCreateNewMod);
    ok.List()->setCurrentRow(Row(ok.List(), "Sample.sdb"));
    ok.OnOk();
    QCOMPARE(current.ID, std::string("Sample"));
    const DataSet before = project.Data;

    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormChangeStandard);
    QCOMPARE(dlg.OkButton()->text(), QString("Convert"));
    // The project's standard is selected on opening.
    QCOMPARE(dlg.List()->currentItem()->text(), QString("Sample.sdb"));
    dlg.show();
    dlg.List()->setCurrentRow(Row(dlg.List(), "Broken.sdb"));
    QVERIFY(dlg.OkButton()->isEnabled());
    dlg.OnOk();
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.Outcome(), kStandardsCancelled);
    QCOMPARE(prompter.asked.size(), size_t(1));
    QVERIFY(prompter.asked[0].text.starts_with("Could not load Broken.sdb due to errors.\r\n\r\nCode: -"));
    QCOMPARE(current.ID, std::string("Sample"));
    QCOMPARE(project.StandardName, std::string("Sample.sdb"));
    QVERIFY(project.Data == before);
    QVERIFY(!std::filesystem::exists(Dir() / "user.dtb"));
  }

  // Change Standard keeps "Convert" for any row, but a file without an ID
  // is refused by name: it would become a standard without a name.
  void changeStandardRefusesAFileWithoutId() {
    FormStandards ok(*backend, prompter, Dir());
    ok.SetMode(kFormCreateNewMod);
    ok.List()->setCurrentRow(Row(ok.List(), "Sample.sdb"));
    ok.OnOk();
    QCOMPARE(current.ID, std::string("Sample"));
    const DataSet before = project.Data;
    int reloads = 0;
    backend->reloadEditors = [&] { ++reloads; };

    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormChangeStandard);
    dlg.show();
    dlg.List()->setCurrentRow(Row(dlg.List(), "NoId.sdb"));
    dlg.OnOk();
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.Outcome(), kStandardsCancelled);
    QCOMPARE(prompter.Count("NoId.sdb is not a QLMW standard: it has no \"id=\" line."), 1);
    QCOMPARE(current.ID, std::string("Sample"));
    QCOMPARE(project.StandardName, std::string("Sample.sdb"));
    QVERIFY(project.Data == before);
    QCOMPARE(reloads, 0);
    // The loader behind it refuses such a file too.
    QVERIFY(backend->SwitchStandard(Dir() / "NoId.sdb") < 0);
    QCOMPARE(current.ID, std::string("Sample"));
  }

  void changeStandardMarksProjectAndReloads() {
    int reloads = 0;
    backend->reloadEditors = [&] { ++reloads; };
    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormChangeStandard);
    dlg.List()->setCurrentRow(Row(dlg.List(), "Sample.sdb"));
    dlg.OnOk();
    QCOMPARE(dlg.Outcome(), 0);
    QCOMPARE(reloads, 1);
    // Switching the standard of a project is an unsaved change.
    QVERIFY(project.Stamps.Minor[0] != project.Stamps.ResetTime);
  }

  // A standard whose file name is not ASCII, in a program folder whose name
  // is not either: the list shows the name, "user.dtb" names the file in
  // UTF-8 as the folder lists it, and a failed write names the folder in the
  // message as it is.
  void namesOutsideAsciiReachUserDtbAndMessages() {
    const struct {
      bool writable;
      const char* question;  // Windows-1252; empty when none is asked
    } cases[] = {
        {true, ""},
        {false, "Could not make Caf\xE9.sdb the default standard: Cannot write "},
    };
    for (const auto& c : cases) {
      const std::filesystem::path folder = Dir() / PathFromUtf8(c.writable ? "pr\xC3\xB6gram" : "pr\xC3\xB6gram 2");
      std::filesystem::create_directory(folder);
      std::filesystem::copy(QLMW_DATA_DIR, folder, std::filesystem::copy_options::recursive);
      std::filesystem::remove(folder / "user.dtb");
      std::filesystem::copy_file(folder / "Sample.sdb", folder / PathFromUtf8("Caf\xC3\xA9.sdb"));
      // A folder in the way of "user.dtb" cannot be replaced by the file.
      if (!c.writable) std::filesystem::create_directories(folder / "user.dtb" / "in the way");
      prompter = FakePrompter{};
      current = Standard{};
      project = Project{};
      AppStandardsBackend here(folder, current, project, clock);
      FormStandards dlg(here, prompter, folder);
      dlg.SetMode(kFormWelcome);
      dlg.show();
      const int row = Row(dlg.List(), QString::fromUtf8("Caf\xC3\xA9.sdb"));
      QVERIFY(row >= 0);
      dlg.List()->setCurrentRow(row);
      QCOMPARE(dlg.NameLabel()->text(), QString("Quarsel Sample Standard"));
      dlg.DefaultCheck()->setChecked(true);
      QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
      QCOMPARE(dlg.Outcome(), 0);
      QCOMPARE(current.ID, std::string("Sample"));
      if (c.writable) {
        QVERIFY(prompter.asked.empty());
        std::string bytes;
        QVERIFY(ReadFileBytes(folder / "user.dtb", bytes));
        QCOMPARE(bytes, std::string("QLMW 2.0\r\nload Caf\xC3\xA9.sdb\r\n"));
        continue;
      }
      QCOMPARE(prompter.asked.size(), std::size_t(1));
      const std::string& text = prompter.asked[0].text;
      QVERIFY2(text.starts_with(c.question), text.c_str());
      QVERIFY2(text.find("pr\xF6gram 2") != std::string::npos, text.c_str());
    }
  }

  void loadProjectNamingOutsideStandardIsRefused() {
    backend->readProject = [&](const std::filesystem::path&) {
      project.StandardName = "../Sample.sdb";
      return 0;
    };
    FormStandards dlg(*backend, prompter, Dir());
    dlg.SetMode(kFormWelcome);
    dlg.chooseOpenFile = [&](const std::string& title) {
      return title == "Load WEW file" ? std::optional<std::filesystem::path>(Dir() / "x.wew") : std::nullopt;
    };
    dlg.show();
    QTest::mouseClick(dlg.LoadButton(), Qt::LeftButton);
    QCOMPARE(prompter.asked.size(), size_t(1));
    QCOMPARE(prompter.asked[0].text, std::string("Could not load ../Sample.sdb due to errors.\r\n\r\nCode: -5"));
    QVERIFY(dlg.isVisible());
    QVERIFY(current.ID.empty());

    backend->readProject = [&](const std::filesystem::path&) {
      project.StandardName = "Sample.sdb";
      return 0;
    };
    QTest::mouseClick(dlg.LoadButton(), Qt::LeftButton);
    QCOMPARE(dlg.Outcome(), 0);
    QCOMPARE(current.ID, std::string("Sample"));
  }
};

QTEST_MAIN(StandardsDialogTest)
#include "dialogs_standards.moc"
