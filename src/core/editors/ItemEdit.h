#pragma once
// One value edit of one item: the single operation through which every
// editor writes into the project, so that undo and redo can wrap it later.

#include <cstdint>
#include <string>

namespace qlmw {

enum class FieldKind : std::uint8_t {
  Name,         // Text
  Parm,         // Number into Parms[Index]
  Stri,         // Text into Stris[Index]
  Flag,         // Number != 0 sets Mask, 0 clears it
  Excluded,     // Number 0 or 255
  AutoEnable,   // Number 0 or 255
  WarheadCell,  // Number into the warheads chart: row = ItemEdit::Position, column = Index
};

// Which field of a record an edit writes.
struct FieldRef {
  FieldKind Kind = FieldKind::Parm;
  int Index = 0;
  std::uint32_t Mask = 0;
  bool operator==(const FieldRef&) const = default;
};

struct FieldValue {
  std::int32_t Number = 0;
  std::string Text;
  bool operator==(const FieldValue&) const = default;
};

// Family 1..14 and list position 1..K of the project item; for a warheads
// chart cell the family is 0 and the position is the chart row.
struct ItemEdit {
  int Family = 0;
  int Position = 0;
  FieldRef Field;
  FieldValue Value;
};

}  // namespace qlmw
