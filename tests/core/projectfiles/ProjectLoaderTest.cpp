// Loading files of every kind into a separate project and standard.

#include <gtest/gtest.h>
#include "base/Platform.h"

#include <fstream>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "base/StringUtil.h"
#include "base/TempDir.h"
#include "projectfiles/DataFileType.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

void WriteAll(const fs::path& p, const std::string& bytes) {
  // Binary mode writes the bytes exactly, with CR LF pairs and NULs unchanged.
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string Crlf(std::initializer_list<std::string> lines) {
  std::string s;
  // Every line ends in CR LF, the last one included.
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

struct LoaderFixture : ::testing::Test {
  TempDir dir;
  // The loaded standard named in env. Other carries one extra weapon so its data can be told
  // apart. Old is built up record by record for the 1.x formats.
  Standard current;
  Standard other;
  Standard old;
  ScriptedPrompter prompter;
  std::vector<std::string> loadedNames;
  // The load sees current as its standard, records messages in the fixture prompter, and uses
  // kCreatorRevision as its creator revision.
  LoadEnvironment env{current, prompter, {}, {}, kCreatorRevision};

  void SetUp() override {
    current.FileName = kStdName;
    current.Data = SmallStandard();
    other.FileName = "Other.sdb";
    other.Data = SmallStandard();
    other.Data.Table(1).Items.push_back(Rec(1, "OtherOnly", 9));
    old.FileName = "version110.sdb";
    // MG1Mk1 takes slot 1 and RocketSuper slot 2 of the old standard; a 1.x weapon the standard
    // does not know goes after them. The two sounds are what a 1.x weapon with an empty sound
    // falls back to.
    ItemRecord mg = NewRecord(1);
    mg.ID = "MG1Mk1";
    mg.Name = "Machinegun";
    mg.SetStri(8, "mg.wav");
    mg.SetStri(9, "boom.wav");
    old.Data.Table(1).Items.push_back(mg);
    ItemRecord rocket = NewRecord(1);
    rocket.ID = "RocketSuper";
    old.Data.Table(1).Items.push_back(rocket);
    // Bodies in this order match the first three chassis rows of a 1.x file. Each costs 100 (Parm
    // 2), the cost the chassis test writes for a row that is unchanged.
    for (int i = 0; i < 3; ++i) {
      ItemRecord b = NewRecord(8);
      b.ID = i == 0 ? "TransporterBody" : i == 1 ? "Body9REC" : "Body8MBT";
      b.SetParm(2, 100);
      old.Data.Table(8).Items.push_back(b);
    }
    // The name is recorded before the lookup, so tests can check which spelling the loader asked
    // for. Matching ignores case. Any name other than other's or old's fails with -52.
    env.loadStandard = [this](std::string_view name, Standard& out) {
      loadedNames.emplace_back(name);
      for (const Standard* s : {&other, &old}) {
        if (EqualsNoCase(name, s->FileName)) {
          out = *s;
          return 0;
        }
      }
      return -52;
    };
  }

  fs::path SavedProject(const std::string& standardName, bool withItem = true) {
    // Only "Other.sdb" builds on other's data; any other name, even one no standard has, builds on
    // current's data.
    Project p = EmptyProject(standardName == "Other.sdb" ? other.Data : current.Data);
    p.StandardName = standardName;
    if (withItem) List(p, Rec(1, "Mine", 4));
    // Saving reports through a separate prompter, so the fixture's prompter holds only messages
    // from loading.
    ScriptedPrompter quiet;
    // The counter gives each saved project its own file name within the test.
    fs::path path = dir.path() / ("p" + std::to_string(counter_++) + ".wew");
    EXPECT_EQ(SaveProject(p, path, quiet), 1);
    return path;
  }

  int Load(const fs::path& path, Project& project, Standard& standard) {
    return LoadFileByName(path, env, 0, project, standard);
  }

 private:
  int counter_ = 0;
};

TEST_F(LoaderFixture, ProjectOnTheCurrentStandardDoesNotReloadIt) {
  Project project;
  Standard standard;
  int rc = Load(SavedProject(kStdName), project, standard);
  // The file names the standard already loaded, so no standard is fetched and the result has both
  // flags.
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  EXPECT_TRUE(loadedNames.empty());
  EXPECT_EQ(standard.FileName, kStdName);
  EXPECT_EQ(project.Data.Table(1).SlotCount(), 4);  // three defaults and the added item
  EXPECT_EQ(project.Data.Table(2).Items, current.Data.Table(2).Items);
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(LoaderFixture, ProjectOnAnotherStandardLoadsThatStandard) {
  Project project;
  Standard standard;
  int rc = Load(SavedProject("Other.sdb"), project, standard);
  EXPECT_TRUE(rc & kResultStandardLoaded);
  EXPECT_EQ(standard.FileName, "Other.sdb");
  // Slot 4 holding OtherOnly shows that the project was rebuilt on other's data, where that weapon
  // follows the three defaults.
  EXPECT_EQ(FindItem(1, project.Data, "OtherOnly"), 4);
  EXPECT_EQ(FindListed(1, project.Data, "Mine"), 1);
}

TEST_F(LoaderFixture, UnknownStandardIsRefusedWithItsMessage) {
  Project project;
  Standard standard;
  fs::path path = SavedProject("Missing.sdb");
  int rc = Load(path, project, standard);
  EXPECT_LT(rc, 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Cannot load " + path.string() + "; it uses an unsupported QLMW standard (Missing.sdb).");
  EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Warning);
}

TEST_F(LoaderFixture, NoCustomisedDataAsksAndCancelRefuses) {
  fs::path path = SavedProject(kStdName, false);
  // Each pass starts with an empty message list, so it sees exactly one question. Cancel must give
  // a negative result and Ok a non-negative one.
  for (PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::Ok}) {
    prompter.asked.clear();
    prompter.otherwise = answer;
    Project project;
    Standard standard;
    int rc = Load(path, project, standard);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "\"" + path.string() + "\" does not contain any customized data.");
    EXPECT_EQ(prompter.asked[0].title, "No data to load");
    EXPECT_EQ(rc >= 0, answer == PromptAnswer::Ok);
  }
}

TEST_F(LoaderFixture, RefusedKindsShowOneMessageAndFail) {
  struct Case {
    const char* name;
    std::string file;
    // The binary case is built with an explicit length because it holds a NUL byte.
    std::string bytes;  // no file is written when empty and name is "missing"
    std::string title;
  };
  const Case cases[] = {
      {"missing", "nothere.wew", "", "File Not Found"},
      {"empty", "empty.wew", "", "Unable to Comply"},
      {"binary", "junk.bin", std::string("\x01\x02\x03\x04zzzz\x00\x05", 10), "Unable to Comply"},
      {"text", "notes.txt", "hello\r\nworld\r\n", "Inavlid TXT File"},
      {"research", "res.dat", Crlf({"a", "b", "c", "CAM1DEFENSES", "CAM1RESEARCH", "x", "y", "z", "CAM1STRUCTURES",
                                    "CAM1RESEARCH"}),
       "QLMW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.asked.clear();
    fs::path path = dir.path() / c.file;
    // The "missing" case writes nothing, so the path really does not exist.
    if (std::string(c.name) != "missing") WriteAll(path, c.bytes);
    Project project;
    Standard standard;
    EXPECT_LT(Load(path, project, standard), 0);
    ASSERT_EQ(prompter.asked.size(), 1u);
    // Each refused kind produces exactly one message, and its title tells the kinds apart.
    EXPECT_EQ(prompter.asked[0].title, c.title);
  }
}

// A folder or another file that cannot be read is no "not found": the
// file-type routine says it could not analyse it.
TEST_F(LoaderFixture, AFileThatCannotBeReadShowsTheFileTypeError) {
  // A directory given a project file's name.
  fs::create_directory(dir.path() / "folder.wew");
  Project project;
  Standard standard;
  EXPECT_LT(Load(dir.path() / "folder.wew", project, standard), 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Internal Error #75 during FileType() routine -- could not analyze the specified WEW for loading.  Sorry!");
  // The title says it is a folder, while the text is the fixed file-type error.
  EXPECT_NE(prompter.asked[0].title.find("it is a folder"), std::string::npos) << prompter.asked[0].title;
  EXPECT_EQ(DataFileType(dir.path() / "folder.wew"), kFileUnreadable);
}

// Files name their standard in any letter case; the standards folder may
// hold it in another. The exact name wins when both exist.
TEST_F(LoaderFixture, StandardNamesAreFoundInAnyCase) {
  // Where file names ignore case, fs::exists would find any spelling, and this test could not tell
  // them apart.
  if (kCaseInsensitiveFiles) GTEST_SKIP() << "the file system itself finds a name in any case";
  const fs::path folder = dir.path() / "program";
  fs::create_directory(folder);
  // Empty files are enough: this loadStandard only checks the name on disk.
  WriteAll(folder / "OTHER.sdb", "");
  WriteAll(folder / "Version110.sdb", "");
  env.standardsFolder = folder;
  env.loadStandard = [this, folder](std::string_view name, Standard& out) {
    loadedNames.emplace_back(name);
    // As on a case-sensitive file system: only the name as it is on disk.
    if (!fs::exists(folder / std::string(name))) return -52;
    out = std::string(name) == "OTHER.sdb" ? other : old;
    out.FileName = std::string(name);
    return 0;
  };
  struct Case {
    const char* named;
    const char* found;
  };
  for (const Case& c : {Case{"Other.sdb", "OTHER.sdb"}, Case{"other.SDB", "OTHER.sdb"},
                        Case{"version110.sdb", "Version110.sdb"}}) {
    SCOPED_TRACE(c.named);
    loadedNames.clear();
    Project project;
    Standard standard;
    EXPECT_GE(Load(SavedProject(c.named), project, standard), 0);
    // One call per load, and it already uses the on-disk spelling rather than the spelling in the
    // file.
    EXPECT_EQ(loadedNames, std::vector<std::string>{c.found});
    EXPECT_EQ(standard.FileName, c.found);
  }
  // The 1.x formats name "version110.sdb" in lower case.
  fs::path chassis = dir.path() / "c.web";
  std::string text;
  // Fifteen groups of seven lines, each starting with a size word, make a 1.x chassis file.
  for (int i = 0; i < 15; ++i) text += Crlf({"light", "200", "3", "4", "5", "6", "7"});
  WriteAll(chassis, text);
  loadedNames.clear();
  Project project;
  Standard standard;
  EXPECT_GE(Load(chassis, project, standard), 0);
  // The lower-case name implied by 1.x files is resolved to the on-disk "Version110.sdb".
  EXPECT_EQ(loadedNames, std::vector<std::string>{"Version110.sdb"});
}

// System points are not kept in project files: a listed weapon the standard
// knows takes the standard's value, one it does not know keeps 0.
TEST_F(LoaderFixture, WeaponSystemPointsComeFromTheStandard) {
  // The standard's weapon in slot 2 gets system points (Parm 5) of 42. The listed copy carries 7
  // and the added Mine carries 9.
  current.Data.Table(1).Items[2].SetParm(5, 42);
  Project p = EmptyProject(current.Data);
  ItemRecord changed = current.Data.Table(1).Items[2];
  changed.SetParm(2, 999);
  changed.SetParm(5, 7);
  List(p, changed);
  ItemRecord added = Rec(1, "Mine", 4);
  added.SetParm(5, 9);
  List(p, added);
  fs::path path = dir.path() / "sp.wew";
  ScriptedPrompter quiet;
  ASSERT_EQ(SaveProject(p, path, quiet), 1);
  Project project;
  Standard standard;
  ASSERT_GE(Load(path, project, standard), 0);
  const FamilyTable& t = project.Data.Table(1);
  EXPECT_EQ(t.Items[static_cast<std::size_t>(t.IndexList[1])].Parm(2), 999);
  // The customised Parm 2 of 999 survives the round trip, while Parm 5 comes back as the
  // standard's 42.
  EXPECT_EQ(t.Items[static_cast<std::size_t>(t.IndexList[1])].Parm(5), 42);
  // Mine is not in the standard, so its system points come back as 0.
  EXPECT_EQ(t.Items[static_cast<std::size_t>(t.IndexList[2])].Parm(5), 0);
}

TEST(DataFileTypeTest, KindsByContent) {
  struct Case {
    std::string bytes;
    const char* name;
    int kind;
  };
  std::string chassis;
  for (int i = 0; i < 15; ++i) chassis += Crlf({i % 2 ? "Medium" : "super heavy", "1", "2", "3", "4", "5", "6"});
  const Case cases[] = {
      {"QLMW 2.6.4.Binary", "a.wew", kFileProject},
      {"QLMW 2.1.0\r\n", "a.wew", kFileProject},
      {"QLMW 3.0.0", "a.wew", kFileNotData},
      {"Ver: 1.3.0\r\n1\r\n", "w.wew", kFileWeapons1x},
      {"Ver: 1.1.0\r\n", "w.wew", kFileWeapons1x},
      {" 78\r\n100\r\n", "w.wew", kFileWeapons1x},
      {chassis, "b.web", kFileChassis1x},
      {"", "a.wew", kFileNotData},
      {"\r\n\r\n", "a.wew", kFileNotData},
      {"random text\r\n", "a.TXT", kFileUnknownText},
  };
  // The kind is chosen from the content. A "QLMW 2.x" header is a project, while "QLMW 3.0.0" and
  // blank content are not data. "Ver: 1.x" or a leading count line gives 1.x weapons. Alternating
  // size words make a chassis. Other text is unknown text.
  for (const Case& c : cases) EXPECT_EQ(DataFileTypeOfBytes(c.bytes, c.name), c.kind) << c.bytes;
  // An empty path counts as not found.
  EXPECT_EQ(DataFileType(""), kFileNotFound);
}

TEST(DataFileTypeTest, ChassisSizesAndResearchMarkers) {
  std::string research;
  for (const char* group : {"CAM1DEFENSES", "CAM1STRUCTURES", "CAM1SYSTEMS", "CAM1WEAPONS"}) {
    // Each group has five lines: three free lines, a group marker, then CAM1RESEARCH.
    research += Crlf({"q", "w", "z", group, "CAM1RESEARCH"});
  }
  EXPECT_EQ(DataFileTypeOfBytes(research, "r.txt"), kFileResearch1x);
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"q", "w", "z", "CAM1DEFENSES", "CAM1RESEARCH"}), "r.txt"), kFileResearch1x);
  // The CAM1RESEARCH line must match exactly; one trailing blank makes the file plain text.
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"q", "w", "z", "CAM1DEFENSES", "CAM1RESEARCH "}), "r.txt"), kFileUnknownText);
  // A marker without its CAM1RESEARCH line is not research.
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"q", "w", "z", "CAM1DEFENSES"}), "r.txt"), kFileUnknownText);
  // The size word is trimmed and loses its blanks; a tab inside it is kept.
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"\t Super  Heavy\t ", "1", "2", "3", "4", "5", "6", "light"}), "b.web"),
            kFileChassis1x);
  // A tab between the words is kept, so this is no size word, and a chassis file with a wrong size
  // word is not data.
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"super\theavy", "1"}), "b.web"), kFileNotData);
  // The 8th line starts the next group and must be a size word; this one is not.
  EXPECT_EQ(DataFileTypeOfBytes(Crlf({"light", "1", "2", "3", "4", "5", "6", "lightmediumsuperheavyx"}), "b.web"),
            kFileNotData);
  // A single size word without a line end is enough.
  EXPECT_EQ(DataFileTypeOfBytes("heavy", "b.web"), kFileChassis1x);
}

