/*
 * Resolves the warhead chart and terrain table values in force by taking, row by row, the
 * project's row when it is marked Customised and the standard set's row otherwise. Every other
 * function builds on the two single-row lookups, so they share the same fallback.
 */
#include "model/EffectiveTables.h"

namespace qlmw {
namespace {

// Rows out of range get these, so callers always receive a readable empty row; static storage
// keeps the returned reference valid.
const WarheadRow kNoWarheadRow{};
const TerrainRow kNoTerrainRow{};

}  // namespace

const WarheadRow& EffectiveWarheadRow(const DataSet& project, const DataSet& standard, int row) {
  // Warhead rows are numbered from 1, while terrain rows are numbered from 0, as the two range
  // checks show.
  if (row < 1 || row > kWarheadRows) return kNoWarheadRow;
  const WarheadRow& own = project.Warheads.Rows[static_cast<std::size_t>(row)];
  // The result refers into project or standard, so it is valid only while that data set lives
  // unchanged.
  return own.Customised ? own : standard.Warheads.Rows[static_cast<std::size_t>(row)];
}

std::int16_t EffectiveWarheadValue(const DataSet& project, const DataSet& standard, int row, int column) {
  if (column < 1 || column > kWarheadColumns) return 0;
  return EffectiveWarheadRow(project, standard, row).Values[static_cast<std::size_t>(column)];
}

const TerrainRow& EffectiveTerrainRow(const DataSet& project, const DataSet& standard, int row) {
  if (row < 0 || row >= kTerrainRows) return kNoTerrainRow;
  const TerrainRow& own = project.Terrain.Rows[static_cast<std::size_t>(row)];
  return own.Customised ? own : standard.Terrain.Rows[static_cast<std::size_t>(row)];
}

std::int16_t EffectiveTerrainValue(const DataSet& project, const DataSet& standard, int row, int column) {
  if (column < 0 || column >= kTerrainColumns) return 0;
  return EffectiveTerrainRow(project, standard, row).Values[static_cast<std::size_t>(column)];
}

WarheadChart EffectiveWarheadChart(const DataSet& project, const DataSet& standard) {
  // Copying the project's chart first keeps its members other than the rows; only the rows are
  // replaced.
  WarheadChart chart = project.Warheads;
  for (int r = 1; r <= kWarheadRows; ++r)
    chart.Rows[static_cast<std::size_t>(r)] = EffectiveWarheadRow(project, standard, r);
  return chart;
}

// For a row out of range this is a copy of the empty row, marked customised.
WarheadRow CustomisedWarheadRow(const DataSet& project, const DataSet& standard, int row) {
  WarheadRow r = EffectiveWarheadRow(project, standard, row);
  r.Customised = true;
  return r;
}

TerrainRow CustomisedTerrainRow(const DataSet& project, const DataSet& standard, int row) {
  TerrainRow r = EffectiveTerrainRow(project, standard, row);
  r.Customised = true;
  return r;
}

}  // namespace qlmw
