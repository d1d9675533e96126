#include "base/Cp1252.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(Cp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string utf8 = Cp1252ToUtf8(one);
    EXPECT_EQ(Utf8ToCp1252(utf8), one) << "byte " << b;
    if (b < 0x80) {
      EXPECT_EQ(utf8, one);
    } else {
      EXPECT_GE(utf8.size(), 2u) << "byte " << b;
    }
  }
}

TEST(Cp1252, KnownMappings) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x80, "\xE2\x82\xAC"},  // euro sign
      {0x85, "\xE2\x80\xA6"},  // ellipsis
      {0x92, "\xE2\x80\x99"},  // right single quote
      {0x9F, "\xC5\xB8"},      // Y diaeresis
      {0xA0, "\xC2\xA0"},      {0xE9, "\xC3\xA9"}, {0xFF, "\xC3\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte)));
  }
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"a\xE4\xB8\xAD" "b", "a?b"},         // CJK character
      {"\xF0\x9F\x98\x80", "?"},            // emoji (4 bytes)
      {"x\xC3", "x?"},                      // truncated sequence
      {"\x80z", "?z"},                      // stray continuation byte
      {"\xC0\xAF", "?"},                    // overlong '/'
      {"\xC3(", "?("},                      // lead byte without continuation
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.utf8;
}

// Text that is stored only if nothing is lost: a "?" in place of a letter
// would silently name another file.
TEST(Cp1252, ExactConversionRefusesWhatTheCodePageCannotHold) {
  struct Case {
    std::string utf8;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Mod.wdg", std::string("Mod.wdg")},
      {"Caf\xC3\xA9 Mod.wdg", std::string("Caf\xE9 Mod.wdg")},
      {"\xE2\x82\xAC\xC2\x81", std::string("\x80\x81")},        // euro sign, undefined byte kept
      {"?.wdg", std::string("?.wdg")},                               // a real question mark stays
      {"\xD0\x9C\xD0\xBE\xD0\xB4.wdg", std::nullopt},               // Cyrillic
      {"a\xE4\xB8\xAD", std::nullopt},                               // CJK
      {"Caf\xE9.wdg", std::nullopt},                                // not UTF-8
      {"\xC0\xAF", std::nullopt},                                   // overlong '/'
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252Exactly(c.utf8), c.expected) << c.utf8;
}

}  // namespace
}  // namespace qlmw
