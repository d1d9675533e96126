/*
 * Checks that ByteWriter writes little-endian and that ByteReader reads the same values back. A
 * read past the end gives 0, moves the position to the end at most, and leaves the reader bad for
 * good, even after a seek back.
 */
#include "base/Bytes.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(Bytes, WriterIsLittleEndian) {
  ByteWriter w;
  w.U8(0xAB);
  w.I16(-2);
  w.U16(0x1234);
  w.I32(-1000000);
  w.U32(0xDEADBEEF);
  w.Raw("xy");
  // Low byte first: U16(0x1234) gives 0x34, 0x12. In all, 1 + 2 + 2 + 4 + 4 + 2 = 15 bytes.
  EXPECT_EQ(w.Data(), std::string("\xAB\xFE\xFF\x34\x12\xC0\xBD\xF0\xFF\xEF\xBE\xAD\xDExy", 15));
}

TEST(Bytes, ReaderRoundTrip) {
  ByteWriter w;
  w.U8(7);
  w.I16(-32768);
  w.U16(65535);
  // Written this way because 2147483648 does not fit in an int, so -2147483648 cannot be a plain
  // int literal.
  w.I32(-2147483647 - 1);
  w.U32(4294967295u);
  w.Raw("abc");
  ByteReader r(w.Data());
  EXPECT_EQ(r.U8(), 7);
  EXPECT_EQ(r.I16(), -32768);
  EXPECT_EQ(r.U16(), 65535);
  EXPECT_EQ(r.I32(), -2147483647 - 1);
  EXPECT_EQ(r.U32(), 4294967295u);
  EXPECT_EQ(r.Raw(3), "abc");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(Bytes, ReadingPastEndGivesZeroAndStaysBad) {
  ByteReader r(std::string_view("\x01\x02\x03", 3));
  EXPECT_EQ(r.U16(), 0x0201);
  // After the U16 the position is 2 of 3, so the four-byte read fails and the position ends at 3.
  EXPECT_EQ(r.I32(), 0);  // only one byte left
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.Pos(), 3u);
  r.Seek(0);
  EXPECT_EQ(r.U8(), 1);
  EXPECT_FALSE(r.ok());  // stays bad
}

TEST(Bytes, RawSkipSeekBounds) {
  ByteReader r("hello");
  EXPECT_EQ(r.Raw(10), "hello");
  EXPECT_FALSE(r.ok());
  ByteReader s("hello");
  s.Skip(2);
  EXPECT_EQ(s.Raw(2), "ll");
  // Seeking to exactly the size is allowed; Seek(6) on five bytes stops at 5 and marks the reader
  // bad.
  s.Seek(5);
  EXPECT_TRUE(s.ok());
  s.Skip(1);
  EXPECT_FALSE(s.ok());
  ByteReader t("hello");
  t.Seek(6);
  EXPECT_FALSE(t.ok());
  EXPECT_EQ(t.Pos(), 5u);
}

}  // namespace
}  // namespace qlmw
