// The compare and compact tools: both work by meaning, through the loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/AtomicFile.h"
#include "base/CaptureLogSink.h"
#include "base/TempDir.h"
#include "databases/DatabaseCompact.h"
#include "databases/DatabaseCompare.h"
#include "databases/DatabaseFile.h"
#include "databases/DatabaseToolCommands.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "StandardDump.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;
// Folder of the shipped sample standard, taken from the QLMW_DATA_DIR definition given to the
// build. Tests only read from it and write their changes into temporary folders.
const fs::path kDataDir{QLMW_DATA_DIR};

// A failed read is recorded as a non-fatal failure, and the test goes on with whatever the string
// holds.
std::string ReadAll(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(p, bytes));
  return bytes;
}

// Creates parent folders first, so names such as "in/Edited.dtb" or "x.txt/a.dtb" can be written.
// Returns the full path for the calls under test.
fs::path Put(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories((folder / name).parent_path());
  EXPECT_TRUE(WriteFileAtomic(folder / name, bytes));
  return folder / name;
}

// Replaces the first occurrence only. If the sample no longer holds the text, a non-fatal failure
// is recorded and the text comes back unchanged, so the test that follows does not pass by
// accident.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The sample's weapons file with one weapon changed and one added after it.
std::string EditedWeapons() {
  // Each weapon record spans two CRLF lines. start is the Gatling record, second is the start of
  // its second line, and end is just past that line's CRLF.
  std::string text = ReadAll(kDataDir / "SampleWeapons.dtb");
  const std::size_t start = text.find("\"QW-Gatling\"");
  const std::size_t second = text.find("\r\n", start) + 2;
  const std::size_t end = text.find("\r\n", second) + 2;
  std::string added = text.substr(start, end - start);
  // The copy gets a new ID and name and is inserted right after Gatling. Changing the Mortar's 110
  // to 115 then gives exactly two differences: one added item and one changed item.
  added = Replace(added, "\"QW-Gatling\",\"Rotary Slug Gun\"", "\"QW-Added\",\"Added Gun\"");
  text.insert(end, added);
  return Replace(text, "\"QW-Mortar\",\"Arc Mortar\",1,110", "\"QW-Mortar\",\"Arc Mortar\",1,115");
}

// What compact promises: the base with the compacted file on top loads as
// the base with the original file on top.
void ExpectCompactedLoadsAsFile(const fs::path& base, const fs::path& file, const CompactResult& compact) {
  // The compacted bytes go beside the edited file. LoadDatabaseFile layers each file onto the
  // standard it is given: expected is base then file, actual is base then compacted. The dumps
  // give a readable difference on failure, and the two equality checks compare the item data and
  // the sound list directly.
  const fs::path compacted = Put(file.parent_path(), "Compacted.dtb", compact.Bytes);
  std::string error;
  Standard expected, actual;
  ASSERT_TRUE(LoadDatabaseFile(base, expected, error)) << error;
  ASSERT_TRUE(LoadDatabaseFile(file, expected, error)) << error;
  ASSERT_TRUE(LoadDatabaseFile(base, actual, error)) << error;
  ASSERT_TRUE(LoadDatabaseFile(compacted, actual, error)) << error;
  EXPECT_EQ(test::DumpStandard(actual), test::DumpStandard(expected)) << compact.Bytes;
  EXPECT_TRUE(actual.Data == expected.Data) << compact.Bytes;
  EXPECT_TRUE(actual.Sounds == expected.Sounds) << compact.Bytes;
}

// Modifications is 2, for QW-Added and QW-Mortar. Nothing is dropped or moved, so both reports
// stay empty.
TEST(DatabaseCompactTest, BasePlusCompactedLoadsAsTheEditedFile) {
  CaptureLogSink quiet;
  TempDir dir;
  const fs::path base = kDataDir / "SampleWeapons.dtb";
  const fs::path edited = Put(dir.path(), "Edited.dtb", EditedWeapons());
  CompactResult compact;
  std::string error;
  ASSERT_TRUE(CompactDatabase(edited, base, compact, error)) << error;
  EXPECT_EQ(compact.Modifications, 2) << compact.Bytes;
  EXPECT_TRUE(compact.Removed.empty());
  EXPECT_TRUE(compact.Reordered.empty());
  ExpectCompactedLoadsAsFile(base, edited, compact);
}

