/*
 * Computes what the warheads chart and terrain table show: a text colour from an intensity curve,
 * the impassable terrain cells, cell text, typed values read back, and the percentage shares
 * behind the chart's rows and columns. CountChartShares walks the project's weapons, templates and
 * structures through ForCounted, which skips empty and excluded slots. It divides each count by
 * its family's total through Percent, so an empty family gives 0. Propulsion types and structure
 * armour types fill one shared column array: propulsions from column 1, structures from
 * kWarheadFirstStructureColumn.
 */
#include "editors/ChartFigures.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "base/Rounding.h"
#include "model/BodyFields.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Water and cliff columns, and the hover and VTOL rows that IsImpassableCell lets cross them.
constexpr int kWaterColumn = 8;
constexpr int kCliffColumn = 9;
constexpr int kHoverRow = 5;
constexpr int kVtolRow = 8;

// Rounds half to even, then clamps: 384 stays above range and becomes 255, and -3 becomes 0.
int Clamp255(double v) { return std::clamp(RoundHalfEvenToInt(v), 0, 255); }

// Every item of a family that counts towards a share.
template <typename Fn>
void ForCounted(const DataSet& data, Family family, Fn fn) {
  const FamilyTable& t = data.Table(family);
  // Slots run from 1, so slot 0 of Items is never visited.
  for (int s = 1; s <= t.SlotCount(); ++s) {
    const ItemRecord& rec = t.Items[static_cast<std::size_t>(s)];
    if (rec.ID.empty() || rec.IsExcluded()) continue;
    fn(rec);
  }
}

double Percent(int count, int total) { return total > 0 ? 100.0 * count / total : 0.0; }

}  // namespace

int ChartIntensity(int value) {
  const int v = std::max(value, 0);
  // v=0 gives 128+128×(3−1)=384, clamped to 255; v=50 gives 192; v=99 gives about 128.86, which
  // rounds to 129. At 100 and above the curve is v×1.28, so 150 gives 192. Clamping v at 0 keeps
  // v+50 from ever reaching 0.
  if (v < 100) return Clamp255(128.0 + 128.0 * (150.0 / (v + 50) - 1.0));
  return Clamp255(v * 1.28);
}

Rgb ChartValueColour(ChartKind kind, int value) {
  // The default Rgb is all zeros, which is black.
  if (value == 100) return {};
  const int i = ChartIntensity(value);
  // The two bools compare equal for blue. A warhead value of 80 gives true==true, so blue; a
  // terrain value of 80 gives true==false, so red.
  const bool blue = (value < 100) == (kind == ChartKind::Warheads);
  return blue ? Rgb{0, 0, i} : Rgb{i, 0, 0};
}

std::string ChartCellText(int value) { return std::to_string(value) + "%"; }

bool IsImpassableCell(int terrainRow, int terrainColumn) {
  if (terrainRow < 0 || terrainRow >= kTerrainRows) return false;
  if (terrainColumn == kWaterColumn) return terrainRow != kHoverRow && terrainRow != kVtolRow;
  if (terrainColumn == kCliffColumn) return terrainRow != kVtolRow;
  return false;
}

std::optional<std::int16_t> ChartTypedValue(std::string_view text) {
  double v = 0;
  if (!ParseDouble(text, v)) return std::nullopt;
  const double rounded = RoundHalfEven(v);
  // "12.5" gives 12 and "13.5" gives 14, because halves round to even. Negatives give 0 and
  // anything above 32767 is capped there.
  if (rounded < 0) return std::int16_t{0};
  return static_cast<std::int16_t>(std::min(rounded, 32767.0));
}

ChartShares CountChartShares(const DataSet& project) {
  ChartShares out;
  // Index 0 is unused, so row r counts at index r.
  std::array<int, kWarheadRows + 1> rows{};
  int weapons = 0;
  ForCounted(project, Family::Weapons, [&](const ItemRecord& w) {
    ++weapons;
    const int row = WarheadRowOfType(w.Parm(weapon_parm::kWarhead));
    // A weapon whose warhead maps to no positive row still counts in the total.
    if (row > 0) ++rows[static_cast<std::size_t>(row)];
  });
  for (int r = 1; r <= kWarheadRows; ++r)
    out.Rows[static_cast<std::size_t>(r)] = Percent(rows[static_cast<std::size_t>(r)], weapons);

  std::array<int, kWarheadColumns + 1> columns{};
  // Each template's propulsion as FindItem finds it (the first slot of the
  // ID, none when that one is excluded), from one index instead of a search
  // per template.
  const FamilyTable& propulsions = project.Table(Family::Propulsions);
  // The keys view the table's own ID strings, which stay put because the table is const here. For
  // a duplicate ID, emplace keeps the first slot.
  std::unordered_map<std::string_view, int> propulsionSlot;
  propulsionSlot.reserve(static_cast<std::size_t>(propulsions.SlotCount()));
  for (int s = 1; s <= propulsions.SlotCount(); ++s)
    propulsionSlot.emplace(propulsions.Items[static_cast<std::size_t>(s)].ID, s);
  int templates = 0;
  ForCounted(project, Family::Templates, [&](const ItemRecord& t) {
    ++templates;
    const std::string& id = t.Stri(template_stri::kPropulsion);
    // An empty or "0" propulsion ID still counts in the template total, but in no column.
    if (id.empty() || id == "0") return;
    const auto found = propulsionSlot.find(id);
    if (found == propulsionSlot.end()) return;
    const ItemRecord& propulsion = propulsions.Items[static_cast<std::size_t>(found->second)];
    if (propulsion.IsExcluded()) return;
    const int type = propulsion.Parm(propulsion_parm::kType);
    // Propulsion type t counts in column t+1, so type 0 goes to column 1; types out of range are
    // dropped.
    if (type >= 0 && type < kWarheadPropulsionColumns) ++columns[static_cast<std::size_t>(type + 1)];
  });
  for (int c = 1; c <= kWarheadPropulsionColumns; ++c)
    out.Columns[static_cast<std::size_t>(c)] = Percent(columns[static_cast<std::size_t>(c)], templates);

  int structures = 0;
  ForCounted(project, Family::Structures, [&](const ItemRecord& s) {
    ++structures;
    const int armour = s.Parm(structure_parm::kArmourType);
    // Armour type a counts in column kWarheadFirstStructureColumn+a, limited to the number of
    // structure columns.
    if (armour >= 0 && armour < kWarheadColumns - kWarheadPropulsionColumns)
      ++columns[static_cast<std::size_t>(kWarheadFirstStructureColumn + armour)];
  });
  for (int c = kWarheadFirstStructureColumn; c <= kWarheadColumns; ++c)
    out.Columns[static_cast<std::size_t>(c)] = Percent(columns[static_cast<std::size_t>(c)], structures);
  return out;
}

// The share is divided by 100 because the percent pattern shows a fraction: 12.5 becomes 0.125,
// shown as "12.50%".
std::string ShareText(double percent) { return FormatNumber(percent / 100.0, "0.00%"); }

}  // namespace qlmw
