#pragma once
// The toolkit-free half of every item editor: the doors through which an
// editor changes the project, each one undoable step on the project's edit
// history, and the add / remove / duplicate / reset / rename / delete-all
// operations with the status texts they end with.  Nothing here asks the
// user: the window asks first (with the questions of FamilyQuestions.h)
// and then calls the operation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "editors/EditHistory.h"
#include "editors/ItemEdit.h"
#include "editors/ListChange.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"
#include "model/TextTriples.h"

namespace qlmw {

// What an operation did: whether the project changed, the list position to
// select afterwards (0: none), and the status texts in the order shown
// (the last one stays).
struct FlowResult {
  bool Changed = false;
  int Position = 0;
  int Slot = 0;
  std::vector<std::string> Statuses;
  std::string LastStatus() const { return Statuses.empty() ? std::string() : Statuses.back(); }
};

// Where "Duplicate" takes the copy from: the standard's item of the same
// ID, or the project's item with its customised values.
enum class DuplicateSource { Standard, Project };

// Where a record keeps a list of text triples.
enum class TripleList { Stris, Refs };

class EditorModel {
 public:
  // history: the project's edit history (windows share one); without one
  // the model keeps its own.
  EditorModel(Project& project, const DataSet& defaults, Clock& clock, AutosaveArm* autosave = nullptr,
              EditHistory* history = nullptr);
  ~EditorModel();

  Project& project() { return project_; }
  const DataSet& defaults() const { return defaults_; }
  EditHistory& history() { return *history_; }

  // ---- value edits, each one undo step

  // One field of the item at the edit's position.  Typing into the same
  // field again merges into the same step.  `label` names the field in the
  // undo text ("Long Range"); empty: the field table's name.  False, with
  // nothing changed, for a position that does not exist.
  bool Apply(const ItemEdit& edit, std::string_view label = {});

  // Several fields of one item as one step: `change` edits a copy of the
  // record, which then replaces it when it differs.  `text` is the undo text.
  // A value the edit brings in past what a project file holds is clamped;
  // one that cannot be clamped refuses the edit (false).  Either is said
  // through SayGate and kept in GateFindings.
  bool EditItem(int family, int position, std::string_view text, const std::function<void(ItemRecord&)>& change);

  // A warheads chart cell (row 1..6, column 1..13) or terrain cell (row
  // 0..8, column 0..12).  A row that is not custom is first copied from the
  // standard and marked custom, in the same step.
  bool SetWarheadCell(int row, int column, std::int16_t value);
  bool SetTerrainCell(int row, int column, std::int16_t value);
  // Marks a chart row (1..6) or terrain row (0..8) custom or default; the
  // row keeps the values it holds.  False outside the table.
  bool SetWarheadCustom(int row, bool custom);
  bool SetTerrainCustom(int row, bool custom);
  // Every row of the chart / table becomes the standard's, flags included,
  // as one step.
  bool ResetWarheads();
  bool ResetTerrain();
  // One warhead (row 1..6) becomes the standard's, flag included; one
  // target (column 1..13) takes the standard's value in every custom row.
  // One step each, none when nothing differs; false outside the chart.
  bool ResetWarheadRow(int row);
  bool ResetWarheadColumn(int column);

  // The project's default sensor (0), ECM (1) or repair system (2): one
  // step, marked as a value change of that family (2, 3 or 4).
  bool SetDefaultSystem(int index, const std::string& id);

  // Inserts a text triple as triple n (1..count+1) / removes triple n of
  // the list that starts at index `first` of the item's Stris or Refs.
  // `text` names the step ("Add Prerequisite"); empty: "Insert" / "Remove".
  bool InsertTriple(int family, int position, TripleList list, int first, int n, const TextTriple& triple,
                    std::string_view text = {});
  bool RemoveTriple(int family, int position, TripleList list, int first, int n, std::string_view text = {});

  // ---- list changes, each one undo step that keeps what it replaced

  // Returns the operation's result: Add the new position (-1 failure,
  // kAddRefused when the value gate refused the item), Remove 0 (-1 failure), Rename the new slot (0 refused, -1 failure),
  // ResetItem the position (-1 failure), ReplaceFamily 0.
  int Apply(const ListChange& change);
  // What the value gate found in the last Add, ResetItem or EditItem: the
  // values it clamped, or why it refused the item or the edit.
  const std::vector<GateFinding>& GateFindings() const { return gate_; }
  // Told, as a status text, what the value gate did to an item edit.
  std::function<void(const std::string& status)> SayGate;

  // A compound action (an import, a repair run) as one step: `action`
  // changes the project's data set however it likes; whatever it changed
  // becomes the step.  True when anything changed.
  bool Record(std::string_view text, const std::function<void()>& action);

  // Groups every step pushed in between into one.
  void BeginGroup(std::string text) { history_->BeginGroup(std::move(text)); }
  void EndGroup() { history_->EndGroup(); }

  // ---- looking up

  // Slot of the listed item at a position, 0 when outside 1..K.
  int SlotOf(int family, int position) const;
  // List position of the listed item in a slot, 0 when not listed.
  int PositionOf(int family, int slot) const;
  // The project record at a position (nullptr when outside 1..K).
  ItemRecord* ItemAt(int family, int position);
  const ItemRecord* ItemAt(int family, int position) const;
  // True when the item at the position has a default (slot <= D).
  bool HasDefault(int family, int position) const;
  // The default record behind a listed item.
  ItemRecord DefaultAt(int family, int position) const;
  // True when the standard's item at a slot is already listed (adding it
  // then asks whether to reset it or add a copy).
  bool IsListedDefault(int family, int defaultSlot) const;

  // ---- operations behind the family commands

  // "<- Add": the standard's item at a slot into the project (Replace
  // resets a listed one, Duplicate adds a copy "ID-2").  rowText is the
  // default row's text for the status.
  FlowResult AddFromDefault(int family, int defaultSlot, AddMode mode, std::string_view rowText);
  // "Remove ... ->".
  FlowResult Remove(int family, int position);
  // "&Duplicate This Item": a copy with a new ID ID-2, ID-3 ... of the
  // standard's item (which must exist) or of the project's item.
  FlowResult Duplicate(int family, int position, DuplicateSource source = DuplicateSource::Standard);
  // A copy of the project's item at a position under a new ID (not used
  // by any item of the family), listed last; status "1|Added " + the ID.
  FlowResult CopyItem(int family, int position, const std::string& newId);
  // "Re&set This Item": the default record over the item.
  FlowResult ResetItem(int family, int position);
  // A reset that asks nothing: "1|Reset "name" to its default values", or
  // "3|No default values exist for this item" with nothing changed.
  FlowResult ResetItemQuietly(int family, int position);
  // "Internal ID:" typed: commas become points; "" and "0" and a taken ID
  // are refused with `refusal` as the status.
  FlowResult Rename(int family, int position, std::string_view text, std::string_view refusal);
  // "Begin &New" > family: the family table becomes the standard's.
  FlowResult DeleteAll(int family, std::string_view doneStatus);

 private:
  std::string ItemText(int family, int slot) const;

  Project& project_;
  const DataSet& defaults_;
  std::unique_ptr<EditHistory> ownHistory_;
  EditHistory* history_;
  std::vector<GateFinding> gate_;
};

// Status shown when an ID box refuses a text.
inline constexpr std::string_view kRefuseIdStatus = "4| Cannot assign this ID to the item";

}  // namespace qlmw
