/*
 * Runs its children as one undo step: redo in the order they were recorded, undo in reverse, so
 * each child is undone on the state it left.
 */
#include "editors/GroupCommand.h"

#include <algorithm>

namespace qlmw {

GroupCommand::GroupCommand(std::string text) : EditCommand(std::move(text), 0, 2) {}

void GroupCommand::Add(std::unique_ptr<EditCommand> command) { children_.push_back(std::move(command)); }

void GroupCommand::Redo(EditContext& ctx) {
  for (auto& c : children_) c->Redo(ctx);
}

void GroupCommand::Undo(EditContext& ctx) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->Undo(ctx);
}

int GroupCommand::Area() const {
  if (children_.empty()) return 0;
  const int area = children_.front()->Area();
  for (const auto& c : children_)
    if (c->Area() != area) return 0;
  return area;
}

int GroupCommand::MarkKind() const {
  // The kind starts at 1, so an empty group, or one whose children all have lower kinds, reports
  // 1.
  int kind = 1;
  for (const auto& c : children_) kind = std::max(kind, c->MarkKind());
  return kind;
}

}  // namespace qlmw
