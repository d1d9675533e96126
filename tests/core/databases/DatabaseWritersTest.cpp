// The database writers: every file they write loads back through the
// loader to the data it was written from.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/CaptureLogSink.h"
#include "base/TempDir.h"
#include "databases/DatabaseWriters.h"
#include "databases/DtbLoader.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "StandardDump.h"

namespace qlmw {
namespace {

// Folder holding the sample standard, taken from the QLMW_DATA_DIR build macro.
const std::filesystem::path kDataDir{QLMW_DATA_DIR};

// Loads the sample with the loader's log lines captured rather than shown. EXPECT_EQ is used
// because gtest's ASSERT macros cannot be used in a function returning a value, so a failed load
// is recorded and the test goes on with whatever s holds.
Standard LoadSample() {
  CaptureLogSink quiet;
  Standard s;
  EXPECT_EQ(LoadStandard(kDataDir, "Sample.sdb", false, s), kLoadOk);
  return s;
}

// Writes every writer's file of data into folder and an .sdb that loads
// them (chassis first: propulsion triples look their chassis up).
void WriteAll(const std::filesystem::path& folder, const DataSet& data, std::string_view id) {
  // The .sdb text starts with the id line and uses CRLF endings, as the sref lines added below do.
  std::string sdb = "id=" + std::string(id) + "\r\n";
  std::vector<std::string> names;
  for (const DatabaseWriterInfo& w : DatabaseWriterTable()) {
    // A writer with an empty FilePrefix writes no file of its own and is skipped.
    if (w.FilePrefix.empty()) continue;
    std::filesystem::path written;
    std::string error;
    // A failing ASSERT here returns only from WriteAll, so the caller goes on and its later load
    // of Written.sdb reports the failure as well.
    ASSERT_TRUE(SaveDatabase(folder, w, id, data, &written, error)) << w.Entry << ": " << error;
    ASSERT_EQ(written.parent_path(), folder);
    const std::string name = written.filename().string();
    // Families[0] is the writer's first family. A chassis file is moved to the front so that it
    // becomes the first sref line.
    if (w.Families[0] == static_cast<int>(Family::Chassis)) {
      names.insert(names.begin(), name);
    } else {
      names.push_back(name);
    }
  }
  // One sref line per written file, in the order collected above.
  for (const std::string& n : names) sdb += "sref=" + n + "\r\n";
  ASSERT_TRUE(WriteFileAtomic(folder / "Written.sdb", sdb));
}

// Compares two data sets family by family and slot by slot, then compares their terrain.
void ExpectSameItems(const DataSet& expected, const DataSet& actual) {
  // Families are numbered from 1 to kFamilyCount, and slots from 1, so Items[0] is never compared.
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& e = expected.Table(f);
    const FamilyTable& a = actual.Table(f);
    EXPECT_EQ(a.SlotCount(), e.SlotCount()) << GetFamilyInfo(f)->listTitle;
    // A slot-count mismatch is reported, but comparison still runs over the slots both tables
    // have, so the first differing record is shown too.
    const int n = std::min(a.SlotCount(), e.SlotCount());
    for (int slot = 1; slot <= n; ++slot) {
      const ItemRecord& x = e.Items[static_cast<std::size_t>(slot)];
      const ItemRecord& y = a.Items[static_cast<std::size_t>(slot)];
      // Records are compared with operator==, and on a mismatch both are dumped in full to show
      // which field differs.
      EXPECT_TRUE(y == x) << GetFamilyInfo(f)->listTitle << " slot " << slot << "\n expected " << test::DumpRecord(x)
                      << "\n actual   " << test::DumpRecord(y);
    }
  }
  EXPECT_EQ(actual.Terrain, expected.Terrain);
}

// Round trip: writes every family of the sample, loads the result through Written.sdb and compares
// it with the sample.
TEST(DatabaseWritersTest, EveryWrittenFamilyOfTheSampleLoadsBackEqual) {
  const Standard sample = LoadSample();
  TempDir dir;
  WriteAll(dir.path(), sample.Data, sample.ID);
  Standard back;
  {
    CaptureLogSink log;
    ASSERT_EQ(LoadStandard(dir.path(), "Written.sdb", false, back), kLoadOk);
    // No log line written during the reload may contain the text "cf12".
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("cf12"), std::string::npos) << line;
  }
  ExpectSameItems(sample.Data, back.Data);
}

