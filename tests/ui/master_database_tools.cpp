// The master window's database entries driven offscreen: every entry of the
// Debug menu's Rebuild Database and Save Database submenus and of the Tools
// menu's Import TXT Data reaches its command, and one run of each tool.

// Before the toolkit's headers: their "slots" keyword would clash with a
// member of the data set delta.
#include "editors/DataSetDelta.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/CaptureLogSink.h"
#include "base/NativePath.h"
#include "base/TempDir.h"
#include "compile/FeaturesStats.h"
#include "compile/PropulsionStats.h"
#include "compile/StatsLine.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "ui/master/FormMaster.h"
#include "ui/shell/DatabaseToolHandlers.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"

using namespace qlmw;
namespace fs = std::filesystem;

namespace {


std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The entries of a menu that run a command, in menu order.
std::vector<QAction*> Commands(QMenu* menu) {
  std::vector<QAction*> out;
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator() && !a->menu() && !a->isCheckable()) out.push_back(a);
  }
  return out;
}

QMenu* SubMenu(QMenu* menu, const QString& title) {
  for (QAction* a : menu->actions()) {
    if (a->menu() && a->text() == title) return a->menu();
  }
  return nullptr;
}

}  // namespace

class MasterDatabaseToolsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<CaptureLogSink> log;
  test::FakeClock clock;
  test::FakePrompter prompter;
  Project project;
  Standard standard;
  MasterEnv env;
  std::unique_ptr<FormMaster> master;
  std::vector<int> rebuilt, research, imported, renewed;
  std::vector<std::pair<std::string, DataSetDelta>> steps;
  std::vector<std::string> statuses;
  std::deque<fs::path> choices;
  // Every file dialog asked for: its initial folder and its filter.
  std::vector<std::pair<fs::path, std::string>> dialogs;

  // The tools' context on this test's standard, project and dialogs.
  DatabaseToolsContext DatabaseToolsContextFor() {
    DatabaseToolsContext ctx;
    ctx.programFolder = dir->path();
    ctx.standard = [this]() -> Standard& { return standard; };
    ctx.project = [this]() -> Project& { return project; };
    ctx.renewEditor = [this](int code) { renewed.push_back(code); };
    ctx.recordStep = [this](const std::string& text, const DataSetDelta& change) {
      steps.emplace_back(text, change);
    };
    ctx.setStatus = [this](const std::string& s) { statuses.push_back(s); };
    ctx.chooseFile = [this](const std::string&, const fs::path& folder,
                            const std::string& filter) -> std::optional<fs::path> {
      dialogs.emplace_back(folder, filter);
      if (choices.empty()) return std::nullopt;
      fs::path p = choices.front();
      choices.pop_front();
      return p;
    };
    return ctx;
  }

 private slots:
  void init() {
    log = std::make_unique<CaptureLogSink>();
    dir = std::make_unique<TempDir>();
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard), kLoadOk);
    rebuilt.clear();
    research.clear();
    imported.clear();
    statuses.clear();
    choices.clear();
    dialogs.clear();
    prompter.asked.clear();
    env = MasterEnv{};
    env.project = &project;
    env.clock = &clock;
    env.prompter = &prompter;
    env.programDir = dir->path();
    env.debugFunctions = true;
    InstallDatabaseTools(env, DatabaseToolsContextFor());
    project = Project{};
    NewProject(project, standard.Data, "Sample.sdb", clock);
    renewed.clear();
    steps.clear();
    master = std::make_unique<FormMaster>(env);
  }

  // The menu entries alone, with the rebuild and import commands recorded.
  void Record() {
    env.rebuildDatabase = [this](int i) { rebuilt.push_back(i); };
    env.rebuildResearch = [this](int i) { research.push_back(i); };
    env.importTxt = [this](int f) { imported.push_back(f); };
    master = std::make_unique<FormMaster>(env);
  }

  // A stats file of the sample's items of one file, with one item changed.
  fs::path WriteStats(const StatsFile& file, Family family, const std::string& id, int parm, int value) {
    DataSet data = standard.Data;
    FamilyTable& t = data.Table(family);
    std::string text;
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      ItemRecord& r = t.Items[static_cast<std::size_t>(slot)];
      if (r.ID == id) r.SetParm(parm, value);
      std::string line;
      StatsLine::Write(file, StatsRow{r, &data}, line);
      text += line + "\r\n";
    }
    fs::create_directories(dir->path() / "stats");
    WriteAll(dir->path() / "stats" / std::string(file.Name), text);
    return dir->path() / "stats" / std::string(file.Name);
  }

  void Trigger(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text) a->trigger();
    }
  }
  void cleanup() {
    master.reset();
    log.reset();
  }

  void rebuildEntriesReachTheirIndexes() {
    Record();
    QMenu* rebuild = master->findChild<QMenu*>("mnuRebuild");
    QVERIFY(rebuild);
    for (QAction* a : Commands(rebuild)) a->trigger();
    QCOMPARE(rebuilt, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
    QMenu* tree = master->findChild<QMenu*>("mnuRebuildResearch");
    QVERIFY(tree);
    QCOMPARE(tree->actions().size(), 4);
    QCOMPARE(tree->actions().at(0)->text(), QString("Topic List (do first)..."));
    for (QAction* a : Commands(tree)) a->trigger();
    QCOMPARE(research, (std::vector<int>{0, 1, 2, 3}));
  }

  void importTxtEntriesReachTheirFamilies() {
    Record();
    QMenu* tools = master->findChild<QMenu*>("mnuTools");
    QVERIFY(tools);
    QMenu* txt = SubMenu(tools, "Import TXT Data");
    QVERIFY(txt);
    for (QAction* a : Commands(txt)) a->trigger();
    QCOMPARE(imported, (std::vector<int>{1, 2, 4, 8, 9, 11, 7}));
    // The entries without a reader of their own are disabled and say why.
    for (QAction* a : txt->actions()) {
      const bool none = a->text() == "Commanders..." || a->text() == "ECMs Data..." ||
                        a->text() == "Construction Turrets...";
      QCOMPARE(a->isEnabled(), !none);
      if (none) QVERIFY(!a->toolTip().isEmpty() && a->toolTip() != a->text());
    }
  }

  void everySaveEntryWritesItsFile() {
    QMenu* save = master->findChild<QMenu*>("mnuSaveDatabase");
    QVERIFY(save);
    const std::vector<QAction*> entries = Commands(save);
    QCOMPARE(int(entries.size()), 14);
    for (QAction* a : entries) a->trigger();
    // Warhead, ECM and Construction Data write nothing and say nothing.
    QCOMPARE(int(statuses.size()), 11);
    QCOMPARE(statuses.front(), std::string("1|Weapons - Sample.dtb written"));
    for (const char* f : {"Weapons", "Strux", "Bodies", "Propulsion", "Terrains", "Templates", "SensorECMs", "Repairs",
                          "research", "Funcs", "Feature"}) {
      QVERIFY2(fs::exists(dir->path() / (std::string(f) + " - Sample.dtb")), f);
    }
  }

  void compactOneRun() {
    WriteAll(dir->path() / "Basic.dtb", ReadAll(fs::path(QLMW_DATA_DIR) / "SampleWeapons.dtb"));
    std::string edited = ReadAll(fs::path(QLMW_DATA_DIR) / "SampleWeapons.dtb");
    const std::string from = "\"QW-Mortar\",\"Arc Mortar\",1,110";
    edited.replace(edited.find(from), from.size(), "\"QW-Mortar\",\"Arc Mortar\",1,115");
    WriteAll(dir->path() / "Edited.dtb", edited);
    choices = {dir->path() / "Edited.dtb", dir->path() / "Basic.dtb"};
    for (QAction* a : master->DebugMenu()->actions()) {
      if (a->text() == "Compact database...") a->trigger();
    }
    QCOMPARE(statuses, (std::vector<std::string>{"3|1 modifications found"}));
    QVERIFY(fs::exists(dir->path() / "Edited.dtb.dtb"));
    QVERIFY(prompter.asked.empty());
  }

  // The base is chosen, proposed as the standard's first database (the
  // program ships no Basic.dtb); what the Edit sections cannot express is
  // shown, as qlmwc lists it.
  void compactAgainstAChosenBaseShowsWhatItCannotExpress() {
    for (const char* f : {"Sample.sdb", "SampleGraphics.dtb", "SampleWeapons.dtb"}) {
      fs::copy_file(fs::path(QLMW_DATA_DIR) / f, dir->path() / f);
    }
    // The mortar moved to the end of the weapons.
    std::string edited = ReadAll(fs::path(QLMW_DATA_DIR) / "SampleWeapons.dtb");
    const std::size_t from = edited.find("\"QW-Mortar\"");
    const std::size_t to = edited.find("\"QW-Howitzer\"");
    const std::string mortar = edited.substr(from, to - from);
    edited.erase(from, to - from);
    edited.insert(edited.find("End.Weps"), mortar);
    WriteAll(dir->path() / "Moved.dtb", edited);
    DatabaseToolsContext ctx = DatabaseToolsContextFor();
    ctx.prompter = &prompter;
    InstallDatabaseTools(env, ctx);
    master = std::make_unique<FormMaster>(env);
    choices = {dir->path() / "Moved.dtb", dir->path() / "SampleWeapons.dtb"};
    for (QAction* a : master->DebugMenu()->actions()) {
      if (a->text() == "Compact database...") a->trigger();
    }
    QCOMPARE(dialogs.size(), std::size_t(2));
    QCOMPARE(dialogs[1].first, dir->path() / "SampleGraphics.dtb");
    QCOMPARE(statuses.size(), std::size_t(1));
    QVERIFY2(statuses[0].find("moved items keep the base order") != std::string::npos, statuses[0].c_str());
    QCOMPARE(prompter.asked.size(), std::size_t(1));
    QVERIFY2(prompter.LastText().find("\r\nmoved, the base order stays: Weps QW-") != std::string::npos,
             prompter.LastText().c_str());
  }

  void compactWithoutABaseDoesNothing() {
    WriteAll(dir->path() / "Edited.dtb", ReadAll(fs::path(QLMW_DATA_DIR) / "SampleWeapons.dtb"));
    choices = {dir->path() / "Edited.dtb"};  // the base dialog is cancelled
    for (QAction* a : master->DebugMenu()->actions()) {
      if (a->text() == "Compact database...") a->trigger();
    }
    QVERIFY(statuses.empty());
    QVERIFY(!fs::exists(dir->path() / "Edited.dtb.dtb"));
  }

  void compareOneRun() {
    WriteAll(dir->path() / "Weapons.txt", "W,1,5\r\nW,2,7\r\n");
    fs::create_directories(dir->path() / "old");
    WriteAll(dir->path() / "old" / "Weapons.txt", "W,1,50\r\nW,2,7\r\n");
    choices = {dir->path() / "Weapons.txt", dir->path() / "old" / "Weapons.txt"};
    for (QAction* a : master->DebugMenu()->actions()) {
      if (a->text() == "Compare Data...") a->trigger();
    }
    QCOMPARE(statuses,
             (std::vector<std::string>{"3|Found 1 difference between the two files, listed in ComparedWeapons.txt"}));
    QCOMPARE(ReadAll(dir->path() / "ComparedWeapons.txt"),
             std::string("// Records of Weapons.txt that Weapons.txt lacks, as Weapons.txt holds them\r\n"
                         "[Text]\r\nW,1,5\r\n"));
  }

  void rebuildOneRun() {
    // The first file is always asked for; Names.txt is not there and its
    // prompt is cancelled, which skips it.
    choices.push_back(WriteStats(FeaturesStats::FeaturesFile(), Family::Features, "QM-Crate", 2, 4321));
    Trigger(master->findChild<QMenu*>("mnuRebuild"), "Feature Data...");
    QCOMPARE(statuses, (std::vector<std::string>{"1|Features read"}));
    QCOMPARE(GetItem(14, standard.Data, "QM-Crate").Parm(2), 4321);
    QCOMPARE(renewed, (std::vector<int>{5}));
    // The open project follows the rebuilt standard.
    QCOMPARE(GetItem(14, project.Data, "QM-Crate").Parm(2), 4321);
  }

  void rebuildCancelledLeavesTheStandard() {
    const Standard before = standard;
    Trigger(master->findChild<QMenu*>("mnuRebuild"), "Feature Data...");
    QVERIFY(standard.Data == before.Data);
    QCOMPARE(int(statuses.size()), 1);
    QVERIFY(statuses[0].rfind("4|", 0) == 0);
  }

  void importTxtOneRun() {
    choices.push_back(WriteStats(PropulsionStats::PropulsionFile(), Family::Propulsions, "QP-Wheels", 2, 777));
    QMenu* txt = SubMenu(master->findChild<QMenu*>("mnuTools"), "Import TXT Data");
    Trigger(txt, "Propulsions...");
    QCOMPARE(statuses.size(), std::size_t(1));
    QVERIFY(statuses[0].rfind("1|", 0) == 0);
    // Every listed item is one the file gives differently from the standard
    // (without BodyPropulsionIMD.txt the model triples go too); the null
    // item stays the standard's.
    const FamilyTable& props = project.Data.Table(Family::Propulsions);
    QCOMPARE(statuses[0], "1|" + std::to_string(props.ListCount()) + " items imported");
    QVERIFY(FindListed(9, project.Data, "ZNULLPROP") <= 0);
    QVERIFY(FindListed(9, project.Data, "QP-Wheels") > 0);
    QCOMPARE(GetItem(9, project.Data, "QP-Wheels").Parm(2), 777);
    // One step takes the whole import back.
    QCOMPARE(int(steps.size()), 1);
    QCOMPARE(steps[0].first, std::string("Import TXT Data: Propulsions"));
    steps[0].second.ApplyBefore(project.Data);
    QCOMPARE(project.Data.Table(Family::Propulsions).ListCount(), 0);
    QVERIFY(GetItem(9, project.Data, "QP-Wheels").Parm(2) != 777);
    // The standard itself is untouched.
    QVERIFY(GetItem(9, standard.Data, "QP-Wheels").Parm(2) != 777);
  }

  // The second file of a comparison is offered under the first one's name:
  // any letter case of ".txt" is a text file, the name is shown as typed and
  // a blank in it does not split the pattern.
  void compareOffersTheFirstFilesName() {
    const struct {
      const char* name;  // UTF-8, as on disk
      const char* filter;
    } cases[] = {
        {"Weapons.txt", "Weapons.txt to compare with (Weapons.txt)"},
        {"WEAPONS.TXT", "WEAPONS.TXT to compare with (WEAPONS.TXT)"},
        {"Old Weapons.Txt", "Old Weapons.Txt to compare with (Old?Weapons.Txt)"},
        {"Caf\xC3\xA9.txt", "Caf\xC3\xA9.txt to compare with (Caf\xC3\xA9.txt)"},
        {"Weapons.dtb", "QLMW Database to compare with (*.dtb)"},
    };
    for (const auto& c : cases) {
      dialogs.clear();
      choices = {dir->path() / PathFromUtf8(c.name)};
      for (QAction* a : master->DebugMenu()->actions()) {
        if (a->text() == "Compare Data...") a->trigger();
      }
      QCOMPARE(dialogs.size(), std::size_t(2));
      QCOMPARE(dialogs[1].first, dir->path());
      QVERIFY2(dialogs[1].second == c.filter, c.name);
      // The second dialog was cancelled: nothing was compared.
      QVERIFY(statuses.empty());
    }
  }

  // The stats files of a rebuild are first looked for in the standard's
  // folder under "data", named by the standard's (Windows-1252) name; a name
  // that is no plain folder name leaves the search in "data".
  void rebuildStartsInTheStandardsDataFolder() {
    const struct {
      const char* name;    // the standard's name, Windows-1252
      const char* folder;  // below the program folder, UTF-8
    } cases[] = {
        {"Quarsel Sample Standard", "data/Quarsel Sample Standard"},
        {"Caf\xE9 Standard", "data/Caf\xC3\xA9 Standard"},
        {"../../elsewhere", "data"},
        {"", "data"},
    };
    for (const auto& c : cases) {
      standard.Name = c.name;
      // Each installation asks afresh from the standard it starts with.
      InstallDatabaseTools(env, DatabaseToolsContextFor());
      master = std::make_unique<FormMaster>(env);
      dialogs.clear();
      Trigger(master->findChild<QMenu*>("mnuRebuild"), "Feature Data...");
      QVERIFY2(!dialogs.empty(), c.name);
      QVERIFY2(dialogs[0].first == dir->path() / PathFromUtf8(c.folder), c.folder);
    }
  }

  void cancelledCompareDoesNothing() {
    for (QAction* a : master->DebugMenu()->actions()) {
      if (a->text() == "Compare Data...") a->trigger();
    }
    QVERIFY(statuses.empty());
  }
};

QTEST_MAIN(MasterDatabaseToolsTest)
#include "master_database_tools.moc"
