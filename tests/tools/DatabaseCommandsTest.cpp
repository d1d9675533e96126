// qlmwc save-db, compare and compact on the sample standard.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "base/CaptureLogSink.h"
#include "databases/DtbLoader.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"

namespace qlmw::tooltest {
namespace {

// Returns true when part occurs anywhere in text; an empty part always matches, because find
// returns 0 for it.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DatabaseCommandsTest : public ProgramFolderTest {
 protected:
  CaptureLogSink quiet_;
};

// Without --family, save-db writes every family's file. The test checks three of those files by
// name, then proves their contents by loading them back as a standard.
TEST_F(DatabaseCommandsTest, SaveDbWritesEveryFileThatLoadsBackAsTheSample) {
  const fs::path out = work / "db";
  RunResult r = Qlmwc({"save-db", "--out", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(out / "Weapons - Sample.dtb"));
  EXPECT_TRUE(fs::exists(out / "Terrains - Sample.dtb"));
  EXPECT_TRUE(fs::exists(out / "research - Sample.dtb"));

  // The written files stand in for the sample's databases.
  std::string sdb = "id=Sample\r\nsref=Bodies - Sample.dtb\r\n";
  // Builds a description that names every written file. The id and the Bodies file come first.
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string name = e.path().filename().string();
    // Bodies is already the first sref line, so it is skipped here to keep it from being listed
    // twice.
    if (name != "Bodies - Sample.dtb") sdb += "sref=" + name + "\r\n";
  }
  // Written in binary mode so the \r\n line ends reach the file unchanged on platforms that
  // translate text-mode output.
  std::ofstream(out / "Back.sdb", std::ios::binary) << sdb;
  Standard sample, back;
  // Both standards load with the same false flag, so any difference in the tables comes from the
  // written files alone.
  ASSERT_EQ(LoadStandard(folder, "Sample.sdb", false, sample), kLoadOk);
  ASSERT_EQ(LoadStandard(out, "Back.sdb", false, back), kLoadOk);
  // Compares each family table from 1 to kFamilyCount. The streamed f names the family whose table
  // differs.
  for (int f = 1; f <= kFamilyCount; ++f) EXPECT_TRUE(back.Data.Table(f) == sample.Data.Table(f)) << f;
}

// One save-db run: args are appended after save-db --out work/db, code is the expected exit
// status, and files is the sorted listing expected in work/db.
struct SaveDbCase {
  const char* label;
  std::vector<std::string> args;
  int code;
  std::vector<std::string> files;  // written into work/db
};
// Lets gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const SaveDbCase& c, std::ostream* os) { *os << c.label; }

class SaveDbChoiceTest : public DatabaseCommandsTest, public testing::WithParamInterface<SaveDbCase> {};

TEST_P(SaveDbChoiceTest, WritesTheChosenFiles) {
  std::vector<std::string> args{"save-db", "--out", (work / "db").string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  RunResult r = Qlmwc(args);
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  std::vector<std::string> written;
  // The error_code form keeps a missing work/db, as in the failing cases, from throwing. The loop
  // then adds nothing, so written stays empty and matches {}.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work / "db", ec)) written.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted. Each case must list its files in
  // sorted order too.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, GetParam().files);
}

// Tk and Rp together yield only the Repairs file, and Ms yields the research file. An unknown
// family, or --standard given with --project, exits 1 and writes nothing. The lambda names each
// instance by its label.
INSTANTIATE_TEST_SUITE_P(
    Families, SaveDbChoiceTest,
    testing::Values(SaveDbCase{"EcmsChooseTheSensorsFile", {"--family", "ecms"}, 0, {"SensorECMs - Sample.dtb"}},
                    SaveDbCase{"TrucksAndRepairShareAFile",
                               {"--family", "Tk", "--family", "Rp"},
                               0,
                               {"Repairs - Sample.dtb"}},
                    SaveDbCase{"Terrain", {"--family", "terrain"}, 0, {"Terrains - Sample.dtb"}},
                    SaveDbCase{"MessagesChooseTheResearchFile", {"--family", "Ms"}, 0, {"research - Sample.dtb"}},
                    SaveDbCase{"UnknownFamily", {"--family", "warheads"}, 1, {}},
                    SaveDbCase{"StandardAndProject", {"--standard", "Sample.sdb", "--project", "x.wew"}, 1, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DatabaseCommandsTest, SaveDbReplacesFilesOnlyWithYes) {
  const fs::path out = work / "db";
  // The first run creates the Weapons file, so the identical second run finds it already there.
  ASSERT_EQ(Qlmwc({"save-db", "--family", "weapons", "--out", out.string()}).code, 0);
  RunResult again = Qlmwc({"save-db", "--family", "weapons", "--out", out.string()});
  EXPECT_EQ(again.code, 1);
  EXPECT_TRUE(Has(again.err, "--yes"));
  // With --yes the existing file is replaced and the run succeeds.
  EXPECT_EQ(Qlmwc({"save-db", "--family", "weapons", "--out", out.string(), "--yes"}).code, 0);
}

// The sample's weapons file with a weapon added and, unless only added,
// the mortar's cost changed.
std::string EditedWeapons(const fs::path& folder, bool onlyAdded = false) {
  std::string text = ReadAll(folder / "SampleWeapons.dtb");
  // The match includes the ID and name, so only the mortar's record is touched; replace assumes
  // this prefix is present in the sample.
  const std::string mortar = "\"QW-Mortar\",\"Arc Mortar\",1,110";
  if (!onlyAdded) text.replace(text.find(mortar), mortar.size(), "\"QW-Mortar\",\"Arc Mortar\",1,115");
  // The new record goes just before the End.Weps marker, making it the last record of the weapons
  // section. It spans two physical lines.
  const std::size_t end = text.find("End.Weps");
  text.insert(end, "\"QW-New\",\"New Gun\",1,1,1,1,1,1,1,\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",0,0,0,0,0,0,0,0,0\r\n"
                   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"-1\",\"-1\"\r\n");
  return text;
}

// Only records of file 1 that file 2 lacks count as differences. Edited against the sample yields
// the new weapon and the mortar at cost 115, so the run exits 1.
TEST_F(DatabaseCommandsTest, CompareExitsByWhetherFile2HasEveryRecord) {
  std::ofstream(work / "Edited.dtb", std::ios::binary) << EditedWeapons(folder);
  const std::string sample = (folder / "SampleWeapons.dtb").string();
  const std::string edited = (work / "Edited.dtb").string();

  RunResult differ = Qlmwc({"compare", edited, sample, "--out", Path("diff.txt")});
  EXPECT_EQ(differ.code, 1) << differ.err;
  EXPECT_TRUE(Has(differ.out, "Found 2 differences between the two files")) << differ.out;
  const std::string listed = ReadAll(work / "diff.txt");
  // The listing groups records under their section header and shows file 1's versions, such as the
  // mortar at 115.
  EXPECT_TRUE(Has(listed, "[Weps]\r\n")) << listed;
  EXPECT_TRUE(Has(listed, "\"QW-New\"")) << listed;
  EXPECT_TRUE(Has(listed, "\"QW-Mortar\",\"Arc Mortar\",1,115")) << listed;

  std::ofstream(work / "Added.dtb", std::ios::binary) << EditedWeapons(folder, true);
  // Reversed, the added file holds every sample record plus one more. The extra record is not a
  // difference, so the run exits 0.
  RunResult same = Qlmwc({"compare", sample, Path("Added.dtb")});
  EXPECT_EQ(same.code, 0) << same.err << same.out;
  EXPECT_TRUE(Has(same.out, "There are no differences between the two files"));

  // Exit status 2 covers the same file given twice, a missing file, and a lone argument.
  EXPECT_EQ(Qlmwc({"compare", sample, sample}).code, 2);
  EXPECT_EQ(Qlmwc({"compare", sample, Path("missing.dtb")}).code, 2);
  EXPECT_EQ(Qlmwc({"compare", sample}).code, 2);
}

// Bare names are files of the current folder, a description's too.
TEST_F(DatabaseCommandsTest, CompareTakesBareNames) {
  // The copy gives two names with identical contents. The current folder is switched so the bare
  // names resolve inside folder, and it is restored right after the run so later tests see the old
  // folder.
  fs::copy_file(folder / "Sample.sdb", folder / "Again.sdb");
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  RunResult r = Qlmwc({"compare", "Sample.sdb", "Again.sdb"});
  fs::current_path(before);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "There are no differences between the two files")) << r.out << r.err;
}

TEST_F(DatabaseCommandsTest, CompactWritesEditSectionsThatRebuildTheEditedFile) {
  std::ofstream(work / "Edited.dtb", std::ios::binary) << EditedWeapons(folder);
  const std::string base = (folder / "SampleWeapons.dtb").string();
  // compact names its output after the input with .dtb appended, giving Edited.dtb.dtb.
  RunResult r = Qlmwc({"compact", Path("Edited.dtb"), "--base", base});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "2 modifications found")) << r.out;
  ASSERT_TRUE(fs::exists(work / "Edited.dtb.dtb"));
  EXPECT_EQ(Qlmwc({"compact", Path("Edited.dtb"), "--base", base}).code, 1);  // OUT exists

