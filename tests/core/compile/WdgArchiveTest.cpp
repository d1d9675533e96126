/*
 * Exercises the WDG archive format. Serialize packs a name, a priority, a requirement list and
 * entries into bytes, Parse reads them back, and WdgHeader::FromBytes reads only the fixed header.
 * Serialize sorts entries by path and packs a repeated path once, so its output depends only on
 * the set of files. Parse rejects any truncation or damaged data and leaves Entries empty when it
 * fails.
 */
#include <gtest/gtest.h>

#include "base/Bytes.h"
#include "compile/WdgArchive.h"
#include "compile/WdgHeader.h"

namespace qlmw {
namespace {

// Besides an ordinary text file, the sample holds a 5000-byte entry and an empty one, and its
// entries are given out of path order.
WdgArchive Sample() {
  WdgArchive a;
  a.InternalName = "MyMod";
  a.Priority = 520;
  a.Requires = {{"QuarselCore", 0}, {"Other", 300}};
  a.Entries = {{"stats/Weapons.txt", "STATS", "ZNULLWEAPON,Level All\r\n"},
               {"models/A.pie", "IMD", std::string(5000, 'x')},
               {"stats/Empty.txt", "STATS", ""}};
  return a;
}

TEST(WdgArchiveTest, RoundTripKeepsEverythingWithEntriesSortedByPath) {
  const Result<std::string> bytes = Sample().Serialize();
  ASSERT_TRUE(bytes) << bytes.Error();
  WdgArchive back;
  const Status parsed = back.Parse(bytes.Value());
  ASSERT_TRUE(parsed) << parsed.Error();
  WdgArchive expected = Sample();
  // Normalise brings the expected copy into the sorted form Serialize writes, so the parsed
  // entries can be compared as a whole.
  expected.Normalise();
  EXPECT_EQ(back.InternalName, "MyMod");
  EXPECT_EQ(back.Priority, 520);
  EXPECT_EQ(back.Requires, expected.Requires);
  ASSERT_EQ(back.Entries.size(), 3u);
  EXPECT_EQ(back.Entries[0].Path, "models/A.pie");
  EXPECT_EQ(back.Entries, expected.Entries);
}

TEST(WdgArchiveTest, SameFilesInAnotherOrderGiveTheSameBytes) {
  WdgArchive a = Sample();
  WdgArchive b = Sample();
  std::swap(b.Entries[0], b.Entries[2]);
  b.Entries.push_back(b.Entries[1]);  // a path listed twice is packed once
  const Result<std::string> x = a.Serialize();
  const Result<std::string> y = b.Serialize();
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x.Value(), y.Value());
}

TEST(WdgArchiveTest, HeaderSitsWhereTheWizardReadsIt) {
  const std::string bytes = Sample().Serialize().ValueOr("");
  ASSERT_GE(bytes.size(), 28u);
  EXPECT_EQ(bytes.substr(0, 4), "WDG5");
  // The name field is 16 bytes from offset 8, padded with NULs; the priority is the 32-bit value
  // at offset 24, which ends the 28-byte header.
  EXPECT_EQ(bytes.substr(8, 6), std::string("MyMod\0", 6));
  ByteReader r(std::string_view(bytes).substr(24, 4));
  EXPECT_EQ(r.I32(), 520);
  WdgHeader h = WdgHeader::FromBytes(bytes);
  EXPECT_EQ(h.InternalName, "MyMod");
  EXPECT_EQ(h.Priority, 520);
}

TEST(WdgArchiveTest, SixteenCharacterNameFillsTheFieldAndLongerIsRefused) {
  WdgArchive a = Sample();
  a.InternalName = "ABCDEFGHIJKLMNOP";
  const Result<std::string> bytes = a.Serialize();
  ASSERT_TRUE(bytes) << bytes.Error();
  EXPECT_EQ(WdgHeader::FromBytes(bytes.Value()).InternalName, "ABCDEFGHIJKLMNOP");
  // Seventeen characters no longer fit, and the error message names the limit.
  a.InternalName += "Q";
  const Result<std::string> refused = a.Serialize();
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.Error().find("16"), std::string::npos);
}

TEST(WdgArchiveTest, EveryTruncationAndACorruptedByteAreRejected) {
  const std::string bytes = Sample().Serialize().ValueOr("");
  ASSERT_FALSE(bytes.empty());
  WdgArchive back;
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // Every prefix shorter than the whole archive, down to zero bytes, must fail and must leave
    // Entries empty.
    EXPECT_FALSE(back.Parse(std::string_view(bytes).substr(0, n))) << "cut at " << n;
    EXPECT_TRUE(back.Entries.empty());
  }
  std::string damaged = bytes;
  // Flipping bits in stored data keeps the structure intact, so Parse must also notice changed
  // content.
  damaged[damaged.size() - 3] ^= 0x55;  // inside the last entry's stored bytes
  EXPECT_FALSE(back.Parse(damaged));
}

struct HeaderCase {
  std::string bytes;
  std::string name;
  int priority;
};

class WdgHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(WdgHeaderTest, ReadsNameAndPriority) {
  WdgHeader h = WdgHeader::FromBytes(GetParam().bytes);
  EXPECT_EQ(h.InternalName, GetParam().name);
  EXPECT_EQ(h.Priority, GetParam().priority);
}

std::string Header(std::string sig, std::string name, std::int32_t prio) {
  ByteWriter w;
  w.Raw(sig);
  // Four-byte field between the signature and the name; its value does not matter to these cases.
  w.U32(1);
  name.resize(16, '\0');
  w.Raw(name);
  w.I32(prio);
  return w.Data();
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, WdgHeaderTest,
    testing::Values(HeaderCase{Header("WDG5", "Tanks", 40), "Tanks", 40},
                    HeaderCase{Header("WDG4", "ignored", 77), "quarsel", 0},
                    HeaderCase{Header("PK\x03\x04", "Tanks", 40), "", -1},
                    HeaderCase{Header("WDG5", "Tanks", 40).substr(0, 27), "", -1},
                    HeaderCase{"WD", "", -1}));

}  // namespace
}  // namespace qlmw
