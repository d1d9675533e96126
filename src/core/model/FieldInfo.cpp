/*
 * Describes each family's Parms fields, fixed Stris fields and own flag bits in constant tables,
 * then gathers them into one array indexed by family code. ParmFields, StriFields and FlagFields
 * return a family's span, or an empty span for a code outside 1..14. FindParmField and
 * FindStriField search such a span by field index. RangeOf maps a storage kind to the values it
 * can hold, and ParmStoreRange joins the two, so a caller can bound a parameter from its family
 * and index alone.
 */
#include "model/FieldInfo.h"

#include <array>
#include <limits>

#include "model/Family.h"

namespace qlmw {
namespace {

using K = FieldKind;
using S = FieldStore;

// The store column sets each field's bounds through RangeOf: the ranges are I32, the hit chances
// 0..32767, the elevations 0..90, and warhead and flight path 0..7. Index 5 is stored None, so it
// gets the full 32-bit range.
constexpr FieldInfo kWeaponParms[] = {
    {1, "subclass", K::Choice, "", "Type:", S::U8},
    {2, "cost", K::Power, "pwr,", "Production Costs:", S::I16},
    {3, "build points", K::Points, "t", "Build Time:", S::I16},
    {4, "hit points", K::Number, "", "Hit Points", S::I16},
    {5, "system points", K::Number, "", "System Points", S::None},
    {6, "weight", K::Number, "", "Weight", S::I32},
    {7, "durability", K::Number, "", "Durability ", S::I16},
    {8, "muzzle recoil", K::Number, "", "Muzzle Recoil", S::I16},
    {9, "minimum range", K::Distance, "", "Min. Range", S::I32},  // the unit label is the editor's switch
    {10, "short range", K::Distance, "", "Short Range", S::I32},
    {11, "long range", K::Distance, "", "Max. Range", S::I32},
    {12, "short-range hit chance", K::Percent, "", "Hit %", S::I16Natural},
    {13, "long-range hit chance", K::Percent, "", "Hit %", S::I16Natural},
    {14, "elevation up", K::Degrees, "", "Uphill", S::Degrees},
    {15, "elevation down", K::Degrees, "", "Downhill", S::Degrees},
    {16, "explosions", K::Number, "", "Explosions ", S::I16},
    {17, "shot reload", K::Tenths, "sec", "Shot Reload:", S::I16},
    {18, "salvo size", K::Number, "", "# Shots", S::U8},
    {19, "VTOL attack runs", K::Number, "salvoes", "Payload:", S::I16Natural},
    {20, "salvo reload", K::Tenths, "sec", "Reload:", S::I16},
    {21, "firepower", K::Number, "", "Firepower", S::I16},
    {22, "warhead", K::Choice, "", "Warhead Type:", S::Bits3},
    {23, "blast radius", K::Distance, "", "Blast Radius", S::I16},
    {24, "blast hit chance", K::Percent, "", "Hit %%", S::U8},
    {25, "blast damage", K::Lethal, "", "Firepower", S::I16},
    {26, "impact visibility", K::Tenths, "", "Impact Visibility", S::I16},
    {27, "incendiary duration", K::Tenths, "", "Duration", S::I16},
    {28, "incendiary radius", K::Distance, "", "Radius", S::I16},
    {29, "incendiary damage", K::Lethal, "", "Strength", S::I16},
    {30, "flight speed", K::Number, "", "Flight Speed:", S::I16},
    {31, "indirect height", K::Number, "", "Altitude:", S::I16},
    {32, "projectile visibility", K::Number, "", "Projectile Visibility:", S::I16},
    {33, "flight path", K::Choice, "", "Trajectory:", S::Bits3},
    {34, "explosion size", K::Percent, "%", "Scalar:", S::U8},
};
// Stris entries name no store and take the I32 default; ParmStoreRange never looks at them. The
// fourth column holds a file box's caption such as "GFX File:".
constexpr FieldInfo kWeaponStris[] = {
    {1, "mount model", K::File, "GFX File:", "Turret Base"},
    {2, "weapon model", K::File, "GFX File:", "Turret Muzzle"},
    {3, "muzzle flash", K::File, "GFX File:", "Weapon Firing"},
    {4, "projectile model", K::File, "GFX File:", "Projectile Graphic:"},
    {5, "hit explosion", K::File, "GFX File:", "Direct Hit"},
    {6, "miss explosion", K::File, "GFX File:", "Missed Target"},
    {7, "water explosion", K::File, "GFX File:", "Water Splash"},
    {8, "firing sound", K::File, "Sound File:", "Weapon Firing"},
    {9, "explosion sound", K::File, "Sound File:", "Shot Explosion"},
    {10, "smoke trail", K::File, "GFX File:", "Smoke trail GFX"},
};
// Each entry is a single bit from 0x100 upward; FlagFields returns this list for family 1.
constexpr FlagInfo kWeaponFlags[] = {
    {0x100, "face target", "Face Target"},
    {0x200, "face camera", "Face camera"},
    {0x400, "thermal", "Thermal"},
    {0x800, "usable while moving", "Usable while Moving"},
    {0x1000, "rotating turret", "Fixed Turret (no rotation)"},
    {0x2000, "ground targets", "Ground Targets"},
    {0x4000, "aerial targets", "Aerial Targets"},
    {0x8000, "lights world", "Lights world"},
    {0x40000, "blast radius", "Blast Radius"},
    {0x80000, "incendiary effect", "Incendiary Effect"},
};

// Fields 2..7 shared by sensors, ECMs, repairs and trucks. Each table places them between its own
// field 1 and fields 8..9, so every such table runs 1..9 without gaps.
#define QLMW_SYSTEM_COMMON                                         \
  {2, "cost", K::Power, "", "Cost:", S::I16},                              \
      {3, "build points", K::Points, "", "Build Time:", S::I16},           \
      {4, "hit points", K::Number, "", "", S::I16},                        \
      {5, "system points", K::Number, "", "", S::I16},                     \
      {6, "weight", K::Number, "", "Weight:", S::I32},                     \
      {7, "durability", K::Number, "", "Durability:", S::I16}

// RangeOf allows sensor range the full 32-bit span but power only -32768..32767.
constexpr FieldInfo kSensorParms[] = {
    {1, "sensor type", K::Choice, "", "Type:", S::U8},
    QLMW_SYSTEM_COMMON,
    {8, "range", K::Distance, "sq.", "Range:", S::I32},
    {9, "power", K::Number, "", "Power:", S::I16},
};
// The ECM location is a single status bit (0 or 1). Field 8 keeps its index but is stored None.
constexpr FieldInfo kEcmParms[] = {
    {1, "location", K::Choice, "", "Type:", S::Bit},
    QLMW_SYSTEM_COMMON,
    {8, "unused", K::Unused, "", "", S::None},
    {9, "ECM power", K::Number, "", "ECM Power:", S::I16},
};
constexpr FieldInfo kRepairParms[] = {
    {1, "location", K::Choice, "", "Type:", S::Bit},
    QLMW_SYSTEM_COMMON,
    {8, "repair points", K::Points, "", "Skill Rate:", S::I16},
    {9, "repair time", K::Number, "", "Misc:", S::I16},
};
// Fields 1 and 9 are Unused and stored None, so they carry no bound beyond 32 bits.
constexpr FieldInfo kTruckParms[] = {
    {1, "unused", K::Unused, "", "", S::None},
    QLMW_SYSTEM_COMMON,
    {8, "construction points", K::Points, "", "Skill Rate:", S::I16},
    {9, "unused", K::Unused, "", "", S::None},
};
#undef QLMW_SYSTEM_COMMON
// One table shared by the sensor, ECM, repair and truck rows of kFields.
constexpr FieldInfo kSystemStris[] = {
    {1, "mount model", K::File, "GFX File:", "Mount GFX:"},
    {2, "model", K::File, "GFX File:", "Turret GFX:"},
};

// Unlike the system families, commander cost is field 1.
constexpr FieldInfo kCommanderParms[] = {
    {1, "cost", K::Power, "pwr,", "Production Costs:", S::I16},
    {2, "build points", K::Points, "t", "", S::I16},
    {3, "weight", K::Number, "", "Weight:", S::I32},
};
constexpr FieldInfo kCommanderStris[] = {
    {1, "weapon", K::ItemId, "", ""},
};
constexpr FlagInfo kCommanderFlags[] = {
    {0x100, "game decides values", "Let QL determine factory settings"},
};

// Width and breadth are bound to 1..16 tiles. Turret family at 16 is limited to 0..6 by its
// FamilyCode store. Durability here is I32 while armour is I16.
constexpr FieldInfo kStructureParms[] = {
    {1, "structure type", K::Choice, "", "Structure Type:", S::I16},
    {2, "quantity limit", K::Number, "", "Qty. Limit:", S::I16},
    {3, "cost", K::Power, "pwr", "Construction Costs:", S::I16},
    {4, "build points", K::Points, "t", "Build Time:", S::I16},
    {5, "width", K::Tiles, "", "Size (sq):", S::Tiles},
    {6, "breadth", K::Tiles, "", "x", S::Tiles},
    {7, "height", K::Number, "", "Height:", S::I16},
    {8, "diameter", K::Number, "", "Diameter:", S::I16},
    {9, "armour type", K::Choice, "", "Armor Type:", S::Bits2},
    {10, "armour", K::Number, "", "Armor:", S::I16},
    {11, "durability", K::Number, "", "Durability:", S::I32},
    {12, "game value 12", K::Number, "", "", S::I16},
    {13, "misc", K::Number, "", "Misc:", S::I16},
    {14, "game value 14", K::Number, "", "", S::I16},
    {15, "resistance", K::Number, "", "Resistance:", S::I16},
    {16, "turret family", K::FamilyCode, "", "Turret:", S::FamilyCode},
};
// Fields 1..4 are IDs of other items; 5 and 6 are model files.
constexpr FieldInfo kStructureStris[] = {
    {1, "turret", K::ItemId, "", "Turret:"},
    {2, "sensor", K::ItemId, "", "Sensors:"},
    {3, "ECM", K::ItemId, "", "ECM:"},
    {4, "function", K::ItemId, "", "Function:"},
    {5, "base model", K::File, "GFX File:", "Structure Mat GFX:"},
    {6, "model", K::File, "GFX File:", "Structure GFX:"},
};

// Size is packed into 0..3. Durability and engine output are I32, while both armours are I16.
constexpr FieldInfo kChassisParms[] = {
    {1, "size", K::Choice, "", "Chassis Size:", S::Bits2},
    {2, "cost", K::Power, "", "Cost:", S::I16},
    {3, "build points", K::Points, "", "Build Time:", S::I16},
    {4, "hit points", K::Number, "", "", S::I16},
    {5, "system points", K::Number, "", "System Points:", S::I16},
    {6, "weight", K::Number, "", "Weight", S::I32},
    {7, "durability", K::Number, "", "Durability      -> Upgraded:", S::I32},
    {8, "engine output", K::Number, "", "Engine Speed -> Upgraded:", S::I32},
    {9, "kinetic armour", K::Number, "", "Kinetic Armor -> Upgraded:", S::I16},
    {10, "thermal armour", K::Number, "", "Thermal Armor -> Upgraded:", S::I16},
};
constexpr FieldInfo kChassisStris[] = {
    {1, "model", K::File, "GFX File:", "Chassis GFX"},
    {2, "jet trail", K::File, "GFX File:", "Jet Trail GFX (VTOL only)"},
};

constexpr FieldInfo kPropulsionParms[] = {
    {1, "propulsion type", K::Choice, "", "Type:", S::U8},
    {2, "cost", K::Percent, "%", "Cost:", S::I16},
    {3, "build points", K::Percent, "%", "Build Time:", S::I16},
    {4, "hit points", K::Number, "", "Hit Points:", S::I16},
    {5, "system points", K::Number, "", "System Points:", S::I16},
    {6, "weight", K::Percent, "%", "Weight", S::I32},
    {7, "durability", K::Percent, "%", "Durability:", S::I32},
    {8, "speed limit", K::Number, "", "Speed Limit:", S::I32},
};
constexpr FieldInfo kPropulsionStris[] = {
    {1, "model", K::File, "", "Design Window Icon:"},
};

// Field 3 is stored None, so its range is the full 32 bits. Functions have no fixed Stris or
// flags, so their kFields row leaves those spans empty.
constexpr FieldInfo kFunctionParms[] = {
    {1, "function type", K::Choice, "", "Function Type:", S::Bits5},
    {2, "value count", K::Number, "", "", S::U8},
    {3, "value kinds", K::Number, "", "", S::None},  // follows from the type on reading
};

// Field 3 shares structure field 16's FamilyCode store and its 0..6 bound.
constexpr FieldInfo kTemplateParms[] = {
    {1, "unit type", K::Choice, "", "Unit Type:", S::I16},
    {2, "side", K::Choice, "", "Unit Group:", S::I16},
    {3, "turret family", K::FamilyCode, "", "", S::FamilyCode},
};
constexpr FieldInfo kTemplateStris[] = {
    {1, "chassis", K::ItemId, "", ""},
    {2, "propulsion", K::ItemId, "", ""},
    {3, "turret", K::ItemId, "", ""},
    {4, "sensor", K::ItemId, "", ""},
    {5, "repair", K::ItemId, "", ""},
    {6, "ECM", K::ItemId, "", ""},
};

// Field 4 is a FamilyCode kind but stored I16, so its bound is -32768..32767, not 0..6.
constexpr FieldInfo kResearchParms[] = {
    {1, "AI order", K::Number, "", "AI Queue:", S::I16},
    {2, "auto research", K::Choice, "", "Auto-Research:", S::Bits3},
    {3, "research points", K::Points, "", "Cost:", S::I32},
    {4, "shown family", K::FamilyCode, "", "Menu Icon:", S::I16},
};
constexpr FieldInfo kResearchStris[] = {
    {1, "icon 1", K::Text, "", "Left Icon"},
    {2, "icon 2", K::Text, "", "Right Icon"},
    {3, "message", K::ItemId, "", "Completion Message:"},
    {4, "icon 3", K::Text, "", ""},
    {5, "icon 4", K::Text, "", ""},
    {6, "shown item", K::ItemId, "", ""},
};
constexpr FlagInfo kResearchFlags[] = {
    {0x100, "major research", "Major Research"},
    {0x200, "no share", "No Share"},
};

// Messages have texts only; their kFields row has an empty Parms span, so every Parms lookup for
// family 13 finds nothing.
constexpr FieldInfo kMessageStris[] = {
    {1, "movie", K::File, "", "Movie:"},
    {2, "line 1 key", K::Text, "", ""},
    {3, "line 2 key", K::Text, "", ""},
    {4, "line 3 key", K::Text, "", ""},
    {5, "line 4 key", K::Text, "", ""},
    {6, "line 1", K::Text, "", "Message Text:"},
    {7, "line 2", K::Text, "", ""},
    {8, "line 3", K::Text, "", ""},
    {9, "line 4", K::Text, "", ""},
};

// Feature type is packed into 0..15; width and breadth share the structures' bound of 1..16.
constexpr FieldInfo kFeatureParms[] = {
    {1, "feature type", K::Choice, "", "Feature Type:", S::Bits4},
    {2, "width", K::Tiles, "", "", S::Tiles},
    {3, "breadth", K::Tiles, "", "x", S::Tiles},
    {4, "armour", K::Number, "", "Armor:", S::I16},
    {5, "durability", K::Number, "", "Durability:", S::I32},
};
constexpr FieldInfo kFeatureStris[] = {
    {1, "model", K::File, "GFX File:", "Appearance:"},
};
constexpr FlagInfo kFeatureFlags[] = {
    {0x100, "indestructible", "Indestructible"},
    {0x200, "obstacle", "Obstacle"},
    {0x400, "misc", "Misc."},
};

// One family's three descriptions; a value-initialised entry holds three empty spans.
struct FamilyFields {
  std::span<const FieldInfo> parms;
  std::span<const FieldInfo> stris;
  std::span<const FlagInfo> flags;
};

// Indexed directly by family code, so rows must stay in code order; row 0 stays empty for code 0.
// For example, kFields[7] is the structures row.
const std::array<FamilyFields, kFamilyCount + 1> kFields = {{
    {},
    {kWeaponParms, kWeaponStris, kWeaponFlags},
    {kSensorParms, kSystemStris, {}},
    {kEcmParms, kSystemStris, {}},
    {kRepairParms, kSystemStris, {}},
    {kTruckParms, kSystemStris, {}},
    {kCommanderParms, kCommanderStris, kCommanderFlags},
    {kStructureParms, kStructureStris, {}},
    {kChassisParms, kChassisStris, {}},
    {kPropulsionParms, kPropulsionStris, {}},
    {kFunctionParms, {}, {}},
    {kTemplateParms, kTemplateStris, {}},
    {kResearchParms, kResearchStris, kResearchFlags},
    {{}, kMessageStris, {}},
    {kFeatureParms, kFeatureStris, kFeatureFlags},
}};

// Compares each entry's index member, not its position, so a gap in a table still yields the right
// entry or nullptr. The returned pointer refers into a static table and never dangles.
const FieldInfo* FindIn(std::span<const FieldInfo> fields, int index) {
  for (const auto& f : fields) {
    if (f.index == index) return &f;
  }
  return nullptr;
}

}  // namespace

// The code is checked before indexing, so a code outside 1..14 yields an empty span rather than a
// read past kFields; StriFields and FlagFields follow the same rule.
std::span<const FieldInfo> ParmFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].parms : std::span<const FieldInfo>{};
}