// Telling a file's kind reads what the tests need, not the whole file.
TEST(DataFileTypeTest, ALargeTextIsNotReadToItsEnd) {
  std::string text;
  while (text.size() < 10'000'000) text += "a line of text that is no data\r\n";
  std::size_t examined = 0;
  // The optional third argument reports how many bytes were examined. A 10 MB text is decided
  // within 4096 of them.
  EXPECT_EQ(DataFileTypeOfBytes(text, "big.txt", &examined), kFileUnknownText);
  EXPECT_LE(examined, 4096u);
  // A chassis file goes on while every 7th line names a size.
  std::string chassis;
  for (int i = 0; i < 20; ++i) chassis += Crlf({"heavy", "1", "2", "3", "4", "5", "6"});
  chassis += text;
  // 140 chassis lines pass the size check. The 141st line is text and no size word, so the result
  // is not data, reached within 8192 bytes.
  EXPECT_EQ(DataFileTypeOfBytes(chassis, "big.web", &examined), kFileNotData);
  EXPECT_LE(examined, 8192u);
  TempDir dir;
  const fs::path path = dir.path() / "big.txt";
  std::ofstream(path, std::ios::binary) << text;
  // Reading from a file gives the same kind as reading from bytes.
  EXPECT_EQ(DataFileType(path), kFileUnknownText);
}

