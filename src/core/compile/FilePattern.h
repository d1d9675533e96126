#pragma once
// File-name patterns with "*" and "?" as the packer and the model-file list use them.

#include <string_view>

namespace qlmw {

// True if name matches pattern, where "*" stands for any run of characters
// and "?" for exactly one, ignoring ASCII case as Windows file patterns do.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// True if text holds "*" or "?".
bool HasWildcard(std::string_view text);

}  // namespace qlmw