// Texts that would break the layout when written unquoted or unchecked.
TEST(DatabaseWritersTest, AwkwardTextsLoadBackEqual) {
  Standard s = LoadSample();
  FamilyTable& weapons = s.Data.Table(Family::Weapons);
  // The writer must keep these names from breaking the layout. "Gun, heavy" contains the comma
  // that separates values in a record line.
  weapons.Items[2].Name = "End";
  weapons.Items[2].SetStri(9, "");  // empty last value of the record
  weapons.Items[3].Name = "Gun, heavy";
  weapons.Items[3].SetStri(2, "QTWSLUG.pie");  // model names are written whole
  FamilyTable& funcs = s.Data.Table(Family::Functions);
  for (int slot = 1; slot <= funcs.SlotCount(); ++slot) {
    ItemRecord& f = funcs.Items[static_cast<std::size_t>(slot)];
    // Parm(2) is used as the index of a function's last string value. Only functions where it is
    // positive get that value emptied.
    if (f.Parm(2) > 0) f.SetStri(f.Parm(2), "");  // empty last value of a function
  }
  TempDir dir;
  // A distinct id gives the written files distinct names.
  WriteAll(dir.path(), s.Data, "Odd");
  Standard back;
  CaptureLogSink quiet;
  ASSERT_EQ(LoadStandard(dir.path(), "Written.sdb", false, back), kLoadOk);
  ExpectSameItems(s.Data, back.Data);
}

// A family read without its null item keeps slot 1 free; a template may
// have an empty component.  Neither may cost the reload anything: an empty
// record would end the section, an empty component would read back as the
// section's running default.
TEST(DatabaseWritersTest, FreeSlotsAndEmptyTemplateComponentsLoadBackEqual) {
  Standard s = LoadSample();
  s.Data.Table(Family::Sensors).Items[1] = NewRecord(static_cast<int>(Family::Sensors));
  FamilyTable& units = s.Data.Table(Family::Templates);
  // At least six templates are needed so that slots 2, 4 and 6 all get an empty component 4.
  ASSERT_GE(units.SlotCount(), 6);
  // Every even slot loses component 4, and slot 3 loses component 1, so both empty-component
  // positions are tried.
  for (int slot = 2; slot <= units.SlotCount(); slot += 2) units.Items[static_cast<std::size_t>(slot)].SetStri(4, "");
  units.Items[3].SetStri(1, "");

  std::string bytes, error;
  std::vector<std::string> notices;
  // The Sensors text is built on its own to catch its notices. Exactly one is expected, and it
  // must name slot 1 and ZNULLSENSOR.
  ASSERT_TRUE(
      BuildDatabaseText(*FindDatabaseWriter(static_cast<int>(Family::Sensors)), s.Data, bytes, error, &notices));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Sensors: slot 1"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("ZNULLSENSOR"), std::string::npos) << notices[0];

  TempDir dir;
  WriteAll(dir.path(), s.Data, "Gaps");
  Standard back;
  CaptureLogSink quiet;
  ASSERT_EQ(LoadStandard(dir.path(), "Written.sdb", false, back), kLoadOk);
  ExpectSameItems(s.Data, back.Data);
}

// What a database cannot hold is listed, and each listed value really does
// come back changed: one case per kind of loss, on one sample item.
struct LossCase {
  // The label names the case in test output and in the generated test name.
  const char* label;
  Family family;
  // ID of the sample item that the change is made to.
  const char* id;
  // Edits the item in place so that it holds something its database cannot keep.
  std::function<void(ItemRecord&)> change;
  const char* listed;                                                 // part of the loss text
  std::function<bool(const ItemRecord& written, const ItemRecord& back)> lost;  // the value differs
};
// Lets gtest print a case by its label instead of dumping its bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.label; }

class DatabaseLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(DatabaseLossTest, IsListedAndIsReallyLost) {
  const LossCase& c = GetParam();
  Standard s = LoadSample();
  const DatabaseWriterInfo& writer = *FindDatabaseWriter(static_cast<int>(c.family));
  // Precondition: the unchanged sample has no losses, so the single loss found after the change
  // comes from the change.
  ASSERT_TRUE(DatabaseLosses(writer, s.Data).empty()) << "the sample itself loses nothing";
  const int slot = FindSlot(static_cast<int>(c.family), s.Data, c.id);
  ASSERT_GT(slot, 0) << c.id;
  // A reference into s.Data, so the change alters what is written. The same record is later passed
  // to lost as the written side.
  ItemRecord& item = s.Data.Table(c.family).Items[static_cast<std::size_t>(slot)];
  c.change(item);
  const std::vector<std::string> losses = DatabaseLosses(writer, s.Data);
  ASSERT_EQ(losses.size(), 1u) << c.label;
  // Every caller of the writers hears of it.
  std::string bytes, error;
  std::vector<std::string> notices;
  ASSERT_TRUE(BuildDatabaseText(writer, s.Data, bytes, error, &notices));
  // The notices from BuildDatabaseText must equal the DatabaseLosses list exactly, in both content
  // and order.
  EXPECT_EQ(notices, losses);
  // Each loss text quotes the item ID followed by a colon and a space.
  EXPECT_NE(losses[0].find(std::string("\"") + c.id + "\": "), std::string::npos) << losses[0];
  EXPECT_NE(losses[0].find(c.listed), std::string::npos) << losses[0];

