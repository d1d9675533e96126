// Walking the section frames of a project file, and the raw recovery view.

#include <gtest/gtest.h>

#include "PfTestData.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/RecoveryText.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {
namespace {

using namespace pftest;

// A saved project with weapons, a chassis and a customised chart.
std::string SavedBytes() {
  // The order of the listed records and the customised chart determine the tags expected in
  // kAllTags.
  DataSet standard = SmallStandard();
  Project p = EmptyProject(standard);
  List(p, Rec(1, "W1", 1));
  List(p, Rec(1, "W2", 2));
  List(p, Rec(8, "B1", 1));
  p.Data.Warheads.Rows[1].Customised = true;
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  EXPECT_TRUE(WriteProjectImage(p, w, versions, "2.64.270"));
  return w.Data();
}

// Collects the tags in the order the scan found them.
std::vector<std::string> Tags(const SectionScanResult& r) {
  std::vector<std::string> t;
  for (const auto& s : r.sections) t.push_back(s.tag);
  return t;
}

// The [Info] frame, one [Wepn] frame per weapon, then [Desg], [Body], and [WarH] for the
// customised chart.
const std::vector<std::string> kAllTags = {"[Info]", "[Wepn]", "[Wepn]", "[Desg]", "[Body]", "[WarH]"};

TEST(ScanSections, ASoundFileListsEveryFrameEndToEnd) {
  const std::string bytes = SavedBytes();
  const SectionScanResult r = ScanSections(bytes, "p.wew");
  EXPECT_TRUE(r.refused.empty());
  EXPECT_FALSE(r.damagedAt.has_value());
  EXPECT_EQ(Tags(r), kAllTags);
  // Frames start right after the header. Each takes a 12-byte head that begins with the 6-byte
  // tag, plus its length, so a length of 40 puts the next frame 52 bytes on. The last frame must
  // end exactly at the end of the file.
  std::size_t pos = kWewHeaderSize;
  for (const auto& s : r.sections) {
    EXPECT_EQ(s.offset, pos) << s.tag;
    EXPECT_EQ(bytes.substr(s.offset, 6), s.tag);
    pos += 12 + static_cast<std::size_t>(s.length);
  }
  EXPECT_EQ(pos, bytes.size());
  EXPECT_EQ(r.sections[0].version, 266);
  EXPECT_EQ(r.sections[1].version, 270);
}

// Damage at the n-th frame: every good tag before it is listed, the damage
// is placed at that frame's offset and runs to the next sound frame, and
// every good tag after it is listed too.
struct DamageCase {
  const char* what;
  int frame;        // index of the damaged frame
  int at;           // byte within the frame to change, or -1 to cut the file there
  // The byte stored at position at, unused when the file is cut.
  char value;
  // The damage text the scan must report.
  const char* damage;
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, GoodTagsUpToTheDamage) {
  const DamageCase& c = GetParam();
  std::string bytes = SavedBytes();
  // The damaged frame's offset is taken from a scan of the intact bytes.
  const std::size_t offset = ScanSections(bytes, "p.wew").sections[static_cast<std::size_t>(c.frame)].offset;
  if (c.at < 0) {
    // Keeps 8 bytes of the frame, fewer than its 12-byte head.
    bytes.resize(offset + 8);
  } else {
    bytes[offset + static_cast<std::size_t>(c.at)] = c.value;
  }
  const SectionScanResult r = ScanSections(bytes, "p.wew");
  // The expected tags are all those before the damaged frame, plus all those after it when a byte
  // was changed. A cut file has nothing after the damage.
  std::vector<std::string> expected(kAllTags.begin(), kAllTags.begin() + c.frame);
  if (c.at >= 0) expected.insert(expected.end(), kAllTags.begin() + c.frame + 1, kAllTags.end());
  EXPECT_EQ(Tags(r), expected) << c.what;
  ASSERT_TRUE(r.damagedAt.has_value()) << c.what;
  EXPECT_EQ(*r.damagedAt, offset) << c.what;
  EXPECT_EQ(r.damage, c.damage) << c.what;
  ASSERT_EQ(r.damaged.size(), 1u) << c.what;
  EXPECT_EQ(r.damaged[0].offset, offset);
  // With the damaged tag gone from the list, index frame now holds the next good frame, which
  // marks the end of the damage. With no later frame, the damage runs to the end of the file.
  const std::size_t next = static_cast<std::size_t>(c.frame) < r.sections.size() ? r.sections[static_cast<std::size_t>(c.frame)].offset
                                                                                 : bytes.size();
  EXPECT_EQ(r.damaged[0].offset + r.damaged[0].length, next) << c.what;
}

// Picking up after damage: a tag-like run inside a payload whose length
// does not lead to another tag is passed over.
TEST(NextSoundFrame, NeedsAFrameThatEndsAtATagOrTheEnd) {
  const std::string good = SavedBytes();
  const std::size_t body = ScanSections(good, "p.wew").sections[4].offset;
  // Inserts a 12-byte fake frame head just before [Body], whose claimed length ends inside [Body],
  // so the search must pass over it and find [Body] at body+12.
  std::string bytes = good.substr(0, body) + std::string("[Fake]\x01\x00\x02\x00\x00\x00", 12) + good.substr(body);
  EXPECT_EQ(NextSoundFrame(bytes, body), body + 12) << "[Fake] claims 2 bytes, which end inside [Body]";
  // From 3 bytes before the end there is no room for a frame, so npos is returned.
  EXPECT_EQ(NextSoundFrame(good, good.size() - 3), std::string::npos);
  // A frame fits at a real tag offset but not one byte into it.
  EXPECT_TRUE(FrameFitsAt(good, body));
  EXPECT_FALSE(FrameFitsAt(good, body + 1));
}

// The changed bytes land in the tag, in the brackets, or in the last two bytes of the frame head,
// where the length field ends. A cut keeps only part of the head.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(DamageCase{"bracket", 3, 0, 'x', "no section tag"},
                      DamageCase{"letter", 2, 2, '7', "no section tag"},
                      DamageCase{"closing", 4, 5, ')', "no section tag"},
                      DamageCase{"negative length", 1, 11, '\x80', "section length runs past the end of the file"},
                      DamageCase{"long length", 5, 10, '\x7F', "section length runs past the end of the file"},
                      DamageCase{"cut frame", 4, -1, 0, "section frame cut short"}),
    [](const auto& info) {
      // Spaces become underscores because gtest test names allow only letters, digits and
      // underscores.
      std::string n = info.param.what;
      for (char& ch : n) ch = ch == ' ' ? '_' : ch;
      return n;
    });