// Lines of a 1.x weapon of format 130, values in file order.
std::vector<std::string> Weapon130(const std::string& id, const std::string& downElevation,
                                   const std::string& fireSound) {
  // The values are in file order. Only the ID, the downward elevation and the firing sound change
  // between calls.
  return {id,        "Name " + id, "10", "20", "30", "40", "256", "1024", "50", "25", "5", "0", "0", "12",
          "0",       "0",          "0",  "0",  "0",  "0",  "900", "0",    "NO", "KINETIC", "MACHINE GUN",
          "DIRECT",  "ANTI TANK",  "1",  "45", downElevation, "0", "YES", "0",   "0", "YES", "mg.pie", "mount.pie",
          "bullet.pie", fireSound, "",  "skip", "skip", "Level One", "NO", "3", "4", "5", "NO", "100", "flash.pie",
          "hit.pie", "miss.pie", "water.pie", "trail.pie"};
}

TEST_F(LoaderFixture, Weapons1xFormat130ListsOnlyChangedWeapons) {
  // The version line, a count line, then two weapons.
  std::vector<std::string> lines{"Ver: 1.3.0", "1"};
  for (const auto& l : Weapon130("MG1Mk1", "-30", "")) lines.push_back(l);
  for (const auto& l : Weapon130("NewGun", "-10", "pew.wav")) lines.push_back(l);
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  fs::path path = dir.path() / "old.wew";
  WriteAll(path, text);
  Project project;
  Standard standard;
  int rc = Load(path, project, standard);
  // MG1Mk1 is listed because it differs from old's record, and NewGun because old does not know
  // it. Both flags are set.
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  EXPECT_EQ(standard.FileName, "version110.sdb");
  const FamilyTable& t = project.Data.Table(1);
  ASSERT_EQ(t.ListCount(), 2);
  const ItemRecord& mg = t.Items[static_cast<std::size_t>(t.IndexList[1])];
  EXPECT_EQ(mg.ID, "MG1Mk1");
  EXPECT_EQ(mg.Name, "Name MG1Mk1");
  EXPECT_EQ(mg.Parm(15), 30);            // downward elevation stored negated
  EXPECT_EQ(mg.Parm(7), 40);             // format 130: durability
  EXPECT_EQ(mg.Parm(1), 8);              // "MACHINE GUN"
  EXPECT_EQ(mg.Parm(22), 1);             // an unknown warhead word
  EXPECT_EQ(mg.Stri(8), "mg.wav");       // empty firing sound from the standard
  EXPECT_EQ(mg.Flags & 0x7, 0x1u);       // "Level One"
  EXPECT_EQ(mg.Flags & 0x2000, 0x2000u); // air value 0: ground targets
  const ItemRecord& added = t.Items[static_cast<std::size_t>(t.IndexList[2])];
  EXPECT_EQ(added.ID, "NewGun");
  // Slot 3, because the standard's two weapons hold slots 1 and 2.
  EXPECT_EQ(t.IndexList[2], 3);  // after the standard's two weapons
}

