#pragma once
// Conversion between the 8-bit Windows-1252 text the core keeps and UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace qlmw {

// Converts Windows-1252 bytes to UTF-8. The five bytes that code page 1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 etc. so every
// byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1252. Characters without a 1252 byte and
// malformed UTF-8 sequences become '?'.
std::string Utf8ToCp1252(std::string_view text);

// Converts UTF-8 to Windows-1252 only if every character has a 1252 byte;
// nothing for malformed UTF-8 or a letter the code page cannot hold.
std::optional<std::string> Utf8ToCp1252Exactly(std::string_view text);

}  // namespace qlmw