struct RefusalCase {
  const char* what;
  std::string bytes;
  std::string_view message;
};

class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, FilesThatAreNotBinary260) {
  const SectionScanResult r = ScanSections(GetParam().bytes, "file.wew");
  EXPECT_EQ(r.refused, GetParam().message) << GetParam().what;
  EXPECT_TRUE(r.sections.empty());
}

// A truncated, text or older binary header is refused as not binary 260, while text without the
// header and empty input are refused as not a data file.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(RefusalCase{"short", "QLMW 2.6.4.Binar", kNotBinary260},
                      RefusalCase{"text export", "QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n", kNotBinary260},
                      RefusalCase{"older binary", "QLMW 2.5.9.Binary[Info]", kNotBinary260},
                      RefusalCase{"not a project", "hello, world, this is text", kNotDataFile},
                      RefusalCase{"empty", "", kNotDataFile}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n) ch = ch == ' ' ? '_' : ch;
      return n;
    });

TEST(ScanSections, CodedFilesAndTheHeaderNumbers) {
  // A coded header is not refused.
  EXPECT_TRUE(ScanSections("QLMW 2.6.0.Coded ", "c.wew").refused.empty());
  // The three header digits make the format number, so 2.6.4 gives 264; a non-digit gives 0.
  EXPECT_EQ(HeaderFormatVersion("QLMW 2.6.4"), 264);
  EXPECT_EQ(HeaderFormatVersion("QLMW 2.x.4"), 0);
  EXPECT_TRUE(HeaderIsBinary("QLMW 2.6.4.Binary"));
  EXPECT_FALSE(HeaderIsBinary("QLMW 2.6.4.Text  "));
}

