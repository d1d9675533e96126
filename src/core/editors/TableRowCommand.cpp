/*
 * Holds the other version of one chart or terrain row. Redo and Undo both swap it with the
 * project's row, so each call restores what the previous one replaced. After the swap, it notifies
 * with a table-scope change that names the area and row.
 */
#include "editors/TableRowCommand.h"

#include <utility>

namespace qlmw {

TableRowCommand::TableRowCommand(std::string text, int row, WarheadRow state)
    : EditCommand(std::move(text), kAreaWarheads, 1), row_(row), state_(std::move(state)) {}

TableRowCommand::TableRowCommand(std::string text, int row, TerrainRow state)
    : EditCommand(std::move(text), kAreaTerrain, 1), row_(row), state_(std::move(state)) {}

void TableRowCommand::Swap(EditContext& ctx) {
  if (auto* w = std::get_if<WarheadRow>(&state_)) {
    // Warhead rows are indexed directly as 1..kWarheadRows. A row outside that range leaves the
    // data untouched, but the notification below still goes out.
    if (row_ < 1 || row_ > kWarheadRows) return;
    std::swap(ctx.project.Data.Warheads.Rows[static_cast<std::size_t>(row_)], *w);
  } else if (auto* t = std::get_if<TerrainRow>(&state_)) {
    if (row_ < 0 || row_ >= kTerrainRows) return;
    std::swap(ctx.project.Data.Terrain.Rows[static_cast<std::size_t>(row_)], *t);
  }
  ProjectChange change;
  change.Scope = ChangeScope::Table;
  change.Area = Area();
  change.Row = row_;
  ctx.Notify(change);
}

bool TableRowCommand::MergeWith(const EditCommand& next) {
  const auto* other = dynamic_cast<const TableRowCommand*>(&next);
  // Merging requires a column that SetColumn has set (column_ >= 0), so a command that never
  // recorded a cell edit never absorbs the next one.
  return other && other->Area() == Area() && other->row_ == row_ && other->column_ == column_ && column_ >= 0;
}

}  // namespace qlmw
