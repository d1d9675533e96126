#pragma once
// Replaces a whole project item by another state of it: edits that change
// several fields at once (a function type that resets the values, a pasted
// stats line, a firing pattern that sets two boxes, an inserted or removed
// text triple).  Undo and redo swap the two states.

#include "editors/EditCommand.h"
#include "model/ItemRecord.h"

namespace qlmw {

class ItemSwapCommand : public EditCommand {
 public:
  // `record` is the state to put in place; kind 1 for value edits.
  ItemSwapCommand(std::string text, int family, int slot, ItemRecord record, int kind = 1);

  void Redo(EditContext& ctx) override { Swap(ctx); }
  void Undo(EditContext& ctx) override { Swap(ctx); }

 private:
  void Swap(EditContext& ctx);

  int family_;
  int slot_;
  ItemRecord record_;
};

}  // namespace qlmw
