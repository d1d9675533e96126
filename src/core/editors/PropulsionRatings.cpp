/*
 * Turns plain integers into the text and colour of each propulsion figure. Weaknesses reads the
 * chart value in force for each warhead row, and WarheadCounts tallies the data set's weapons per
 * row. Together with the weapon total, those two arrays feed AverageDurability and
 * OverallDurability. Every figure checks its divisor first and returns "-N/A-" instead of dividing
 * by zero.
 */
#include "editors/PropulsionRatings.h"

#include <algorithm>
#include <cmath>

#include "base/NumberFormat.h"
#include "model/EffectiveTables.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

const char* const kNotApplicable = "-N/A-";

// Zero and positive values get a "+" and negatives keep the minus from to_string: 5 gives "+5%", 0
// gives "+0%", -5 gives "-5%".
std::string Signed(long long n) { return (n >= 0 ? "+" : "") + std::to_string(n) + "%"; }

// A durability of zero or more is black and a negative one is red.
ColouredFigure Durability(long long n) {
  return {Signed(n), n >= 0 ? FigureColour::Black : FigureColour::Red};
}

}  // namespace

std::string PropulsionRatings::LoadRating(int terrain) { return FormatNumber(terrain, "##0") + "%"; }

std::string PropulsionRatings::SpeedRating(int terrain, int weightPercent) {
  const int divisor = weightPercent + 100;
  // A weight of -100% is the only value that makes the divisor zero.
  if (divisor == 0) return kNotApplicable;
  return FormatNumber(static_cast<double>(terrain) / divisor, "##0.0%");
}

WarheadValues PropulsionRatings::Weaknesses(const DataSet& project, const DataSet& standard, int propulsionType) {
  WarheadValues v{};
  // An out-of-range type leaves every value 0, so AverageDurability of the result reads "-N/A-".
  if (propulsionType < 0 || propulsionType >= kWarheadPropulsionColumns) return v;
  for (int row = 1; row <= kWarheadRows; ++row)
    v[static_cast<std::size_t>(row - 1)] = EffectiveWarheadValue(project, standard, row, propulsionType + 1);
  return v;
}

WarheadValues PropulsionRatings::WarheadCounts(const DataSet& data, int& total) {
  WarheadValues c{};
  total = 0;
  const FamilyTable& weapons = data.Table(Family::Weapons);
  // Slots are 1-based. Empty slots are counted neither in `total` nor in any row.
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) {
    const ItemRecord& w = weapons.Items[static_cast<std::size_t>(slot)];
    if (w.ID.empty()) continue;
    ++total;
    const int row = WarheadRowOfType(w.Parm(weapon_parm::kWarhead));
    // A warhead with no chart row (row < 1) still counts in `total` but in no row.
    if (row >= 1) ++c[static_cast<std::size_t>(row - 1)];
  }
  return c;
}

ColouredFigure PropulsionRatings::Effectiveness(int weakness, int durabilityPercent) {
  // The sum and the product are done in long long so neither overflows int.
  const long long divisor = static_cast<long long>(durabilityPercent) + 100;
  if (divisor == 0) return {kNotApplicable, FigureColour::Black};
  // The division truncates. Weakness 120 at durability 20 gives 12000 / 120 = 100, shown black;
  // weakness 95 at durability 0 gives 95, shown blue.
  const long long d = static_cast<long long>(weakness) * 100 / divisor;
  const FigureColour colour = d < 100 ? FigureColour::Blue : d == 100 ? FigureColour::Black : FigureColour::Red;
  return {Signed(d), colour};
}

ColouredFigure PropulsionRatings::AverageDurability(int durabilityPercent, const WarheadValues& weaknesses) {
  long long sum = 0;
  for (int v : weaknesses) sum += v;
  if (sum == 0) return {kNotApplicable, FigureColour::Black};
  // With six rows, 600 / sum is 100 / mean weakness. All weaknesses at 100 and durability 0 give
  // 100 × 600 / 600 − 100 = 0, shown as "+0%" in black.
  return Durability((static_cast<long long>(durabilityPercent) + 100) * 600 / sum - 100);
}

ColouredFigure PropulsionRatings::OverallDurability(int durabilityPercent, const WarheadValues& weaknesses,
                                                    const WarheadValues& counts, int weapons) {
  long long t = 0;
  for (std::size_t i = 0; i < weaknesses.size(); ++i) t += static_cast<long long>(weaknesses[i]) * counts[i];
  if (t == 0) return {kNotApplicable, FigureColour::Black};
  // Weapons whose warhead has no row add to `weapons` but not to t. Ten weapons of weakness 50 at
  // durability 0 give 100 × 100 × 10 / 500 − 100 = 100.
  return Durability((static_cast<long long>(durabilityPercent) + 100) * 100 * weapons / t - 100);
}

std::string PropulsionRatings::WarheadCaption(std::string_view name, int row) {
  std::string out;
  bool start = true;
  for (char ch : name) {
    const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (start && letter) out += static_cast<char>(ch >= 'a' ? ch - 'a' + 'A' : ch);
    // A letter is taken only right after the start, a space, a hyphen or "(". For example,
    // "Anti-Tank (HEAT)" gives "ATH".
    start = ch == ' ' || ch == '-' || ch == '(';
  }
  // A name with no such letter, such as "123", also falls back to the row number.
  return out.empty() ? std::to_string(row) : out;
}

int PropulsionRatings::BarColumnAt(double x) {
  // Cells are kBarCellWidth pixels wide, counted from x = 1. For example, x = 47 gives px 46, then
  // 46 / 23 = 2, then column 3. Any x left of the bar gives column 1, and the clamp keeps x past
  // the last cell on column kWarheadRows.
  const long long px = std::llround(x - 1);
  const long long column = (px < 0 ? 0 : px / kBarCellWidth) + 1;
  return static_cast<int>(std::clamp<long long>(column, 1, kWarheadRows));
}

}  // namespace qlmw