  TempDir dir;
  WriteAll(dir.path(), s.Data, s.ID);
  Standard back;
  CaptureLogSink quiet;
  ASSERT_EQ(LoadStandard(dir.path(), "Written.sdb", false, back), kLoadOk);
  // The item is looked up again by ID because its slot after reload may differ.
  const int again = FindSlot(static_cast<int>(c.family), back.Data, c.id);
  ASSERT_GT(again, 0);
  EXPECT_TRUE(c.lost(item, back.Data.Table(c.family).Items[static_cast<std::size_t>(again)])) << c.label;
}

// Each case pairs one change with the text its loss must contain, and a check on the reloaded
// item. The commander case clears bit 0x100 and counts the bit coming back set as the loss. The
// final lambda names each instance after its label.
INSTANTIATE_TEST_SUITE_P(
    Losses, DatabaseLossTest,
    ::testing::Values(
        LossCase{"Exclusion", Family::Weapons, "QW-Gatling", [](ItemRecord& r) { r.Excluded = kByteTrue; },
                 "excluded", [](const ItemRecord&, const ItemRecord& b) { return b.Excluded == 0; }},
        LossCase{"AutoEnableOutsideTopics", Family::Chassis, "QB-Skiff", [](ItemRecord& r) { r.AutoEnable = kByteTrue; },
                 "auto-enabled", [](const ItemRecord&, const ItemRecord& b) { return b.AutoEnable == 0; }},
        LossCase{"BlastFlagWithoutRadius", Family::Weapons, "QW-Gatling", [](ItemRecord& r) { r.Flags |= 0x40000; },
                 "blast flag without a blast radius",
                 [](const ItemRecord&, const ItemRecord& b) { return (b.Flags & 0x40000) == 0; }},
        LossCase{"IncendiaryValuesWithoutFlag", Family::Weapons, "QW-Gatling", [](ItemRecord& r) { r.SetParm(28, 64); },
                 "incendiary values", [](const ItemRecord&, const ItemRecord& b) { return b.Parm(28) == 0; }},
        LossCase{"ModelNameWithoutPie", Family::Chassis, "QB-Skiff", [](ItemRecord& r) { r.SetStri(1, "QBDSKIFF"); },
                 "\"QBDSKIFF\" has no \".pie\"",
                 [](const ItemRecord& w, const ItemRecord& b) { return b.Stri(1) != w.Stri(1); }},
        LossCase{"ResultOfFamilyNone", Family::Research, "QRS-Alloys",
                 [](ItemRecord& r) { r.Refs.insert(r.Refs.end(), {"0", "QX-Wall", "0"}); }, "of family \"0\"",
                 [](const ItemRecord& w, const ItemRecord& b) { return b.Refs.size() < w.Refs.size(); }},
        LossCase{"CommanderPricedByItself", Family::Commanders, "QC-Warden", [](ItemRecord& r) { r.Flags &= ~0x100u; },
                 "factory settings", [](const ItemRecord&, const ItemRecord& b) { return (b.Flags & 0x100) != 0; }}),
    [](const auto& info) { return std::string(info.param.label); });

