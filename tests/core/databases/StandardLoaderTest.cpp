/*
 * Tests LoadStandard and LoadDefaultStandard on description files written into a scratch folder.
 * They cover header keys, WRF blocks, inline data after a marker, databases named by sref lines,
 * error codes and messages, logged warnings, letter case in file names, and the default standard
 * named in user.dtb. ProgramFolder gives each test its own empty folder. CaptureLogSink keeps the
 * log lines written while it exists, and the tests treat lines holding "\cf12" as red.
 */
#include <gtest/gtest.h>
#include "base/Platform.h"

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/CaptureLogSink.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"

namespace qlmw {
namespace {

// A scratch program folder, removed afterwards.
class ProgramFolder : public ::testing::Test {
 protected:
  // Parameterised test names contain '/', which is replaced so the folder name stays a single path
  // component.
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("qlmw_std_" + name);
    // Anything left from an earlier run that stopped midway is removed, so each test starts from
    // an empty folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the "\r\n" line ends exactly as written, on every platform.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

// The smallest sound database: one sound, "a", which tests use to tell sref data apart from inline
// data.
const char* kSounds = "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\nEnd.SoundFX\r\n";
// A weapons database holding only ZNULLWEAPON, every number zero and every text empty. It gives
// the weapons family exactly one slot.
const char* kWeapons =
    "QLMW 2.0.Text\r\nNew.Weps\r\n\"ZNULLWEAPON\",\"None\",0,0,0,0,0,0,0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"\",\"\"\r\nEnd.Weps\r\n";

using StandardLoaderTest = ProgramFolder;

TEST_F(StandardLoaderTest, ReadsKeysWrfBlocksAndDatabases) {
  Write("sounds.dtb", kSounds);
  Write("Std.sdb",
        "id=SMP\r\n"
        "Name = Sample Standard\r\n"
        "note=first line\r\n"
        "NOTE=second line\r\n"
        "preq=Base Mod,12,base.wdg\r\n"
        "nref=ref text\r\n"
        "unknown=ignored\r\n"
        "sref=sounds.dtb\r\n"
        "sref=notes.txt\r\n"
        "wrf=stats.wrf\r\n"
        "ID=STATS\r\n"
        "note=the stats\r\n"
        "  file: stats\\weapons.txt\r\n"
        "// file: hidden\r\n"
        "End.WRF\r\n"
        "wrf=extra.wrf\r\n"
        "ID=EXTRA\r\n"
        "End.WRF\r\n"
        "add.wrf=STATS\r\n"
        "add.wrf=NOSUCH\r\n");
  Standard s;
  std::string error;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s, &error), kLoadOk) << error;
  EXPECT_EQ(s.FileName, "Std.sdb");
  EXPECT_EQ(s.ID, "SMP");
  EXPECT_EQ(s.Name, "Sample Standard");
  EXPECT_EQ(s.Notes, "first line\r\nsecond line\r\n");
  EXPECT_EQ(s.Reference, "ref text");
  ASSERT_EQ(s.PrereqCount(), 1);
  // The preq fields "Base Mod,12,base.wdg" end up as file, name and number: {"base.wdg", "Base
  // Mod", 12}.
  EXPECT_EQ(s.PrereqMods[1], (WdgRef{"base.wdg", "Base Mod", 12}));
  ASSERT_EQ(s.WrfCount(), 2);
  EXPECT_EQ(s.Wrfs[1].ID, "STATS");
  EXPECT_EQ(s.Wrfs[1].Note, "the stats");
  EXPECT_EQ(s.Wrfs[1].WrfFile, "stats.wrf");
  EXPECT_EQ(s.Wrfs[1].Lines, std::vector<std::string>{"file: stats\\weapons.txt"});
  // Each defined entry is used once, however often it is named.
  EXPECT_EQ(s.UsedWrfs, (std::vector<std::int16_t>{0, 1, 2}));
  EXPECT_EQ(s.Sounds.Count(), 1);
}

// A second block for the same WRF file reuses entry 1. The ID from the first block stays, while
// the lines are replaced by those of the second block.
TEST_F(StandardLoaderTest, RedefiningAWrfReusesItsEntry) {
  Write("Std.sdb", "wrf=a.wrf\r\nID=A\r\nx: 1\r\nEnd.WRF\r\nwrf=a.wrf\r\ny: 2\r\nEnd.WRF\r\n");
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s), kLoadOk);
  ASSERT_EQ(s.WrfCount(), 1);
  EXPECT_EQ(s.Wrfs[1].ID, "A");
  EXPECT_EQ(s.Wrfs[1].Lines, std::vector<std::string>{"y: 2"});
  EXPECT_EQ(s.UsedWrfCount(), 1);
}