// A base of two brains and one sound, for the small compact cases.
const std::string kSmallBase =
    "New.Brains\r\n\"ZNULLBRAIN\",\"N\",0,0,0,0,\"0\"\r\n\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"
    "End.Brains\r\nNew.SoundFX\r\n\"boom\",\"boom.wav\"\r\nEnd.SoundFX\r\n";

// The file drops QC-A and changes boom's file. The dropped item cannot be written as an edit, so
// it is reported in Removed as "Brains QC-A". The changed sound table is copied whole as a New
// section, which counts as the single modification, and Brains is left as an empty Edit section.
TEST(DatabaseCompactTest, ReportsBaseItemsTheFileDropsAndCopiesChangedTables) {
  CaptureLogSink quiet;
  TempDir dir;
  const std::string head = "QLMW 2.0.Text\r\n";
  const fs::path base = Put(dir.path(), "Base.dtb", head + kSmallBase);
  const fs::path file = Put(dir.path(), "File.dtb",
                            head + "New.Brains\r\n\"ZNULLBRAIN\",\"N\",0,0,0,0,\"0\"\r\nEnd.Brains\r\n"
                                   "New.SoundFX\r\n\"boom\",\"bang.wav\"\r\nEnd.SoundFX\r\n");
  CompactResult compact;
  std::string error;
  ASSERT_TRUE(CompactDatabase(file, base, compact, error)) << error;
  ASSERT_EQ(compact.Removed.size(), 1u);
  EXPECT_EQ(compact.Removed[0], "Brains QC-A");
  EXPECT_EQ(compact.Modifications, 1);
  EXPECT_NE(compact.Bytes.find("New.SoundFX\r\n\"boom\",\"bang.wav\"\r\nEnd.SoundFX"), std::string::npos) << compact.Bytes;
  EXPECT_NE(compact.Bytes.find("Edit.Brains\r\nEnd.Brains"), std::string::npos) << compact.Bytes;
}

// A list without its null item keeps slot 1 free, and that slot has no ID
// a new item could be placed behind: the items in front of the first base
// item still come back in their places.
TEST(DatabaseCompactTest, NewItemsAheadOfTheBaseKeepTheirPlacesBehindAFreeNullSlot) {
  // QC-X and QC-Y come before QC-A and QC-Z after it, so there are three new items and three
  // modifications. None is removed or reordered.
  CaptureLogSink quiet;
  TempDir dir;
  const std::string head = "QLMW 2.0.Text\r\nNew.Brains\r\n";
  const std::string a = "\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n";
  const fs::path base = Put(dir.path(), "Base.dtb", head + a + "End.Brains\r\n");
  const fs::path file = Put(dir.path(), "File.dtb",
                            head + "\"QC-X\",\"X\",1,7,0,0,\"x\"\r\n\"QC-Y\",\"Y\",1,8,0,0,\"x\"\r\n" + a +
                                "\"QC-Z\",\"Z\",1,9,0,0,\"x\"\r\nEnd.Brains\r\n");
  CompactResult compact;
  std::string error;
  ASSERT_TRUE(CompactDatabase(file, base, compact, error)) << error;
  EXPECT_TRUE(compact.Removed.empty());
  EXPECT_TRUE(compact.Reordered.empty());
  EXPECT_EQ(compact.Modifications, 3);
  ExpectCompactedLoadsAsFile(base, file, compact);
}

// Malformed files: every section is where the loader finds it, so loading
// the base and then the compacted file gives what the file gives.
struct CompactCase {
  // Name printed by PrintTo in place of the case's bytes.
  const char* label;
  // Bytes after the shared header line. Each case leaves out or misplaces an End line, or adds an
  // unknown section.
  std::string file;  // after the header line
  int modifications; // items written plus tables copied
};
// Without this, gtest would print the case as raw bytes; the label keeps failure output readable.
void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.label; }

class DatabaseCompactCaseTest : public ::testing::TestWithParam<CompactCase> {};

