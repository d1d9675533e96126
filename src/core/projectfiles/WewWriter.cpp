/*
 * Builds a project file in memory as little-endian values, checking each against its target width.
 * The first failure is recorded along with the current operation label, and every later append is
 * dropped. Callers can therefore write a whole section and test once at the end. Coded names move
 * a .pie or .wav suffix into header bits and are scrambled byte by byte. BeginSection leaves a
 * length placeholder whose mark EndSection fills in later.
 */
#include "projectfiles/WewWriter.h"

#include <limits>

#include "projectfiles/ByteScramble.h"
#include "projectfiles/ReadFault.h"

namespace qlmw {

std::string WewWriter::Operation() const {
  if (!hasItem_) return operation_;
  return operation_ + " (" + std::string(item_) + ")";
}

void WewWriter::Fail(int number, std::string description) {
  // Later faults keep the first number, description and operation label.
  if (errorNumber_ != 0) return;
  errorNumber_ = number;
  errorDescription_ = std::move(description);
  errorOperation_ = Operation();
}

void WewWriter::Put(std::uint32_t v, int bytes) {
  if (!ok()) return;
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                     static_cast<char>((v >> 24) & 0xFF)};
  data_.append(b, static_cast<std::size_t>(bytes));
}

void WewWriter::U8(std::int64_t v) {
  if (v < 0 || v > 255) return Fail(kErrOverflow, "Overflow");
  Put(static_cast<std::uint32_t>(v), 1);
}

void WewWriter::I16(std::int64_t v) {
  if (v < -32768 || v > 32767) return Fail(kErrOverflow, "Overflow");
  Put(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 2);
}

void WewWriter::I32(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return Fail(kErrOverflow, "Overflow");
  }
  Put(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4);
}

void WewWriter::Fixed(std::string_view s) {
  if (ok()) data_.append(s);
}

void WewWriter::Plain(std::string_view s) {
  // The length is checked before anything is written, so an overlong string adds no length byte.
  if (s.size() > 255) return Fail(kErrOverflow, "Overflow");
  U8(static_cast<std::int64_t>(s.size()));
  Fixed(s);
}

namespace {
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}
}  // namespace

void WewWriter::Coded(std::string_view s) {
  // The suffix is looked for before a long name is cut, so that a model or
  // sound file keeps its type however long its name.
  const std::string_view full = s;
  std::uint8_t header = 0;
  // The match ignores case, so only the suffix's kind is stored; the reader restores its case from
  // the name's letters.
  if (EndsWithNoCase(s, ".pie")) {
    s.remove_suffix(4);
    header = 0x80;
  } else if (EndsWithNoCase(s, ".wav")) {
    s.remove_suffix(4);
    header = 0x40;
  }
  if (s.size() > 63) {
    // The full original text, suffix included, is recorded before cutting.
    cutTexts_.emplace_back(full);
    s = s.substr(0, 63);
    // What reading gives back must save to the same bytes again.
    if (header == 0 && EndsWithNoCase(s, ".pie")) {
      s.remove_suffix(4);
      header = 0x80;
    } else if (header == 0 && EndsWithNoCase(s, ".wav")) {
      s.remove_suffix(4);
      header = 0x40;
    }
  }
  // With at most 63 bytes the length fits the low six bits, leaving 0x40 and 0x80 for the suffix.
  header = static_cast<std::uint8_t>(header | s.size());
  U8(header);
  if (!ok()) return;
  const std::size_t at = data_.size();
  data_.resize(at + s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    data_[at + i] = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(s[i])));
  }
}

std::size_t WewWriter::BeginSection(std::string_view tag, std::int16_t version) {
  Fixed(tag);
  I16(version);
  std::size_t mark = data_.size();
  I32(0);
  return mark;
}

void WewWriter::EndSection(std::size_t mark) {
  if (!ok() || mark + 4 > data_.size()) return;
  // The length counts what follows the placeholder, so mark 10 with 30 bytes written gives 16.
  auto len = static_cast<std::uint32_t>(data_.size() - mark - 4);
  for (int i = 0; i < 4; ++i) data_[mark + static_cast<std::size_t>(i)] = static_cast<char>((len >> (8 * i)) & 0xFF);
}

}  // namespace qlmw