// With the header-only flag set, the header keys are still read, but neither the sref database nor
// the inline section is loaded.
TEST_F(StandardLoaderTest, HeaderOnlyLoadsNoDatabase) {
  Write("sounds.dtb", kSounds);
  Write("Std.sdb", "id=X\r\nsref=sounds.dtb\r\nbegin\r\nNew.SoundFX\r\n\"b\",\"b.wav\"\r\nEnd.SoundFX\r\n");
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", true, s), kLoadOk);
  EXPECT_EQ(s.ID, "X");
  EXPECT_EQ(s.Sounds.Count(), 0);
}

struct InlineCase {
  const char* marker;
};

class InlineDataTest : public ProgramFolder, public ::testing::WithParamInterface<InlineCase> {};

// Once the marker line is passed, "id=" is no longer read as a key, so the ID stays "X", and the
// inline SoundFX section is loaded. The cases show the marker is "begin" in any case, or a line
// starting with "data=" in any case with anything after it.
TEST_P(InlineDataTest, DataAfterTheMarkerIsReadAsSections) {
  Write("Std.sdb", std::string("id=X\r\n") + GetParam().marker +
                       "\r\nid=not a key any more\r\nNew.SoundFX\r\n\"b\",\"b.wav\"\r\nEnd.SoundFX\r\n");
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s), kLoadOk);
  EXPECT_EQ(s.ID, "X");
  ASSERT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Sounds.At(1).Name, "b");
}

INSTANTIATE_TEST_SUITE_P(Markers, InlineDataTest,
                         ::testing::Values(InlineCase{"begin"}, InlineCase{"BEGIN"}, InlineCase{"data="},
                                           InlineCase{"Data=anything"}));

// Without a marker, section lines after the header are not read as data. The one sound is "a" from
// sounds.dtb, not the inline "b".
TEST_F(StandardLoaderTest, WithoutMarkerOnlySrefDataIsLoaded) {
  Write("sounds.dtb", kSounds);
  Write("Std.sdb", "sref=sounds.dtb\r\nNew.SoundFX\r\n\"b\",\"b.wav\"\r\nEnd.SoundFX\r\n");
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s), kLoadOk);
  ASSERT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Sounds.At(1).Name, "a");
}

struct FailureCase {
  const char* name;
  const char* sdb;  // written as Std.sdb when not null
  int result;
};

class StandardFailureTest : public ProgramFolder, public ::testing::WithParamInterface<FailureCase> {};

// bad.dtb exists in every case, so an sref to it gives an unreadable database rather than a
// missing one. Every case must return its code and leave some text in the error message.
TEST_P(StandardFailureTest, ReportsTheError) {
  Write("bad.dtb", "not a database\r\n");
  if (GetParam().sdb) Write("Std.sdb", GetParam().sdb);
  Standard s;
  s.ID = "previous";
  std::string error;
  EXPECT_EQ(LoadStandard(dir_, GetParam().name, false, s, &error), GetParam().result);
  EXPECT_FALSE(error.empty());
}

// The cases are: an empty name; a missing file; a name that leaves the folder, which counts as not
// found even though Std.sdb exists one level down; a standard whose only database is missing; and
// one database invalid plus one missing. In that last case the result is kLoadInvalid, not
// kLoadNotFound.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardFailureTest,
    ::testing::Values(FailureCase{"", nullptr, kLoadEmptyName}, FailureCase{"Missing.sdb", nullptr, kLoadNotFound},
                      FailureCase{"../Std.sdb", "id=X\r\n", kLoadNotFound},
                      // Nothing to load at all: every database named fails.
                      FailureCase{"Std.sdb", "id=X\r\nsref=missing.dtb\r\n", kLoadNotFound},
                      FailureCase{"Std.sdb", "id=X\r\nsref=bad.dtb\r\nsref=missing.dtb\r\n", kLoadInvalid}));