// Both reports must stay empty. The count shows how many items and tables each malformed layout
// still makes compact write.
TEST_P(DatabaseCompactCaseTest, BasePlusCompactedLoadsAsBasePlusFile) {
  CaptureLogSink quiet;
  TempDir dir;
  const std::string head = "QLMW 2.0.Text\r\n";
  const fs::path base = Put(dir.path(), "Base.dtb", head + kSmallBase);
  const fs::path file = Put(dir.path(), "File.dtb", head + GetParam().file);
  CompactResult compact;
  std::string error;
  ASSERT_TRUE(CompactDatabase(file, base, compact, error)) << error;
  EXPECT_TRUE(compact.Removed.empty());
  EXPECT_TRUE(compact.Reordered.empty());
  ExpectCompactedLoadsAsFile(base, file, compact);
  EXPECT_EQ(compact.Modifications, GetParam().modifications) << compact.Bytes;
}

// QC-A's cost goes from 5 to 6, and boom gets another file. Neither piece has an End line, so each
// case closes the sections itself, or leaves them open.
const std::string kBrainsChanged =
    "New.Brains\r\n\"ZNULLBRAIN\",\"N\",0,0,0,0,\"0\"\r\n\"QC-A\",\"A\",1,6,0,0,\"x\"\r\n";
const std::string kSoundsChanged = "New.SoundFX\r\n\"boom\",\"bang.wav\"\r\n";

// Most cases count 2: the changed brain plus the copied sound table. The WRF case counts 3, so the
// unclosed WRF block also counts as one copied table.
INSTANTIATE_TEST_SUITE_P(
    Malformed, DatabaseCompactCaseTest,
    ::testing::Values(
        CompactCase{"a section without its End line ends where the next begins",
                    kBrainsChanged + kSoundsChanged + "End.SoundFX\r\n", 2},
        CompactCase{"a table without its End line ends where the next begins",
                    kSoundsChanged + kBrainsChanged + "End.Brains\r\n", 2},
        CompactCase{"an End value inside a line ends the section",
                    "New.SoundFX\r\n\"boom\",\"bang.wav\",End.SoundFX\r\n" + kBrainsChanged + "End.Brains\r\n", 2},
        CompactCase{"an unknown section ends where a known one begins",
                    "New.Extras\r\n1,2\r\n" + kBrainsChanged + "End.Brains\r\n" + kSoundsChanged + "End.SoundFX\r\n", 2},
        CompactCase{"a WRF block without its End line ends where the next section begins",
                    "New.WRF\r\nID=1\r\nWRF=a.wrf\r\nFILE:a.pie\r\n" + kBrainsChanged + "End.Brains\r\n" +
                        kSoundsChanged + "End.SoundFX\r\n", 3}),
    [](const ::testing::TestParamInfo<CompactCase>& info) { return "Case" + std::to_string(info.index); });

// The result holds the records of file 1 that file 2 lacks, in file order. QW-Added is first
// because it sits after Gatling and before the Mortar.
TEST(DatabaseCompareTest, ListsExactlyTheChangedAndTheAddedWeapon) {
  CaptureLogSink quiet;
  TempDir dir;
  const fs::path edited = Put(dir.path(), "Edited.dtb", EditedWeapons());
  CompareResult result;
  std::string error;
  ASSERT_TRUE(CompareFiles(edited, kDataDir / "SampleWeapons.dtb", nullptr, result, error)) << error;
  ASSERT_EQ(result.Count(), 2) << result.Text();
  ASSERT_EQ(result.Sections.size(), 1u);
  EXPECT_EQ(result.Sections[0].Name, "Weps");
  EXPECT_EQ(result.Sections[0].Records[0].rfind("\"QW-Added\",", 0), 0u) << result.Text();
  EXPECT_EQ(result.Sections[0].Records[1].rfind("\"QW-Mortar\",\"Arc Mortar\",1,115,", 0), 0u) << result.Text();
  EXPECT_EQ(result.Summary(), "Found 2 differences between the two files");
  // Each record is written as the file holds it: its two lines, byte for byte.
  const std::string text = EditedWeapons();
  // The expected text runs from the Mortar's ID to the CRLF that ends its second line. It keeps
  // the line break between the two lines but not the final CRLF.
  const std::size_t from = text.find("\"QW-Mortar\"");
  const std::size_t second = text.find("\r\n", from) + 2;
  EXPECT_EQ(result.Sections[0].Records[1], text.substr(from, text.find("\r\n", second) - from));
}

struct CompareCase {
  const char* label;
  // May include a folder, which Put creates, such as "x.txt/a.dtb".
  const char* name1;  // path of file 1 inside the test folder
  std::string text1;
  const char* name2;
  std::string text2;
  // Records of file 1 that file 2 lacks.
  int differences;
};
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.label; }

