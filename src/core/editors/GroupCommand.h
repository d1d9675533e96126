#pragma once
// Several commands done and undone as one step: a compound action such as
// an import, a pasted stats line or a family reset.

#include <memory>
#include <vector>

#include "editors/EditCommand.h"

namespace qlmw {

class GroupCommand : public EditCommand {
 public:
  explicit GroupCommand(std::string text);

  // Records a command that has already run.
  void Add(std::unique_ptr<EditCommand> command);
  bool Empty() const { return children_.empty(); }
  // The last command recorded, nullptr when empty (for merging typed edits).
  EditCommand* Last() const { return children_.empty() ? nullptr : children_.back().get(); }

  void Redo(EditContext& ctx) override;
  void Undo(EditContext& ctx) override;

  // The area shared by every child, else 0; the highest kind.
  int Area() const override;
  int MarkKind() const override;

 private:
  std::vector<std::unique_ptr<EditCommand>> children_;
};

}  // namespace qlmw
