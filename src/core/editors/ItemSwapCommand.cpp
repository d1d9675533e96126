/*
 * Keeps the other state of one project item and trades it with the one in the table, so one swap
 * serves as both redo and undo.
 */
#include "editors/ItemSwapCommand.h"

#include <utility>

namespace qlmw {

ItemSwapCommand::ItemSwapCommand(std::string text, int family, int slot, ItemRecord record, int kind)
    : EditCommand(std::move(text), family, kind), family_(family), slot_(slot), record_(std::move(record)) {}

void ItemSwapCommand::Swap(EditContext& ctx) {
  auto& items = ctx.project.Data.Table(family_).Items;
  // Slot 0 and slots past the table are ignored, and nothing is notified then.
  if (slot_ < 1 || slot_ >= static_cast<int>(items.size())) return;
  std::swap(items[static_cast<std::size_t>(slot_)], record_);
  ProjectChange change;
  change.Scope = ChangeScope::Item;
  change.Family = family_;
  change.Slot = slot_;
  ctx.Notify(change);
}

}  // namespace qlmw