const std::string kHead = "QLMW 2.0.Text\r\n";
const std::string kNull = "\"ZNULLBRAIN\",\"N\",0,0,0,0,\"0\"\r\n";
// Wraps records in a full Brains section after the header and the null commander, so every case
// has a list whose null item is in place.
std::string Brains(const std::string& records) { return kHead + "New.Brains\r\n" + kNull + records + "End.Brains\r\n"; }

// What an Edit section cannot say is refused or reported, never written
// wrongly: an Edit record names its item by an ID that must be usable and
// given once.
struct CompactLimitCase {
  const char* label;
  // Records after the null commander.
  std::string baseBrains;  // records after the null commander
  std::string fileBrains;
  // Only the first character is tested: an empty string means compaction must succeed.
  const char* error;       // part of the refusal; empty: compacted
  // Base items that compaction must report as dropped.
  std::vector<std::string> removed;
};
void PrintTo(const CompactLimitCase& c, std::ostream* os) { *os << c.label; }

class DatabaseCompactLimitTest : public ::testing::TestWithParam<CompactLimitCase> {};

TEST_P(DatabaseCompactLimitTest, RefusesOrReports) {
  CaptureLogSink quiet;
  TempDir dir;
  const CompactLimitCase& c = GetParam();
  const fs::path base = Put(dir.path(), "Base.dtb", Brains(c.baseBrains));
  const fs::path file = Put(dir.path(), "File.dtb", Brains(c.fileBrains));
  CompactResult compact;
  std::string error;
  const bool ok = CompactDatabase(file, base, compact, error);
  // With an expected refusal, the result bytes are printed only to help diagnose a wrong success.
  if (*c.error != '\0') {
    EXPECT_FALSE(ok) << compact.Bytes;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(compact.Removed, c.removed);
}

const std::string kA = "\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n";
const std::string kB = "\"QC-B\",\"B\",1,6,0,0,\"x\"\r\n";

// All four cases compact. A record named "0" never reaches the loaded list. For an ID given twice,
// the loader keeps the later record in the earlier one's place, so the base's A B A loads as A B
// and nothing counts as removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseCompactLimitTest,
    ::testing::Values(
        // "0" stands for no item: the loader drops such a record with a
        // warning, so there is nothing of it to compact.
        CompactLimitCase{"an item named 0", kA, kA + "\"0\",\"Zero\",1,5,0,0,\"x\"\r\n", "", {}},
        // The loader keeps one record of an ID a section gives twice (the
        // later one, in the earlier one's place), so there is one to name.
        CompactLimitCase{"a changed family giving an ID twice", kA, kA + kB + kB, "", {}},
        CompactLimitCase{"a base item given twice and kept once", kA + kB + kA, kA + kB, "", {}},
        CompactLimitCase{"an unchanged family giving an ID twice", kA + kA, kA + kA, "", {}}),
    [](const ::testing::TestParamInfo<CompactLimitCase>& info) { return "Case" + std::to_string(info.index); });


// A record the file does not hold on lines of its own (two records on one
// line) is written as the database writer writes it, and says so; a
// description's records are found in the databases it names.
TEST(DatabaseCompareTest, ARecordNotFoundAsSuchSaysItIsTheWritersForm) {
  // The Packed file puts QC-A on the null item's line, so compare finds no lines of its own for
  // that record. It writes the record in the writer's form instead, under a leading comment line.
  CaptureLogSink quiet;
  TempDir dir;
  const fs::path packed = Put(dir.path(), "Packed.dtb",
                              kHead + "New.Brains\r\n" + "\"ZNULLBRAIN\",\"N\",0,0,0,0,\"0\",\"QC-A\",\"A\",1,7,0,0,\"x\"\r\n" +
                                  "End.Brains\r\n");
  const fs::path plain = Put(dir.path(), "Plain.dtb", kHead + "New.Brains\r\n" + kNull + "End.Brains\r\n");
  CompareResult result;
  std::string error;
  ASSERT_TRUE(CompareFiles(packed, plain, nullptr, result, error)) << error;
  ASSERT_EQ(result.Count(), 1) << result.Text();
  const std::string& record = result.Sections[0].Records[0];
  EXPECT_EQ(record.rfind("// not found as a record of the file; as the database writer writes it:\r\n\"QC-A\",", 0), 0u)
      << record;

  // A description (.sdb) is compared through the databases its sref= lines name. The sample copy
  // is put in the test folder so that Base.sdb's sref finds it there. Both differences then come
  // from real file lines, with no "not found" note.
  const fs::path sdb = Put(dir.path(), "Edited.sdb", "id=E\r\nsref=Edited.dtb\r\n");
  Put(dir.path(), "Edited.dtb", EditedWeapons());
  Put(dir.path(), "SampleWeapons.dtb", ReadAll(kDataDir / "SampleWeapons.dtb"));
  const fs::path base = Put(dir.path(), "Base.sdb", "id=B\r\nsref=SampleWeapons.dtb\r\n");
  // result is reused from the packed comparison, and the count of exactly 2 shows the earlier
  // record does not carry over.
  ASSERT_TRUE(CompareFiles(sdb, base, nullptr, result, error)) << error;
  ASSERT_EQ(result.Count(), 2) << result.Text();
  for (const std::string& r : result.Sections[0].Records) EXPECT_EQ(r.find("// not found"), std::string::npos) << r;
}

class DatabaseCompareCaseTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(DatabaseCompareCaseTest, CountsTheRecordsFile2Lacks) {
  CaptureLogSink quiet;
  TempDir dir;
  const CompareCase& c = GetParam();
  const fs::path one = Put(dir.path(), c.name1, c.text1);
  const fs::path two = Put(dir.path(), c.name2, c.text2);
  CompareResult result;
  std::string error;
  ASSERT_TRUE(CompareFiles(one, two, nullptr, result, error)) << error;
  EXPECT_EQ(result.Count(), c.differences) << result.Text();
}

// Records are compared by the values they hold. A line break or spaces inside a record change
// nothing, but 5 against 50 does. Only file 1's records count. A .dtb file is read as a database
// even inside a folder named like a text file. .txt files are compared line by line, with empty
// lines skipped and the extension matched in any case. Duplicate IDs count as many times as they
// appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseCompareCaseTest,
    ::testing::Values(
        CompareCase{"SameMeaningOtherLayout", "a.dtb", Brains("\"QC-A\",\"A\",1,\r\n5, 0 ,0,\"x\"\r\n"), "b.dtb",
                    Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 0},
        CompareCase{"NumberThatIsAPrefixOfAnother", "a.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), "b.dtb",
                    Brains("\"QC-A\",\"A\",1,50,0,0,\"x\"\r\n"), 1},
        CompareCase{"RecordAfterAnEmptyLine", "a.dtb", Brains("\r\n\r\n\"QC-A\",\"A\",1,6,0,0,\"x\"\r\n"), "b.dtb",
                    Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 1},
        CompareCase{"EditSection", "a.dtb", kHead + "Edit.Brains\r\n\"QC-A\",\"\",\"\",\"A\",1,6,0,0,\"x\"\r\nEnd.Brains\r\n",
                    "b.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 1},
        CompareCase{"MissingFromFile2", "a.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n\"QC-B\",\"B\",1,5,0,0,\"x\"\r\n"),
                    "b.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 1},
        CompareCase{"OnlyFile1sRecordsCount", "a.dtb", Brains(""), "b.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 0},
        CompareCase{"FolderNamedTxtHoldsADatabase", "x.txt/a.dtb", Brains("\"QC-A\",\"A\",1,\r\n5,0,0,\"x\"\r\n"),
                    "b.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n"), 0},
        CompareCase{"TextLinesAreWholeRecords", "Weapons.txt", "W,1,5\r\n\r\nW,2,7\r\n", "other/Weapons.txt",
                    "W,1,50\r\nW,2,7\r\n", 1},
        CompareCase{"TextFileNameInAnyCase", "Weapons.TXT", "W,1,5\r\n", "other/Weapons.TXT", "W,1,5\r\n", 0},
        // A file may hold an ID twice; a copy of it lacks nothing.
        CompareCase{"IdHeldTwiceInACopy", "a.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n\"QC-A\",\"A\",1,6,0,0,\"x\"\r\n"),
                    "b.dtb", Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n\"QC-A\",\"A\",1,6,0,0,\"x\"\r\n"), 0},
        CompareCase{"IdHeldTwiceLacksAThirdRecord", "a.dtb", Brains("\"QC-A\",\"A\",1,7,0,0,\"x\"\r\n"), "b.dtb",
                    Brains("\"QC-A\",\"A\",1,5,0,0,\"x\"\r\n\"QC-A\",\"A\",1,6,0,0,\"x\"\r\n"), 1}),
    [](const auto& info) { return std::string(info.param.label); });