struct RefusalCase {
  const char* label;
  std::string text;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class DatabaseWriterRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A weapon name that contains a double quote, CR or LF must make SaveDatabase fail and write
// nothing. No written-path output is requested.
TEST_P(DatabaseWriterRefusalTest, RefusesTextsTheFormatCannotCarryAndWritesNothing) {
  Standard s = LoadSample();
  ItemRecord& w = s.Data.Table(Family::Weapons).Items[2];
  w.Name = GetParam().text;
  TempDir dir;
  std::string error;
  const DatabaseWriterInfo& writer = *FindDatabaseWriter(static_cast<int>(Family::Weapons));
  EXPECT_FALSE(SaveDatabase(dir.path(), writer, "S", s.Data, nullptr, error));
  // The error must name both the item's ID and the Name field.
  EXPECT_NE(error.find(w.ID), std::string::npos) << error;
  EXPECT_NE(error.find("Name"), std::string::npos) << error;
  // The folder still being empty shows that no partial file was left behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Texts, DatabaseWriterRefusalTest,
                         ::testing::Values(RefusalCase{"quote", "Big \"Gun\""}, RefusalCase{"cr", "A\rB"},
                                           RefusalCase{"lf", "A\nB"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct FileNameCase {
  const char* id;
  const char* expected;
};
void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.id; }

class DatabaseFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// The file name is the writer's file name, here "Bodies - ", then the id, then ".dtb".
TEST_P(DatabaseFileNameTest, ConfinesTheStandardIdToAFileName) {
  const DatabaseWriterInfo& writer = *FindDatabaseWriter(static_cast<int>(Family::Chassis));
  EXPECT_EQ(DatabaseFileName(writer, GetParam().id), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ids, DatabaseFileNameTest,
                         ::testing::Values(FileNameCase{"Sample", "Bodies - Sample.dtb"},
                                           FileNameCase{"../up", "Bodies - .._up.dtb"},
                                           FileNameCase{"a\\b:c*d?e\"f<g>h|i", "Bodies - a_b_c_d_e_f_g_h_i.dtb"}));

struct PairCase {
  Family family;
  const char* prefix;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.prefix; }

class DatabaseWriterChoiceTest : public ::testing::TestWithParam<PairCase> {};

// Both families of a shared database resolve to the same writer, and a single family resolves to
// its own.
TEST_P(DatabaseWriterChoiceTest, EitherMemberOfAPairChoosesItsWriter) {
  const DatabaseWriterInfo* w = FindDatabaseWriter(static_cast<int>(GetParam().family));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FilePrefix, GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(Families, DatabaseWriterChoiceTest,
                         ::testing::Values(PairCase{Family::Sensors, "SensorECMs"}, PairCase{Family::ECMs, "SensorECMs"},
                                           PairCase{Family::Repairs, "Repairs"}, PairCase{Family::Trucks, "Repairs"},
                                           PairCase{Family::Research, "research"},
                                           PairCase{Family::Messages, "research"},
                                           PairCase{Family::Weapons, "Weapons"}));

TEST(DatabaseWritersTest, FirstLineIsTheOneTheLoaderAccepts) {
  const Standard s = LoadSample();
  std::string bytes, error;
  ASSERT_TRUE(BuildDatabaseText(*FindDatabaseWriter(static_cast<int>(Family::Weapons)), s.Data, bytes, error));
  // The first 15 bytes are "QLMW 2.0.Text" (13 characters) plus CRLF.
  EXPECT_EQ(bytes.substr(0, 15), "QLMW 2.0.Text\r\n");
  // The weapons section header New.Weps must appear as a whole line of its own.
  EXPECT_NE(bytes.find("\r\nNew.Weps\r\n"), std::string::npos);
}

TEST(DatabaseWritersTest, FunctionsOfType0Or25AreLeftOut) {
  DataSet data;
  FamilyTable& funcs = data.Table(Family::Functions);
  // Three functions of types 0, 25 and 1 are appended to an otherwise empty data set.
  for (int type : {0, 25, 1}) {
    ItemRecord f = NewRecord(static_cast<int>(Family::Functions));
    f.ID = "F" + std::to_string(type);
    f.SetParm(1, type);
    funcs.Items.push_back(f);
  }
  std::string bytes, error;
  ASSERT_TRUE(BuildDatabaseText(*FindDatabaseWriter(static_cast<int>(Family::Functions)), data, bytes, error));
  // Only the type-1 function is written, with its quoted ID followed directly by its type.
  EXPECT_EQ(bytes.find("\"F0\""), std::string::npos);
  EXPECT_EQ(bytes.find("\"F25\""), std::string::npos);
  EXPECT_NE(bytes.find("\"F1\",1"), std::string::npos);
}

TEST(DatabaseWritersTest, ARunOfFourTemplatesSharesOneDefaultLine) {
  DataSet data;
  FamilyTable& units = data.Table(Family::Templates);
  for (int i = 1; i <= 5; ++i) {
    ItemRecord t = NewRecord(static_cast<int>(Family::Templates));
    t.ID = "T" + std::to_string(i);
    // The first four templates share the body QB-Skiff, and the fifth has QB-Other alone.
    t.SetStri(1, i <= 4 ? "QB-Skiff" : "QB-Other");
    t.SetStri(2, "ZNULLPROP");
    t.SetStri(4, "ZNULLSENSOR");
    t.SetStri(5, "ZNULLREPAIR");
    t.SetStri(6, "ZNULLECM");
    units.Items.push_back(t);
  }
  std::string bytes, error;
  ASSERT_TRUE(BuildDatabaseText(*FindDatabaseWriter(static_cast<int>(Family::Templates)), data, bytes, error));
  // The run of four gets one Body= line right after the section header, and T1 then carries an
  // empty body field.
  EXPECT_NE(bytes.find("New.Units.201\r\nBody=QB-Skiff\r\n\"T1\",\"\",0,0,\"\",\"\""), std::string::npos) << bytes;
  // A body used by a single template gets no Body= line.
  EXPECT_EQ(bytes.find("Body=QB-Other"), std::string::npos);
  // T5 carries its body inline in its own record instead.
  EXPECT_NE(bytes.find("\"T5\",\"\",0,0,\"QB-Other\""), std::string::npos) << bytes;
}

}  // namespace
}  // namespace qlmw
