#pragma once
// The warheads chart and terrain table values that are in force: a row the
// project has customised is the project's, any other row is the standard's.
// The compile, the figures and every editor's bars read through these, so
// a project row that is not custom can never shadow the standard.

#include <cstdint>

#include "model/DataSet.h"

namespace qlmw {

// Chart row 1..6 in force; an empty row outside.
const WarheadRow& EffectiveWarheadRow(const DataSet& project, const DataSet& standard, int row);
// Chart value at row 1..6, column 1..13 in force; 0 outside.
std::int16_t EffectiveWarheadValue(const DataSet& project, const DataSet& standard, int row, int column);

// Terrain row 0..8 in force; an empty row outside.
const TerrainRow& EffectiveTerrainRow(const DataSet& project, const DataSet& standard, int row);
// Terrain value at row 0..8, column 0..12 in force; 0 outside.
std::int16_t EffectiveTerrainValue(const DataSet& project, const DataSet& standard, int row, int column);

// The whole chart in force: the project's column labels with every row
// from EffectiveWarheadRow.
WarheadChart EffectiveWarheadChart(const DataSet& project, const DataSet& standard);

// The row as the project must hold it before one of its cells is edited:
// the row in force, marked customised.
WarheadRow CustomisedWarheadRow(const DataSet& project, const DataSet& standard, int row);
TerrainRow CustomisedTerrainRow(const DataSet& project, const DataSet& standard, int row);

}  // namespace qlmw
