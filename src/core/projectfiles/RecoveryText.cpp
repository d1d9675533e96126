/*
 * Turns file bytes into display lines. RecoveryLines walks the bytes once and starts a new line at
 * each "[" that has a "]" five bytes on. It groups neighbouring characters into runs by whether
 * they lie inside such a tag, RecoveryChar picks the character drawn for each byte, and Length
 * adds up the run texts.
 */
#include "projectfiles/RecoveryText.h"

namespace qlmw {

std::size_t RecoveryLine::Length() const {
  std::size_t n = 0;
  for (const RecoveryRun& r : runs) n += r.text.size();
  return n;
}

char RecoveryChar(unsigned char b) {
  // Below blank, DEL, the five values Windows-1252 leaves unassigned, and
  // the no-break and soft hyphen, which would show as nothing.
  const bool hidden = b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D ||
                      b == 0xA0 || b == 0xAD;
  return hidden ? kHiddenByte : static_cast<char>(b);
}

std::vector<RecoveryLine> RecoveryLines(std::string_view bytes) {
  std::vector<RecoveryLine> lines(1);
  bool tag = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Testing i + 5 < size keeps bytes[i + 5] in range. A new line opens only when the current one
    // already has characters, so a tag at offset 0 stays on the first line.
    if (c == '[' && i + 5 < bytes.size() && bytes[i + 5] == ']') {
      if (lines.back().Length() > 0) lines.emplace_back();
      tag = true;
    }
    auto& runs = lines.back().runs;
    if (runs.empty() || runs.back().tag != tag) runs.push_back({{}, tag});
    runs.back().text.push_back(RecoveryChar(static_cast<unsigned char>(c)));
    // The colour is switched off only after the "]" is added, so the closing bracket is drawn in
    // the tag colour too.
    if (c == ']') tag = false;
  }
  // Empty input gives no lines rather than one empty line.
  if (lines.size() == 1 && lines[0].runs.empty()) lines.clear();
  return lines;
}

}  // namespace qlmw
