#include "editors/EditorModel.h"

#include "base/Log.h"
#include "base/StringUtil.h"
#include "editors/FieldCodec.h"
#include "model/Family.h"

namespace qlmw {
namespace {

// The delete-all flow asks its own question first; the family reset then
// only needs the agreement.
struct AgreeingPrompter : Prompter {
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer) override {
    return PromptAnswer::Yes;
  }
};

}  // namespace

EditorModel::EditorModel(Project& project, const DataSet& defaults, Prompter& prompter, Clock& clock,
                         AutosaveArm* autosave)
    : project_(project), defaults_(defaults), prompter_(prompter), clock_(clock), autosave_(autosave) {}

void EditorModel::Mark(int area, int kind) { MarkChanged(project_, area, kind, clock_, autosave_); }

int EditorModel::SlotOf(int family, int position) const {
  if (!IsValidFamily(family)) return 0;
  const FamilyTable& t = project_.Data.Table(family);
  if (position < 1 || position > t.ListCount()) return 0;
  const int slot = t.IndexList[static_cast<std::size_t>(position)];
  return slot >= 1 && slot <= t.SlotCount() ? slot : 0;
}

ItemRecord* EditorModel::ItemAt(int family, int position) {
  const int slot = SlotOf(family, position);
  if (slot == 0) return nullptr;
  return &project_.Data.Table(family).Items[static_cast<std::size_t>(slot)];
}

bool EditorModel::HasDefault(int family, int position) const {
  const int slot = SlotOf(family, position);
  return slot > 0 && slot <= DefaultCount(defaults_, family);
}

ItemRecord EditorModel::DefaultAt(int family, int position) const {
  return DefaultOfPosition(project_, defaults_, family, position);
}

bool EditorModel::Apply(const ItemEdit& edit) {
  if (edit.Field.Kind == FieldKind::WarheadCell) {
    if (edit.Position < 1 || edit.Position > kWarheadRows || edit.Field.Index < 1 ||
        edit.Field.Index > kWarheadColumns)
      return false;
    WarheadRow& row = project_.Data.Warheads.Rows[static_cast<std::size_t>(edit.Position)];
    auto& cell = row.Values[static_cast<std::size_t>(edit.Field.Index)];
    FieldValue before;
    before.Number = cell;
    std::int32_t v = edit.Value.Number;
    if (v < 0) v = 0;  // negative effectiveness is meaningless; the chart stores 0
    if (v > 32767) v = 32767;
    cell = static_cast<std::int16_t>(v);
    row.Customised = true;
    Mark(kAreaWarheads, 1);
    if (OnEdit) OnEdit(edit, before);
    return true;
  }
  ItemRecord* rec = ItemAt(edit.Family, edit.Position);
  if (!rec) return false;
  const FieldValue before = FieldCodec::Read(edit.Field, *rec);
  FieldCodec::Write(edit.Field, edit.Value, *rec);
  Mark(edit.Family, 1);
  if (OnEdit) OnEdit(edit, before);
  return true;
}

int EditorModel::Apply(const ListChange& change) {
  if (!IsValidFamily(change.Family)) return -1;
  int result = -1;
  int kind = 2;
  switch (change.Kind) {
    case ListChangeKind::Add:
      result = AddToProject(project_, defaults_, change.Family, change.Source ? *change.Source : defaults_, change.Id,
                            change.Mode);
      if (result <= 0) return result;
      break;
    case ListChangeKind::Remove:
      result = RemoveFromProject(project_, defaults_, change.Family, change.Position);
      if (result < 0) return result;
      break;
    case ListChangeKind::Rename:
      result = ChangeID(project_, defaults_, change.Family, change.Position, change.Id);
      if (result <= 0) return result;
      break;
    case ListChangeKind::ResetItem: {
      ItemRecord* rec = ItemAt(change.Family, change.Position);
      if (!rec || !HasDefault(change.Family, change.Position)) return -1;
      const std::int16_t listPos = rec->ListPos;
      *rec = DefaultAt(change.Family, change.Position);
      rec->ListPos = listPos;
      result = change.Position;
      kind = 1;
      break;
    }
    case ListChangeKind::ReplaceFamily: {
      AgreeingPrompter agree;
      ResetFamily(project_, defaults_, change.Family, agree);
      result = 0;
      break;
    }
  }
  Mark(change.Family, kind);
  if (OnListChange) OnListChange(change, result);
  return result;
}

