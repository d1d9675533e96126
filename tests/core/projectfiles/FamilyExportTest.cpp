// Single-family project files: what they hold and what loads back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PfTestData.h"
#include "base/TempDir.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

// Reads the file in binary so byte offsets match what ScanSections reports.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the section tags in file order, failing the test if the scan refuses the bytes or finds
// damage.
std::vector<std::string> Tags(const std::string& bytes) {
  std::vector<std::string> tags;
  const SectionScanResult scan = ScanSections(bytes, "x.wew");
  EXPECT_TRUE(scan.refused.empty()) << scan.refused;
  EXPECT_FALSE(scan.damagedAt.has_value()) << scan.damage;
  for (const auto& s : scan.sections) tags.push_back(s.tag);
  return tags;
}

// IndexList is 1-based up to ListCount and maps each list position to an Items slot, so the IDs
// come out in list order.
std::vector<std::string> ListedIds(const Project& p, int family) {
  std::vector<std::string> ids;
  const FamilyTable& t = p.Data.Table(family);
  for (int pos = 1; pos <= t.ListCount(); ++pos) ids.push_back(t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].ID);
  return ids;
}

// A project with something in every family and both tables customised.
struct FamilyExportFixture : ::testing::Test {
  TempDir dir;
  DataSet standard = SmallStandard();
  Project project = EmptyProject(standard);
  ScriptedPrompter prompter;

  // Every family gets two listed items, one with a standard-style ID and one new. Warhead row 2,
  // terrain row 3 and an extra model file are also set, so the tests can see a single-family file
  // leaves them out.
  void SetUp() override {
    for (int f = 1; f <= kFamilyCount; ++f) {
      List(project, Rec(f, "Std" + std::to_string(f) + "_2", 70 + f));
      List(project, Rec(f, "New" + std::to_string(f), 5));
    }
    project.Data.Warheads.Rows[2].Customised = true;
    project.Data.Warheads.Rows[2].Values[4] = 321;
    project.Data.Terrain.Rows[3].Customised = true;
    project.ModOptions.ModelFiles = {"extra.pie"};
  }

  // Loads the file against the standard; a negative result from ReadProjectBytes fails the test.
  Project LoadBack(const fs::path& file) {
    Project back;
    EXPECT_GE(ReadProjectBytes(ReadAll(file), file.filename().string(), back, AccessTo(standard), prompter, {}), 0);
    return back;
  }
};

struct FamilyCase {
  ExportFamily family;
  // The family number whose items should come back from the file.
  int code;
  const char* tag;
};

class SingleFamily : public FamilyExportFixture, public ::testing::WithParamInterface<FamilyCase> {};

// A single-family file holds [Info] and then the family's tag twice. Exporting it leaves the open
// project unchanged. Loading it back lists items only in that family and drops the customised
// tables and extra model files, while the mod name is kept.
TEST_P(SingleFamily, HoldsOnlyInfoAndItsSectionsAndLoadsBackItsItems) {
  const FamilyCase& c = GetParam();
  const Project before = project;
  const fs::path file = dir.path() / "part.wew";
  // The target is given without an extension and the file is read as part.wew; a return of 1 means
  // it was written.
  ASSERT_EQ(ExportFamilyFile(project, c.family, dir.path() / "part", prompter), 1);
  EXPECT_EQ(project.Data, before.Data) << "the open project is not changed";
  EXPECT_EQ(project.FilePath, before.FilePath);

  EXPECT_EQ(Tags(ReadAll(file)), (std::vector<std::string>{"[Info]", c.tag, c.tag}));
  const Project back = LoadBack(file);
  for (int f = 1; f <= kFamilyCount; ++f) {
    EXPECT_EQ(ListedIds(back, f), f == c.code ? ListedIds(project, f) : std::vector<std::string>{}) << "family " << f;
  }
  EXPECT_FALSE(AnyWarheadCustomised(back.Data.Warheads));
  EXPECT_FALSE(AnyTerrainCustomised(back.Data.Terrain));
  EXPECT_TRUE(back.ModOptions.ModelFiles.empty());
  EXPECT_EQ(back.ModOptions.ModName, project.ModOptions.ModName);
}

INSTANTIATE_TEST_SUITE_P(Families, SingleFamily,
                         ::testing::Values(FamilyCase{ExportFamily::Weapons, 1, "[Wepn]"},
                                           FamilyCase{ExportFamily::Structures, 7, "[Strx]"},
                                           FamilyCase{ExportFamily::Chassis, 8, "[Body]"},
                                           FamilyCase{ExportFamily::Propulsions, 9, "[Prpl]"},
                                           FamilyCase{ExportFamily::Repairs, 4, "[Repr]"},
                                           FamilyCase{ExportFamily::Units, 11, "[Unit]"}),
                         [](const auto& info) { return std::string(info.param.tag).substr(1, 4); });

// The warheads file holds only [Info] and [WarH]. It brings back the customised row and its value
// of 321, but no items and no terrain.
TEST_F(FamilyExportFixture, WarheadsFileHoldsTheCustomisedChartAlone) {
  const fs::path file = dir.path() / "chart.wew";
  ASSERT_EQ(ExportFamilyFile(project, ExportFamily::Warheads, file, prompter), 1);
  EXPECT_EQ(Tags(ReadAll(file)), (std::vector<std::string>{"[Info]", "[WarH]"}));
  const Project back = LoadBack(file);
  for (int f = 1; f <= kFamilyCount; ++f) EXPECT_EQ(back.Data.Table(f).ListCount(), 0) << "family " << f;
  EXPECT_TRUE(back.Data.Warheads.Rows[2].Customised);
  EXPECT_EQ(back.Data.Warheads.Rows[2].Values[4], 321);
  EXPECT_FALSE(AnyTerrainCustomised(back.Data.Terrain));
}

TEST_F(FamilyExportFixture, TheWeaponCountCoversTheWeaponsWritten) {
  // The first weapon section announces how many follow: two, not the
  // items of every family.
  const fs::path file = dir.path() / "w.wew";
  ASSERT_EQ(ExportFamilyFile(project, ExportFamily::Weapons, file, prompter), 1);
  const std::string bytes = ReadAll(file);
  const SectionScanResult scan = ScanSections(bytes, "w.wew");
  ASSERT_GE(scan.sections.size(), 2u);
  // The count is the single byte 12 past the start of the first weapon section, which follows
  // [Info].
  EXPECT_EQ(bytes[scan.sections[1].offset + 12], 2);
}

// With a file already there, a No from the prompter makes the export return 0 and leaves the old
// bytes in place.
TEST_F(FamilyExportFixture, DecliningToOverwriteKeepsTheOldFile) {
  const fs::path file = dir.path() / "old.wew";
  {
    std::ofstream out(file, std::ios::binary);
    out << "QLMW 2.5.0 older";
  }
  prompter.answers = {PromptAnswer::No};
  EXPECT_EQ(ExportFamilyFile(project, ExportFamily::Structures, file, prompter), 0);
  EXPECT_EQ(ReadAll(file), "QLMW 2.5.0 older");
}

}  // namespace
}  // namespace qlmw