  // Both standards first load the same base bytes. Expected then layers the edited file on top,
  // and actual layers the compacted edit file. Equal Data shows that the edit sections rebuild the
  // edited file.
  Standard expected, actual;
  std::string bytes = ReadAll(folder / "SampleWeapons.dtb");
  ASSERT_EQ(Load_DTB_Bytes(bytes, "base.dtb", expected), kLoadOk);
  ASSERT_EQ(Load_DTB_Bytes(bytes, "base.dtb", actual), kLoadOk);
  ASSERT_EQ(Load_DTB_Bytes(ReadAll(work / "Edited.dtb"), "Edited.dtb", expected), kLoadOk);
  ASSERT_EQ(Load_DTB_Bytes(ReadAll(work / "Edited.dtb.dtb"), "Edited.dtb.dtb", actual), kLoadOk);
  EXPECT_TRUE(actual.Data == expected.Data);

  // Without --base, compact looks for Basic.dtb in the program folder; this fixture's folder has
  // none, so the run exits 1.
  EXPECT_EQ(Qlmwc({"compact", Path("Edited.dtb")}).code, 1);  // no Basic.dtb in the program folder
}

class DatabaseCommandHelpTest : public DatabaseCommandsTest, public testing::WithParamInterface<const char*> {};

TEST_P(DatabaseCommandHelpTest, DescribesItself) {
  RunResult r = Qlmwc({GetParam(), "--help"});
  EXPECT_EQ(r.code, 0);
  // rfind with position 0 is a starts-with test: the output must begin with "Usage: qlmwc", then
  // the command and a blank.
  EXPECT_EQ(r.out.rfind(std::string("Usage: qlmwc ") + GetParam() + " ", 0), 0u) << r.out;
  RunResult all = Qlmwc({"--help"});
  // The global help must list each command indented by two spaces and followed by a blank.
  EXPECT_TRUE(Has(all.out, std::string("  ") + GetParam() + " ")) << all.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, DatabaseCommandHelpTest, testing::Values("save-db", "compare", "compact", "rebuild"));