// The same path on both sides is refused with this exact error, before any loading happens.
TEST(DatabaseCompareTest, RefusesToCompareAFileWithItself) {
  CompareResult result;
  std::string error;
  EXPECT_FALSE(CompareFiles(kDataDir / "SampleWeapons.dtb", kDataDir / "SampleWeapons.dtb", nullptr, result, error));
  EXPECT_EQ(error, "Cannot compare one file with itself");
}

// Changing one graphic of the Skiff's chassis triple in the propulsion list gives one difference,
// filed under Props.
TEST(DatabaseCompareTest, PropulsionTriplesAreComparedForChassisOfEitherFile) {
  CaptureLogSink quiet;
  TempDir dir;
  const std::string design = ReadAll(kDataDir / "SampleDesign.dtb");
  const fs::path one = Put(dir.path(), "a.dtb", Replace(design, "\"QB-Skiff\",\"QPLWLLL\",\"QPLWLLR\"",
                                                        "\"QB-Skiff\",\"QPLWLLL\",\"QPLWXXR\""));
  const fs::path two = Put(dir.path(), "b.dtb", design);
  CompareResult result;
  std::string error;
  ASSERT_TRUE(CompareFiles(one, two, nullptr, result, error)) << error;
  ASSERT_EQ(result.Count(), 1) << result.Text();
  EXPECT_EQ(result.Sections[0].Name, "Props");
}

struct SaveEntryCase {
  int index;
  // The file the entry writes into the program folder, or "" when the entry writes nothing.
  const char* file;  // "" for the entries that write nothing
};
void PrintTo(const SaveEntryCase& c, std::ostream* os) { *os << c.index; }

class RunSaveDatabaseTest : public ::testing::TestWithParam<SaveEntryCase> {};

// The status starts with a level, then '|', then the message. Entries that write nothing return ""
// and leave the folder empty.
TEST_P(RunSaveDatabaseTest, WritesTheEntrysFileIntoTheProgramFolder) {
  CaptureLogSink quiet;
  Standard sample;
  ASSERT_EQ(LoadStandard(kDataDir, "Sample.sdb", false, sample), kLoadOk);
  TempDir dir;
  const std::string status = RunSaveDatabase(dir.path(), GetParam().index, sample, sample.Data);
  const std::string file = GetParam().file;
  if (file.empty()) {
    EXPECT_EQ(status, "");
    EXPECT_TRUE(fs::is_empty(dir.path()));
  } else {
    EXPECT_EQ(status, "1|" + file + " written");
    EXPECT_TRUE(fs::exists(dir.path() / file));
  }
}

// Indexes 1, 8 and 10 write no file. Every other index has its own file name, with the standard's
// ID appended.
INSTANTIATE_TEST_SUITE_P(Entries, RunSaveDatabaseTest,
                         ::testing::Values(SaveEntryCase{0, "Weapons - Sample.dtb"}, SaveEntryCase{1, ""},
                                           SaveEntryCase{2, "Strux - Sample.dtb"}, SaveEntryCase{3, "Bodies - Sample.dtb"},
                                           SaveEntryCase{4, "Propulsion - Sample.dtb"},
                                           SaveEntryCase{5, "Terrains - Sample.dtb"},
                                           SaveEntryCase{6, "Templates - Sample.dtb"},
                                           SaveEntryCase{7, "SensorECMs - Sample.dtb"}, SaveEntryCase{8, ""},
                                           SaveEntryCase{9, "Repairs - Sample.dtb"}, SaveEntryCase{10, ""},
                                           SaveEntryCase{11, "research - Sample.dtb"},
                                           SaveEntryCase{12, "Funcs - Sample.dtb"},
                                           SaveEntryCase{13, "Feature - Sample.dtb"}));

