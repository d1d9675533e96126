/*
 * The terrain speed table is written and read through two files. Step runs WriteTerrain only when
 * AnyRowChanged finds a customised row. WriteTerrain builds PropulsionType.txt and
 * TerrainTable.txt through PropulsionTypes and TerrainTable, which take each value from
 * EffectiveTerrainValue for the project and the standard. ReadTerrain resets every value to 100,
 * then lays PropulsionType.txt's speed factors into the speed column and TerrainTable.txt's values
 * into the terrain columns; it stops at the first bad line with a line error.
 */
#include "compile/TerrainStats.h"

#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/StatsLine.h"
#include "model/EffectiveTables.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

bool AnyRowChanged(const CompileInput& input) { return AnyTerrainCustomised(input.Data().Terrain); }

CompileError WriteTerrain(const CompileInput& input, CompileProgress& progress, StatsOutput& out) {
  // One progress dot is printed for each propulsion row before anything is written.
  for (int row = 0; row < kTerrainRows; ++row) progress.Print(".");
  std::string types;
  CompileError e = TerrainStats::PropulsionTypes(input.Data(), input.Defaults(), types);
  // When a refused propulsion name is found, neither file is added to the output.
  if (e.Failed()) return e;
  out.Files.push_back({"PropulsionType.txt", std::move(types)});
  out.Files.push_back({"TerrainTable.txt", TerrainStats::TerrainTable(input.Data(), input.Defaults())});
  return {};
}

StatsReadResult ReadTerrain(DataSet& data, const StatsSources& files, StatsReadEnv&) {
  StatsReadResult r = StatsFileReader::CheckRequired(TerrainStats::Reader(), files);
  if (!r.Ok()) return r;
  TerrainTable& table = data.Terrain;
  // The reset means any value that neither file names reads back as 100.
  for (TerrainRow& row : table.Rows) row.Values.fill(100);
  // A name the type table lacks keeps the row of the line before.
  int row = 0;
  std::vector<std::string> lines = SplitLines(*files.Text("PropulsionType.txt"));
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::vector<std::string_view> cols = StatsLine::Split(lines[n]);
    if (lines[n].empty()) continue;
    int found = VocabIndex(PropulsionTypeEditor(), cols[0], true);
    if (found >= 0) row = found;
    std::int32_t speed = 0;
    // A line without a third column is an out-of-range error at column 3. The speed must fit in 16
    // bits, so 40000 is an overflow.
    int e = cols.size() < 3 ? kErrOutOfRange : stats_take::Number(cols[2], speed);
    if (e == 0 && (speed < -32768 || speed > 32767)) e = kErrOverflow;
    // n + 1 gives line numbers counted from 1 in the error.
    if (e) return StatsFileReader::LineError("PropulsionType.txt", static_cast<int>(n + 1), e, 3, "speed factor");
    SetTerrainValue(table, row, kTerrainSpeedColumn, static_cast<std::int16_t>(speed));
  }
  lines = SplitLines(*files.Text("TerrainTable.txt"));
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    std::vector<std::string_view> cols = StatsLine::Split(lines[n]);
    static constexpr std::string_view kTitles[] = {"terrain number", "propulsion code", "speed"};
    std::int32_t v[3] = {};
    int e = 0;
    int column = 0;
    // The three columns are parsed in order, stopping at the first failure, so column keeps the
    // failing position for the message.
    for (int i = 0; i < 3 && e == 0; ++i) {
      column = i + 1;
      e = static_cast<std::size_t>(i) < cols.size() ? stats_take::Number(cols[static_cast<std::size_t>(i)], v[i])
                                                     : kErrOutOfRange;
    }
    // This row is found before the checks, but it is used only when every check below passes.
    const int tableRow = PropulsionGameToEditor(v[1]);
    // After the loop, column is still 3, so an overflow is reported against "speed".
    if (e == 0 && (v[2] < -32768 || v[2] > 32767)) e = kErrOverflow;
    // Terrain numbers run from 0 to kTerrainColumns - 2; terrain number t goes to table column t +
    // 1, so 0 fills column 1.
    if (e == 0 && (v[0] < 0 || v[0] >= kTerrainColumns - 1)) {
      e = kErrOutOfRange;
      column = 1;
    } else if (e == 0 && tableRow < 0) {
      e = kErrOutOfRange;
      column = 2;
    }
    if (e) {
      return StatsFileReader::LineError("TerrainTable.txt", static_cast<int>(n + 1), e, column,
                                        kTitles[static_cast<std::size_t>(column - 1)]);
    }
    SetTerrainValue(table, tableRow, v[0] + 1, static_cast<std::int16_t>(v[2]));
  }
  return r;
}

}  // namespace

CompileError TerrainStats::PropulsionTypes(const DataSet& project, const DataSet& standard, std::string& bytes) {
  for (int row = 0; row < kTerrainRows; ++row) {
    // The chart's propulsion targets 1 to 9 are the table's rows in order.
    const std::string& name = standard.Warheads.Columns[static_cast<std::size_t>(row + 1)].GameName;
    if (StatsLine::BreaksLine(name)) return StatsLine::TextRefused("PropulsionType.txt", 1, "propulsion", name);
    bytes += name;
    // A name found inside "LiftJumpPropellor", such as "Jump", is written AIR. The empty check
    // stops an empty name, which find would match at 0, from becoming AIR.
    bytes += std::string_view("LiftJumpPropellor").find(name) != std::string_view::npos && !name.empty() ? ",AIR,"
                                                                                                       : ",GROUND,";
    stats_put::Number(EffectiveTerrainValue(project, standard, row, kTerrainSpeedColumn), bytes);
    bytes += "\r\n";
  }
  return {};
}

std::string TerrainStats::TerrainTable(const DataSet& project, const DataSet& standard) {
  std::string bytes;
  for (int row = 0; row < kTerrainRows; ++row) {
    for (int column = 1; column < kTerrainColumns; ++column) {
      // Each line holds the terrain number, the propulsion's game code and the value. The outer
      // loop runs over rows, so each propulsion's twelve lines come together.
      stats_put::Number(column - 1, bytes);
      bytes += ',';
      stats_put::Number(PropulsionEditorToGame(row), bytes);
      bytes += ',';
      stats_put::Number(EffectiveTerrainValue(project, standard, row, column), bytes);
      bytes += "\r\n";
    }
  }
  return bytes;
}

StatsStepDesc TerrainStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Terrain Data";
  s.Label = "Terrain data";
  s.Title = "Compiling terrain data";
  s.Decide = AnyRowChanged;
  s.ExtraFiles = {"PropulsionType.txt", "TerrainTable.txt"};
  s.Extra = WriteTerrain;
  return s;
}

const StatsReaderDesc& TerrainStats::Reader() {
  static const StatsReaderDesc r{"Terrain table", {{"PropulsionType.txt"}, {"TerrainTable.txt"}}, ReadTerrain};
  return r;
}

}  // namespace qlmw