TEST_F(DatabaseCommandsTest, SaveDbOfAProjectWritesTheProjectsData) {
  const std::string project = Path("p.wew");
  ASSERT_EQ(Qlmwc({"new", project}).code, 0);
  RunResult got = Qlmwc({"get", project, "features", "QM-Crate"});
  ASSERT_EQ(got.code, 0) << got.err;
  // Drops the trailing newline from get's output.
  std::string line = got.out.substr(0, got.out.size() - 1);
  // Replaces the third field, between the second and third commas. For example,
  // "QM-Crate,Name,5,..." becomes "QM-Crate,Name,9,...".
  const std::size_t second = line.find(',', line.find(',') + 1);
  line.replace(second + 1, line.find(',', second + 1) - second - 1, "9");
  ASSERT_EQ(Qlmwc({"set", project, "features", "--stats-line", line}).code, 0);
  const fs::path out = work / "db";
  // --project makes save-db write the project's data rather than the standard's, and only the
  // features file is chosen.
  RunResult r = Qlmwc({"save-db", "--project", project, "--family", "features", "--out", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  Standard back;
  ASSERT_EQ(Load_DTB(out, "Feature - Sample.dtb", back), kLoadOk);
  Standard sample;
  ASSERT_EQ(LoadStandard(folder, "Sample.sdb", false, sample), kLoadOk);
  const int slot = FindSlot(14, back.Data, "QM-Crate");
  // The crate must be found at a positive slot before it is used as an index.
  ASSERT_GT(slot, 0);
  // The written crate record differs from the sample's, which shows the edited stat reached the
  // file.
  EXPECT_FALSE(back.Data.Table(14).Items[static_cast<std::size_t>(slot)] ==
               sample.Data.Table(14).Items[static_cast<std::size_t>(FindSlot(14, sample.Data, "QM-Crate"))]);
}

}  // namespace
}  // namespace qlmw::tooltest
