/*
 * Tests how the effective warhead and terrain tables merge a project's data set with the standard.
 * A row marked Customised in the project is taken from the project, and any other row comes from
 * the standard even when the project holds different numbers. Single values, row references, whole
 * charts and freshly customised rows all follow this rule, and indices outside the tables read
 * zero.
 */
#include "model/EffectiveTables.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

// Before the rows are flagged, the project's 5 and 7 are ignored in favour of the standard's 80
// and 30; once flagged, the project's values win. The row reference must point at the project's
// own row, not at a copy.
TEST(EffectiveTables, CustomRowsAreTheProjectsOthersTheStandards) {
  DataSet standard, project;
  standard.Warheads.Rows[2].Values[3] = 80;
  project.Warheads.Rows[2].Values[3] = 5;  // stale copy, not custom
  standard.Terrain.Rows[4].Values[0] = 30;
  project.Terrain.Rows[4].Values[0] = 7;
  EXPECT_EQ(EffectiveWarheadValue(project, standard, 2, 3), 80);
  EXPECT_EQ(EffectiveTerrainValue(project, standard, 4, 0), 30);
  project.Warheads.Rows[2].Customised = true;
  project.Terrain.Rows[4].Customised = true;
  EXPECT_EQ(EffectiveWarheadValue(project, standard, 2, 3), 5);
  EXPECT_EQ(EffectiveTerrainValue(project, standard, 4, 0), 7);
  EXPECT_EQ(&EffectiveWarheadRow(project, standard, 2), &project.Warheads.Rows[2]);
}

// Row 1 is not customised, so the chart takes the standard's 90; row 2 is, so it takes the
// project's 2.
TEST(EffectiveTables, WholeChartTakesEachRowInForce) {
  DataSet standard, project;
  standard.Warheads.Rows[1].Values[1] = 90;
  project.Warheads.Rows[1].Values[1] = 1;
  standard.Warheads.Rows[2].Values[1] = 80;
  project.Warheads.Rows[2].Values[1] = 2;
  project.Warheads.Rows[2].Customised = true;
  // The chart's column labels are taken from the project, whatever the rows' customisation.
  project.Warheads.Columns[1].Label = "LEGS";
  const WarheadChart chart = EffectiveWarheadChart(project, standard);
  EXPECT_EQ(chart.Rows[1].Values[1], 90);
  EXPECT_EQ(chart.Rows[2].Values[1], 2);
  EXPECT_EQ(chart.Columns[1].Label, "LEGS");
}

TEST(EffectiveTables, OutsideTheTablesReadsZero) {
  DataSet d;
  d.Warheads.Rows[1].Values[1] = 9;
  // The same data set is passed as both project and standard. Each probe is an edge index (warhead
  // row 0 or 7, column 0 or 14; terrain row -1 or 9, column -1 or 13) and must read 0.
  for (auto [row, col] : {std::pair{0, 1}, {7, 1}, {1, 0}, {1, 14}}) EXPECT_EQ(EffectiveWarheadValue(d, d, row, col), 0);
  for (auto [row, col] : {std::pair{-1, 0}, {9, 0}, {0, -1}, {0, 13}}) EXPECT_EQ(EffectiveTerrainValue(d, d, row, col), 0);
}

// CustomisedWarheadRow starts from the row in force and sets Customised: an uncustomised row
// copies the standard's 120, not the project's 3. CustomisedTerrainRow on a row that is already
// customised keeps the project's 44.
TEST(EffectiveTables, CustomisedRowStartsFromTheRowInForce) {
  DataSet standard, project;
  standard.Warheads.Rows[1].Values[2] = 120;
  project.Warheads.Rows[1].Values[2] = 3;
  WarheadRow row = CustomisedWarheadRow(project, standard, 1);
  EXPECT_TRUE(row.Customised);
  EXPECT_EQ(row.Values[2], 120);
  project.Terrain.Rows[0].Customised = true;
  project.Terrain.Rows[0].Values[5] = 44;
  TerrainRow t = CustomisedTerrainRow(project, standard, 0);
  EXPECT_EQ(t.Values[5], 44);
}

}  // namespace
}  // namespace qlmw