FlowResult EditorModel::AddFromDefault(int family, int defaultSlot, std::string_view rowText) {
  FlowResult out;
  if (!IsValidFamily(family)) return out;
  const FamilyTable& t = defaults_.Table(family);
  if (defaultSlot < 1 || defaultSlot > t.SlotCount()) return out;
  const ItemRecord& item = t.Items[static_cast<std::size_t>(defaultSlot)];
  AddMode mode = AddMode::Duplicate;
  if (FindListed(family, project_.Data, item.ID) > 0) {
    const PromptAnswer a = prompter_.Ask(
        "This item already exists in your WEW.  Do you want to reset it to its default values?", "QLMW",
        PromptButtons::YesNoCancel, PromptIcon::Warning, PromptAnswer::No);
    if (a == PromptAnswer::Cancel) return out;
    if (a == PromptAnswer::Yes) mode = AddMode::Replace;
  }
  ListChange change;
  change.Kind = ListChangeKind::Add;
  change.Family = family;
  change.Id = item.ID;
  change.Mode = mode;
  const int pos = Apply(change);
  if (pos <= 0) return out;
  out.Changed = true;
  out.Position = pos;
  out.Slot = SlotOf(family, pos);
  out.Statuses.push_back("1|Added " + std::string(rowText));
  return out;
}

FlowResult EditorModel::Remove(int family, int position, bool loading) {
  FlowResult out;
  ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  const std::string name = rec->Name;
  if (!loading) {
    const PromptAnswer a = prompter_.Ask("Remove the " + name + " from your mod?", "Confirmation",
                                         PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
    if (a != PromptAnswer::Yes) return out;
  }
  out.Statuses.push_back("3|Removing " + name + "...");
  ListChange change;
  change.Kind = ListChangeKind::Remove;
  change.Family = family;
  change.Position = position;
  if (Apply(change) < 0) return out;
  out.Changed = true;
  out.Statuses.push_back("1|Removed " + name);
  const int count = project_.Data.Table(family).ListCount();
  int select = position == 1 ? 1 : position - 1;
  if (select > count) select = count;
  out.Position = select;
  out.Slot = SlotOf(family, select);
  return out;
}

FlowResult EditorModel::Duplicate(int family, int position) {
  FlowResult out;
  ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  // Only an item the standard has can be duplicated: the copy carries the
  // standard's values.
  if (FindItem(family, defaults_, rec->ID) <= 0) return out;
  ListChange change;
  change.Kind = ListChangeKind::Add;
  change.Family = family;
  change.Id = rec->ID;
  change.Mode = AddMode::Duplicate;
  const int pos = Apply(change);
  if (pos <= 0) return out;
  out.Changed = true;
  out.Position = pos;
  out.Slot = SlotOf(family, pos);
  return out;
}

FlowResult EditorModel::ResetItem(int family, int position) {
  FlowResult out;
  ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  if (!HasDefault(family, position)) {
    prompter_.Ask("This item has no defaults to which it can be reset.", "No Matching Internal ID", PromptButtons::Ok,
                  PromptIcon::Information, PromptAnswer::Ok);
    out.Statuses.push_back("4|No default data available");
    return out;
  }
  const PromptAnswer a = prompter_.Ask("Reset " + rec->Name + " to its default settings?", "Confirmation",
                                       PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
  if (a != PromptAnswer::Yes) return out;
  ListChange change;
  change.Kind = ListChangeKind::ResetItem;
  change.Family = family;
  change.Position = position;
  if (Apply(change) < 0) return out;
  out.Changed = true;
  out.Position = position;
  out.Slot = SlotOf(family, position);
  return out;
}

FlowResult EditorModel::Rename(int family, int position, std::string_view text) {
  FlowResult out;
  if (!ItemAt(family, position)) return out;
  const std::string id = ReplaceAll(text, ",", ".");
  if (id.empty() || id == "0") {
    out.Statuses.emplace_back(kRefuseIdStatus);
    return out;
  }
  ListChange change;
  change.Kind = ListChangeKind::Rename;
  change.Family = family;
  change.Position = position;
  change.Id = id;
  const int slot = Apply(change);
  if (slot == 0) {
    out.Statuses.emplace_back(kRefuseIdStatus);
    return out;
  }
  if (slot < 0) return out;
  out.Changed = true;
  out.Position = position;
  out.Slot = slot;
  return out;
}

FlowResult EditorModel::DeleteAll(int family, std::string_view question, std::string_view doneStatus) {
  FlowResult out;
  if (!IsValidFamily(family)) return out;
  const PromptAnswer a =
      prompter_.Ask(question, "Confirmation", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No);
  if (a != PromptAnswer::Yes) return out;
  ListChange change;
  change.Kind = ListChangeKind::ReplaceFamily;
  change.Family = family;
  Apply(change);
  out.Changed = true;
  out.Statuses.emplace_back(doneStatus);
  return out;
}

}  // namespace qlmw
