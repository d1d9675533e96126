#pragma once
// PropulsionType.txt (each propulsion row's name, kind and speed factor) and
// TerrainTable.txt (its speed on each of the twelve terrain types), written
// from the terrain table, and their reader.
//
// TerrainTable.txt numbers the terrain types 0 to 11: terrain column k of
// the table (1 to 12) is written and read as k - 1.

#include <string>

#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class TerrainStats {
 public:
  // Both files, whenever a terrain row of the project is changed: nine
  // PropulsionType.txt lines and 9 x 12 TerrainTable.txt lines, rows in
  // table order.
  static StatsStepDesc Step();

  // The files' texts from the rows in force: the project's customised rows,
  // the standard's for the others. Names come from the standard's chart.
  static CompileError PropulsionTypes(const DataSet& project, const DataSet& standard, std::string& bytes);
  static std::string TerrainTable(const DataSet& project, const DataSet& standard);

  // Every value of the table 100, then both files over it.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
