#pragma once
// The byte substitution applied to the characters of coded strings.

#include <cstdint>

namespace qlmw {

// Scrambles or unscrambles one byte.  The substitution is an involution
// (XOR with 0x6B), so the same call codes and decodes; every reader and
// writer of project files must use this one routine.
constexpr std::uint8_t ScrambleByte(std::uint8_t b) { return static_cast<std::uint8_t>(b ^ 0x6B); }

}  // namespace qlmw
