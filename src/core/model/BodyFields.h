#pragma once
// Meaning of the parameters of chassis (8), propulsions (9) and unit
// templates (11).

namespace qlmw {

namespace chassis_parm {
inline constexpr int kSize = 1;  // 0..3, ChassisSize lists
inline constexpr int kCost = 2;
inline constexpr int kBuildPoints = 3;
inline constexpr int kHitPoints = 4;
inline constexpr int kSystemPoints = 5;
inline constexpr int kWeight = 6;
inline constexpr int kDurability = 7;
inline constexpr int kEngineOutput = 8;
inline constexpr int kKineticArmour = 9;
inline constexpr int kThermalArmour = 10;
inline constexpr int kCount = 10;
}  // namespace chassis_parm

namespace chassis_stri {
inline constexpr int kModel = 1;
inline constexpr int kJetTrail = 2;
inline constexpr int kCount = 2;
}  // namespace chassis_stri

namespace propulsion_parm {
inline constexpr int kType = 1;         // editor order 0..8
inline constexpr int kCost = 2;         // percent of the chassis cost
inline constexpr int kBuildPoints = 3;  // percent of the chassis build points
inline constexpr int kHitPoints = 4;
inline constexpr int kSystemPoints = 5;
inline constexpr int kWeight = 6;       // percent of the chassis weight
inline constexpr int kDurability = 7;   // percent of the chassis durability
inline constexpr int kSpeedLimit = 8;
inline constexpr int kCount = 8;
}  // namespace propulsion_parm

namespace propulsion_stri {
inline constexpr int kModel = 1;
inline constexpr int kFirstTriple = 2;  // graphics triples (chassis, left, right)
}  // namespace propulsion_stri

namespace template_parm {
inline constexpr int kUnitType = 1;       // 0..4, UnitType list
inline constexpr int kSide = 2;           // 0..7, TemplateSide list
inline constexpr int kTurretFamily = 3;   // 0 none, 1..6 family code
inline constexpr int kCount = 3;
}  // namespace template_parm

namespace template_stri {
inline constexpr int kChassis = 1;
inline constexpr int kPropulsion = 2;
inline constexpr int kTurret = 3;
inline constexpr int kSensor = 4;
inline constexpr int kRepair = 5;
inline constexpr int kEcm = 6;
inline constexpr int kCount = 6;
}  // namespace template_stri

}  // namespace qlmw
