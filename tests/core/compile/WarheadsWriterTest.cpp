/*
 * Checks the warhead modifier output. With no customised row nothing is produced. Otherwise the
 * whole chart is written as two CRLF text files: propulsion columns go in one, structure columns
 * in the other, and each row is named by the standard's game code and column name. The fixture
 * builds a project on the small standard. Write runs the writer once, expects no failure, and
 * keeps the checklist text and the last progress step for the assertions.
 */
#include <gtest/gtest.h>

#include "compile/TextChecklist.h"
#include "compile/WarheadsWriter.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

class WarheadsWriterTest : public testing::Test {
 protected:
  StatsOutput Write() {
    CompileInput in;
    in.project = &project;
    in.standardData = &standard;
    CompileProgress progress(&checklist);
    StatsOutput out;
    EXPECT_FALSE(WarheadsWriter().Write(in, progress, out).Failed());
    step = progress.Step();
    return out;
  }

  DataSet standard = test::SmallStandard();
  Project project = test::ProjectOn(standard);
  TextChecklist checklist;
  std::string step;
};

TEST_F(WarheadsWriterTest, UnchangedChartWritesNothing) {
  EXPECT_TRUE(Write().Files.empty());
  EXPECT_EQ(checklist.Text(), "");
}

TEST_F(WarheadsWriterTest, GoldenBytesSplitByTargetKindWithNamesFromTheStandard) {
  // Rows and Values count from 1 here: Rows[2] is the second warhead (ANTI TANK) and Values[1] the
  // first column (Legged), so the expected loop puts -5 at w == 2, c == 1.
  project.Data.Warheads.Rows[2].Customised = true;
  project.Data.Warheads.Rows[2].Values[1] = -5;
  project.Data.Warheads.Rows[1].GameCode = "renamed in the project";  // names come from the standard
  project.Data.Warheads.Columns[1].GameName = "renamed";
  StatsOutput out = Write();
  ASSERT_EQ(out.Files.size(), 2u);
  ASSERT_EQ(out.Files[0].Name, "StructureModifier.txt");
  ASSERT_EQ(out.Files[1].Name, "WeaponModifier.txt");
  std::string weapons, structures;
  const char* props[] = {"Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski", "Hover", "Jump", "Propellor", "Lift"};
  const char* strux[] = {"SOFT", "MEDIUM", "HARD", "BUNKER"};
  const char* heads[] = {"ANTI PERSONNEL", "ANTI TANK", "ARTILLERY ROUND", "BUNKER BUSTER", "FLAME", "ANTI AIRCRAFT"};
  for (int w = 1; w <= 6; ++w) {
    for (int c = 1; c <= 13; ++c) {
      // Every other expected cell is 100 + 10 * warhead + column, so ANTI PERSONNEL against Legged
      // gives 111.
      int v = (w == 2 && c == 1) ? -5 : 100 + w * 10 + c;
      std::string line = std::string(heads[w - 1]) + "," + (c <= 9 ? props[c - 1] : strux[c - 10]) + "," +
                         std::to_string(v) + "\r\n";
      (c <= 9 ? weapons : structures) += line;
    }
  }
  EXPECT_EQ(out.Files[1].Bytes, weapons);
  EXPECT_EQ(out.Files[0].Bytes, structures);
  // Spells out the first 30 bytes so the CRLF line ending is pinned independently of the loop that
  // builds the expectation.
  EXPECT_EQ(out.Files[1].Bytes.substr(0, 30), "ANTI PERSONNEL,Legged,111\r\nANT");
  EXPECT_EQ(checklist.Text(), "Compiling warhead data......\r\ndone!");
  EXPECT_EQ(step, "CompileWDG: Warhead (ANTI AIRCRAFT)");
}

TEST_F(WarheadsWriterTest, RowsThatAreNotCustomAreWrittenFromTheStandard) {
  project.Data.Warheads.Rows[2].Customised = true;
  project.Data.Warheads.Rows[3].Values[1] = 7;  // a stale project copy of a row the project never customised
  StatsOutput out = Write();
  ASSERT_EQ(out.Files.size(), 2u);
  // Only customised rows come from the project; 131 is the standard's value for ARTILLERY ROUND
  // against Legged (100 + 30 + 1).
  EXPECT_NE(out.Files[1].Bytes.find("ARTILLERY ROUND,Legged,131\r\n"), std::string::npos);
  EXPECT_EQ(out.Files[1].Bytes.find("ARTILLERY ROUND,Legged,7\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qlmw
