#pragma once
// The binding table of the Weapons editor and its commanders tabs: every
// value control, the field it writes and its rules, and the outlines of the
// two families the editor lists.

#include <span>
#include <string_view>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

// Distance unit boxes of the weapons editor, in the order of its unit state.
inline constexpr int kUnitBlastSize = 0;
inline constexpr int kUnitIncendiaryRadius = 1;
inline constexpr int kUnitMinRange = 2;
inline constexpr int kUnitShortRange = 3;
inline constexpr int kUnitLongRange = 4;
inline constexpr int kDistanceUnitBoxes = 5;

// Why a weapon value cannot be edited or stored: the weapon section of a
// project file does not keep it, so a save and reload would lose the edit.
inline constexpr std::string_view kWeaponSystemPointsNotKept =
    "System Points are not saved in a project file: a weapon keeps its standard's value";
inline constexpr std::string_view kWeaponSalvoOfOneNotKept =
    "A salvo of 1 shot is saved as single fire: type 0 for single fire or 2 shots and more";
inline constexpr std::string_view kWeaponSalvoReloadNotKept =
    "A salvo of 1 shot is saved as single fire: its reload is not kept";
inline constexpr std::string_view kWeaponNegativePayloadNotKept =
    "A payload below 0 is not saved in a project file: 0 makes a ground weapon";

inline constexpr std::string_view kWeaponStarExplosionNotKept =
    "\"*\" is saved as the explosion above it: it cannot be a file name here";

class WeaponFieldTable {
 public:
  // Every bound weapon control (tabs 2 to 7).
  static std::span<const FieldBinding> Weapons();
  // Every bound commander control (tabs 9 and 10).
  static std::span<const FieldBinding> Commanders();
  // The row of a control by object name in either table; nullptr if none.
  static const FieldBinding* Find(std::string_view control);

  // The weapons and commanders lists.
  static const FamilyOutline& WeaponsFamily();
  static const FamilyOutline& CommandersFamily();
};

}  // namespace qlmw
