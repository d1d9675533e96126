#pragma once
// The toolkit-free half of an item editor: the one edit operation, the one
// list operation, and the add / remove / duplicate / reset / rename /
// delete-all flows with their questions (asked through a Prompter) and the
// status texts they end with.  Windows only show what these return.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "editors/ItemEdit.h"
#include "editors/ListChange.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"

namespace qlmw {

// What a flow did: whether the project changed, the list position to
// select afterwards (0: none), and the status texts in the order shown
// (the last one stays).
struct FlowResult {
  bool Changed = false;
  int Position = 0;
  int Slot = 0;
  std::vector<std::string> Statuses;
  std::string LastStatus() const { return Statuses.empty() ? std::string() : Statuses.back(); }
};

class EditorModel {
 public:
  EditorModel(Project& project, const DataSet& defaults, Prompter& prompter, Clock& clock,
              AutosaveArm* autosave = nullptr);

  Project& project() { return project_; }
  const DataSet& defaults() const { return defaults_; }

  // The one value edit: writes the value into the project item at the
  // edit's position (or the warheads chart cell) and marks the family
  // changed (minor).  False, with nothing changed, for a position or field
  // that does not exist.
  bool Apply(const ItemEdit& edit);

  // The one list change.  Returns the operation's result: Add the new
  // position (-1 failure), Remove 0 (-1 failure), Rename the new slot (0
  // refused, -1 failure), ResetItem the position (-1 failure),
  // ReplaceFamily 0.  Success marks the family changed (major, minor for
  // ResetItem).
  int Apply(const ListChange& change);

  // Observers called after every successful edit or list change, with the
  // value the field held before (for undo).
  std::function<void(const ItemEdit& edit, const FieldValue& before)> OnEdit;
  std::function<void(const ListChange& change, int result)> OnListChange;

  // Slot of the listed item at a position, 0 when outside 1..K.
  int SlotOf(int family, int position) const;
  // The project record at a position (nullptr when outside 1..K).
  ItemRecord* ItemAt(int family, int position);
  // True when the item at the position has a default (slot <= D).
  bool HasDefault(int family, int position) const;
  // The default record behind a listed item.
  ItemRecord DefaultAt(int family, int position) const;

  // "<- Add": the standard's item at a slot into the project; asks whether
  // to reset an item already listed (No adds a copy "ID-2").
  // rowText is the default row's text for the status.
  FlowResult AddFromDefault(int family, int defaultSlot, std::string_view rowText);

  // "Remove ... ->": asks for confirmation unless loading.
  FlowResult Remove(int family, int position, bool loading);

  // "&Duplicate This Item": a copy of the standard's item with a new ID.
  FlowResult Duplicate(int family, int position);

  // "Re&set This Item".
  FlowResult ResetItem(int family, int position);

  // "Internal ID:" typed: commas become points; "" and "0" are refused.
  FlowResult Rename(int family, int position, std::string_view text);

  // "Begin &New" > family: asks `question`; on Yes the family is replaced.
  FlowResult DeleteAll(int family, std::string_view question, std::string_view doneStatus);

 private:
  void Mark(int area, int kind);

  Project& project_;
  const DataSet& defaults_;
  Prompter& prompter_;
  Clock& clock_;
  AutosaveArm* autosave_;
};

// Status shown when an ID box refuses a text.
inline constexpr std::string_view kRefuseIdStatus = "4| Cannot assign this ID to the item";

}  // namespace qlmw
