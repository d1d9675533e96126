/*
 * Decodes UTF-8 one character at a time. NextUtf8 classifies the lead byte, checks the
 * continuation bytes and rejects overlong forms, surrogates and values past U+10FFFF. IsValidUtf8
 * runs it across the whole text and stops at the first refusal.
 */
#include "base/Utf8.h"

namespace qlmw {

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  // Fewer than extra + 1 bytes remain from i, so the sequence is cut off.
  if (text.size() - i <= static_cast<std::size_t>(extra)) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    // For E2 82 AC, the lead byte gives 2, then (2<<6)|2 = 130, then (130<<6)|0x2C = 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest value each sequence length may encode. C0 80 decodes to 0, which is below 0x80,
  // so it is refused as overlong.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!NextUtf8(text, i)) return false;
  }
  return true;
}

}  // namespace qlmw
