#pragma once
// Little-endian binary encoding into and out of byte strings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

// Appends little-endian values to a growing byte string.
class ByteWriter {
 public:
  void U8(std::uint8_t v);
  void I16(std::int16_t v);
  void U16(std::uint16_t v);
  void I32(std::int32_t v);
  void U32(std::uint32_t v);
  // Appends the bytes as they are.
  void Raw(std::string_view bytes);
  // The bytes written so far.
  const std::string& Data() const { return data_; }
  std::size_t Size() const { return data_.size(); }

 private:
  std::string data_;
};

// Reads little-endian values from a byte string it does not own. Reading past
// the end yields 0 (or fewer bytes for Raw), moves to the end and makes ok()
// false for good.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  std::uint8_t U8();
  std::int16_t I16();
  std::uint16_t U16();
  std::int32_t I32();
  std::uint32_t U32();
  // Up to n bytes; fewer (and !ok()) when the data ends first.
  std::string Raw(std::size_t n);
  // Skips n bytes; past the end it stops at the end and sets !ok().
  void Skip(std::size_t n);
  // Moves to an absolute position; past the end sets !ok().
  void Seek(std::size_t pos);

  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  std::size_t Size() const { return data_.size(); }
  // False once any read or move went past the end.
  bool ok() const { return ok_; }

 private:
  std::uint64_t ReadLE(std::size_t n);

  std::string_view data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace qlmw
