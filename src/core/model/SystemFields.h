#pragma once
// Meaning of the parameters of sensors, ECMs, repair and construction
// systems (families 2..5) and commanders (family 6).

#include <cstdint>

namespace qlmw {

// Shared by families 2..5.
namespace system_parm {
inline constexpr int kKind = 1;         // sensor: sensor type; ECM/repair: 0 internal, 1 turret
inline constexpr int kCost = 2;
inline constexpr int kBuildPoints = 3;
inline constexpr int kHitPoints = 4;
inline constexpr int kSystemPoints = 5;
inline constexpr int kWeight = 6;
inline constexpr int kDurability = 7;
inline constexpr int kSensorRange = 8;      // sensor
inline constexpr int kRepairPoints = 8;     // repair
inline constexpr int kBuildRate = 8;        // construction
inline constexpr int kSensorPower = 9;      // sensor
inline constexpr int kEcmPower = 9;         // ECM
inline constexpr int kRepairTime = 9;       // repair
inline constexpr int kCount = 9;
}  // namespace system_parm

namespace system_stri {
inline constexpr int kMountModel = 1;
inline constexpr int kModel = 2;
inline constexpr int kCount = 2;
}  // namespace system_stri

namespace commander_parm {
inline constexpr int kCost = 1;
inline constexpr int kBuildPoints = 2;
inline constexpr int kWeight = 3;
inline constexpr int kCount = 3;
}  // namespace commander_parm

namespace commander_stri {
inline constexpr int kWeapon = 1;  // weapon ID
}  // namespace commander_stri

namespace commander_flag {
// The game derives cost, build points and weight; Parms 1..3 are unused.
inline constexpr std::uint32_t kGameDecides = 0x100;
}  // namespace commander_flag

}  // namespace qlmw
