// Primitive encodings: coded strings, value ranges, nibble codes.

#include <gtest/gtest.h>

#include "PfTestData.h"
#include "projectfiles/NibbleCodes.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/WewReader.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {
namespace {

using namespace pftest;

// Only the stem passes through Scr; a .PIE or .wav suffix is not stored as characters, and in
// these cases it reads back in capitals after an upper-case or empty stem and in lower case after
// a lower-case one.
TEST(CodedString, SuffixesAndLengths) {
  struct Case {
    std::string text;
    std::string bytes;     // expected encoding
    std::string readBack;  // what reading gives
  };
  const std::string long59(59, 'a');
  const Case cases[] = {
      {"", Hex("00"), ""},
      {"Gun", Hex("03") + Scr("Gun"), "Gun"},
      {"WEAPON.PIE", Hex("86") + Scr("WEAPON"), "WEAPON.PIE"},
      {"weapon.PIE", Hex("86") + Scr("weapon"), "weapon.pie"},
      {"boom.wav", Hex("44") + Scr("boom"), "boom.wav"},
      {"BOOM.Wav", Hex("44") + Scr("BOOM"), "BOOM.WAV"},
      {long59 + ".pie", Hex("BB") + Scr(long59), long59 + ".pie"},
      {".pie", Hex("80"), ".PIE"},
      // A long model name keeps its suffix: the stem is cut, not the ".PIE".
      {std::string(66, 'M') + ".PIE", Hex("BF") + Scr(std::string(63, 'M')), std::string(63, 'M') + ".PIE"},
      {std::string(61, 's') + ".wav", Hex("7D") + Scr(std::string(61, 's')), std::string(61, 's') + ".wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WewWriter w;
    w.Coded(c.text);
    EXPECT_EQ(ToHex(w.Data()), ToHex(c.bytes));
    WewReader r(w.Data());
    // An empty coded string reads back as the default argument, here "keep"; every case must also
    // leave the reader exactly at the writer's end.
    EXPECT_EQ(r.Coded("keep"), c.text.empty() ? "keep" : c.readBack);
    EXPECT_EQ(r.Pos(), w.Size());
  }
}

// Seventy characters are cut to 63, so one length byte plus 63 bytes makes 64, and CutTexts keeps
// the full original text.
TEST(CodedString, LongTextIsCutAndNoted) {
  WewWriter w;
  const std::string text(70, 'x');
  w.Coded(text);
  ASSERT_EQ(w.Size(), 64u);
  EXPECT_EQ(static_cast<unsigned char>(w.Data()[0]), 63);
  ASSERT_EQ(w.CutTexts().size(), 1u);
  EXPECT_EQ(w.CutTexts()[0], text);
}

// Each write checks its range: U8 takes 0 to 255, I16 takes up to 32767 and rejects -32769, and
// Plain takes up to 255 characters. A failure sets error number 6 with the operation name given to
// SetOperation, and the buffer stays empty.
TEST(WewWriterRanges, ValuesThatDoNotFitFailTheWrite) {
  struct Case {
    const char* name;
    std::function<void(WewWriter&)> write;
    bool ok;
  };
  const Case cases[] = {
      {"byte 255", [](WewWriter& w) { w.U8(255); }, true},
      {"byte 256", [](WewWriter& w) { w.U8(256); }, false},
      {"byte -1", [](WewWriter& w) { w.U8(-1); }, false},
      {"int16 32767", [](WewWriter& w) { w.I16(32767); }, true},
      {"int16 32768", [](WewWriter& w) { w.I16(32768); }, false},
      {"int16 -32769", [](WewWriter& w) { w.I16(-32769); }, false},
      {"plain 255", [](WewWriter& w) { w.Plain(std::string(255, 'a')); }, true},
      {"plain 256", [](WewWriter& w) { w.Plain(std::string(256, 'a')); }, false},
  };
  for (const Case& c : cases) {
    WewWriter w;
    w.SetOperation("Op");
    c.write(w);
    // In the passing cases this byte is written; after a failure it must add nothing, which the
    // Size check confirms.
    w.U8(1);  // ignored after a failure
    EXPECT_EQ(w.ok(), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(w.ErrorNumber(), 6) << c.name;
      EXPECT_EQ(w.ErrorOperation(), "Op");
      EXPECT_EQ(w.Size(), 0u) << c.name;
    }
  }
}

// Reads are little-endian, so bytes 01 02 give 0x0201. With the limit at three bytes, the second
// I16 would need a fourth byte and throws without moving, so the next U8 still reads 03; a further
// U8 throws until ClearLimit.
TEST(WewReaderBounds, ReadingPastTheLimitRaises) {
  const std::string bytes = Hex("01 02 03 04 05 06");
  WewReader r(bytes);
  r.SetLimit(3);
  EXPECT_EQ(r.I16(), 0x0201);
  EXPECT_THROW(r.I16(), ReadFault);
  EXPECT_EQ(r.U8(), 3);
  EXPECT_THROW(r.U8(), ReadFault);
  r.ClearLimit();
  EXPECT_EQ(r.U8(), 4);
  const std::string shortText = Hex("05 41 42");
  WewReader s(shortText);
  EXPECT_THROW(s.Plain(), ReadFault);  // length beyond the data
}

// Each Code function packs a value into a four-bit code and each Value function maps a code back;
// code 15 means the full value follows, and negative values clamp to code 0.
TEST(NibbleCodes, ElevationHitAndExplosionTables) {
  struct Case {
    int (*code)(std::int32_t);
    int (*value)(int);
    std::int32_t v;
    int expectedCode;
    int readBack;  // -1: the value follows in full
  };
  // Elevation 95 gets code 9, the same as 90, and so reads back as 90, while 37 gets code 15 and
  // is written in full; hit chance 99 and 110 and explosion size 500 also take 15.
  const Case cases[] = {
      {ElevationCode, ElevationValue, 95, 9, 90},   {ElevationCode, ElevationValue, 37, 15, -1},
      {ElevationCode, ElevationValue, -10, 0, 0},   {ElevationCode, ElevationValue, 15, 10, 15},
      {ElevationCode, ElevationValue, 45, 11, 45},  {ElevationCode, ElevationValue, 75, 12, 75},
      {ElevationCode, ElevationValue, 90, 9, 90},   {HitChanceCode, HitChanceValue, 100, 10, 100},
      {HitChanceCode, HitChanceValue, 33, 12, 33},  {HitChanceCode, HitChanceValue, 99, 15, -1},
      {HitChanceCode, HitChanceValue, 110, 15, -1}, {HitChanceCode, HitChanceValue, -5, 0, 0},
      {HitChanceCode, HitChanceValue, 75, 14, 75},  {ExplosionSizeCode, ExplosionSizeValue, 250, 14, 250},
      {ExplosionSizeCode, ExplosionSizeValue, 100, 4, 100}, {ExplosionSizeCode, ExplosionSizeValue, 20, 5, 20},
      {ExplosionSizeCode, ExplosionSizeValue, 500, 15, -1}, {ExplosionSizeCode, ExplosionSizeValue, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code(c.v), c.expectedCode) << c.v;
    EXPECT_EQ(c.value(c.expectedCode), c.readBack) << c.v;
  }
  // Elevation codes 13 and 14 give no value and return -1.
  EXPECT_EQ(ElevationValue(13), -1);
  EXPECT_EQ(ElevationValue(14), -1);
}

}  // namespace
}  // namespace qlmw
