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

struct FieldInfo {
  int index;               // Parms or Stris index (from 1)
  std::string_view name;   // short English name
  FieldKind kind;
  std::string_view unit;   // unit word for reports, "" when none
  std::string_view label;  // editor wording, "" when the editor shows none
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

}  // namespace qlmw