TEST_F(LoaderFixture, Weapons1xFormat100TakesIdsFromTheListAndStopsAtTheEnd) {
  // Format 100: no version line of its own beyond the count 78, no IDs, no files.
  std::vector<std::string> lines{"78", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                 "15", "16", "17", "18", "19", "20", "YES", "HEAT", "ROCKET", "INDIRECT",
                                 "FLAMER", "0", "10", "-20", "0", "NO", "60", "2"};
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  fs::path path = dir.path() / "v10.wew";
  WriteAll(path, text);
  Project project;
  Standard standard;
  EXPECT_GE(Load(path, project, standard), 0);
  const FamilyTable& t = project.Data.Table(1);
  ASSERT_EQ(t.ListCount(), 1);
  const ItemRecord& w = t.Items[static_cast<std::size_t>(t.IndexList[1])];
  EXPECT_EQ(w.ID, "RocketSuper");
  EXPECT_EQ(w.Parm(4), 4);  // hit points in formats 100 and 110
  EXPECT_EQ(w.Parm(1), 3);
  EXPECT_EQ(w.Parm(33), 1);
  EXPECT_EQ(w.Parm(22), 4);
  EXPECT_EQ(w.Flags & 0x6000, 0x6000u);  // air value 60: both target kinds
  EXPECT_EQ(w.Flags & 0x1000, 0u);       // rotation 0: fixed turret
}

