/*
 * Each function type 1..20 is described by one row of a table holding its name, its value count
 * and its value kinds packed one hexadecimal digit per value. The lookups check the range first
 * and answer an empty name, 0 or None outside 1..20. InitFunction copies a row's type, count and
 * kinds into the record's Parms and sizes its Stris to match. FunctionValueKindOf later reads the
 * kinds from those Parms, not from the table, so a record keeps the layout it was initialised
 * with.
 */
#include "model/FunctionTypes.h"

#include <array>

#include "base/StringUtil.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

struct TypeRow {
  std::string_view name;
  int values;
  std::uint32_t kinds;
};

// Row 0 is a blank placeholder so that a type indexes its own row. Value 1's kind is the lowest
// digit: Production's 0x13 makes value 1 kind 3 (Choice) and value 2 kind 1 (Number).
constexpr std::array<TypeRow, kFunctionTypeMax + 1> kTypes{{
    {"", 0, 0x0},
    {"Resource", 1, 0x1},
    {"Power Generator", 6, 0x111111},
    {"Research", 1, 0x1},
    {"Production", 2, 0x13},
    {"Repair Droid", 1, 0x1},
    {"ReArm", 1, 0x1},
    {"Wall Function", 1, 0x4},
    {"Power Upgrade", 1, 0x1},
    {"Research Upgrade", 1, 0x1},
    {"Production Upgrade", 4, 0x11222},
    {"Repair Upgrade", 1, 0x1},
    {"ReArm Upgrade", 1, 0x1},
    {"WallDefence Upgrade", 2, 0x11},
    {"Structure Upgrade", 3, 0x111},
    {"VehicleBody Upgrade", 6, 0x111122},
    {"VehicleConst Upgrade", 1, 0x1},
    {"VehicleRepair Upgrade", 1, 0x1},
    {"VehicleSensor Upgrade", 2, 0x11},
    {"VehicleECM Upgrade", 1, 0x1},
    {"Weapon Upgrade", 8, 0x11111113},
}};

bool ValidType(int type) { return type >= 1 && type <= kFunctionTypeMax; }

}  // namespace

std::string_view FunctionTypeName(int type) {
  return ValidType(type) ? kTypes[static_cast<std::size_t>(type)].name : std::string_view{};
}

// Linear case-insensitive scan of rows 1..20; the first matching row wins, and no match gives 0.
int FunctionTypeOf(std::string_view name) {
  for (int t = 1; t <= kFunctionTypeMax; ++t) {
    if (EqualsNoCase(kTypes[static_cast<std::size_t>(t)].name, name)) return t;
  }
  return 0;
}

int FunctionValueCount(int type) { return ValidType(type) ? kTypes[static_cast<std::size_t>(type)].values : 0; }

std::uint32_t FunctionValueKinds(int type) {
  return ValidType(type) ? kTypes[static_cast<std::size_t>(type)].kinds : 0;
}

// Only the range is tested, with no lookup in the table.
bool IsUpgradeFunction(int type) { return type >= kFirstUpgradeFunction && type <= kFunctionTypeMax; }

void InitFunction(ItemRecord& function, int type) {
  // An invalid type becomes 0, whose count and kinds are 0, so the record ends up with no values.
  if (!ValidType(type)) type = 0;
  const int n = FunctionValueCount(type);
  function.SetParm(function_parm::kType, type);
  function.SetParm(function_parm::kValueCount, n);
  function.SetParm(function_parm::kValueKinds, static_cast<std::int32_t>(FunctionValueKinds(type)));
  // Any earlier Stris past n are dropped. For Production (n = 2) the result is {"", "0", "0"},
  // with index 0 cleared because it is never data.
  function.Stris.assign(static_cast<std::size_t>(n) + 1, "0");
  function.Stris[0].clear();
}

FunctionValueKind FunctionValueKindOf(const ItemRecord& function, int valueIndex) {
  // The 32-bit kinds word holds eight digits, so an index above 8 would shift by 32 or more. It is
  // refused before the shift.
  if (valueIndex < 1 || valueIndex > function.Parm(function_parm::kValueCount) || valueIndex > 8) {
    return FunctionValueKind::None;
  }
  const auto kinds = static_cast<std::uint32_t>(function.Parm(function_parm::kValueKinds));
  // Value 3 of Weapon Upgrade shifts 0x11111113 right by 8 and masks the low digit, giving 1
  // (Number).
  const std::uint32_t digit = (kinds >> (4 * (valueIndex - 1))) & 0xFu;
  // A digit of 0 or 5..15 gives None.
  return digit >= 1 && digit <= 4 ? static_cast<FunctionValueKind>(digit) : FunctionValueKind::None;
}

}  // namespace qlmw
