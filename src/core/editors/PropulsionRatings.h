#pragma once
// The mobility figures of the design editor's propulsion pages: load and
// speed ratings, the warhead weaknesses and effectiveness, and the two
// durability figures.  A figure whose divisor is 0 reads "-N/A-".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/DataSet.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

enum class FigureColour { Black, Red, Blue };

// A figure as its box shows it.
struct ColouredFigure {
  std::string Text;
  FigureColour Colour = FigureColour::Black;
  bool operator==(const ColouredFigure&) const = default;
};

// One value per warhead, chart rows 1..6 at [0..5].
using WarheadValues = std::array<int, kWarheadRows>;

class PropulsionRatings {
 public:
  static constexpr int kBarCellWidth = 23;

  // "Load Rating:": the terrain factor as "##0" + "%".
  static std::string LoadRating(int terrain);

  // "Speed Rating:": terrain / (weight % + 100) as "##0.0%" (100 and 20
  // give "83.3%").
  static std::string SpeedRating(int terrain, int weightPercent);

  // How hard each warhead hits a propulsion type (0..8): the chart values
  // in force of the type's column.
  static WarheadValues Weaknesses(const DataSet& project, const DataSet& standard, int propulsionType);

  // Number of the data set's weapons of each warhead; `total` receives the
  // number of weapons.
  static WarheadValues WarheadCounts(const DataSet& data, int& total);

  // Effectiveness cell: v × 100 / (durability % + 100), "+100%" or "-5%";
  // blue up to 99, black at 100, red above.
  static ColouredFigure Effectiveness(int weakness, int durabilityPercent);

  // "Avg. Durability:": (durability % + 100) × 600 / (sum of weaknesses) − 100.
  static ColouredFigure AverageDurability(int durabilityPercent, const WarheadValues& weaknesses);

  // "Overall Durability:": (durability % + 100) × 100 × weapons / (sum of
  // weakness × weapons of that warhead) − 100.
  static ColouredFigure OverallDurability(int durabilityPercent, const WarheadValues& weaknesses,
                                          const WarheadValues& counts, int weapons);

  // Short caption of a warhead over its bar cell: the initials of its
  // name ("Anti Personnel" "AP", "Flamer" "F"); the row number when the
  // name is empty.
  static std::string WarheadCaption(std::string_view displayName, int row);

  // Weakness-bar column 1..6 under pixel x.
  static int BarColumnAt(double x);
};

}  // namespace qlmw
