#include "model/FieldInfo.h"

#include <array>

#include "model/Family.h"

namespace qlmw {
namespace {

using K = FieldKind;

constexpr FieldInfo kWeaponParms[] = {
    {1, "subclass", K::Choice, "", "Type:"},
    {2, "cost", K::Power, "pwr", "Production Costs:"},
    {3, "build points", K::Points, "", "Build Time:"},
    {4, "hit points", K::Number, "", "Hit Points"},
    {5, "system points", K::Number, "", "System Points"},
    {6, "weight", K::Number, "", "Weight"},
    {7, "durability", K::Number, "", "Durability "},
    {8, "muzzle recoil", K::Number, "", "Muzzle Recoil"},
    {9, "minimum range", K::Distance, "sq.", "Min. Range"},
    {10, "short range", K::Distance, "sq.", "Short Range"},
    {11, "long range", K::Distance, "sq.", "Max. Range"},
    {12, "short-range hit chance", K::Percent, "%", "Hit %"},
    {13, "long-range hit chance", K::Percent, "%", "Hit %"},
    {14, "elevation up", K::Degrees, "deg", "Uphill"},
    {15, "elevation down", K::Degrees, "deg", "Downhill"},
    {16, "explosions", K::Number, "", "Explosions "},
    {17, "shot reload", K::Tenths, "s", "Shot Reload:"},
    {18, "salvo size", K::Number, "", "# Shots"},
    {19, "VTOL attack runs", K::Number, "salvoes", "Payload:"},
    {20, "salvo reload", K::Tenths, "s", "Reload:"},
    {21, "firepower", K::Number, "", "Firepower:"},
    {22, "warhead", K::Choice, "", "Warhead Type:"},
    {23, "blast radius", K::Distance, "sq.", "Blast Radius"},
    {24, "blast hit chance", K::Percent, "%", "Hit %%"},
    {25, "blast damage", K::Lethal, "", "Firepower"},
    {26, "impact visibility", K::Tenths, "s", "Impact Visibility"},
    {27, "incendiary duration", K::Tenths, "s", "Duration"},
    {28, "incendiary radius", K::Distance, "sq.", "Radius"},
    {29, "incendiary damage", K::Lethal, "", "Strength"},
    {30, "flight speed", K::Number, "", "Flight Speed:"},
    {31, "indirect height", K::Number, "", "Altitude:"},
    {32, "projectile visibility", K::Number, "", "Projectile Visibility:"},
    {33, "flight path", K::Choice, "", "Trajectory:"},
    {34, "explosion size", K::Percent, "%", "Scalar:"},
};
constexpr FieldInfo kWeaponStris[] = {
    {1, "mount model", K::File, "", "Turret Base"},
    {2, "weapon model", K::File, "", "Turret Muzzle"},
    {3, "muzzle flash", K::File, "", "Weapon Firing"},
    {4, "projectile model", K::File, "", "Projectile Graphic:"},
    {5, "hit explosion", K::File, "", "Direct Hit"},
    {6, "miss explosion", K::File, "", "Missed Target"},
    {7, "water explosion", K::File, "", "Water Splash"},
    {8, "firing sound", K::File, "", "Weapon Firing"},
    {9, "explosion sound", K::File, "", "Shot Explosion"},
    {10, "smoke trail", K::File, "", "Smoke trail GFX"},
};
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

#define QLMW_SYSTEM_COMMON                                         \
  {2, "cost", K::Power, "pwr", "Cost:"},                           \
      {3, "build points", K::Points, "", "Build Time:"},           \
      {4, "hit points", K::Number, "", ""},                        \
      {5, "system points", K::Number, "", ""},                     \
      {6, "weight", K::Number, "", "Weight:"},                     \
      {7, "durability", K::Number, "", "Durability:"}

constexpr FieldInfo kSensorParms[] = {
    {1, "sensor type", K::Choice, "", ""},
    QLMW_SYSTEM_COMMON,
    {8, "range", K::Distance, "sq.", "Range:"},
    {9, "power", K::Number, "", "Power:"},
};
constexpr FieldInfo kEcmParms[] = {
    {1, "location", K::Choice, "", ""},
    QLMW_SYSTEM_COMMON,
    {8, "unused", K::Unused, "", ""},
    {9, "ECM power", K::Number, "", "ECM Power:"},
};
constexpr FieldInfo kRepairParms[] = {
    {1, "location", K::Choice, "", ""},
    QLMW_SYSTEM_COMMON,
    {8, "repair points", K::Points, "", "Skill Rate:"},
    {9, "repair time", K::Number, "", "Misc:"},
};
constexpr FieldInfo kTruckParms[] = {
    {1, "unused", K::Unused, "", ""},
    QLMW_SYSTEM_COMMON,
    {8, "construction points", K::Points, "", "Skill Rate:"},
    {9, "unused", K::Unused, "", ""},
};
#undef QLMW_SYSTEM_COMMON
constexpr FieldInfo kSystemStris[] = {
    {1, "mount model", K::File, "", "Mount GFX:"},
    {2, "model", K::File, "", "Turret GFX:"},
};

constexpr FieldInfo kCommanderParms[] = {
    {1, "cost", K::Power, "pwr", "Production Costs:"},
    {2, "build points", K::Points, "t", ""},
    {3, "weight", K::Number, "", "Weight:"},
};
constexpr FieldInfo kCommanderStris[] = {
    {1, "weapon", K::ItemId, "", ""},
};
constexpr FlagInfo kCommanderFlags[] = {
    {0x100, "game decides values", "Let QL determine factory settings"},
};

constexpr FieldInfo kStructureParms[] = {
    {1, "structure type", K::Choice, "", "Structure Type:"},
    {2, "quantity limit", K::Number, "", "Qty. Limit:"},
    {3, "cost", K::Power, "pwr", "Construction Costs:"},
    {4, "build points", K::Points, "t", "Build Time:"},
    {5, "width", K::Tiles, "sq", "Size (sq):"},
    {6, "breadth", K::Tiles, "sq", "x"},
    {7, "height", K::Number, "", "Height:"},
    {8, "diameter", K::Number, "", "Diameter:"},
    {9, "armour type", K::Choice, "", "Armor Type:"},
    {10, "armour", K::Number, "", "Armor:"},
    {11, "durability", K::Number, "", "Durability:"},
    {12, "game value 12", K::Number, "", ""},
    {13, "misc", K::Number, "", "Misc:"},
    {14, "game value 14", K::Number, "", ""},
    {15, "resistance", K::Number, "", "Resistance:"},
    {16, "turret family", K::FamilyCode, "", "Turret:"},
};
constexpr FieldInfo kStructureStris[] = {
    {1, "turret", K::ItemId, "", "Turret:"},
    {2, "sensor", K::ItemId, "", "Sensors:"},
    {3, "ECM", K::ItemId, "", "ECM:"},
    {4, "function", K::ItemId, "", "Function:"},
    {5, "base model", K::File, "", "Structure Mat GFX:"},
    {6, "model", K::File, "", "Structure GFX:"},
};

constexpr FieldInfo kChassisParms[] = {
    {1, "size", K::Choice, "", "Chassis Size:"},
    {2, "cost", K::Power, "pwr", "Cost:"},
    {3, "build points", K::Points, "", "Build Time:"},
    {4, "hit points", K::Number, "", ""},
    {5, "system points", K::Number, "", "System Points:"},
    {6, "weight", K::Number, "", "Weight"},
    {7, "durability", K::Number, "", "Durability      -> Upgraded:"},
    {8, "engine output", K::Number, "", "Engine Speed -> Upgraded:"},
    {9, "kinetic armour", K::Number, "", "Kinetic Armor -> Upgraded:"},
    {10, "thermal armour", K::Number, "", "Thermal Armor -> Upgraded:"},
};
constexpr FieldInfo kChassisStris[] = {
    {1, "model", K::File, "", "Chassis GFX"},
    {2, "jet trail", K::File, "", "Jet Trail GFX (VTOL only)"},
};

constexpr FieldInfo kPropulsionParms[] = {
    {1, "propulsion type", K::Choice, "", "Type:"},
    {2, "cost", K::Percent, "%", "Cost:"},
    {3, "build points", K::Percent, "%", "Build Time:"},
    {4, "hit points", K::Number, "", "Hit Points:"},
    {5, "system points", K::Number, "", "System Points:"},
    {6, "weight", K::Percent, "%", "Weight"},
    {7, "durability", K::Percent, "%", "Durability:"},
    {8, "speed limit", K::Number, "", "Speed Limit:"},
};
constexpr FieldInfo kPropulsionStris[] = {
    {1, "model", K::File, "", ""},
};

constexpr FieldInfo kFunctionParms[] = {
    {1, "function type", K::Choice, "", ""},
    {2, "value count", K::Number, "", ""},
    {3, "value kinds", K::Number, "", ""},
};

constexpr FieldInfo kTemplateParms[] = {
    {1, "unit type", K::Choice, "", "Unit Type:"},
    {2, "side", K::Choice, "", ""},
    {3, "turret family", K::FamilyCode, "", ""},
};
constexpr FieldInfo kTemplateStris[] = {
    {1, "chassis", K::ItemId, "", ""},
    {2, "propulsion", K::ItemId, "", ""},
    {3, "turret", K::ItemId, "", ""},
    {4, "sensor", K::ItemId, "", ""},
    {5, "repair", K::ItemId, "", ""},
    {6, "ECM", K::ItemId, "", ""},
};

constexpr FieldInfo kResearchParms[] = {
    {1, "AI order", K::Number, "", "AI Queue:"},
    {2, "auto research", K::Choice, "", "Auto-Research:"},
    {3, "research points", K::Points, "", "Cost:"},
    {4, "shown family", K::FamilyCode, "", ""},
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

constexpr FieldInfo kFeatureParms[] = {
    {1, "feature type", K::Choice, "", "Feature Type:"},
    {2, "width", K::Tiles, "sq", ""},
    {3, "breadth", K::Tiles, "sq", "x"},
    {4, "armour", K::Number, "", "Armor:"},
    {5, "durability", K::Number, "", "Durability:"},
};
constexpr FieldInfo kFeatureStris[] = {
    {1, "model", K::File, "", "GFX File:"},
};
constexpr FlagInfo kFeatureFlags[] = {
    {0x100, "indestructible", "Indestructible"},
    {0x200, "obstacle", "Obstacle"},
    {0x400, "misc", "Misc."},
};

struct FamilyFields {
  std::span<const FieldInfo> parms;
  std::span<const FieldInfo> stris;
  std::span<const FlagInfo> flags;
};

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

const FieldInfo* FindIn(std::span<const FieldInfo> fields, int index) {
  for (const auto& f : fields) {
    if (f.index == index) return &f;
  }
  return nullptr;
}

}  // namespace

std::span<const FieldInfo> ParmFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].parms : std::span<const FieldInfo>{};
}

std::span<const FieldInfo> StriFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].stris : std::span<const FieldInfo>{};
}

std::span<const FlagInfo> FlagFields(int family) {
  return IsValidFamily(family) ? kFields[static_cast<std::size_t>(family)].flags : std::span<const FlagInfo>{};
}

const FieldInfo* FindParmField(int family, int index) { return FindIn(ParmFields(family), index); }

const FieldInfo* FindStriField(int family, int index) { return FindIn(StriFields(family), index); }

}  // namespace qlmw