// Excluded and AutoEnable values cannot be held in the weapons file. The status rises to level 4,
// names the first lost value, and counts the other as "1 more in the activity log". The log holds
// both.
TEST(RunSaveDatabaseTest, SaysHowManyValuesTheFileCannotHoldAndLogsThem) {
  CaptureLogSink log;
  Standard sample;
  ASSERT_EQ(LoadStandard(kDataDir, "Sample.sdb", false, sample), kLoadOk);
  sample.Data.Table(Family::Weapons).Items[2].Excluded = kByteTrue;
  sample.Data.Table(Family::Weapons).Items[3].AutoEnable = kByteTrue;
  TempDir dir;
  // Lines logged while loading are cleared, so only the save's lines are counted.
  log.lines.clear();
  const std::string status = RunSaveDatabase(dir.path(), 0, sample, sample.Data);
  EXPECT_EQ(status.rfind("4|Weapons - Sample.dtb written; Weapons \"" + sample.Data.Table(Family::Weapons).Items[2].ID +
                             "\": excluded",
                         0),
            0u)
      << status;
  EXPECT_TRUE(status.ends_with(" (1 more in the activity log)")) << status;
  int logged = 0;
  for (const std::string& line : log.lines) logged += line.find("Weapons \"") != std::string::npos;
  EXPECT_EQ(logged, 2);
}

// The list of a database is no database: it goes to a text file, which the
// status names, headed by what it lists.
TEST(RunCompareDataTest, WritesTheListBesideTheProgramAndNamesIt) {
  CaptureLogSink quiet;
  TempDir dir;
  const fs::path edited = Put(dir.path(), "in/Edited.dtb", EditedWeapons());
  EXPECT_EQ(RunCompareData(dir.path(), edited, kDataDir / "SampleWeapons.dtb", nullptr),
            "3|Found 2 differences between the two files, listed in ComparedEdited.dtb.txt");
  const std::string listed = ReadAll(dir.path() / "ComparedEdited.dtb.txt");
  EXPECT_EQ(listed.rfind("// Records of Edited.dtb that SampleWeapons.dtb lacks, as Edited.dtb holds them\r\n[Weps]\r\n",
                         0),
            0u)
      << listed;
  EXPECT_FALSE(fs::exists(dir.path() / "ComparedEdited.dtb"));
  EXPECT_EQ(RunCompareData(dir.path(), kDataDir / "SampleWeapons.dtb", kDataDir / "SampleWeapons.dtb", nullptr),
            "4|Cannot compare one file with itself");
  const fs::path copy = Put(dir.path(), "Copy.dtb", ReadAll(kDataDir / "SampleWeapons.dtb"));
  EXPECT_EQ(RunCompareData(dir.path(), kDataDir / "SampleWeapons.dtb", copy, nullptr),
            "3|There are no differences between the two files");
}

// The compacted file is written beside the edited one as its name plus ".dtb". A base that does
// not exist makes the call return level 5.
TEST(RunCompactDatabaseTest, CompactsAgainstTheBaseGivenAndWritesBesideTheFile) {
  CaptureLogSink quiet;
  TempDir dir;
  const fs::path base = Put(dir.path(), "Base.dtb", ReadAll(kDataDir / "SampleWeapons.dtb"));
  const fs::path edited = Put(dir.path(), "in/Edited.dtb", EditedWeapons());
  std::vector<std::string> notes;
  EXPECT_EQ(RunCompactDatabase(edited, base, &notes), "3|2 modifications found");
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(fs::exists(dir.path() / "in" / "Edited.dtb.dtb"));
  EXPECT_EQ(RunCompactDatabase(edited, dir.path() / "Basic.dtb").substr(0, 2), "5|");
}

// The program ships no Basic.dtb: the base proposed is the standard's first
// database, Basic.dtb only for a standard that names none.
TEST(RunCompactDatabaseTest, ProposesTheStandardsFirstDatabaseAsTheBase) {
  // The sample's first database, SampleGraphics.dtb, is proposed as the base. In a folder whose
  // Sample.sdb names no database, the proposal falls back to Basic.dtb in that folder.
  CaptureLogSink quiet;
  Standard sample;
  ASSERT_EQ(LoadStandard(kDataDir, "Sample.sdb", false, sample), kLoadOk);
  EXPECT_EQ(DefaultCompactBase(kDataDir, sample), kDataDir / "SampleGraphics.dtb");
  TempDir dir;
  Put(dir.path(), "Sample.sdb", "id=Sample\r\n");
  EXPECT_EQ(DefaultCompactBase(dir.path(), sample), dir.path() / "Basic.dtb");
}

}  // namespace
}  // namespace qlmw
