#pragma once
// Little-endian reader over the bytes of a project file.  Every read is
// bounded by a limit (the end of the current section, or the end of the
// file); reading past it raises ReadFault instead of returning zeros.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

class WewReader {
 public:
  // The reader keeps a view: the bytes must outlive it.
  explicit WewReader(std::string_view bytes) : data_(bytes), limit_(bytes.size()) {}
  explicit WewReader(std::string&&) = delete;

  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Limit() const { return limit_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  std::size_t Remaining() const { return limit_ > pos_ ? limit_ - pos_ : 0; }

  // Bounds every later read at `end` (clamped to the file size).
  void SetLimit(std::size_t end) { limit_ = end < data_.size() ? end : data_.size(); }
  // Lifts the bound back to the end of the file.
  void ClearLimit() { limit_ = data_.size(); }
  // Moves to `pos`, clamped to the file size.
  void Seek(std::size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }

  std::uint8_t U8();
  std::int16_t I16();
  std::int32_t I32();
  void Skip(std::size_t n);
  // Exactly n bytes, unchanged.
  std::string Fixed(std::size_t n);
  // Up to n bytes without raising: fewer at the limit.  Used for tags.
  std::string Peek(std::size_t n) const;

  // Name coding of the file: 5 means "text" fields are coded strings,
  // anything else plain strings.
  void SetNameCoding(int coding) { nameCoding_ = coding; }
  int NameCoding() const { return nameCoding_; }

  // A length byte and that many bytes.  CR, LF and NUL are refused.
  std::string Plain();
  // A coded string; `current` is returned unchanged for an empty one.
  std::string Coded(const std::string& current = {});
  // A "text" field: coded in files of kind 5, plain otherwise.
  std::string Text();
  // n raw bytes unscrambled (used by old graphics entries), checked like text.
  std::string Unscrambled(std::size_t n);

 private:
  void Need(std::size_t n) const;

  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t limit_;
  int nameCoding_ = 5;
};

// Refuses text holding CR, LF or NUL (raises ReadFault).
void CheckTextBytes(std::string_view text);

}  // namespace qlmw
