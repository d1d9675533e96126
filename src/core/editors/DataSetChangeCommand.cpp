/*
 * An undoable edit that holds one DataSetDelta. Redo applies its after side and Undo its before
 * side, and each then calls Tell to notify the context.
 */
#include "editors/DataSetChangeCommand.h"

namespace qlmw {

DataSetChangeCommand::DataSetChangeCommand(std::string text, int area, int kind, DataSetDelta delta)
    : EditCommand(std::move(text), area, kind), delta_(std::move(delta)) {}

void DataSetChangeCommand::Redo(EditContext& ctx) {
  delta_.ApplyAfter(ctx.project.Data);
  Tell(ctx);
}

void DataSetChangeCommand::Undo(EditContext& ctx) {
  delta_.ApplyBefore(ctx.project.Data);
  Tell(ctx);
}

void DataSetChangeCommand::Tell(EditContext& ctx) const {
  const std::vector<int> families = delta_.Families();
  // Only a change to exactly one family, touching no chart tables and no default systems, is
  // announced as a list change of that family. Anything else is announced as a default,
  // whole-project ProjectChange.
  if (families.size() == 1 && !delta_.TablesChanged() && !delta_.DefaultSystemsChanged()) {
    ProjectChange change;
    change.Scope = ChangeScope::List;
    change.Family = families.front();
    ctx.Notify(change);
    return;
  }
  ctx.Notify(ProjectChange{});
}

}  // namespace qlmw
