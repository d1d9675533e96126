#include "base/NativePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/Platform.h"
#include "base/Utf8.h"

namespace qlmw {
namespace {

// A path is shown in the core's Windows-1252 texts with "?" where that code
// page has no character; stored settings are read as native text, older
// Windows-1252 entries converted.
struct PathCase {
  const char* name;
  std::string native;   // UTF-8 as the file system names it
  std::string shown;    // Windows-1252 for messages
  bool validUtf8;
};

class NativePathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(NativePathTable, DisplayAndStoredText) {
  const PathCase& c = GetParam();
  EXPECT_EQ(DisplayPath(PathFromUtf8(c.native)), c.shown);
  EXPECT_EQ(IsValidUtf8(c.native), c.validUtf8);
  if (c.validUtf8) {
    EXPECT_EQ(PathFromStoredText(c.native), c.native);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NativePathTable,
    ::testing::Values(PathCase{"Ascii", "/home/me/m.wew", "/home/me/m.wew", true},
                      PathCase{"Accented", "/home/me/caf\xC3\xA9/m.wew", "/home/me/caf\xE9/m.wew", true},
                      PathCase{"Cyrillic", "/home/me/\xD0\xBF\xD1\x80\xD0\xBE/m.wew", "/home/me/\?\?\?/m.wew", true},
                      PathCase{"Emoji", "/home/me/\xF0\x9F\x9A\x80/m.wew", "/home/me/?/m.wew", true},
                      PathCase{"EuroSign", "/\xE2\x82\xAC.wew", "/\x80.wew", true},
                      // Windows names are Unicode: bytes that are not UTF-8 are
                      // read as Windows-1252 there; elsewhere they stay bytes.
                      PathCase{"NotUtf8", "/p/caf\xE9", kWindows ? "/p/caf\xE9" : "/p/caf?", false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(NativePath, FileNameForDisplay) {
  EXPECT_EQ(DisplayFileName(PathFromUtf8("/home/\xD0\xBF/caf\xC3\xA9.wew")), "caf\xE9.wew");
}

// Paths meet text as UTF-8 on every system, whatever the narrow code page.
TEST(NativePath, Utf8RoundTrip) {
  for (const std::string text : {"plain/m.wew", "caf\xC3\xA9 dir/m.wew", "\xD0\xBF\xD1\x80\xD0\xBE/\xE2\x82\xAC.wew",
                                 "-dash/\xF0\x9F\x9A\x80"}) {
    const std::filesystem::path p = PathFromUtf8(text);
    EXPECT_EQ(Utf8Path(p), text);
    EXPECT_EQ(Utf8Path(p.filename()), text.substr(text.find('/') + 1));
  }
}

TEST(NativePath, OlderCp1252EntryIsConverted) {
  EXPECT_EQ(PathFromStoredText("/p/caf\xE9/\x80.wew"), "/p/caf\xC3\xA9/\xE2\x82\xAC.wew");
}

// A mod's file name reads the same on every system: the project's
// Windows-1252 bytes, or UTF-8 as older qlmwc versions stored it.
TEST(NativePath, StoredFileNameHasTheSameLettersEverywhere) {
  struct Case {
    std::string stored;
    std::string utf8;
    std::string shown;  // Windows-1252
  };
  const Case cases[] = {
      {"Mod.wdg", "Mod.wdg", "Mod.wdg"},
      {"Caf\xE9 Mod.wdg", "Caf\xC3\xA9 Mod.wdg", "Caf\xE9 Mod.wdg"},
      {"Caf\xC3\xA9 Mod.wdg", "Caf\xC3\xA9 Mod.wdg", "Caf\xE9 Mod.wdg"},
      {"\x80 \x9F.qlw", "\xE2\x82\xAC \xC5\xB8.qlw", "\x80 \x9F.qlw"},
      {"\xD0\x9C\xD0\xBE\xD0\xB4.wdg", "\xD0\x9C\xD0\xBE\xD0\xB4.wdg", "\?\?\?.wdg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredFileNameUtf8(c.stored), c.utf8) << c.stored;
    EXPECT_EQ(Utf8Path(PathFromStoredFileName(c.stored)), c.utf8) << c.stored;
    EXPECT_TRUE(IsValidUtf8(Utf8Path(PathFromStoredFileName(c.stored)))) << c.stored;
    EXPECT_EQ(StoredFileNameText(c.stored), c.shown) << c.stored;
  }
}

struct Utf8Case {
  const char* name;
  std::string text;
  std::vector<long> read;  // code points, -1 for a malformed byte
};

class Utf8Reading : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Reading, ReadsCharactersAndSkipsBadBytesOneByOne) {
  const Utf8Case& c = GetParam();
  std::vector<long> got;
  std::size_t i = 0;
  while (i < c.text.size()) {
    auto cp = NextUtf8(c.text, i);
    got.push_back(cp ? static_cast<long>(*cp) : -1);
  }
  EXPECT_EQ(got, c.read);
  EXPECT_EQ(IsValidUtf8(c.text), std::find(c.read.begin(), c.read.end(), -1) == c.read.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Reading,
    ::testing::Values(Utf8Case{"Ascii", "a/", {'a', '/'}},
                      Utf8Case{"TwoBytes", "\xC3\xA9", {0xE9}},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
                      Utf8Case{"FourBytes", "\xF0\x9F\x9A\x80", {0x1F680}},
                      Utf8Case{"CutAtEnd", "a\xC3", {'a', -1}},
                      Utf8Case{"StrayContinuation", "\x80z", {-1, 'z'}},
                      Utf8Case{"Overlong", "\xC0\xAF", {-1, -1}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {-1, -1, -1}},
                      Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
                      Utf8Case{"BadContinuationKeepsNext", "\xC3(", {-1, '('}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw
