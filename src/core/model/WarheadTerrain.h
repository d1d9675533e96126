#pragma once
// The two non-item tables of a data set.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

inline constexpr int kWarheadRows = 6;      // rows 1..6, row = weapon Parms 22 + 1
inline constexpr int kWarheadColumns = 13;  // columns 1..13
inline constexpr int kTerrainRows = 9;      // rows 0..8 (propulsion types, editor order)
inline constexpr int kTerrainColumns = 13;  // columns 0..12 (0 = basic speed)

struct WarheadRow {
  std::string DisplayName;
  std::string GameCode;   // e.g. "ANTI PERSONNEL"
  bool Customised = false;
  std::array<std::int16_t, kWarheadColumns + 1> Values{};  // [0] unused, 1..13
  bool operator==(const WarheadRow&) const = default;
};

// Per chart column, supplied by the standard: short label and the game's
// target name; structure columns are the ones whose database name had "*".
struct WarheadColumn {
  std::string Label;
  std::string GameName;
  bool IsStructure = false;
  bool operator==(const WarheadColumn&) const = default;
};

struct WarheadChart {
  std::array<WarheadRow, kWarheadRows + 1> Rows{};           // [0] unused, 1..6
  std::array<WarheadColumn, kWarheadColumns + 1> Columns{};  // [0] unused, 1..13
  bool operator==(const WarheadChart&) const = default;
};

struct TerrainRow {
  bool Customised = false;
  std::array<std::int16_t, kTerrainColumns> Values{};  // 0..12
  bool operator==(const TerrainRow&) const = default;
};

struct TerrainTable {
  std::array<TerrainRow, kTerrainRows> Rows{};  // 0..8
  bool operator==(const TerrainTable&) const = default;
};

// Chart columns 1..9 are the propulsion types (editor order + 1), 10..13 the
// structure strengths soft, medium, hard, bunker.
inline constexpr int kWarheadPropulsionColumns = 9;
inline constexpr int kWarheadFirstStructureColumn = 10;
// Terrain column 0 is the basic speed, 1..12 the terrain types.
inline constexpr int kTerrainSpeedColumn = 0;

// Chart row of a weapon's warhead type (Parms 22): type + 1; 0 when the type
// is outside 0..5.
int WarheadRowOfType(int warheadType);

// The game code of a warhead type in capitals; "" outside 0..5.
std::string WarheadGameCode(const WarheadChart& chart, int warheadType);

// Chart value at row 1..6, column 1..13; 0 outside.
std::int16_t WarheadValue(const WarheadChart& chart, int row, int column);
// Stores a chart value; false (nothing stored) outside the chart.
bool SetWarheadValue(WarheadChart& chart, int row, int column, std::int16_t value);

// Terrain value at row 0..8, column 0..12; 0 outside.
std::int16_t TerrainValue(const TerrainTable& table, int row, int column);
// Stores a terrain value; false (nothing stored) outside the table.
bool SetTerrainValue(TerrainTable& table, int row, int column, std::int16_t value);

// True when any row is marked customised (only those rows are saved).
bool AnyWarheadCustomised(const WarheadChart& chart);
bool AnyTerrainCustomised(const TerrainTable& table);

}  // namespace qlmw
