/*
 * Turns the editors' requests into undo steps on the project's EditHistory. Positions are 1-based
 * places in a family's index list and are turned into slots through SlotOf. Value edits push
 * field, item-swap, table-row or default-systems commands. List changes run the model operations
 * on the project directly and then push a DataSetDelta of the family, so undo puts back what they
 * replaced. The flow methods wrap these into FlowResults with status texts, and gate_ carries the
 * value gate's findings from the last add, edit or reset to them.
 */
#include "editors/EditorModel.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "editors/DataSetChangeCommand.h"
#include "editors/DefaultSystemsCommand.h"
#include "editors/FieldAccess.h"
#include "editors/FieldEditCommand.h"
#include "editors/FieldLabel.h"
#include "editors/GateNotice.h"
#include "editors/SystemDefaults.h"
#include "editors/ItemSwapCommand.h"
#include "editors/TableRowCommand.h"
#include "model/EffectiveTables.h"
#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/Vocabulary.h"

namespace qlmw {

// When no history is passed, the model creates its own for this project. That history gets no
// ProjectEvents, so its commands notify no one.
EditorModel::EditorModel(Project& project, const DataSet& defaults, Clock& clock, AutosaveArm* autosave,
                         EditHistory* history)
    : project_(project), defaults_(defaults), history_(history) {
  if (!history_) {
    ownHistory_ = std::make_unique<EditHistory>(project, clock, autosave);
    history_ = ownHistory_.get();
  }
}

EditorModel::~EditorModel() = default;

// Returns 0 for an invalid family, for a position outside 1..ListCount, or for an index entry
// outside 1..SlotCount; every caller treats 0 as no item.
int EditorModel::SlotOf(int family, int position) const {
  if (!IsValidFamily(family)) return 0;
  const FamilyTable& t = project_.Data.Table(family);
  if (position < 1 || position > t.ListCount()) return 0;
  const int slot = t.IndexList[static_cast<std::size_t>(position)];
  return slot >= 1 && slot <= t.SlotCount() ? slot : 0;
}

// A linear search over the index list that returns the first position holding the slot, or 0 when
// the slot is not listed.
int EditorModel::PositionOf(int family, int slot) const {
  if (!IsValidFamily(family)) return 0;
  const FamilyTable& t = project_.Data.Table(family);
  for (int pos = 1; pos <= t.ListCount(); ++pos)
    if (t.IndexList[static_cast<std::size_t>(pos)] == slot) return pos;
  return 0;
}

ItemRecord* EditorModel::ItemAt(int family, int position) {
  const int slot = SlotOf(family, position);
  if (slot == 0) return nullptr;
  return &project_.Data.Table(family).Items[static_cast<std::size_t>(slot)];
}

const ItemRecord* EditorModel::ItemAt(int family, int position) const {
  const int slot = SlotOf(family, position);
  if (slot == 0) return nullptr;
  return &project_.Data.Table(family).Items[static_cast<std::size_t>(slot)];
}

bool EditorModel::HasDefault(int family, int position) const {
  const int slot = SlotOf(family, position);
  // Only a slot within the standard's count of items has a default; a slot past that count has
  // none.
  return slot > 0 && slot <= DefaultCount(defaults_, family);
}

ItemRecord EditorModel::DefaultAt(int family, int position) const {
  return DefaultOfPosition(project_, defaults_, family, position);
}

bool EditorModel::IsListedDefault(int family, int defaultSlot) const {
  if (!IsValidFamily(family)) return false;
  const FamilyTable& t = defaults_.Table(family);
  if (defaultSlot < 1 || defaultSlot > t.SlotCount()) return false;
  // A default counts as listed when FindListed finds its ID in the project's list, whatever its
  // slot.
  return FindListed(family, project_.Data, t.Items[static_cast<std::size_t>(defaultSlot)].ID) > 0;
}

std::string EditorModel::ItemText(int family, int slot) const {
  const auto& items = project_.Data.Table(family).Items;
  // Unlike SlotOf, this takes a slot directly and bounds it only by the size of the Items vector;
  // a slot of 0 or out of range gives an empty text.
  if (slot < 1 || slot >= static_cast<int>(items.size())) return {};
  const ItemRecord& rec = items[static_cast<std::size_t>(slot)];
  // Items without a name fall back to their ID, so the step text never ends in an empty name.
  return rec.Name.empty() ? rec.ID : rec.Name;
}

// ---------------------------------------------------------------- values

bool EditorModel::Apply(const ItemEdit& edit, std::string_view label) {
  // The step text is the field label, or the caller's label, plus " of " and the item's text, as
  // in "Long Range of QW-Mortar".
  const int slot = SlotOf(edit.Family, edit.Position);
  if (slot == 0) return false;
  const std::string name = label.empty() ? FieldLabel(edit.Family, edit.Field) : std::string(label);
  // A parameter is never stored past what the project file holds (the
  // boxes clamp before, and say so; this holds every other caller to it).
  FieldValue value = edit.Value;
  if (edit.Field.Part == FieldPart::Parm) {
    const StoreRange kept = ParmStoreRange(edit.Family, edit.Field.Index);
    // Only parameters are clamped here. Text and other parts go to the command as given.
    value.Number = std::clamp(value.Number, kept.min, kept.max);
  }
  // The command is keyed by family and slot, the record's place in Items, not by list position.
  history_->Push(std::make_unique<FieldEditCommand>(name + " of " + ItemText(edit.Family, slot), edit.Family, slot,
                                                    edit.Field, value));
  return true;
}

bool EditorModel::EditItem(int family, int position, std::string_view text,
                           const std::function<void(ItemRecord&)>& change) {
  const ItemRecord* rec = ItemAt(family, position);
  if (!rec) return false;
  // The change runs on a copy. A copy that comes out equal to the stored record returns true and
  // pushes no step.
  ItemRecord edited = *rec;
  change(edited);
  if (edited == *rec) return true;
  // What the edit brought in passes the value gate: a value past what the
  // project file holds is clamped, one that cannot be (a line break in a
  // text, an ID too long) refuses the edit; the user hears which.
  gate_.clear();
  for (const GateFinding& f : CheckStoredValues(edited)) {
    // Only findings on values this edit changed are kept, so a value that was already out of range
    // does not block an unrelated edit.
    if (FindingChanged(*rec, edited, f)) gate_.push_back(f);
  }
  if (!gate_.empty()) {
    LogGateFindings(gate_);
    if (SayGate) SayGate(GateStatus(gate_));
    // One refused finding cancels the whole edit. Otherwise each finding is clamped and the copy
    // is compared again, because clamping can bring it back to the stored record.
    if (AnyRefused(gate_)) return false;
    for (const GateFinding& f : gate_) ClampFinding(edited, f);
    if (edited == *rec) return true;
  }
  const int slot = SlotOf(family, position);
  history_->Push(std::make_unique<ItemSwapCommand>(std::string(text) + " of " + ItemText(family, slot), family, slot,
                                                   std::move(edited)));
  return true;
}

bool EditorModel::SetWarheadCell(int row, int column, std::int16_t value) {
  // Warhead rows and columns are 1-based while the vocabulary heads are 0-based, hence row - 1 and
  // column - 1 in the step text; terrain rows and columns are 0-based throughout.
  if (row < 1 || row > kWarheadRows || column < 1 || column > kWarheadColumns) return false;
  // The new row starts from CustomisedWarheadRow, not from the stored row. A result equal to the
  // stored row makes no step.
  WarheadRow next = CustomisedWarheadRow(project_.Data, defaults_, row);
  next.Values[static_cast<std::size_t>(column)] = value;
  if (next == project_.Data.Warheads.Rows[static_cast<std::size_t>(row)]) return true;
  auto cmd = std::make_unique<TableRowCommand>(
      std::string(VocabText(WarheadColumnHeads(), column - 1)) + " of " + std::string(VocabText(WarheadRowHeads(), row - 1)),
      row, std::move(next));
  cmd->SetColumn(column);
  history_->Push(std::move(cmd));
  return true;
}

bool EditorModel::SetTerrainCell(int row, int column, std::int16_t value) {
  if (row < 0 || row >= kTerrainRows || column < 0 || column >= kTerrainColumns) return false;
  // Built like the warhead cell, but with 0-based indexes passed straight to the vocabulary.
  TerrainRow next = CustomisedTerrainRow(project_.Data, defaults_, row);
  next.Values[static_cast<std::size_t>(column)] = value;
  if (next == project_.Data.Terrain.Rows[static_cast<std::size_t>(row)]) return true;
  auto cmd = std::make_unique<TableRowCommand>(
      std::string(VocabText(TerrainColumnNames(), column)) + " of " + std::string(VocabText(TerrainRowHeads(), row)), row,
      std::move(next));
  cmd->SetColumn(column);
  history_->Push(std::move(cmd));
  return true;
}

bool EditorModel::SetWarheadCustom(int row, bool custom) {
  if (row < 1 || row > kWarheadRows) return false;
  WarheadRow next = project_.Data.Warheads.Rows[static_cast<std::size_t>(row)];
  // A row already in the wanted state returns true without a step.
  if (next.Customised == custom) return true;
  next.Customised = custom;
  history_->Push(std::make_unique<TableRowCommand>(
      std::string(custom ? "Custom " : "Default ") + std::string(VocabText(WarheadRowHeads(), row - 1)), row,
      std::move(next)));
  return true;
}

bool EditorModel::SetTerrainCustom(int row, bool custom) {
  if (row < 0 || row >= kTerrainRows) return false;
  TerrainRow next = project_.Data.Terrain.Rows[static_cast<std::size_t>(row)];
  if (next.Customised == custom) return true;
  next.Customised = custom;
  history_->Push(std::make_unique<TableRowCommand>(
      std::string(custom ? "Custom " : "Default ") + std::string(VocabText(TerrainRowHeads(), row)), row,
      std::move(next)));
  return true;
}

bool EditorModel::ResetWarheads() {
  // Every row that differs from the standard is pushed inside one group, so the reset undoes as
  // one step. When no row differs, the empty group leaves no step.
  history_->BeginGroup("Reset Warheads Chart");
  for (int r = 1; r <= kWarheadRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (project_.Data.Warheads.Rows[at] != defaults_.Warheads.Rows[at])
      history_->Push(std::make_unique<TableRowCommand>("Reset", r, defaults_.Warheads.Rows[at]));
  }
  history_->EndGroup();
  return true;
}

bool EditorModel::ResetWarheadRow(int row) {
  if (row < 1 || row > kWarheadRows) return false;
  const auto at = static_cast<std::size_t>(row);
  if (project_.Data.Warheads.Rows[at] == defaults_.Warheads.Rows[at]) return true;
  history_->Push(std::make_unique<TableRowCommand>("Reset " + std::string(VocabText(WarheadRowHeads(), row - 1)), row,
                                                   defaults_.Warheads.Rows[at]));
  return true;
}

bool EditorModel::ResetWarheadColumn(int column) {
  if (column < 1 || column > kWarheadColumns) return false;
  const auto col = static_cast<std::size_t>(column);
  history_->BeginGroup("Reset " + std::string(VocabText(WarheadColumnHeads(), column - 1)));
  for (int r = 1; r <= kWarheadRows; ++r) {
    // A default row shows the standard's values already.
    WarheadRow next = project_.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    if (!next.Customised) continue;
    // Each changed row is pushed whole, with only this column set back to the standard's value
    // from WarheadValue.
    const std::int16_t standard = WarheadValue(defaults_.Warheads, r, column);
    if (next.Values[col] == standard) continue;
    next.Values[col] = standard;
    history_->Push(std::make_unique<TableRowCommand>("Reset", r, std::move(next)));
  }
  history_->EndGroup();
  return true;
}

bool EditorModel::ResetTerrain() {
  // Terrain rows are 0-based, so the loop runs 0..kTerrainRows-1, unlike the warhead reset.
  history_->BeginGroup("Reset Terrain Table");
  for (int r = 0; r < kTerrainRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (project_.Data.Terrain.Rows[at] != defaults_.Terrain.Rows[at])
      history_->Push(std::make_unique<TableRowCommand>("Reset", r, defaults_.Terrain.Rows[at]));
  }
  history_->EndGroup();
  return true;
}

bool EditorModel::SetDefaultSystem(int index, const std::string& id) {
  // Index 0, 1 and 2 select sensor, ECM and repair, matching kNames, and the step's change-stamp
  // area is the family SystemDefaults::FamilyOf gives for that index.
  if (index < 0 || index > 2) return false;
  std::array<std::string, 3> next = project_.Data.DefaultSystems;
  if (next[static_cast<std::size_t>(index)] == id) return true;
  next[static_cast<std::size_t>(index)] = id;
  static const char* const kNames[] = {"Default Sensor", "Default ECM", "Default Repair"};
  history_->Push(std::make_unique<DefaultSystemsCommand>(kNames[index], SystemDefaults::FamilyOf(index), std::move(next)));
  return true;
}

bool EditorModel::InsertTriple(int family, int position, TripleList list, int first, int n, const TextTriple& triple,
                               std::string_view text) {
  const ItemRecord* rec = ItemAt(family, position);
  if (!rec) return false;
  const auto& texts = list == TripleList::Stris ? rec->Stris : rec->Refs;
  // n may be one past the count, which appends a triple, while RemoveTriple below accepts only an
  // existing n.
  if (n < 1 || n > TripleCount(texts, first) + 1) return false;
  return EditItem(family, position, text.empty() ? std::string_view("Insert") : text, [&](ItemRecord& r) {
    // The call is qualified so that it reaches the free function, which this member of the same
    // name would otherwise hide.
    qlmw::InsertTriple(list == TripleList::Stris ? r.Stris : r.Refs, first, n, triple);
  });
}

bool EditorModel::RemoveTriple(int family, int position, TripleList list, int first, int n, std::string_view text) {
  const ItemRecord* rec = ItemAt(family, position);
  if (!rec) return false;
  const auto& texts = list == TripleList::Stris ? rec->Stris : rec->Refs;
  if (n < 1 || n > TripleCount(texts, first)) return false;
  return EditItem(family, position, text.empty() ? std::string_view("Remove") : text, [&](ItemRecord& r) {
    qlmw::RemoveTriple(list == TripleList::Stris ? r.Stris : r.Refs, first, n);
  });
}

// ---------------------------------------------------------------- lists

int EditorModel::Apply(const ListChange& change) {
  if (!IsValidFamily(change.Family)) return -1;
  // The whole family table is copied first, because every branch changes the project directly and
  // the difference of before and after becomes the undo step.
  const FamilyTable before = project_.Data.Table(change.Family);
  const int slotBefore = SlotOf(change.Family, change.Position);
  // The item text is taken before the change, because Remove and Rename alter what the position
  // shows.
  const std::string itemBefore = ItemText(change.Family, slotBefore);
  int result = -1;
  // Kind 2 marks a list change, and only ResetItem switches it to a value change (1).
  int kind = 2;
  std::string text;
  gate_.clear();
  switch (change.Kind) {
    case ListChangeKind::Add:
      result = AddToProject(project_, defaults_, change.Family, change.Source ? *change.Source : defaults_, change.Id,
                            change.Mode, &gate_);
      LogGateFindings(gate_);
      // A result of 0 or less returns at once, with no step; the gate findings stay in gate_ for
      // the caller.
      if (result <= 0) return result;
      text = "Add " + ItemText(change.Family, SlotOf(change.Family, result));
      break;
    case ListChangeKind::Remove:
      result = RemoveFromProject(project_, defaults_, change.Family, change.Position);
      // A result of 0 still records the removal; only a negative result stops.
      if (result < 0) return result;
      text = "Remove " + itemBefore;
      break;
    case ListChangeKind::Rename:
      result = ChangeID(project_, defaults_, change.Family, change.Position, change.Id);
      // A 0 from ChangeID is a refusal, which Rename turns into its refusal text.
      if (result <= 0) return result;
      text = "Internal ID of " + itemBefore;
      break;
    case ListChangeKind::ResetItem: {
      ItemRecord* rec = ItemAt(change.Family, change.Position);
      if (!rec || !HasDefault(change.Family, change.Position)) return -1;
      const std::int16_t listPos = rec->ListPos;
      *rec = DefaultAt(change.Family, change.Position);
      // The record's ListPos survives the overwrite with the default values.
      rec->ListPos = listPos;
      // The standard may hold more than the project can keep: the listed
      // copy is clamped, and the user told.  (A default's ID was let in
      // when the item was added, so nothing here is refused.)
      gate_ = ClampStoredValues(*rec);
      LogGateFindings(gate_);
      result = change.Position;
      kind = 1;
      text = "Reset " + itemBefore;
      break;
    }
    case ListChangeKind::ReplaceFamily:
      ReplaceFamily(project_, defaults_, change.Family);
      result = 0;
      text = "Delete All " + std::string(GetFamilyInfo(change.Family)->listTitle);
      break;
  }
  // A caller's text replaces the generated one; CopyItem uses this to read "Duplicate ...".
  if (!change.Text.empty()) text = change.Text;
  DataSetDelta delta = DataSetDelta::OfFamily(change.Family, before, project_.Data.Table(change.Family));
  // A family that came out unchanged pushes nothing, although the result is still returned.
  if (!delta.Empty())
    history_->Push(std::make_unique<DataSetChangeCommand>(std::move(text), change.Family, kind, std::move(delta)));
  return result;
}

bool EditorModel::Record(std::string_view text, const std::function<void()>& action) {
  // The whole data set is copied, so this covers actions that touch several families or the
  // tables. The step's area is the one family changed, or 0 when several families, the tables or
  // the default systems changed.
  const DataSet before = project_.Data;
  action();
  DataSetDelta delta = DataSetDelta::Between(before, project_.Data);
  if (delta.Empty()) return false;
  const std::vector<int> families = delta.Families();
  const int area = families.size() == 1 && !delta.TablesChanged() && !delta.DefaultSystemsChanged() ? families.front() : 0;
  history_->Push(std::make_unique<DataSetChangeCommand>(std::string(text), area, 2, std::move(delta)));
  return true;
}

// ---------------------------------------------------------------- flows

FlowResult EditorModel::AddFromDefault(int family, int defaultSlot, AddMode mode, std::string_view rowText) {
  FlowResult out;
  if (!IsValidFamily(family)) return out;
  const FamilyTable& t = defaults_.Table(family);
  if (defaultSlot < 1 || defaultSlot > t.SlotCount()) return out;
  ListChange change;
  change.Kind = ListChangeKind::Add;
  change.Family = family;
  change.Id = t.Items[static_cast<std::size_t>(defaultSlot)].ID;
  change.Mode = mode;
  const int pos = Apply(change);
  // A refused add reports the gate's reason before the early return below.
  if (pos == kAddRefused) out.Statuses.push_back(GateStatus(gate_));
  if (pos <= 0) return out;
  out.Changed = true;
  out.Position = pos;
  out.Slot = SlotOf(family, pos);
  out.Statuses.push_back("1|Added " + std::string(rowText));
  // The add's own status comes first, followed by any clamping the gate did.
  if (!gate_.empty()) out.Statuses.push_back(GateStatus(gate_));
  return out;
}

FlowResult EditorModel::Remove(int family, int position) {
  FlowResult out;
  ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  // Functions and research messages have no name: they go by their ID.
  const std::string name = rec->Name.empty() ? rec->ID : rec->Name;
  out.Statuses.push_back("3|Removing " + name + "...");
  ListChange change;
  change.Kind = ListChangeKind::Remove;
  change.Family = family;
  change.Position = position;
  if (Apply(change) < 0) return out;
  out.Changed = true;
  out.Statuses.push_back("1|Removed " + name);
  const int count = project_.Data.Table(family).ListCount();
  // The row above is selected after a removal, or the first row when position 1 went, capped at
  // the new count: removing 3 of 3 selects 2, and removing the only item selects 1, capped to 0.
  int select = position == 1 ? 1 : position - 1;
  if (select > count) select = count;
  out.Position = select;
  out.Slot = SlotOf(family, select);
  return out;
}

FlowResult EditorModel::Duplicate(int family, int position, DuplicateSource source) {
  FlowResult out;
  ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  const std::string text = "Duplicate " + ItemText(family, SlotOf(family, position));
  const std::string id = rec->ID;
  const std::string name = rec->Name;
  // From the standard, only an item the standard has can be duplicated:
  // the copy carries the standard's values.
  if (source == DuplicateSource::Standard && FindItem(family, defaults_, id) <= 0) return out;
  int pos = -1;
  // Record makes one step of the add together with the edits that follow it: the source's Excluded
  // mark is lifted and put back, and the copy is renamed.
  Record(text, [&] {
    if (source == DuplicateSource::Project) {
      // The project's own record is copied with the user's work, its "Add
      // to WDG" mark included; an excluded item is let through the look-up
      // for the copy and both keep their mark.
      const std::uint8_t excluded = rec->Excluded;
      // The record is looked up anew instead of through rec, because AddToProject adds to the
      // family's records and pointers taken before it may not hold.
      ItemAt(family, position)->Excluded = 0;
      pos = AddToProject(project_, defaults_, family, project_.Data, id, AddMode::Duplicate, &gate_);
      LogGateFindings(gate_);
      ItemAt(family, position)->Excluded = excluded;
      if (pos > 0) ItemAt(family, pos)->Excluded = excluded;
    } else {
      pos = AddToProject(project_, defaults_, family, defaults_, id, AddMode::Duplicate, &gate_);
      LogGateFindings(gate_);
    }
    // The copy's name gets the suffix its ID got ("-2"), so that the two
    // rows can be told apart in every list; the name part gives way so that
    // the whole still fits a project file's text.
    if (ItemRecord* copy = pos > 0 ? ItemAt(family, pos) : nullptr) {
      // Only when the copy's ID is the source ID plus a suffix: ID "Gun" becoming "Gun-2" with
      // name "Light Gun" gives "Light Gun-2". A 2-character suffix leaves kStoredTextMax - 2
      // characters for the name.
      if (!name.empty() && copy->ID.size() > id.size() && copy->ID.compare(0, id.size(), id) == 0) {
        const std::string suffix = copy->ID.substr(id.size());
        const std::size_t room = suffix.size() < kStoredTextMax ? kStoredTextMax - suffix.size() : 0;
        copy->Name = name.substr(0, std::min(name.size(), room)) + suffix;
      }
    }
  });
  // Gate findings are reported even when the duplicate did not take place.
  if (!gate_.empty()) out.Statuses.push_back(GateStatus(gate_));
  if (pos <= 0) return out;
  out.Changed = true;
  out.Position = pos;
  out.Slot = SlotOf(family, pos);
  return out;
}

FlowResult EditorModel::CopyItem(int family, int position, const std::string& newId) {
  FlowResult out;
  const ItemRecord* rec = ItemAt(family, position);
  // An ID the project's slots already hold refuses the copy with an empty result and no status.
  if (!rec || FindSlot(family, project_.Data, newId) != 0) return out;
  // The copy comes from a one-item data set, so that the project's own
  // slots are never searched for it.
  DataSet source;
  ItemRecord copy = *rec;
  copy.ID = newId;
  // The copy keeps every value of the original, but its ListPos is cleared and it gets the new ID.
  copy.ListPos = 0;
  source.Table(family).Items.push_back(std::move(copy));
  ListChange change;
  change.Kind = ListChangeKind::Add;
  change.Family = family;
  change.Id = newId;
  change.Source = &source;
  change.Mode = AddMode::Keep;
  // The step is worded as a duplicate of the original, not as an add of the new ID.
  change.Text = "Duplicate " + ItemText(family, SlotOf(family, position));
  const int pos = Apply(change);
  if (pos == kAddRefused) out.Statuses.push_back(GateStatus(gate_));
  if (pos <= 0) return out;
  out.Changed = true;
  out.Position = pos;
  out.Slot = SlotOf(family, pos);
  out.Statuses.push_back("1|Added " + newId);
  if (!gate_.empty()) out.Statuses.push_back(GateStatus(gate_));
  return out;
}

FlowResult EditorModel::ResetItem(int family, int position) {
  FlowResult out;
  if (!ItemAt(family, position)) return out;
  // An item without a default gets a status and no change, while a missing item gets an empty
  // result.
  if (!HasDefault(family, position)) {
    out.Statuses.push_back("4|No default data available");
    return out;
  }
  ListChange change;
  change.Kind = ListChangeKind::ResetItem;
  change.Family = family;
  change.Position = position;
  if (Apply(change) < 0) return out;
  out.Changed = true;
  out.Position = position;
  out.Slot = SlotOf(family, position);
  if (!gate_.empty()) out.Statuses.push_back(GateStatus(gate_));
  return out;
}

FlowResult EditorModel::ResetItemQuietly(int family, int position) {
  FlowResult out;
  const ItemRecord* rec = ItemAt(family, position);
  if (!rec) return out;
  if (!HasDefault(family, position)) {
    out.Statuses.emplace_back("3|No default values exist for this item");
    return out;
  }
  // The status is built before the reset, from the name the item had then.
  const std::string status = "1|Reset \"" + rec->Name + "\" to its default values";
  out = ResetItem(family, position);
  // Said before what the value gate did to the reset item, which must stay on show.
  if (out.Changed) out.Statuses.insert(out.Statuses.begin(), status);
  return out;
}

FlowResult EditorModel::Rename(int family, int position, std::string_view text, std::string_view refusal) {
  FlowResult out;
  if (!ItemAt(family, position)) return out;
  // Commas become dots in the ID, so "A,B" is stored as "A.B". An empty result or "0" is refused
  // with the caller's text.
  const std::string id = ReplaceAll(text, ",", ".");
  if (id.empty() || id == "0") {
    out.Statuses.emplace_back(refusal);
    return out;
  }
  ListChange change;
  change.Kind = ListChangeKind::Rename;
  change.Family = family;
  change.Position = position;
  change.Id = id;
  const int slot = Apply(change);
  // 0 means ChangeID refused the ID. A negative result (invalid family or position) returns
  // without any text.
  if (slot == 0) {
    out.Statuses.emplace_back(refusal);
    return out;
  }
  if (slot < 0) return out;
  out.Changed = true;
  out.Position = position;
  out.Slot = slot;
  return out;
}

FlowResult EditorModel::DeleteAll(int family, std::string_view doneStatus) {
  FlowResult out;
  if (!IsValidFamily(family)) return out;
  ListChange change;
  change.Kind = ListChangeKind::ReplaceFamily;
  change.Family = family;
  // The result is not checked: Changed and the done status are set even when the family came out
  // unchanged and no step was pushed.
  Apply(change);
  out.Changed = true;
  out.Statuses.emplace_back(doneStatus);
  return out;
}

}  // namespace qlmw