TEST(KeepSections, KeepsInfoAndTheNamedTagsInOrder) {
  const std::string bytes = SavedBytes();
  // [Info] is kept without being named, kept sections stay in file order rather than argument
  // order, and the header is copied unchanged.
  const std::string kept = KeepSections(bytes, {"[Body]", "[Wepn]"});
  EXPECT_EQ(Tags(ScanSections(kept, "k.wew")), (std::vector<std::string>{"[Info]", "[Wepn]", "[Wepn]", "[Body]"}));
  EXPECT_EQ(kept.substr(0, kWewHeaderSize), bytes.substr(0, kWewHeaderSize));
}

// The recovery view as text: runs of tag colour in brackets.
std::vector<std::string> Shown(std::string_view bytes) {
  std::vector<std::string> out;
  for (const RecoveryLine& line : RecoveryLines(bytes)) {
    std::string s;
    // Tag-coloured runs are wrapped in angle brackets so their extent shows in the compared text.
    for (const RecoveryRun& run : line.runs) s += run.tag ? "<" + run.text + ">" : run.text;
    out.push_back(s);
  }
  return out;
}

TEST(RecoveryLines, EveryTagStartsAGreenLine) {
  const std::string bytes = std::string("QLMW 2.6.4.Binary[Info]") + '\x0A' + '\x01' + '\x05' + "ab]c[Wepn]xyz[a]bc]d";
  // The colour ends at the first "]" drawn, even before the tag's own.
  EXPECT_EQ(Shown(bytes), (std::vector<std::string>{"QLMW 2.6.4.Binary", "<[Info]>\xB7\xB7\xB7" "ab]c", "<[Wepn]>xyz",
                                                    "<[a]>bc]d"}));
}

TEST(RecoveryLines, DamagedTagLeavesOneLongWhiteLine) {
  std::string bytes = SavedBytes();
  const SectionScanResult scan = ScanSections(bytes, "p.wew");
  bytes[scan.sections[5].offset] = 'X';  // "[WarH]", the last tag
  const std::vector<RecoveryLine> lines = RecoveryLines(bytes);
  // A header line and five tag lines: the broken [WarH] starts no line of its own.
  ASSERT_EQ(lines.size(), 6u) << "header and the five good tags; the rest hangs on the last";
  const RecoveryLine& last = lines.back();
  ASSERT_EQ(last.runs.size(), 2u);
  EXPECT_EQ(last.runs[0].text, "[Body]");
  EXPECT_TRUE(last.runs[0].tag);
  EXPECT_FALSE(last.runs[1].tag);
  // The last line runs from [Body] to the end of the file, including the broken frame.
  EXPECT_EQ(last.Length(), bytes.size() - scan.sections[4].offset);
}

struct CharCase {
  unsigned char byte;
  char shown;
};

class RecoveryChars : public ::testing::TestWithParam<CharCase> {};

TEST_P(RecoveryChars, HiddenBytesShowAsADot) {
  EXPECT_EQ(RecoveryChar(GetParam().byte), GetParam().shown) << static_cast<int>(GetParam().byte);
}

// Printable ASCII from 0x20 to 0x7E shows as itself. Control bytes, 0x7F, 0x81, 0x9D and 0xA0 show
// as the dot, while 0x80 and 0xE9 show as themselves.
INSTANTIATE_TEST_SUITE_P(Cases, RecoveryChars,
                         ::testing::Values(CharCase{0x00, '\xB7'}, CharCase{0x0D, '\xB7'}, CharCase{0x1F, '\xB7'},
                                           CharCase{0x20, ' '}, CharCase{'A', 'A'}, CharCase{0x7E, '~'},
                                           CharCase{0x7F, '\xB7'}, CharCase{0x81, '\xB7'}, CharCase{0x80, '\x80'},
                                           CharCase{0x9D, '\xB7'}, CharCase{0xA0, '\xB7'}, CharCase{0xE9, '\xE9'}));

}  // namespace
}  // namespace qlmw
