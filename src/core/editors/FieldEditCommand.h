#pragma once
// Sets one field of one project item.  Undo and redo are the same swap of
// the stored value with the record's, so the command always holds the value
// the other direction puts back.  Typing into one box again merges.

#include "editors/EditCommand.h"

namespace qlmw {

class FieldEditCommand : public EditCommand {
 public:
  FieldEditCommand(std::string text, int family, int slot, FieldRef field, FieldValue value);

  void Redo(EditContext& ctx) override { Swap(ctx); }
  void Undo(EditContext& ctx) override { Swap(ctx); }
  bool MergeWith(const EditCommand& next) override;

 private:
  void Swap(EditContext& ctx);

  int family_;
  int slot_;
  FieldRef field_;
  FieldValue value_;
};

}  // namespace qlmw
