#pragma once
// One row of an editor's binding table: the control (by object name), the
// family and field it writes, how its text is read and shown, its limits,
// when it stores, when it applies and is enabled, how it is compared with
// the default and how its "def=" help text is made.  Rows are plain data
// of any family; what only one family needs comes in as a function.

#include <cstdint>
#include <string>
#include <string_view>

#include "databases/NamedFileList.h"
#include "editors/ItemEdit.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "model/Vocabulary.h"

namespace qlmw {

enum class Codec : std::uint8_t {
  Text,    // stored as typed (optionally trimmed)
  Number,  // whole number; a non-number is ignored
  Tenths,  // seconds typed, tenths stored (x10, rounded)
  Scaled,  // typed in the box's distance unit, stored x unit (rounded)
  Check,   // check box: 1 ticked, 0 unticked
  Choice,  // drop-down: the entry index is the value
  Item,    // drop-down of a family's items: the chosen item's ID is the value
};

// How the "def=" help text of a control is made from the default value.
enum class DefFormat : std::uint8_t {
  None,
  Plain,           // the value
  Text,            // the text
  Choice,          // the vocabulary entry of the value
  YesNo,           // "Yes" / "No" from the flag
  TechLevel,       // "T" + level + " Yes" / " No"
  EnabledCaption,  // caption + " Enabled" / " Disabled"
  Tenths,          // value / 10, format "0.0"
  TenthsFixed,     // value / 10, format "###0.0"
  TenthsSeconds,   // value / 10 without trailing zeros + " sec"
  Distance,        // squares "###.0#" + " sq. (" + units "#,###,##0" + " dst.)"
  DistanceInUnit,  // value / 128 "###0.0" while the unit is 128, else the value
  Lethal,          // "-1 (Lethal)" for a negative value, else the value
  Custom,          // CustomTag of the default value
  Shown,           // the default value as the control shows it
};

// When a text box stores what is typed.  Fields whose value builds on the
// previous one, and ID boxes, store only when the box is left or Enter is
// pressed, so that they never pass through half-typed values.
enum class StoreWhen : std::uint8_t { Typing, Leaving };

// Bounds a box is brought back into when it is left.
struct LeaveBounds {
  std::int32_t Low;
  std::int32_t High;
};

// What the drop-down beside a file box offers: the standard's graphics of
// some kinds (bit 1 << kind), or its sounds; with NoneFirst the entry "None
// (invisible)" (file "0") before them.  Nothing: the box has no drop-down.
struct FileChoice {
  std::uint16_t Kinds = 0;
  bool Sounds = false;
  bool NoneFirst = false;
  constexpr bool Any() const { return Kinds != 0 || Sounds; }
  constexpr bool Lists(std::int32_t kind) const { return kind > 0 && kind < 16 && (Kinds >> kind & 1u) != 0; }
};

// What an item drop-down lists: the items of a family, picked by the
// options of shell/ItemPicker.h (turret systems, internal systems, the null
// item by name or by ID); None is what "- None -" stores, and a stored
// "" or None both show as "- None -" and compare as the same.
struct ItemPick {
  int Family = 0;
  int Options = 0;
  std::string_view None;
};

struct FieldBinding {
  std::string_view Control;  // object name of the control
  int Family = 0;            // 1..14: the family of the item the row edits
  FieldRef Field;
  Codec Kind = Codec::Number;
  int MaxLength = 0;  // 0: no limit
  bool NegativeToZero = false;
  bool IgnoreNegative = false;
  bool RefuseMinus = false;  // the minus key is refused
  std::int32_t Max = 0;      // values above become Max (when HasMax)
  bool HasMax = false;
  int UnitBox = -1;        // distance unit index of the editor for Scaled
  bool Inverted = false;   // check box ticked = flag clear
  bool Trim = false;
  bool CaseInsensitive = false;
  StoreWhen When = StoreWhen::Typing;
  // Bounds checked when the box is left (nullptr: none).
  LeaveBounds (*Leave)(const ItemRecord& rec) = nullptr;
  // An empty box becomes this text when left ("" : left empty).
  std::string_view EmptyOnLeave;
  DefFormat Tag = DefFormat::Plain;
  std::string (*CustomTag)(const FieldValue& def) = nullptr;
  // The caption of the control (a check box's text, the label before a
  // box), and what an EnabledCaption "def=" text begins with; empty: the
  // field table's editor wording.
  std::string_view Caption;
  // The unit after the box; empty: the field table's.
  std::string_view Unit;
  // The drop-down of files beside a file box.
  FileChoice Files;
  WordList (*Vocabulary)() = nullptr;      // Choice entries
  ItemPick Pick;                           // Item entries
  bool (*Enabled)(const ItemRecord& rec) = nullptr;  // nullptr: always enabled
  bool (*Applies)(const ItemRecord& rec) = nullptr;  // false: grey, not compared, not stored
  bool StoresAnyway = false;                         // stored even while it does not apply
  std::string_view NotApplicableTag;       // "def=" text while it does not apply
  std::string_view Dependents;             // controls shown again after this one stores, by blanks
  std::string_view Label;                  // undo label; empty: the field table's name
  int HelpTopic = 0;                       // topic in the help database
  // Number format of a Tenths or Scaled box ("#0.0", "##0.00"); empty:
  // the codec's own.
  std::string_view Format;
  // The drop-down entry a stored value shows (nullptr: the value itself),
  // for a vocabulary that folds several values into one entry.
  int (*ChoiceOf)(std::int32_t value) = nullptr;
  // Why the project file cannot keep an edit of this control for the
  // record: the control is then read-only and says so (nullptr, or an
  // empty reason: it can).  An editor never offers an edit a save throws
  // away.
  std::string_view (*NotKept)(const ItemRecord& rec) = nullptr;
  // Why the project file cannot keep this typed value: it is refused and
  // the reason shown (nullptr, or an empty reason: it is stored).
  std::string_view (*Refuse)(const FieldValue& value, const ItemRecord& rec) = nullptr;
  // Writes a value that changes more of the item than the row's field, as
  // one step (nullptr: the value goes into the field).  `def` is the item's
  // default, `data` the project's data set.
  void (*Write)(ItemRecord& rec, const FieldValue& value, const ItemRecord& def, const DataSet& data) = nullptr;
};

}  // namespace qlmw
