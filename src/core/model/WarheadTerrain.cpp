/*
 * Bounds-checked access to the warhead chart and the terrain table. The chart is indexed from 1,
 * with slot 0 of each array unused, and the terrain table from 0. Outside its range each getter
 * returns 0 and each setter returns false.
 */
#include "model/WarheadTerrain.h"

#include "base/StringUtil.h"

namespace qlmw {

// Warhead type 3 gives row 4; -1 or 6 gives 0, which WarheadGameCode treats as no row.
int WarheadRowOfType(int warheadType) {
  return warheadType >= 0 && warheadType < kWarheadRows ? warheadType + 1 : 0;
}

// Uppercases the stored code, so a code kept in mixed case still reads as capitals.
std::string WarheadGameCode(const WarheadChart& chart, int warheadType) {
  const int row = WarheadRowOfType(warheadType);
  if (row == 0) return {};
  return ToUpperAscii(chart.Rows[static_cast<std::size_t>(row)].GameCode);
}

std::int16_t WarheadValue(const WarheadChart& chart, int row, int column) {
  if (row < 1 || row > kWarheadRows || column < 1 || column > kWarheadColumns) return 0;
  return chart.Rows[static_cast<std::size_t>(row)].Values[static_cast<std::size_t>(column)];
}

bool SetWarheadValue(WarheadChart& chart, int row, int column, std::int16_t value) {
  if (row < 1 || row > kWarheadRows || column < 1 || column > kWarheadColumns) return false;
  chart.Rows[static_cast<std::size_t>(row)].Values[static_cast<std::size_t>(column)] = value;
  return true;
}

std::int16_t TerrainValue(const TerrainTable& table, int row, int column) {
  if (row < 0 || row >= kTerrainRows || column < 0 || column >= kTerrainColumns) return 0;
  return table.Rows[static_cast<std::size_t>(row)].Values[static_cast<std::size_t>(column)];
}

bool SetTerrainValue(TerrainTable& table, int row, int column, std::int16_t value) {
  if (row < 0 || row >= kTerrainRows || column < 0 || column >= kTerrainColumns) return false;
  table.Rows[static_cast<std::size_t>(row)].Values[static_cast<std::size_t>(column)] = value;
  return true;
}

// Starts at row 1, skipping the unused slot 0, whereas AnyTerrainCustomised checks all nine rows.
bool AnyWarheadCustomised(const WarheadChart& chart) {
  for (int r = 1; r <= kWarheadRows; ++r) {
    if (chart.Rows[static_cast<std::size_t>(r)].Customised) return true;
  }
  return false;
}

bool AnyTerrainCustomised(const TerrainTable& table) {
  for (const auto& row : table.Rows) {
    if (row.Customised) return true;
  }
  return false;
}

}  // namespace qlmw
