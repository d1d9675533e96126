/*
 * Writes the chassis as a Body.txt stats line through the same StatsLine writer the compile uses.
 * It then splits the line and puts the stored cost and build points back into their columns, so
 * the line shows the record's values and not the compile's minimum of 1.
 */
#include "editors/ChassisDataLine.h"

#include <vector>

#include "compile/BodyStats.h"
#include "compile/StatsLine.h"
#include "model/BodyFields.h"

namespace qlmw {
namespace {

// Columns of Body.txt (from 0) that the compile raises to at least 1.
constexpr std::size_t kCostColumn = 3;
constexpr std::size_t kBuildColumn = 4;

}  // namespace

std::string ChassisDataLine(const ItemRecord& chassis, const DataSet& data) {
  std::string line;
  StatsRow row{chassis, &data, nullptr, 0, 0, 0};
  if (StatsLine::Write(BodyStats::BodyFile(), row, line).Failed()) return {};
  std::vector<std::string> cols;
  for (std::string_view c : StatsLine::Split(line)) cols.emplace_back(c);
  // A line with too few columns is returned as written.
  if (cols.size() <= kBuildColumn) return line;
  cols[kCostColumn] = std::to_string(chassis.Parm(chassis_parm::kCost));
  cols[kBuildColumn] = std::to_string(chassis.Parm(chassis_parm::kBuildPoints));
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + cols[i];
  return out;
}

}  // namespace qlmw
