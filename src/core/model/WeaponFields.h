#pragma once
// Meaning of the parameters, flags and texts of a weapon (family 1).

#include <cstdint>

namespace qlmw {

namespace weapon_parm {
inline constexpr int kSubclass = 1;          // 0..16, WeaponSubclass lists
inline constexpr int kCost = 2;              // power
inline constexpr int kBuildPoints = 3;
inline constexpr int kHitPoints = 4;
inline constexpr int kSystemPoints = 5;
inline constexpr int kWeight = 6;
inline constexpr int kDurability = 7;
inline constexpr int kMuzzleRecoil = 8;
inline constexpr int kMinRange = 9;          // distance
inline constexpr int kShortRange = 10;       // distance
inline constexpr int kLongRange = 11;        // distance
inline constexpr int kShortHit = 12;         // percent
inline constexpr int kLongHit = 13;          // percent
inline constexpr int kElevationUp = 14;      // degrees
inline constexpr int kElevationDown = 15;    // degrees
inline constexpr int kExplosions = 16;
inline constexpr int kShotReload = 17;       // tenths
inline constexpr int kSalvoSize = 18;        // below 2: single fire
inline constexpr int kVtolRuns = 19;         // above 0: VTOL weapon
inline constexpr int kSalvoReload = 20;      // tenths, only with salvo >= 2
inline constexpr int kFirepower = 21;
inline constexpr int kWarhead = 22;          // 0..5, chart row - 1
inline constexpr int kBlastRadius = 23;      // distance, only with kFlagBlast
inline constexpr int kBlastHit = 24;         // percent, only with kFlagBlast
inline constexpr int kBlastDamage = 25;      // -1 lethal, only with kFlagBlast
inline constexpr int kImpactVisibility = 26; // tenths
inline constexpr int kIncendiaryTime = 27;   // tenths, only with kFlagIncendiary
inline constexpr int kIncendiaryRadius = 28; // distance, only with kFlagIncendiary
inline constexpr int kIncendiaryDamage = 29; // -1 lethal, only with kFlagIncendiary
inline constexpr int kFlightSpeed = 30;
inline constexpr int kIndirectHeight = 31;
inline constexpr int kProjectileVisibility = 32;
inline constexpr int kFlightPath = 33;       // 0..5, FlightPath lists
inline constexpr int kExplosionSize = 34;    // percent
inline constexpr int kCount = 34;
}  // namespace weapon_parm

namespace weapon_flag {
inline constexpr std::uint32_t kFaceTarget = 0x100;
inline constexpr std::uint32_t kFaceCamera = 0x200;
inline constexpr std::uint32_t kThermal = 0x400;      // clear: kinetic
inline constexpr std::uint32_t kMoveFire = 0x800;
inline constexpr std::uint32_t kRotates = 0x1000;     // clear: fixed turret
inline constexpr std::uint32_t kGround = 0x2000;
inline constexpr std::uint32_t kAerial = 0x4000;
inline constexpr std::uint32_t kLightsWorld = 0x8000;
inline constexpr std::uint32_t kBlast = 0x40000;
inline constexpr std::uint32_t kIncendiary = 0x80000;
}  // namespace weapon_flag

namespace weapon_stri {
inline constexpr int kMountModel = 1;
inline constexpr int kWeaponModel = 2;
inline constexpr int kMuzzleFlash = 3;
inline constexpr int kProjectile = 4;
inline constexpr int kHitExplosion = 5;
inline constexpr int kMissExplosion = 6;
inline constexpr int kWaterExplosion = 7;
inline constexpr int kFireSound = 8;       // "-1": silent
inline constexpr int kExplosionSound = 9;  // "-1": silent
inline constexpr int kSmokeTrail = 10;
inline constexpr int kCount = 10;
}  // namespace weapon_stri

}  // namespace qlmw