struct BrokenDatabaseCase {
  const char* name;
  const char* sref;
  const char* reason;  // part of the red line
  // Only the case name is printed, so failure messages and test names stay short.
  friend void PrintTo(const BrokenDatabaseCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenDatabaseTest : public ProgramFolder, public ::testing::WithParamInterface<BrokenDatabaseCase> {};

// One database that cannot be read costs the standard that database only:
// the others load, and a red line names the one left out.
TEST_P(BrokenDatabaseTest, OtherDatabasesStillLoad) {
  const BrokenDatabaseCase& c = GetParam();
  Write("bad.dtb", "not a database\r\n");
  Write("sounds.dtb", kSounds);
  Write("n.dtb", kWeapons);
  // The broken sref sits between two good ones, which checks that loading carries on past it and
  // that the database before it is also kept.
  Write("Std.sdb", std::string("id=X\r\nsref=n.dtb\r\nsref=") + c.sref + "\r\nsref=sounds.dtb\r\n");
  CaptureLogSink log;
  Standard s;
  std::string error;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s, &error), kLoadOk) << error;
  EXPECT_EQ(s.ID, "X");
  EXPECT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Data.Table(Family::Weapons).SlotCount(), 1);
  std::vector<std::string> red;
  for (const auto& line : log.lines) {
    if (line.find("\\cf12") != std::string::npos) red.push_back(line);
  }
  bool named = false;
  for (const auto& line : red) {
    // A matching red line must hold both the "Standard Std.sdb loaded without <sref>" phrase and
    // the case's reason.
    named = named || (line.find(std::string("Standard Std.sdb loaded without ") + c.sref) != std::string::npos &&
                      line.find(c.reason) != std::string::npos);
  }
  EXPECT_TRUE(named) << ::testing::PrintToString(red);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDatabaseTest,
                         ::testing::Values(BrokenDatabaseCase{"Missing", "missing.dtb", "not found"},
                                           BrokenDatabaseCase{"NotADatabase", "bad.dtb", "is not a QLMW database"},
                                           BrokenDatabaseCase{"Outside", "..\\outside.dtb", "outside"}),
                         [](const ::testing::TestParamInfo<BrokenDatabaseCase>& info) {
                           return std::string(info.param.name);
                         });

// Standards written on a case-insensitive file system name their files in
// any case: the description file, its databases and the "load" line of
// "user.dtb" are found all the same.
TEST_F(StandardLoaderTest, FileNamesMatchInAnyLetterCase) {
  Write("Sounds.DTB", kSounds);
  Write("Std.sdb", "id=CASE\r\nsref=sounds.dtb\r\n");
  // user.dtb names the standard in upper case while the file on disk is "Std.sdb". FileName keeps
  // the spelling used in user.dtb.
  Write("user.dtb", "QLMW 2.0\r\nload STD.SDB\r\n");
  CaptureLogSink log;
  Standard s;
  std::string error;
  ASSERT_EQ(LoadDefaultStandard(dir_, s, &error), kLoadOk) << error;
  EXPECT_EQ(s.ID, "CASE");
  EXPECT_EQ(s.FileName, "STD.SDB");
  EXPECT_EQ(s.Sounds.Count(), 1);
  // No "loaded without" line proves that "sounds.dtb" matched "Sounds.DTB".
  EXPECT_FALSE(log.Contains("loaded without"));
}

TEST_F(StandardLoaderTest, ExactFileNameWinsOverOtherCases) {
  // Three files whose names differ only in case can exist only where the file system tells them
  // apart.
  if (kCaseInsensitiveFiles) GTEST_SKIP() << "this file system cannot hold names differing only in case";
  Write("Std.sdb", "id=EXACT\r\n");
  Write("STD.sdb", "id=UPPER\r\n");
  Write("std.sdb", "id=LOWER\r\n");
  Standard s;
  // The same Standard is reused with the header-only flag set. An exact name picks its own file.
  // "StD.SdB" has no exact match and is expected to find "STD.sdb".
  for (const auto& [name, id] : {std::pair{"Std.sdb", "EXACT"}, std::pair{"STD.sdb", "UPPER"},
                                 std::pair{"std.sdb", "LOWER"}, std::pair{"StD.SdB", "UPPER"}}) {
    ASSERT_EQ(LoadStandard(dir_, name, true, s), kLoadOk) << name;
    EXPECT_EQ(s.ID, id) << name;
  }
}

