#pragma once
// Replaces one row of the project's warheads chart or terrain table,
// customised flag included, so that undoing the first edit of a row that
// was not custom also clears the flag again.

#include <variant>

#include "editors/EditCommand.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

class TableRowCommand : public EditCommand {
 public:
  // A warheads chart row 1..6 (area kAreaWarheads).
  TableRowCommand(std::string text, int row, WarheadRow state);
  // A terrain table row 0..8 (area kAreaTerrain).
  TableRowCommand(std::string text, int row, TerrainRow state);

  void Redo(EditContext& ctx) override { Swap(ctx); }
  void Undo(EditContext& ctx) override { Swap(ctx); }
  // Typing into the same cell again merges.
  bool MergeWith(const EditCommand& next) override;

  // The column last written, for merging cell edits (-1: none).
  void SetColumn(int column) { column_ = column; }

 private:
  void Swap(EditContext& ctx);

  int row_;
  int column_ = -1;
  std::variant<WarheadRow, TerrainRow> state_;
};

}  // namespace qlmw
