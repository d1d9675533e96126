/*
 * Tests the text helpers behind the options dialog: version lines for the program and for an open
 * project, conversion between the auto-save delay in seconds and the minutes box, the mapping
 * between start-window list entries and window codes, and the folder taken from a browsed file.
 */
#include "shell/OptionsText.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(OptionsText, ProgramVersions) {
  // The build number appears only in the first line. Section versions follow, indented by three
  // spaces.
  auto lines = ProgramVersionLines(155);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "QLMW2.0 Build 155");
  EXPECT_EQ(lines[1], "WEW File Version 264, Binary");
  EXPECT_EQ(lines[2], "   Weapons: v270");
  EXPECT_EQ(lines[15], "   Functions/upgrades: v262");
  EXPECT_EQ(lines[17], "   Terrain tables: v261");
}

TEST(OptionsText, ProjectVersions) {
  Project p;
  // A default Project yields no lines at all.
  EXPECT_TRUE(ProjectVersionLines(p).empty());
  p.FilePath = "/mods/tanks.wew";
  p.FormatVersion = 264;
  p.SectionVersions[1] = 270;
  p.SectionVersions[12] = 264;
  // Only sections given a version are listed, after the format line.
  p.SectionVersions[kVersionWarheads] = 261;
  EXPECT_EQ(ProjectVersionLines(p), (std::vector<std::string>{"WEW Version 264, Binary", "  Weapons data:  v270",
                                                              "  Research topics data:  v264",
                                                              "  Warheads data:  v261"}));
  // Setting a creator version adds a leading line. The title uses only the file name of FilePath.
  p.CreatorVersion = "2.0.155";
  p.SectionVersions[kVersionTerrain] = 261;
  auto lines = ProjectVersionLines(p);
  EXPECT_EQ(lines.front(), "Created using QLMW v2.0.155");
  EXPECT_EQ(lines.back(), "  Terrain data:  v261");
  EXPECT_EQ(ProjectVersionTitle(p), "tanks.wew versions:");
}

TEST(OptionsText, AutoSaveBox) {
  // A delay that is not positive shows the 5-minute default. Other delays are seconds divided by
  // 60, so 90 gives 1.5.
  EXPECT_EQ(AutoSaveMinutesText(0), "5");
  EXPECT_EQ(AutoSaveMinutesText(-3), "5");
  EXPECT_EQ(AutoSaveMinutesText(300), "5");
  EXPECT_EQ(AutoSaveMinutesText(600), "10");
  EXPECT_EQ(AutoSaveMinutesText(90), "1.5");
  // Parsing trims spaces and multiplies by 60. Empty text, a non-number or a negative value gives
  // nullopt, while zero is accepted.
  EXPECT_EQ(DelayFromMinutesText("5"), 300.0);
  EXPECT_EQ(DelayFromMinutesText(" 12 "), 720.0);
  EXPECT_EQ(DelayFromMinutesText("0"), 0.0);
  EXPECT_EQ(DelayFromMinutesText(""), std::nullopt);
  EXPECT_EQ(DelayFromMinutesText("x5"), std::nullopt);
  EXPECT_EQ(DelayFromMinutesText("-1"), std::nullopt);
}

TEST(OptionsText, StartWindowList) {
  for (int e = 0; e <= 9; ++e) {
    EXPECT_EQ(StartWindowForEntry(e), e);
    EXPECT_EQ(EntryForStartWindow(e), e);
  }
  // Entries 0 to 9 map to the same code, and entry 10 maps to code 50 and back. An unknown code
  // such as 11 selects entry 0.
  EXPECT_EQ(StartWindowForEntry(10), 50);
  EXPECT_EQ(EntryForStartWindow(50), 10);
  EXPECT_EQ(EntryForStartWindow(11), 0);
}

TEST(OptionsText, BrowsedFolderKeepsTrailingSeparator) {
  // Both separator styles are recognised and kept at the end. A name without any separator gives
  // an empty folder.
  EXPECT_EQ(FolderOfChosenFile("/games/Quarsel/quarsel.exe"), "/games/Quarsel/");
  EXPECT_EQ(FolderOfChosenFile("C:\\Games\\Quarsel\\quarsel.exe"), "C:\\Games\\Quarsel\\");
  EXPECT_EQ(FolderOfChosenFile("quarsel.exe"), "");
}

}  // namespace
}  // namespace qlmw