std::span<const FieldInfo> StriFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].stris : std::span<const FieldInfo>{};
}

std::span<const FlagInfo> FlagFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].flags : std::span<const FlagInfo>{};
}

// An invalid family yields an empty span, so the search returns nullptr.
const FieldInfo* FindParmField(int family, int index) { return FindIn(ParmFields(family), index); }

const FieldInfo* FindStriField(int family, int index) { return FindIn(StriFields(family), index); }

StoreRange RangeOf(FieldStore store) {
  switch (store) {
    case FieldStore::None:
    // None shares the I32 range, since such values are not kept in the project file.
    case FieldStore::I32: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case FieldStore::I16: return {-32768, 32767};
    case FieldStore::I16Natural: return {0, 32767};
    case FieldStore::U8: return {0, 255};
    case FieldStore::Bit: return {0, 1};
    case FieldStore::Bits2: return {0, 3};
    case FieldStore::Bits3: return {0, 7};
    case FieldStore::Bits4: return {0, 15};
    case FieldStore::Bits5: return {0, 31};
    // A footprint side is at least one tile, so 0 is out of range.
    case FieldStore::Tiles: return {1, 16};
    case FieldStore::Degrees: return {0, 90};
    case FieldStore::FamilyCode: return {0, 6};
  }
  // Reached only for a value outside the named enumerators; it answers with the full 32-bit range.
  return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

// Family 7, index 5 finds structure width, stored as Tiles, which gives 1..16. Family 13, index 1
// finds nothing, which gives the full 32-bit range.
StoreRange ParmStoreRange(int family, int index) {
  const FieldInfo* f = FindParmField(family, index);
  return RangeOf(f ? f->store : FieldStore::I32);
}

}  // namespace qlmw
