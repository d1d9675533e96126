/*
 * Builds a project through qlmwc with research, message and weapon changes, compiles it into the
 * program folder's WeaponMod.wdg, unpacks that archive with MakeWDG and checks the packed stats
 * files against each other. SetUp creates the project and changes it through Edit, which loads the
 * file with qlmwc's session, applies a change and saves it again. A test may call Edit again
 * before CompileAndUnpack. CompileAndUnpack returns MakeWDG's listing and leaves the extracted
 * files in unpacked, which Lines reads from its stats folder. Fields splits those lines at commas
 * for the column checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "ToolFixture.h"
#include "base/TextFile.h"
#include "model/ItemOps.h"

namespace qlmw::tooltest {
namespace {

// Splits at every comma with no quoting, so the result always has one field more than the line has
// commas. For example, "" gives {""} and "a,,b" gives {"a","","b"}.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    // Once no comma is left, npos takes the rest of the line as the last field.
    f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return f;
    start = comma + 1;
  }
}

// A project on the sample standard that customises research: a level-3 and
// a level-1 topic, a starting topic, a topic of 10 research points, a
// message whose text holds a double quote, and an auto-enabled designable
// weapon. Compiled by qlmwc and unpacked by MakeWDG.
class ResearchEndToEndTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    unpacked = work / "unpacked";
    project = Path("research.wew");
    // new has to succeed first, because Edit loads this file.
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    Edit([](Project& p, const DataSet& d) {
      auto add = [&](Family f, const char* id) -> ItemRecord& {
        // Keep lists the standard's item in the project. The returned position must be positive
        // and indexes IndexList, which maps it to the slot in Items that the caller changes.
        int pos = AddToProject(p, d, static_cast<int>(f), d, id, AddMode::Keep);
        EXPECT_GT(pos, 0) << id;
        FamilyTable& t = p.Data.Table(f);
        return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
      };
      // Parm 2 is checked as read from the standard, 3 and 1, matching the two topic levels the
      // class describes.
      EXPECT_EQ(add(Family::Research, "QRS-Annex").Parm(2), 3);
      EXPECT_EQ(add(Family::Research, "QRS-Bracing").Parm(2), 1);
      add(Family::Research, "QRS-Mortar").AutoEnable = kByteTrue;
      // The test later expects column 11 of this topic in Research.txt to read exactly 32, the
      // floor every topic is held to.
      add(Family::Research, "QRS-Refining").SetParm(3, 10);
      // The embedded double quotes are expected in ResStrings.txt as pairs of single quotes.
      add(Family::Messages, "QMSG-Mortar").SetStri(6, "The \"Arc\" Mortar is ready.");
      ItemRecord& weapon = add(Family::Weapons, "QW-Mortar");
      weapon.AutoEnable = kByteTrue;
      weapon.Flags |= kFlagDesignable;
    });
  }

  template <typename F>
  void Edit(F change) {
    Project p;
    const Standard* standard = nullptr;
    // A failed assertion returns from Edit before standard is dereferenced or the file saved.
    ASSERT_TRUE(LoadWithQlmwc(project, p, &standard));
    change(p, standard->Data);
    ASSERT_TRUE(SaveWithQlmwc(p, project));
  }

  // Compiles, unpacks the archive and returns its listing.
  std::vector<std::string> CompileAndUnpack() {
    RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The listing holds archive paths such as stats/Research.txt, which the tests search.
    RunResult list = Spawn(MAKEWDG_EXE, {"--list", (folder / "WeaponMod.wdg").string()});
    EXPECT_EQ(list.code, 0) << list.err;
    // Clears an earlier extraction so that Lines never reads files from a previous call.
    fs::remove_all(unpacked);
    EXPECT_EQ(Spawn(MAKEWDG_EXE, {"--extract", (folder / "WeaponMod.wdg").string(), unpacked.string()}).code, 0);
    return SplitLines(list.out);
  }

  std::vector<std::string> Lines(const std::string& name) { return SplitLines(ReadAll(unpacked / "stats" / name)); }

  std::string project;
  fs::path unpacked;  // in the test's own folder
};

TEST_F(ResearchEndToEndTest, CompiledResearchFilesScriptsAndMessagesArePackedAndConsistent) {
  std::vector<std::string> listing = CompileAndUnpack();
  auto packed = [&](const std::string& name) {
    return std::find(listing.begin(), listing.end(), "stats/" + name) != listing.end();
  };
  for (const char* f : {"Research.txt", "PRResearch.txt", "ResearchStruct.txt", "ResearchFunctions.txt",
                        "ResultComponent.txt", "RedComponents.txt", "ResultStructure.txt", "RedStructure.txt",
                        "ResMessagesAll.txt", "ResStrings.txt", "cam1Tech.vlo", "cam2Tech.vlo", "cam3Tech.vlo",
                        "camTech.slo", "Defaults.slo", "defaults.vlo", "AutoEnable.slo", "AutoEnable.vlo"}) {
    EXPECT_TRUE(packed(f)) << f;
  }

  // Every topic's counts are the lines it has in the seven link files.
  const char* links[] = {"PRResearch.txt",      "ResearchFunctions.txt", "ResearchStruct.txt", "RedStructure.txt",
                         "ResultStructure.txt", "RedComponents.txt",     "ResultComponent.txt"};
  std::map<std::string, std::array<int, 7>> found;
  for (int k = 0; k < 7; ++k) {
    // Each line counts once for its first field in file k. For example, two PRResearch.txt lines
    // starting QRS-Annex make found["QRS-Annex"][0] equal 2.
    for (const std::string& line : Lines(links[k])) ++found[Fields(line)[0]][static_cast<std::size_t>(k)];
  }
  std::vector<std::string> research = Lines("Research.txt");
  ASSERT_GT(research.size(), 10u);
  bool refining = false;
  for (const std::string& line : research) {
    std::vector<std::string> f = Fields(line);
    // Fields 13 to 19 hold the seven link counts, in the order of links.
    ASSERT_EQ(f.size(), 20u) << line;
    for (int k = 0; k < 7; ++k) {
      // A topic with no lines in a link file must read "0", since operator[] creates zeroed
      // counters.
      EXPECT_EQ(f[13 + static_cast<std::size_t>(k)], std::to_string(found[f[0]][static_cast<std::size_t>(k)]))
          << f[0] << " in " << links[k];
    }
    // Every topic's field 11 is at least 32. Refining, given 10 in SetUp, comes out exactly 32.
    EXPECT_GE(std::stoi(f[11]), 32) << line;
    if (f[0] == "QRS-Refining") {
      refining = true;
      EXPECT_EQ(f[11], "32");
    }
  }
  EXPECT_TRUE(refining);
  std::vector<std::string> prereqs = Lines("PRResearch.txt");
  ASSERT_FALSE(prereqs.empty());
  for (const std::string& line : prereqs) EXPECT_EQ(Fields(line)[2], "109") << line;

  // The key and the quoted text are separated by a tab, and each double quote has become two
  // single quotes.
  EXPECT_NE(ReadAll(unpacked / "stats" / "ResStrings.txt").find("QMSG-Mortar_MSG1\t\"The ''Arc'' Mortar is ready.\""),
            std::string::npos);
  std::vector<std::string> all = Lines("ResMessagesAll.txt");
  ASSERT_FALSE(all.empty());
  // The first line is a fixed null message, and every later line has twelve fields.
  EXPECT_EQ(all[0], "RES_MSG_NULL6,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000");
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_EQ(Fields(all[i]).size(), 12u) << all[i];

  // Each tech level's list names its values file.
  for (int tech = 1; tech <= 3; ++tech) {
    // These list files sit in the program folder's MakeWDG folder, not in the archive.
    std::string list = ReadAll(folder / "MakeWDG" / ("camtech" + std::to_string(tech) + ".wrf"));
    EXPECT_NE(list.find("\"cam" + std::to_string(tech) + "Tech.vlo\""), std::string::npos) << list;
  }
  EXPECT_NE(ReadAll(unpacked / "stats" / "cam3Tech.vlo").find("\"QRS-Bracing\""), std::string::npos);
  EXPECT_NE(ReadAll(unpacked / "stats" / "cam1Tech.vlo").find("BaseRes[0]  RESEARCHSTAT  \"QRS-Mortar\""),
            std::string::npos);
  EXPECT_NE(ReadAll(unpacked / "stats" / "AutoEnable.vlo").find("Weps[0]  WEAPON  \"QW-Mortar\""),
            std::string::npos);
}

TEST_F(ResearchEndToEndTest, TheComponentEnablerIsPackedOnlyWhileSomethingIsAutoEnabled) {
  // Clears AutoEnable on every weapon, while the research topic keeps the flag set in SetUp.
  Edit([](Project& p, const DataSet&) {
    FamilyTable& w = p.Data.Table(Family::Weapons);
    for (auto& item : w.Items) item.AutoEnable = 0;
  });
  // An enabler of an earlier compile must not stay behind.
  fs::create_directories(folder / "MakeWDG" / "stats");
  // Leaves an AutoEnable.vlo where a compile would write it; the compile has to delete it.
  std::ofstream(folder / "MakeWDG" / "stats" / "AutoEnable.vlo") << "old";
  std::vector<std::string> listing = CompileAndUnpack();
  EXPECT_EQ(std::count(listing.begin(), listing.end(), "stats/AutoEnable.slo"), 0);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), "stats/AutoEnable.vlo"), 0);
  EXPECT_FALSE(fs::exists(folder / "MakeWDG" / "stats" / "AutoEnable.vlo"));
  // Defaults.slo and defaults.vlo are still packed, exactly once each.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), "stats/Defaults.slo"), 1);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), "stats/defaults.vlo"), 1);
}

}  // namespace
}  // namespace qlmw::tooltest
