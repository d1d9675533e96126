#pragma once
// Reading UTF-8, the encoding of native paths and of the command line.

#include <cstddef>
#include <optional>
#include <string_view>

namespace qlmw {

// Reads the UTF-8 character at text[i] (i < text.size()) and moves i past
// it. A malformed byte (a stray continuation, a cut or overlong sequence, a
// surrogate, a value above U+10FFFF) gives nothing and moves i by one byte.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

// True if text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

}  // namespace qlmw
