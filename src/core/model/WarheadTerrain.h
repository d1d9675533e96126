#pragma once
// The two non-item tables of a data set.

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace qlmw
