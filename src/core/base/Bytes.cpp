/*
 * Encodes and decodes little-endian integers in byte strings: ByteWriter appends the lowest byte
 * first, and ByteReader puts values back together through ReadLE. A read or move past the end
 * never throws; it moves to the end and clears ok_ for good, so every later read yields zero.
 */
#include "base/Bytes.h"

namespace qlmw {

void ByteWriter::U8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); }

void ByteWriter::I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }

void ByteWriter::U16(std::uint16_t v) {
  // Low byte first: 0x1234 appends 0x34, then 0x12.
  U8(static_cast<std::uint8_t>(v & 0xFF));
  U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }

void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::Raw(std::string_view bytes) { data_.append(bytes); }

std::uint64_t ByteReader::ReadLE(std::size_t n) {
  if (Remaining() < n) {
    // Jumping to the end makes every later read fail too, so a caller can check ok() once after a
    // series of reads.
    pos_ = data_.size();
    ok_ = false;
    return 0;
  }
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The unsigned char cast stops bytes above 0x7F from sign-extending; byte i lands at bit 8*i.
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
  }
  pos_ += n;
  return v;
}

std::uint8_t ByteReader::U8() { return static_cast<std::uint8_t>(ReadLE(1)); }
std::int16_t ByteReader::I16() { return static_cast<std::int16_t>(ReadLE(2)); }
std::uint16_t ByteReader::U16() { return static_cast<std::uint16_t>(ReadLE(2)); }
std::int32_t ByteReader::I32() { return static_cast<std::int32_t>(ReadLE(4)); }
std::uint32_t ByteReader::U32() { return static_cast<std::uint32_t>(ReadLE(4)); }

std::string ByteReader::Raw(std::size_t n) {
  std::size_t take = n <= Remaining() ? n : Remaining();
  std::string out(data_.substr(pos_, take));
  pos_ += take;
  if (take < n) ok_ = false;
  return out;
}

void ByteReader::Skip(std::size_t n) {
  if (n > Remaining()) {
    pos_ = data_.size();
    ok_ = false;
    return;
  }
  pos_ += n;
}

void ByteReader::Seek(std::size_t pos) {
  if (pos > data_.size()) {
    pos_ = data_.size();
    ok_ = false;
    return;
  }
  pos_ = pos;
}

}  // namespace qlmw
