/*
 * Holds the fixed properties of the fourteen families in one constant table and offers two
 * lookups: by family code, and by key code or tag. Both lookups return 0 or nullptr for anything
 * unknown, so callers can test the result directly.
 */
#include "model/Family.h"

namespace qlmw {
namespace {

// GetFamilyInfo indexes this table by code minus one, so entry i must carry code i+1; for example,
// code 3 reads entry 2, ECMs.
constexpr std::array<FamilyInfo, kFamilyCount> kFamilies{{
    {1, "Wp", "{Wp}", "Weapons", "Weapons", 34, 10, "ZNULLWEAPON"},
    {2, "Sr", "{Sr}", "Sensors", "Sensors", 9, 2, "ZNULLSENSOR"},
    {3, "Ec", "{EC}", "ECMs", "ECMs", 9, 2, "ZNULLECM"},
    {4, "Rp", "{Rp}", "Repairs", "Repairs", 9, 2, "ZNULLREPAIR"},
    {5, "Tk", "{Tk}", "Trucks", "Truck", 9, 2, "ZNULLCONSTRUCT"},
    {6, "Cr", "{Cr}", "Commanders", "Commander", 3, 1, "ZNULLBRAIN"},
    {7, "Sx", "{Sx}", "Structures", "Structures", 16, 6, "A0ADemolishStructure"},
    {8, "By", "{By}", "Chassis", "Chassis", 10, 2, "ZNULLBODY"},
    {9, "Pr", "{Pr}", "Propulsions", "Propulsions", 8, 1, "ZNULLPROP"},
    {10, "Fc", "", "Functions/upgrades", "Functions", 4, 0, ""},
    // Templates have "ZNULLDESIGN" at slot 1 as their null item: the record
    // layouts and the stats writers both expect it.
    {11, "Ut", "", "Unit templates", "Units", 3, 6, "ZNULLDESIGN"},
    {12, "Rs", "", "Research topics", "Research", 4, 6, ""},
    {13, "Ms", "", "Research messages", "Research message", 0, 9, ""},
    {14, "Ft", "", "Features", "Features", 5, 1, ""},
}};

}  // namespace

const FamilyInfo* GetFamilyInfo(int code) {
  if (!IsValidFamily(code)) return nullptr;
  return &kFamilies[static_cast<std::size_t>(code - 1)];
}

int FamilyFromKeyCode(std::string_view keyOrTag) {
  for (const auto& f : kFamilies) {
    // The tag is compared only for families that have one. "Ec" and "{EC}" both resolve to 3. The
    // first family that matches wins.
    if (keyOrTag == f.keyCode || (!f.tag.empty() && keyOrTag == f.tag)) return f.code;
  }
  // 0 is the same value as Family::None.
  return 0;
}

}  // namespace qlmw
