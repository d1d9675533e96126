/*
 * Decodes little-endian integers and strings from the bytes a WewReader views. The position
 * advances only after Need confirms the bytes lie before the limit; otherwise ReadFault is raised.
 * Strings are either plain with a length byte, or coded: unscrambled, length in the header's low
 * six bits, and a suffix restored from its top bits. Every string path refuses CR, LF and NUL.
 */
#include "projectfiles/WewReader.h"

#include <cstring>

#include "projectfiles/ByteScramble.h"
#include "projectfiles/ReadFault.h"

namespace qlmw {

namespace {
// Lower-case letters of Windows-1252 that have an upper-case partner.
bool IsLowerCp1252(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return true;
  if (b == 0x9A || b == 0x9C || b == 0x9E || b == 0xFF) return true;
  // A coded name containing one of these bytes gets its restored suffix in lower case.
  return b >= 0xE0 && b != 0xF7 && b != 0xFF;
}
}  // namespace

void CheckTextBytes(std::string_view text) {
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') throw ReadFault(kErrBadText, "Invalid characters in text");
  }
}

void WewReader::Need(std::size_t n) const {
  // pos_ can lie past limit_ after Seek or SetLimit, so that is tested first; otherwise the
  // subtraction would wrap.
  if (pos_ > limit_ || limit_ - pos_ < n) throw ReadFault(kErrPastEnd, "Input past end of file");
}

std::uint8_t WewReader::U8() {
  Need(1);
  return static_cast<std::uint8_t>(data_[pos_++]);
}

std::int16_t WewReader::I16() {
  Need(2);
  auto lo = static_cast<std::uint8_t>(data_[pos_]);
  auto hi = static_cast<std::uint8_t>(data_[pos_ + 1]);
  pos_ += 2;
  // Bytes 0xFE 0xFF give 0xFFFE, which is -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int32_t WewReader::I32() {
  Need(4);
  std::uint32_t v = 0;
  // Bytes 01 02 03 04 build 0x04030201, with the last byte highest.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(data_[pos_ + static_cast<std::size_t>(i)]);
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

void WewReader::Skip(std::size_t n) {
  Need(n);
  pos_ += n;
}

std::string WewReader::Fixed(std::size_t n) {
  Need(n);
  std::string s(data_.substr(pos_, n));
  pos_ += n;
  return s;
}

std::string WewReader::Peek(std::size_t n) const {
  if (pos_ >= limit_) return {};
  return std::string(data_.substr(pos_, std::min(n, limit_ - pos_)));
}

std::string WewReader::Plain() {
  std::size_t n = U8();
  std::string s = Fixed(n);
  CheckTextBytes(s);
  return s;
}

std::string WewReader::Unscrambled(std::size_t n) {
  std::string s = Fixed(n);
  for (char& c : s) c = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c)));
  CheckTextBytes(s);
  return s;
}

std::string WewReader::Coded(const std::string& current) {
  std::uint8_t header = U8();
  // A zero header keeps the caller's current value, so an empty coded string never clears a field.
  if (header == 0) return current;
  const std::size_t n = header & 0x3F;
  Need(n);
  const std::string_view coded = data_.substr(pos_, n);
  pos_ += n;
  const char* suffix = nullptr;
  if (header & 0x80) {
    suffix = ".PIE\0.pie";
  } else if (header & 0x40) {
    suffix = ".WAV\0.wav";
  }
  // One pass and one allocation at most: unscrambled, checked as text and
  // looked at for lower case while copied, with room for the suffix.
  std::string s(n + (suffix ? 4 : 0), '\0');
  char* out = s.data();
  bool upper = true;
  bool badText = false;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = ScrambleByte(static_cast<std::uint8_t>(coded[i]));
    badText |= b == '\r' || b == '\n' || b == '\0';
    upper &= !IsLowerCp1252(b);
    out[i] = static_cast<char>(b);
  }
  if (badText) throw ReadFault(kErrBadText, "Invalid characters in text");
  // suffix + 5 skips past the NUL to the lower-case half. With header 0x83, decoded ABC gives
  // ABC.PIE and abc gives abc.pie.
  if (suffix) std::memcpy(out + n, upper ? suffix : suffix + 5, 4);
  return s;
}

std::string WewReader::Text() { return nameCoding_ == 5 ? Coded() : Plain(); }

}  // namespace qlmw
