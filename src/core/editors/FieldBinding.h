#pragma once
// One row of an editor's field binding table: the control, the field it
// writes, how its text is read and shown, its limits, how it is compared
// with the default and how its "def=" help text is made.

#include <cstdint>
#include <string_view>

#include "editors/ItemEdit.h"

namespace qlmw {

enum class Codec : std::uint8_t {
  Text,      // stored as typed (optionally trimmed)
  Number,    // whole number; a non-number is ignored
  Tenths,    // seconds typed, tenths stored (x10, rounded)
  Scaled,    // typed in the box's distance unit, stored x unit (rounded)
  Check,     // check box: 1 ticked, 0 unticked
  Choice,    // drop-down: the entry index is the value
};

// How the "def=" help text of a control is made from the default record.
enum class DefTag : std::uint8_t {
  None,
  Plain,          // the value
  Text,           // the text
  Choice,         // the entry text of the value
  YesNo,          // "Yes" / "No" from the flag
  TechLevel,      // "T" + level + " Yes" / " No"
  EnabledCaption, // caption + " Enabled" / " Disabled"
  TenthsShort,    // value / 10, format "0.0"
  TenthsFixed,    // value / 10, format "###0.0"
  SalvoSize,      // the default salvo size
  SalvoReload,    // default salvo reload / 10 + " sec"
  Payload,        // the default payload
  Range,          // squares "###.0#" + " sq. (" + units "#,###,##0" + " dst.)"
  ScaledSize,     // value / 128 "###0.0" while the unit is 128, else the value
  Lethal,         // "-1 (Lethal)" for a negative default, else the value
  SoundFile,      // the file name, "-1 (silent)" for "-1"
};

// Kinds of bound checked when the box is left rather than when stored.
enum class LeaveRule : std::uint8_t { None, MinRange, ShortRange, LongRange, Percent255, Degrees90 };

struct FieldBinding {
  std::string_view Control;  // object name of the control
  FieldRef Field;
  Codec Kind = Codec::Number;
  int MaxLength = 0;         // 0: no limit
  bool NegativeToZero = false;
  bool IgnoreNegative = false;
  bool RefuseMinus = false;  // the minus key is refused
  std::int32_t Max = 0;      // values above become Max (when HasMax)
  bool HasMax = false;
  int UnitBox = -1;          // distance unit index 0..4 for Scaled
  bool Inverted = false;     // check box ticked = flag clear
  bool Trim = false;
  bool CaseInsensitive = false;
  LeaveRule Leave = LeaveRule::None;
  DefTag Tag = DefTag::Plain;
  std::string_view Caption;  // for DefTag::EnabledCaption
  int Choices = 0;           // vocabulary of a Choice: 1 type, 2 trajectory, 3 warhead
};

}  // namespace qlmw
