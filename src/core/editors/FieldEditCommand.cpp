#include "editors/FieldEditCommand.h"

#include "editors/FieldAccess.h"

namespace qlmw {

FieldEditCommand::FieldEditCommand(std::string text, int family, int slot, FieldRef field, FieldValue value)
    : EditCommand(std::move(text), family, 1), family_(family), slot_(slot), field_(field), value_(std::move(value)) {}

void FieldEditCommand::Swap(EditContext& ctx) {
  auto& items = ctx.project.Data.Table(family_).Items;
  if (slot_ < 1 || slot_ >= static_cast<int>(items.size())) return;
  ItemRecord& rec = items[static_cast<std::size_t>(slot_)];
  FieldValue current = ReadField(field_, rec);
  WriteField(field_, value_, rec);
  value_ = std::move(current);
  ProjectChange change;
  change.Scope = ChangeScope::Field;
  change.Family = family_;
  change.Slot = slot_;
  change.Field = field_;
  ctx.Notify(change);
}

bool FieldEditCommand::MergeWith(const EditCommand& next) {
  const auto* other = dynamic_cast<const FieldEditCommand*>(&next);
  // The record already holds the newer value and this command the oldest:
  // absorbing the newer command is all a merge needs.
  return other && other->family_ == family_ && other->slot_ == slot_ && other->field_ == field_;
}

}  // namespace qlmw
