#pragma once
// Small 8-bit string helpers. Case folding touches ASCII letters only.

#include <string>
#include <string_view>

namespace qlmw {

// Removes leading and trailing blanks, tabs, CR and LF.
std::string Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// Equality ignoring ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// True if text begins with prefix, ignoring ASCII case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// True if needle occurs in text, ignoring ASCII case; an empty needle is found.
bool ContainsNoCase(std::string_view text, std::string_view needle);
// Replaces every occurrence of from (non-empty) by to, scanning left to right
// without rescanning the replacement. An empty from leaves text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace qlmw
