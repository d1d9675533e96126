/*
 * Wraps StatsLine::Read with the Weapons.txt column table and a context that carries the warhead
 * chart and the column names used in prompts.
 */
#include "compile/WeaponsLineReader.h"

#include "compile/StatsLine.h"
#include "compile/WeaponsStats.h"

namespace qlmw {

int WeaponsLineReader::Read(ItemRecord& weapon, std::string_view line, const WarheadChart& chart,
                            Prompter* interactive, std::function<std::string(int column)> columnName) {
  StatsReadContext context;
  context.Warheads = &chart;
  context.ColumnName = std::move(columnName);
  return StatsLine::Read(WeaponsStats::WeaponsFile(), weapon, line, context, interactive);
}

}  // namespace qlmw
