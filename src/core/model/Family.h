#pragma once
// The fourteen item families and their fixed properties.

#include <array>
#include <cstdint>
#include <string_view>

namespace qlmw {

// Family codes as stored in records, project files and turret kinds.
enum class Family : std::uint8_t {
  None = 0,
  Weapons = 1,
  Sensors = 2,
  ECMs = 3,
  Repairs = 4,
  Trucks = 5,
  Commanders = 6,
  Structures = 7,
  Chassis = 8,
  Propulsions = 9,
  Functions = 10,
  Templates = 11,
  Research = 12,
  Messages = 13,
  Features = 14,
};

inline constexpr int kFamilyCount = 14;

// Fixed table row of one family.
struct FamilyInfo {
  int code;                       // 1..14
  std::string_view keyCode;       // "Wp", "Sr" ... (list-view row key prefix)
  std::string_view tag;           // "{Wp}" ... or "" when the family has none
  std::string_view listTitle;     // "Weapons" ...
  std::string_view deleteAllName; // name used in the "Delete all customized" question
  int parmsMax;                   // highest Parms index of a fresh record
  int strisMax;                   // highest Stris index of a fresh record
  std::string_view nullItem;      // null item ID or "" when none
};

// Table row for a family code 1..14; nullptr for any other code.
const FamilyInfo* GetFamilyInfo(int code);
inline const FamilyInfo* GetFamilyInfo(Family f) { return GetFamilyInfo(static_cast<int>(f)); }

// True for family codes 1..14.
inline constexpr bool IsValidFamily(int code) { return code >= 1 && code <= kFamilyCount; }

// Family code for a key code ("Wp") or a tag ("{Wp}", "{EC}"); 0 when unknown.
int FamilyFromKeyCode(std::string_view keyOrTag);

}  // namespace qlmw
