#pragma once
// Fixed ID tables of the first program generation's files.

#include <array>
#include <string_view>

namespace qlmw {

// Weapons of 1.x weapon text files of formats 100 and 110, in file order.
extern const std::array<std::string_view, 79> kLegacyWeaponIds;
// Weapon IDs by index byte in weapon sections of version 200 (0..120).
extern const std::array<std::string_view, 121> kWeaponIdByteList;
// Chassis of 1.x chassis text files, in file order.
extern const std::array<std::string_view, 15> kLegacyChassisIds;

}  // namespace qlmw