TEST_F(LoaderFixture, Weapons1xAllUnchangedAsksTheNoDataQuestion) {
  std::string text = "Ver: 1.1.0\r\n0\r\n";
  // The first weapon of formats 100/110 is RocketSuper: a fresh record in the old standard.
  for (const char* v : {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                        "0", "0", "NO", "KINETIC", "CANNON", "DIRECT", "ANTI PERSONNEL", "0", "0", "0", "0", "NO", "0",
                        "0", "NO", "", "", "", "", ""}) {
    text += std::string(v) + "\r\n";
  }
  fs::path path = dir.path() / "same.wew";
  WriteAll(path, text);
  // Light world "NO", air 0 gives ground targets: make the standard's weapon match.
  old.Data.Table(1).Items[2].Flags = 0x2000;
  Project project;
  Standard standard;
  prompter.otherwise = PromptAnswer::Cancel;
  // With Cancel answering the no-data question, the load gives -1 and the question is asked once.
  EXPECT_EQ(Load(path, project, standard), -1);
  EXPECT_EQ(prompter.Count("does not contain any customized data."), 1);
}

TEST_F(LoaderFixture, Chassis1xListsTheChangedChassis) {
  std::string text;
  for (int i = 0; i < 15; ++i) {
    // Row 1 costs 250 and row 2 is HEAVY; every other row repeats a standard body's cost and light
    // size.
    std::string cost = i == 1 ? "250" : "100";
    text += Crlf({i == 2 ? "HEAVY" : "light", cost, "0", "0", "0", "0", "0"});
  }
  fs::path path = dir.path() / "bodies.web";
  WriteAll(path, text);
  Project project;
  Standard standard;
  int rc = Load(path, project, standard);
  EXPECT_EQ(rc & kResultCustomised, kResultCustomised);
  const FamilyTable& t = project.Data.Table(8);
  std::vector<std::string> listed;
  for (int p = 1; p <= t.ListCount(); ++p) listed.push_back(t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(p)])].ID);
  // Body9REC costs more, Body8MBT is heavy, the twelve unknown IDs are new.
  ASSERT_EQ(listed.size(), 14u);
  EXPECT_EQ(listed[0], "Body9REC");
  EXPECT_EQ(listed[1], "Body8MBT");
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(LoaderFixture, OldestProjectLayoutWithoutSections) {
  // Format 2.2.0: no kind text, standard "version111.sdb" implied, warheads
  // with a stored byte per row (10 columns at this version), then weapons.
  WewWriter w;
  w.Fixed("QLMW 2.2.0");
  w.U8(6);  // warhead count
  for (int row = 1; row <= 6; ++row) {
    w.U8(row == 3 ? 1 : 0);
    if (row == 3) {
      // Row 3 stores ten columns, 500 to 509. Rows with a 0 byte store nothing.
      for (int c = 0; c < 10; ++c) w.I16(500 + c);
    }
  }
  w.U8(1);  // one weapon, running to the end of the file
  w.Plain("OldGun");
  w.Plain("Old Gun");          // names are plain in these files
  w.U8(1);                     // one associated structure (versions 220..229)
  w.Plain("Std7_2");
  w.Plain("Tower");
  w.U8(0x09);                  // status: design 0x01, tech one 0x08 (old bit order)
  w.U8(2);                     // subclass
  w.I16(11); w.I16(12); w.I16(13);
  w.I32(14);                   // weight
  w.I16(3);                    // VTOL runs
  w.I16(1); w.I16(20); w.I16(30);  // rotation, downward, upward
  w.I32(0); w.I32(500); w.I32(900);  // minimum, short, long range
  w.I16(70); w.I16(40);        // hit chances
  w.U8(0x80 | 0x18 | 2);       // targeting: ground (old meaning), moving, path 2
  w.I16(1); w.I16(2); w.I16(3); w.I16(4); w.I16(5);
  w.U8((2 << 3) | 0x02);       // warhead 2, thermal
  w.I16(64); w.I16(50); w.I16(-1);  // blast radius, hit, damage
  w.U8(0x40);                  // effects: lights world
  w.U8(120);                   // explosion size
  w.I16(6);                    // impact visibility
  w.I16(32); w.I16(7); w.I16(15);  // incendiary radius, damage, duration
  w.I16(8);                    // shot reload
  w.U8(4); w.I16(9);           // salvo size, salvo reload
  for (const char* s : {"hit.pie", "*", "*", "gun.pie", "mount.pie", "flash.pie", "shell.pie"}) w.Plain(s);
  w.I16(10); w.I16(1);
  for (const char* s : {"", "fire.wav", "boom.wav"}) w.Plain(s);
  // The implied "version111.sdb" resolves to other's data through the fixture's loadStandard.
  other.FileName = "version111.sdb";
  fs::path path = dir.path() / "ancient.wew";
  WriteAll(path, w.Data());
  Project project;
  Standard standard;
  int rc = Load(path, project, standard);
  ASSERT_GE(rc, 0) << (prompter.asked.empty() ? "" : prompter.asked[0].text);
  EXPECT_EQ(standard.FileName, "version111.sdb");
  EXPECT_TRUE(project.Data.Warheads.Rows[3].Customised);
  EXPECT_EQ(project.Data.Warheads.Rows[3].Values[1], 500);
  EXPECT_EQ(project.Data.Warheads.Rows[3].Values[5], current.Data.Warheads.Rows[3].Values[5]);  // not held
  // Values[1] to [4] take columns 500 to 503, Values[5] is skipped, and Values[6] takes 504.
  EXPECT_EQ(project.Data.Warheads.Rows[3].Values[6], 504);
  int pos = FindListed(1, project.Data, "OldGun");
  ASSERT_GT(pos, 0);
  const ItemRecord& g = project.Data.Table(1).Items[static_cast<std::size_t>(project.Data.Table(1).IndexList[static_cast<std::size_t>(pos)])];
  EXPECT_EQ(g.Name, "Old Gun");
  EXPECT_EQ(g.Flags & 0xF, 0x9u);
  // Downward 20 lands in Parm 15 and upward 30 in Parm 14 without the negation the 1.x text format
  // applies.
  EXPECT_EQ(g.Parm(15), 20);
  EXPECT_EQ(g.Parm(14), 30);
  EXPECT_EQ(g.Parm(10), 500);
  EXPECT_EQ(g.Parm(13), 40);
  EXPECT_EQ(g.Parm(33), 2);
  EXPECT_EQ(g.Flags & 0x2000, 0x2000u);
  EXPECT_EQ(g.Flags & 0x800, 0x800u);
  EXPECT_EQ(g.Flags & 0x1000, 0x1000u);
  EXPECT_EQ(g.Flags & 0x40000, 0x40000u);
  EXPECT_EQ(g.Parm(25), -1);
  EXPECT_EQ(g.Parm(34), 120);
  EXPECT_EQ(g.Parm(27), 15);
  EXPECT_EQ(g.Flags & 0x80000, 0x80000u);
  EXPECT_EQ(g.Parm(18), 4);
  EXPECT_EQ(g.Stri(6), "hit.pie");
  // Both "*" entries after hit.pie come out as hit.pie; Stri 7 is the one checked here.
  EXPECT_EQ(g.Stri(7), "hit.pie");
  EXPECT_EQ(g.Stri(9), "boom.wav");
  int tower = FindListed(7, project.Data, "Std7_2");
  ASSERT_GT(tower, 0);
  // The associated structure is listed in family 7 under the ID and name the file gives.
  EXPECT_EQ(project.Data.Table(7).Items[static_cast<std::size_t>(project.Data.Table(7).IndexList[static_cast<std::size_t>(tower)])].Name, "Tower");
}

}  // namespace
}  // namespace qlmw
