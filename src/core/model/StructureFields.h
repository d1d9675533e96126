#pragma once
// Meaning of the parameters of structures (7), features (14) and
// functions (10).

#include <cstdint>

namespace qlmw {

namespace structure_parm {
inline constexpr int kType = 1;          // 0..19, StructureType lists
inline constexpr int kLimit = 2;
inline constexpr int kCost = 3;
inline constexpr int kBuildPoints = 4;
inline constexpr int kWidth = 5;         // tiles 1..16
inline constexpr int kBreadth = 6;       // tiles 1..16
inline constexpr int kHeight = 7;
inline constexpr int kDiameter = 8;
inline constexpr int kArmourType = 9;    // 0..3, Armour lists
inline constexpr int kArmour = 10;
inline constexpr int kDurability = 11;
inline constexpr int kGameValue12 = 12;  // carried unchanged
inline constexpr int kMisc = 13;         // one digit
inline constexpr int kGameValue14 = 14;  // carried unchanged
inline constexpr int kResistance = 15;
inline constexpr int kTurretFamily = 16; // 0 none, 1 weapon, 2 sensor, 3 ECM
inline constexpr int kCount = 16;
inline constexpr int kMaxSide = 16;      // largest footprint side a project file keeps
}  // namespace structure_parm

namespace structure_stri {
inline constexpr int kTurret = 1;
inline constexpr int kSensor = 2;
inline constexpr int kEcm = 3;
inline constexpr int kFunction = 4;
inline constexpr int kBaseModel = 5;
inline constexpr int kModel = 6;
inline constexpr int kCount = 6;
}  // namespace structure_stri

namespace feature_parm {
inline constexpr int kType = 1;  // 0..8, FeatureType lists
inline constexpr int kWidth = 2;
inline constexpr int kBreadth = 3;
inline constexpr int kArmour = 4;
inline constexpr int kDurability = 5;
inline constexpr int kCount = 5;
}  // namespace feature_parm

namespace feature_stri {
inline constexpr int kModel = 1;
}  // namespace feature_stri

namespace feature_flag {
inline constexpr std::uint32_t kIndestructible = 0x100;
inline constexpr std::uint32_t kObstacle = 0x200;
inline constexpr std::uint32_t kMisc = 0x400;
}  // namespace feature_flag

namespace function_parm {
inline constexpr int kType = 1;        // 0..20
inline constexpr int kValueCount = 2;  // n, values in Stris 1..n
inline constexpr int kValueKinds = 3;  // one hex digit per value, lowest = value 1
}  // namespace function_parm

}  // namespace qlmw
