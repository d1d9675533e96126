/*
 * Tests for the builder that turns list templates into the bytes of numbered ".wrf" files. A
 * template name holding "*T" or "?T" gives one file per level, 1 to 3; a name without either gives
 * one file at level 0. The switch lines "*T", "*AC", "*AE" and "**", together with the options'
 * mask and auto flag, decide which entries each level writes. Research templates are built but
 * only marked written when the mod has research. Model files are placed ahead of the Stats.WRF
 * entries. Expected bytes are built from the Dir and File helpers so that each case states only
 * folders and names.
 */
#include <gtest/gtest.h>

#include "compile/WrfListWriter.h"

namespace qlmw {
namespace {

// One directory line as the writer emits it: keyword, tab, quoted folder, CRLF; Dir("") is the
// empty-folder line the expected outputs use between sections.
std::string Dir(const std::string& d) { return "directory\t\"" + d + "\"\r\n"; }
// One entry line: keyword, tab, entry type, tab, quoted name, CRLF; e.g. File("A", "x.txt") gives
// file, tab, A, tab, "x.txt", CRLF.
std::string File(const std::string& type, const std::string& name) { return "file\t" + type + "\t\"" + name + "\"\r\n"; }

// One template with every switch: "*T" on levels 1 and 3, "*AC" for level 2,
// "*AE", "**", an empty "*AC" (off) and "*AC:-" (on again).
const WrfListTemplate kSwitches = {"Lev", "lev*T.wrf",
                                   {"FOLDER:stats", "*T:13", "STATS(x):file*T.txt", "*AC:2", "SCRIPT:ac?T.slo",
                                    "*AE:", "SCRIPT:ae.slo", "**:", "TEXT:always.txt:ignored", "*AC:",
                                    "TEXT:never.txt", "*AC:-", "TEXT:back.txt"}};

// One level of kSwitches output under a given mask and auto flag; files lists names only, and the
// entry type is recovered from each name in the test body.
struct SwitchCase {
  std::uint16_t mask;
  bool autoEnabled;
  int level;
  std::vector<std::string> files;  // file entries written, in order
};

class WrfSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(WrfSwitchTest, WritesTheEntriesTheSwitchesAllow) {
  WrfListOptions o;
  o.AutoCompleteMask = GetParam().mask;
  o.AutoEnabled = GetParam().autoEnabled;
  std::vector<WrfListFile> files = WrfListWriter::Build({kSwitches}, o);
  // "lev*T.wrf" always yields three files, whatever the switches drop from them.
  ASSERT_EQ(files.size(), 3u);
  // Levels are 1-based, so level 2 reads files[1].
  const WrfListFile& f = files[static_cast<std::size_t>(GetParam().level - 1)];
  EXPECT_EQ(f.Name, "lev" + std::to_string(GetParam().level) + ".wrf");
  std::string expected;
  // The directory text carries over from the previous level's file.
  if (GetParam().level > 1) expected += "\r\n" + Dir("");
  // Every level opens with a blank line and the FOLDER:stats directory, before any file entry.
  expected += "\r\n" + Dir("stats");
  for (const auto& name : GetParam().files) {
    // The type comes from the name: ".slo" means SCRIPT, a "file" prefix (rfind at 0 is a prefix
    // test) means STATS, anything else TEXT; e.g. "file3.txt" maps to STATS and "back.txt" to
    // TEXT.
    std::string type = name.find(".slo") != std::string::npos ? "SCRIPT" : name.rfind("file", 0) == 0 ? "STATS" : "TEXT";
    expected += File(type, name);
  }
  EXPECT_EQ(f.Bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    LevelsMasksAndAutoEnable, WrfSwitchTest,
    testing::Values(SwitchCase{0, false, 1, {"file1.txt", "always.txt", "back.txt"}},
                    SwitchCase{0, false, 2, {"always.txt", "back.txt"}},
                    SwitchCase{2, false, 2, {"ac2.slo", "always.txt", "back.txt"}},
                    SwitchCase{2, true, 2, {"ac2.slo", "ae.slo", "always.txt", "back.txt"}},
                    SwitchCase{1, true, 1, {"file1.txt", "ae.slo", "always.txt", "back.txt"}},
                    SwitchCase{0xFFFF, false, 3, {"file3.txt", "always.txt", "back.txt"}},
                    SwitchCase{4, true, 3, {"file3.txt", "ae.slo", "always.txt", "back.txt"}}));

// With no marker in the template name the file is level 0, so "*T" and "?T" inside values become
// empty ("x*T?T.txt" gives "x.txt"), and under "*AC:0" with the default mask B is not written.
TEST(WrfListWriterTest, LevelZeroTemplateKeepsItsNameAndDropsMarkersInValues) {
  WrfListTemplate t{"Plain", "plain.wrf", {"*T:2", "A:x*T?T.txt", "*AC:0", "B:no.txt"}};
  auto files = WrfListWriter::Build({t}, {});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].Name, "plain.wrf");
  EXPECT_EQ(files[0].Bytes, File("A", "x.txt"));
}

TEST(WrfListWriterTest, FileNamesForEachMarker) {
  using Names = std::vector<std::pair<std::string, int>>;
  // "*T" puts the digit on every level, while "?T" leaves level 1 bare; a name without a marker is
  // a single level-0 entry.
  EXPECT_EQ(WrfListWriter::FileNames("cam*T.wrf"), (Names{{"cam1.wrf", 1}, {"cam2.wrf", 2}, {"cam3.wrf", 3}}));
  EXPECT_EQ(WrfListWriter::FileNames("cam?T.wrf"), (Names{{"cam.wrf", 1}, {"cam2.wrf", 2}, {"cam3.wrf", 3}}));
  EXPECT_EQ(WrfListWriter::FileNames("stats.wrf"), (Names{{"stats.wrf", 0}}));
  // At level 1, "*T" becomes "1" and "?T" becomes nothing; at level 3 both become "3".
  EXPECT_EQ(WrfListWriter::ReplaceMarker("a*Tb?T", 1), "a1b");
  EXPECT_EQ(WrfListWriter::ReplaceMarker("a*Tb?T", 3), "a3b3");
}

// The CamTech and MultiRes templates are still built without HasResearch, but none of their files
// is marked written.
TEST(WrfListWriterTest, ResearchListsAreOnlyWrittenForResearchMods) {
  std::vector<WrfListTemplate> t = {{"CamTech", "ct?T.wrf", {"A:a.txt"}}, {"MultiRes", "mr.wrf", {"A:b.txt"}}};
  WrfListOptions o;
  for (const auto& f : WrfListWriter::Build(t, o)) EXPECT_FALSE(f.Written) << f.Name;
  o.HasResearch = true;
  auto files = WrfListWriter::Build(t, o);
  ASSERT_EQ(files.size(), 4u);
  for (const auto& f : files) EXPECT_TRUE(f.Written) << f.Name;
  // The three "ct?T" levels come first, so mr.wrf is files[3].
  EXPECT_EQ(files[3].Bytes, File("A", "b.txt"));
}

// The wildcard entry expands through ListFiles and keeps a.pie and B.PIE, so the extension test
// ignores case and c.txt is dropped. The "..", non-.pie and wildcard-folder entries are left out.
// Only the Stats.WRF template receives the model block; other.wrf starts straight after its
// opening empty folder.
TEST(WrfListWriterTest, ModelFilesLeadStatsWrf) {
  WrfListOptions o;
  o.ModelFiles = {"models\\*.pie", "Top.PIE", "bad\\..\\x.pie", "models\\A.txt", "m*\\a.pie", "models\\b.PIE"};
  o.ListFiles = [](const std::string& folder) {
    return folder == "models" ? std::vector<std::string>{"a.pie", "B.PIE", "c.txt"} : std::vector<std::string>{};
  };
  WrfListTemplate stats{"Stats", "Stats.WRF", {"FOLDER:stats", "STATS:Weapons.txt"}};
  WrfListTemplate other{"Other", "other.wrf", {"STATS:Names.txt"}};
  auto files = WrfListWriter::Build({stats, other}, o);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].Bytes, "\r\n" + Dir("") + Dir("models") + File("IMD", "a.pie") + File("IMD", "B.PIE") +
                                Dir("") + File("IMD", "Top.PIE") + Dir("models") + File("IMD", "b.PIE") +
                                "\r\n" + Dir("") + "\r\n" + Dir("stats") + File("STATS", "Weapons.txt"));
  EXPECT_EQ(files[1].Bytes, "\r\n" + Dir("") + File("STATS", "Names.txt"));
}

}  // namespace
}  // namespace qlmw
