#pragma once
// A recorded change of the project's data set (a list change of one family,
// or an import or repair that touched anything): undo puts back the state
// before, redo the state after.

#include "editors/DataSetDelta.h"
#include "editors/EditCommand.h"

namespace qlmw {

class DataSetChangeCommand : public EditCommand {
 public:
  // area 1..14 for one family's list change (kind 2, or 1 for a reset
  // item); 0 for a change of the whole data set.
  DataSetChangeCommand(std::string text, int area, int kind, DataSetDelta delta);

  void Redo(EditContext& ctx) override;
  void Undo(EditContext& ctx) override;

 private:
  void Tell(EditContext& ctx) const;

  DataSetDelta delta_;
};

}  // namespace qlmw
