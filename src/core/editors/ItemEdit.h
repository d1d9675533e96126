#pragma once
// One value edit of one item: the single operation through which every
// editor writes a field into the project, so that undo and redo can wrap it.

#include <cstdint>
#include <string>

namespace qlmw {

// Which part of a record a field lives in.
enum class FieldPart : std::uint8_t {
  Name,        // Text
  Parm,        // Number into Parms[Index]
  Stri,        // Text into Stris[Index]
  Flag,        // Number != 0 sets Mask, 0 clears it
  Excluded,    // Number 0 or 255
  AutoEnable,  // Number 0 or 255
  Ref,         // Text into Refs[Index] (a research topic's results)
};

// Which field of a record an edit writes.
struct FieldRef {
  FieldPart Part = FieldPart::Parm;
  int Index = 0;
  std::uint32_t Mask = 0;
  bool operator==(const FieldRef&) const = default;
};

struct FieldValue {
  std::int32_t Number = 0;
  std::string Text;
  bool operator==(const FieldValue&) const = default;
};

// Family 1..14 and list position 1..K of the project item.
struct ItemEdit {
  int Family = 0;
  int Position = 0;
  FieldRef Field;
  FieldValue Value;
};

}  // namespace qlmw
