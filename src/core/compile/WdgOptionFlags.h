#pragma once
// Bits of WdgOptions::Flags, as the create-mod wizard's check boxes set them.

#include <cstdint>

namespace qlmw {

inline constexpr std::int32_t kWdgFlagAutoComplete = 1;     // "Compile research Auto-complete data"
inline constexpr std::int32_t kWdgFlagSortedFunctions = 2;  // "Sorted Functions Data"
inline constexpr std::int32_t kWdgFlagFortressFix = 4;      // "Create "Fortress" Fix WDG"
inline constexpr std::int32_t kWdgFlagRegister = 8;         // "Register this WDG"
inline constexpr std::int32_t kWdgFlagCopyToGame = 16;      // "Copy to QL folder"

}  // namespace qlmw
