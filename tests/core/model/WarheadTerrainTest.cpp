/*
 * Checks that the warhead chart and terrain table accessors reject rows and columns outside their
 * tables: a set returns false and a get returns 0. It also checks that the Any...Customised
 * helpers report a row flagged Customised. Warhead types 0 to 5 map to chart rows 1 to 6, and
 * WarheadGameCode gives the row's text in capitals.
 */
#include <gtest/gtest.h>

#include "model/WarheadTerrain.h"

namespace qlmw {
namespace {

TEST(WarheadTerrain, ChartAccessIsBoundsChecked) {
  WarheadChart chart;
  chart.Rows[1].GameCode = "Anti Personnel";
  chart.Rows[6].GameCode = "anti aircraft";
  EXPECT_EQ(WarheadRowOfType(0), 1);
  EXPECT_EQ(WarheadRowOfType(5), 6);
  EXPECT_EQ(WarheadRowOfType(6), 0);
  EXPECT_EQ(WarheadRowOfType(-1), 0);
  EXPECT_EQ(WarheadGameCode(chart, 0), "ANTI PERSONNEL");
  EXPECT_EQ(WarheadGameCode(chart, 5), "ANTI AIRCRAFT");
  EXPECT_EQ(WarheadGameCode(chart, 6), "");

  EXPECT_TRUE(SetWarheadValue(chart, 6, 13, 250));
  EXPECT_EQ(WarheadValue(chart, 6, 13), 250);
  // Chart row 0 and column 0 take no values, nor do row 7 or column 14, so the usable area is rows
  // 1 to 6 by columns 1 to 13.
  for (auto [r, c] : {std::pair{0, 1}, {7, 1}, {1, 0}, {1, 14}}) {
    EXPECT_FALSE(SetWarheadValue(chart, r, c, 1)) << r << "," << c;
    EXPECT_EQ(WarheadValue(chart, r, c), 0);
  }
  EXPECT_FALSE(AnyWarheadCustomised(chart));
  chart.Rows[4].Customised = true;
  EXPECT_TRUE(AnyWarheadCustomised(chart));
}

TEST(WarheadTerrain, TerrainAccessIsBoundsChecked) {
  TerrainTable table;
  EXPECT_TRUE(SetTerrainValue(table, 0, kTerrainSpeedColumn, 120));
  EXPECT_TRUE(SetTerrainValue(table, 8, 12, 40));
  EXPECT_EQ(TerrainValue(table, 0, 0), 120);
  EXPECT_EQ(TerrainValue(table, 8, 12), 40);
  // Terrain rows run 0 to 8 and columns 0 to 12.
  for (auto [r, c] : {std::pair{-1, 0}, {9, 0}, {0, -1}, {0, 13}}) {
    EXPECT_FALSE(SetTerrainValue(table, r, c, 1)) << r << "," << c;
    EXPECT_EQ(TerrainValue(table, r, c), 0);
  }
  EXPECT_FALSE(AnyTerrainCustomised(table));
  table.Rows[8].Customised = true;
  EXPECT_TRUE(AnyTerrainCustomised(table));
}

}  // namespace
}  // namespace qlmw
