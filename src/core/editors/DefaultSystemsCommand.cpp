/*
 * Swaps the held three default system IDs with the project's on both redo and undo, then tells the
 * windows through a change scoped to the default systems.
 */
#include "editors/DefaultSystemsCommand.h"

#include <utility>

namespace qlmw {

DefaultSystemsCommand::DefaultSystemsCommand(std::string text, int area, std::array<std::string, 3> systems)
    : EditCommand(std::move(text), area, 1), systems_(std::move(systems)) {}

void DefaultSystemsCommand::Swap(EditContext& ctx) {
  std::swap(ctx.project.Data.DefaultSystems, systems_);
  ProjectChange change;
  change.Scope = ChangeScope::DefaultSystems;
  ctx.Notify(change);
}

}  // namespace qlmw
