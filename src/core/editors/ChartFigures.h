#pragma once
// What the warheads chart and terrain table grids show: the colour of a
// value, the impassable cells, the text of a cell, how a typed cell value
// is read, and the shares of the project's weapons, templates and
// structures behind the chart's rows and columns.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/DataSet.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

enum class ChartKind { Warheads, Terrain };

struct Rgb {
  int R = 0;
  int G = 0;
  int B = 0;
  bool operator==(const Rgb&) const = default;
};

// Intensity 0..255 of a value other than 100: below 100
// round(128 + 128 x (150 / (v + 50) - 1)), above round(v x 1.28), halves
// to even.  Values below 0 count as 0 here, so that a -50 read from a file
// cannot divide by zero.
int ChartIntensity(int value);

// The text colour of a value: black at 100; below 100 blue in the chart
// (a defensive bonus) and red in the terrain table (a speed penalty);
// above 100 the other way round.
Rgb ChartValueColour(ChartKind kind, int value);

// The cell text of a value: value + "%".
std::string ChartCellText(int value);

// Terrain cells no propulsion of the row can cross: "Water" for every row
// but "HOVR" and "VTOL", "Cliff" for every row but "VTOL".
bool IsImpassableCell(int terrainRow, int terrainColumn);
inline constexpr std::string_view kImpassableText = "- N/A -";

// The value a typed cell text stores: a number, rounded, with a negative
// made 0; nothing for a text that is not a number.
std::optional<std::int16_t> ChartTypedValue(std::string_view text);

// Shares in percent behind the chart: Rows[r] (1..6) of the weapons whose
// warhead is row r; Columns[c] of the templates whose propulsion has
// type c - 1 (1..9), and of the structures whose armour type is c - 10
// (10..13).  Every item of the project's data set that is not excluded
// counts, whether listed or not; a template whose propulsion is not found
// counts in the total and in no column.  A share of an empty total is 0.
struct ChartShares {
  std::array<double, kWarheadRows + 1> Rows{};
  std::array<double, kWarheadColumns + 1> Columns{};
};
ChartShares CountChartShares(const DataSet& project);

// A share as the labels show it: "0.00%" ("12.50%").
std::string ShareText(double percent);

}  // namespace qlmw
