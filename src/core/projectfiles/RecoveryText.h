#pragma once
// The raw view of a damaged project file: its bytes as characters, a new
// line at every section tag, tags told apart from what follows them, so a
// user can see where the file breaks.

#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// The character drawn for a byte that has no visible glyph ("·" in
// Windows-1252).
inline constexpr char kHiddenByte = '\xB7';

struct RecoveryRun {
  std::string text;  // Windows-1252, one character per byte of the file
  bool tag = false;  // drawn in the tag colour
  bool operator==(const RecoveryRun&) const = default;
};

struct RecoveryLine {
  std::vector<RecoveryRun> runs;
  std::size_t Length() const;
};

// The lines of the view.  A section tag begins where a "[" is followed five
// bytes later by a "]": there a new line starts and the tag colour is
// switched on; it is switched off after the next "]" drawn.  Control bytes
// and the code page's unused values are drawn as kHiddenByte.
std::vector<RecoveryLine> RecoveryLines(std::string_view bytes);

// The character a byte is drawn as.
char RecoveryChar(unsigned char byte);

}  // namespace qlmw
