#pragma once
// Descriptions of the parameters, texts and flags of each family, so that
// code can name a parameter instead of writing a bare index, and generic
// code (text export, comparisons, reports) can walk every field.

#include <cstdint>
#include <span>
#include <string_view>

namespace qlmw {

enum class FieldKind {
  Number,      // plain whole number
  Power,       // power cost
  Points,      // build, research or repair points
  Percent,     // whole percent
  Distance,    // map units, 128 to a tile
  Tenths,      // tenths of a second
  Degrees,     // turret elevation
  Tiles,       // a footprint side in tiles
  Choice,      // index into a fixed vocabulary
  FamilyCode,  // a family code of the item families
  Lethal,      // damage where -1 means lethal
  File,        // graphics or sound file name
  ItemId,      // ID of another item
  Text,        // free text
  Unused,      // carried, never used
};

// How the project file keeps a parameter, which bounds the values that
// survive a save: a number outside its width makes the save fail, bits
// beyond a packed width are lost.
enum class FieldStore {
  I32,         // 32-bit signed
  I16,         // 16-bit signed
  I16Natural,  // 16-bit, but 0 or below reads back 0: 0..32767
  U8,          // one byte, 0..255
  Bit,         // one status bit: 0 or 1
  Bits2,       // packed 0..3
  Bits3,       // packed 0..7
  Bits4,       // packed 0..15
  Bits5,       // packed 0..31
  Tiles,       // a footprint side, 1..16
  Degrees,     // an elevation, 0..90 (more reads back 90)
  FamilyCode,  // a turret family tag: 0 (none) or 1..6; others read back 0
  None,        // not kept in the project file (any 32-bit value)
};

struct FieldInfo {
  int index;               // Parms or Stris index (from 1)
  std::string_view name;   // short English name
  FieldKind kind;
  std::string_view unit;   // shown after the field's box ("pwr", a file box's "GFX File:"), "" when none
  std::string_view label;  // editor wording, the caption of the field's control; "" when none
  FieldStore store = FieldStore::I32;  // Parms: how the project file keeps it
};

// The values a stored width can hold.
struct StoreRange {
  std::int32_t min;
  std::int32_t max;
};

struct FlagInfo {
  std::uint32_t bit;
  std::string_view name;
  std::string_view label;  // editor wording
};

// The Parms fields of the family (1..14), in index order; empty for other codes.
std::span<const FieldInfo> ParmFields(int family);
// The fixed Stris fields of the family, in index order (graphics triples,
// prerequisites and function values are not fixed fields).
std::span<const FieldInfo> StriFields(int family);
// The family's own flag bits besides tech levels and the design bit.
std::span<const FlagInfo> FlagFields(int family);

// The field at a Parms / Stris index, or nullptr.
const FieldInfo* FindParmField(int family, int index);
const FieldInfo* FindStriField(int family, int index);

// The values a field of the given store can hold.
StoreRange RangeOf(FieldStore store);
// The range of Parms `index` of the family; the full 32-bit range for a
// parameter the table does not describe.
StoreRange ParmStoreRange(int family, int index);

}  // namespace qlmw