// A name made only of digits returns kLoadOk and leaves the Standard as it was.
TEST_F(StandardLoaderTest, NumericNameLeavesTheStandardAlone) {
  Standard s;
  s.ID = "kept";
  EXPECT_EQ(LoadStandard(dir_, "12", false, s), kLoadOk);
  EXPECT_EQ(s.ID, "kept");
}

// The Brains section has no ZNULLBRAIN, so a warning is logged. The weapons database does hold
// ZNULLWEAPON, so no warning for it.
TEST_F(StandardLoaderTest, MissingNullItemIsAWarning) {
  Write("w.dtb",
        "QLMW 2.0.Text\r\nNew.Brains\r\n\"CMD1\",\"One\",0,1,2,3,\"\"\r\nEnd.Brains\r\n");
  Write("n.dtb", kWeapons);
  Write("Std.sdb", "sref=w.dtb\r\nsref=n.dtb\r\n");
  CaptureLogSink log;
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s), kLoadOk);
  EXPECT_TRUE(log.Contains("ZNULLBRAIN is missing"));
  EXPECT_FALSE(log.Contains("ZNULLWEAPON is missing"));
}

// A standard may hold what a project file cannot: each such value is told
// once, at the record that brings it, and the standard keeps it whole.
TEST_F(StandardLoaderTest, ValuesAProjectCannotHoldAreReportedByTheirDatabase) {
  const std::string longName(70, 'N');
  Write("w.dtb", "QLMW 2.0.Text\r\nNew.Brains\r\n\"ZNULLBRAIN\",\"None\",0,0,0,0,\"\"\r\n\"CMD1\",\"" + longName +
                     "\",0,40000,2,3,\"\"\r\n\"CMD2\",\"Two\",9,1,2,3,\"\"\r\nEnd.Brains\r\n");
  Write("x.dtb", kSounds);
  Write("Std.sdb", "sref=w.dtb\r\nsref=x.dtb\r\n");
  CaptureLogSink log;
  Standard s;
  ASSERT_EQ(LoadStandard(dir_, "Std.sdb", false, s), kLoadOk);
  EXPECT_TRUE(log.Contains("w.dtb line 4 [Brains] CMD1: cost 40000 is outside what a project file keeps (-32768 to 32767); "
                           "compiled as it is while the item is not customised; customising it stores 32767"));
  EXPECT_TRUE(log.Contains("w.dtb line 4 [Brains] CMD1: name \"" + longName.substr(0, 40) +
                           "...\" (70 characters) is longer than a project file keeps (63 characters)"));
  EXPECT_TRUE(log.Contains("w.dtb line 5 [Brains] CMD2: tech level 9 is outside what a project file keeps (0 to 7); "
                           "read as 1"));
  // x.dtb is loaded after w.dtb, and the cost of CMD1 must not be reported again while it loads.
  int told = 0;
  for (const std::string& line : log.lines) told += line.find("CMD1: cost") != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 1) << "a value is told once, not again for every later database";
  // Slot 1 is ZNULLBRAIN, so CMD1 sits in slot 2, with its out-of-range cost and full name kept
  // unchanged.
  const ItemRecord& cmd = s.Data.Table(Family::Commanders).Items[2];
  EXPECT_EQ(cmd.Parm(1), 40000);
  EXPECT_EQ(cmd.Name, longName);
}

// Without user.dtb the result is kLoadEmptyName. "Load" with a capital letter is accepted, and a
// name that leaves the folder gives kLoadNotFound.
TEST_F(StandardLoaderTest, DefaultStandardComesFromUserDtb) {
  Write("sounds.dtb", kSounds);
  Write("Std.sdb", "id=DEF\r\nsref=sounds.dtb\r\n");
  Standard s;
  EXPECT_EQ(LoadDefaultStandard(dir_, s), kLoadEmptyName);
  Write("user.dtb", "QLMW 2.0\r\nLoad Std.sdb\r\n");
  ASSERT_EQ(LoadDefaultStandard(dir_, s), kLoadOk);
  EXPECT_EQ(s.ID, "DEF");
  EXPECT_EQ(s.Sounds.Count(), 1);
  Write("user.dtb", "QLMW 2.0\r\nload ../Std.sdb\r\n");
  EXPECT_EQ(LoadDefaultStandard(dir_, s), kLoadNotFound);
}

}  // namespace
}  // namespace qlmw
