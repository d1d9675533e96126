#pragma once
// Locale-independent number checks and parsing of 8-bit text.

#include <cstdint>
#include <string_view>

namespace qlmw {

// True if text is a decimal number: optional blanks, optional sign, digits
// with at most one decimal point (at least one digit), an optional exponent
// ("E"/"e"/"D"/"d", optional sign, digits), optional blanks. Empty text and
// text of blanks only are not numeric.
bool IsNumeric(std::string_view text);

// Parses an optionally signed whole number, blanks around it allowed.
// Returns false (value untouched) for anything else or a value outside int32.
bool ParseInt32(std::string_view text, std::int32_t& value);

// Parses text that IsNumeric accepts into a finite double. Returns false
// (value untouched) otherwise.
bool ParseDouble(std::string_view text, double& value);

}  // namespace qlmw
