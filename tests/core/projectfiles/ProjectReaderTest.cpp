// The reading loop: header, information section, dispatch, refusals,
// questions, damaged and hostile files.

#include <gtest/gtest.h>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

using namespace pftest;

// Builds files section by section.
struct FileBuilder {
  // Holds the bytes built so far. Each builder call appends one section, so the chain order is the
  // order of sections in the file.
  WewWriter w;
  // The default header is the two fixed strings that the saver test reads back as "QLMW
  // 2.6.4.Binary". Pass false to leave the header out, as PlainTextKindIsRefused does when it
  // prepends a header of its own.
  explicit FileBuilder(bool header = true) {
    if (header) {
      w.Fixed("QLMW 2.6.4");
      w.Fixed(".Binary");
    }
  }
  // Defaults make a current information section. The creator text "2.64.270" comes back as
  // CreatorRevision 270, and the coded "Mine.wdg" and I32 77 come back as ModOptions.FileName and
  // Number. The fields are written in the order and widths the reader expects for version 266, and
  // "{E}" closes the section.
  FileBuilder& Info(int version = 266, std::string creator = "2.64.270", std::string standard = kStdName) {
    // The mark m returned by BeginSection must be handed to the matching EndSection. The tests
    // find the 32-bit length field 8 bytes after the start of a six-character tag, that is, after
    // the tag and the 16-bit version.
    std::size_t m = w.BeginSection("[Info]", static_cast<std::int16_t>(version));
    w.Plain(creator);
    w.Plain(standard);
    w.Coded("Mine.wdg");
    w.Coded("Mine");
    w.I32(77);
    w.I16(1);
    w.Fixed("{E}");
    w.EndSection(m);
    return *this;
  }
  // Family 1 is the weapon table read from "[Wepn]" sections. The name is derived from the ID so
  // every weapon differs, and version 270 is the current weapon section version.
  FileBuilder& Weapon(const std::string& id, int version = 270) {
    ItemRecord r = NewRecord(1);
    r.ID = id;
    r.Name = "W " + id;
    std::size_t m = w.BeginSection("[Wepn]", static_cast<std::int16_t>(version));
    WriteWeaponPayload(w, r, 0);
    w.EndSection(m);
    return *this;
  }
  // Writes any payload under any tag with any version. This is how tests make unknown tags, newer
  // sections and unreadable payloads.
  FileBuilder& Raw(const std::string& tag, int version, const std::string& payload) {
    std::size_t m = w.BeginSection(tag, static_cast<std::int16_t>(version));
    w.Fixed(payload);
    w.EndSection(m);
    return *this;
  }
  std::string Bytes() const { return w.Data(); }
};

// Each test builds a fresh Fixture, so the standard, the recorded questions and the target project
// never carry over between tests.
struct Fixture {
  DataSet standard = SmallStandard();
  ScriptedPrompter prompter;
  Project target;
  // Uses default ReadOptions and the name "x.wew", which is the name the expected messages quote.
  int Read(const std::string& bytes) {
    StandardAccess access = AccessTo(standard);
    return ReadProjectBytes(bytes, "x.wew", target, access, prompter, ReadOptions{});
  }
  // Counts only listed items, which is not the same as the number of slots.
  int Listed(int family) const { return target.Data.Table(family).ListCount(); }
};

// Invariants every load must leave behind, whatever the bytes were.
void ExpectConsistent(const Project& p) {
  // Tables are 1-based. IndexList maps a list position to a slot in Items, and the item in that
  // slot must hold the position back in ListPos. No slot and no ID may be listed twice.
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = p.Data.Table(f);
    ASSERT_LE(t.SlotCount(), 32767);
    std::set<int> slots;
    std::set<std::string> ids;
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      int s = t.IndexList[static_cast<std::size_t>(pos)];
      ASSERT_GE(s, 1);
      ASSERT_LE(s, t.SlotCount());
      EXPECT_TRUE(slots.insert(s).second) << "slot listed twice";
      const ItemRecord& item = t.Items[static_cast<std::size_t>(s)];
      EXPECT_EQ(item.ListPos, pos);
      EXPECT_TRUE(ids.insert(item.ID).second) << "ID listed twice: " << item.ID;
      // The three-argument string constructor is needed to include the NUL. A plain literal would
      // end at the NUL, and only CR and LF would be checked.
      EXPECT_EQ(item.ID.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    }
  }
}

TEST(ProjectReader, ReadsInfoAndMergesItemsOntoTheStandard) {
  Fixture fx;
  CaptureLogSink log;
  // The first weapon reuses a standard ID and the second is new, so the file both changes and adds
  // weapons. The log line counts the information section as section 1.
  int rc = fx.Read(FileBuilder().Info().Weapon("Std1_2").Weapon("Brand").Bytes());
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  EXPECT_EQ(fx.target.ModOptions.FileName, "Mine.wdg");
  EXPECT_EQ(fx.target.ModOptions.Number, 77);
  EXPECT_EQ(fx.target.CreatorRevision, 270);
  const FamilyTable& w = fx.target.Data.Table(1);
  ASSERT_EQ(w.ListCount(), 2);
  // The standard holds three weapons. "Std1_2" takes over slot 2, and "Brand" gets the next free
  // slot, 4.
  EXPECT_EQ(w.IndexList[1], 2);  // customised default keeps its slot
  EXPECT_EQ(w.IndexList[2], 4);  // added item follows the standard's three
  EXPECT_EQ(fx.target.LoadFlags & 0x2, 0x2u);
  EXPECT_TRUE(log.Contains("Section 2: {\\cf2 [Wepn]}"));
  ExpectConsistent(fx.target);
}

// An information section plus default systems sets only kResultStandardLoaded, without
// kResultCustomised. The empty middle entry must survive the read unchanged.
TEST(ProjectReader, OnlyInfoAndDefaultSystemsIsNotCustomisedData) {
  Fixture fx;
  FileBuilder b;
  b.Info();
  WewWriter payload;
  DataSet d;
  d.DefaultSystems = {"A", "", "C"};
  WriteDefaultSystemsPayload(payload, d);
  b.Raw("[Desg]", 260, payload.Data());
  int rc = fx.Read(b.Bytes());
  EXPECT_EQ(rc, kResultStandardLoaded);
  EXPECT_EQ(fx.target.Data.DefaultSystems, d.DefaultSystems);
}

// Unlike default systems, a single commander, family 6, is enough to mark the project customised.
TEST(ProjectReader, CommandersCountAsCustomisedData) {
  Fixture fx;
  FileBuilder b;
  b.Info();
  WewWriter payload;
  WriteCommanderPayload(payload, Rec(6, "Boss"));
  b.Raw("[Cmdr]", 264, payload.Data());
  EXPECT_EQ(fx.Read(b.Bytes()), kResultStandardLoaded | kResultCustomised);
  EXPECT_EQ(fx.Listed(6), 1);
}

TEST(ProjectReader, UnknownTagAsksOncePerTagAndSkips) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::Yes;
  // "[Xtra]" appears twice with payloads of different sizes. Both must be skipped by their length,
  // and the weapons after each one must still be read.
  std::string bytes = FileBuilder().Info().Raw("[Xtra]", 1, "abc").Weapon("A").Raw("[Xtra]", 1, "defg").Weapon("B").Bytes();
  int rc = fx.Read(bytes);
  EXPECT_GE(rc, 0);
  // The question names the tag without brackets. It is asked once although the tag appears twice.
  EXPECT_EQ(fx.prompter.Count("Unrecognized section tag: \"Xtra\" .  Would you like to continue loading this WEW anyway?"), 1);
  EXPECT_EQ(fx.Listed(1), 2);
}

TEST(ProjectReader, NoToUnknownTagCancels) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::No;
  // Answering No to the unknown tag cancels the whole read.
  EXPECT_LT(fx.Read(FileBuilder().Info().Raw("[Xtra]", 1, "abc").Weapon("A").Bytes()), 0);
  EXPECT_EQ(fx.prompter.asked.size(), 1u);
}

TEST(ProjectReader, NewerSectionIsRefusedOncePerTagAndTheRestLoads) {
  Fixture fx;
  FileBuilder b;
  // Two "[Func]" sections at version 263 are both refused, but only the first one produces a
  // notice. The weapon after them still loads.
  b.Info().Raw("[Func]", 263, "zz").Raw("[Func]", 263, "zz").Weapon("A");
  EXPECT_GE(fx.Read(b.Bytes()), 0);
  EXPECT_EQ(fx.prompter.Count("Cannot load function/upgrades data from this WEW; it was saved in a newer version of QLMW."), 1);
  EXPECT_EQ(fx.prompter.asked.size(), 1u);
  EXPECT_EQ(fx.Listed(1), 1);
}

TEST(ProjectReader, NewerInfoSectionEndsReading) {
  Fixture fx;
  // Version 267 is one above the default 266. A newer information section stops the read instead
  // of being skipped.
  EXPECT_LT(fx.Read(FileBuilder().Info(267).Weapon("A").Bytes()), 0);
  EXPECT_EQ(fx.prompter.Count("Cannot load this WEW; it was saved in a newer version of QLMW."), 1);
}

TEST(ProjectReader, NewerCreatorRevisionAsksAndNoEnds) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::No;
  // With creator revision 2.99.999 the reader asks whether to go on. No returns exactly -1.
  EXPECT_EQ(fx.Read(FileBuilder().Info(266, "2.99.999").Weapon("A").Bytes()), -1);
  ASSERT_EQ(fx.prompter.asked.size(), 1u);
  EXPECT_EQ(fx.prompter.asked[0].title, "Please Upgrade QLMW!");
}

// Reading stops at a second information section and keeps what it read.
TEST(ProjectReader, SecondInfoSectionIsAnError) {
  Fixture fx;
  // Weapon A, read before the second information section, stays listed. Weapon B after it is never
  // read, so the result is still non-negative.
  EXPECT_GE(fx.Read(FileBuilder().Info().Weapon("A").Info().Weapon("B").Bytes()), 0);
  ASSERT_EQ(fx.prompter.asked.size(), 1u);
  EXPECT_EQ(fx.prompter.asked[0].title, "QLMW File Error");
  EXPECT_NE(fx.prompter.asked[0].text.find("Source file block:  [Wepn]  (3)"), std::string::npos);
  EXPECT_NE(fx.prompter.asked[0].text.find("It holds 2 intact sections"), std::string::npos);
  EXPECT_EQ(fx.Listed(1), 1);
}

TEST(ProjectReader, UnbracketedTagShowsCorruptedDataMessage) {
  Fixture fx;
  // Bytes after the last section that do not start with a bracketed tag. The critical message
  // quotes the file name and the creator version taken from the information section.
  std::string bytes = FileBuilder().Info().Bytes() + "garbage!";
  EXPECT_GE(fx.Read(bytes), 0);
  ASSERT_EQ(fx.prompter.asked.size(), 1u);
  const auto& a = fx.prompter.asked[0];
  EXPECT_EQ(a.icon, PromptIcon::Critical);
  EXPECT_NE(a.text.find("QLMW could not load \"x.wew\" due to corrupted data"), std::string::npos);
  EXPECT_NE(a.text.find("Source QLMW version:  QLMW v2.64.270"), std::string::npos);
}

TEST(ProjectReader, HostileLengths) {
  struct Case {
    const char* name;
    std::int32_t length;
    bool loads;
  };
  // A negative length ends reading at the section (what came before stays);
  // one past the end still reads the fields.
  const Case cases[] = {
      {"negative", -5, false},
      {"minimum int", INT32_MIN, false},
      {"past the end", 0x7FFFFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    std::string bytes = FileBuilder().Info().Weapon("A").Bytes();
    // The value set here is replaced two lines down. The field is found from the tag instead.
    std::size_t lenAt = bytes.size() - 4;
    // Rewrite the weapon section's length field.
    std::size_t sectionAt = bytes.rfind("[Wepn]");
    lenAt = sectionAt + 8;
    // Writes the value least significant byte first. For example -5 becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i) bytes[lenAt + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(c.length) >> (8 * i)) & 0xFF);
    int rc = fx.Read(bytes);
    // Each length leaves the information section loaded. Only the weapon count differs from case
    // to case.
    EXPECT_GE(rc, 0);
    EXPECT_EQ(fx.Listed(1), c.loads ? 1 : 0);
    EXPECT_EQ(fx.target.ModOptions.FileName, "Mine.wdg");
    ExpectConsistent(fx.target);
  }
}

// A length field that is too short does not stop the fields from being
// read: the section loads with the size warning, and so does the next one.
TEST(ProjectReader, ShortLengthLoadsWithTheSizeWarning) {
  Fixture fx;
  CaptureLogSink log;
  // Weapons A and B get their own sections, so the test can tell whether a bad length in the first
  // one disturbs reading the second.
  std::string bytes = FileBuilder().Info().Weapon("A").Weapon("B").Bytes();
  std::size_t at = bytes.find("[Wepn]") + 8;
  // The real length is small, so its two upper bytes are already zero. Writing 5, 0 into the low
  // two bytes makes the field read 5.
  bytes[at] = 5;  // the first weapon claims 5 bytes only
  bytes[at + 1] = 0;
  EXPECT_GE(fx.Read(bytes), 0);
  // A length mismatch only writes to the log. No question is asked.
  EXPECT_TRUE(fx.prompter.asked.empty());
  EXPECT_TRUE(log.Contains("Size mismatch in weapons data"));
  EXPECT_TRUE(log.Contains("5 bytes expected"));
  EXPECT_EQ(fx.Listed(1), 2);
  ExpectConsistent(fx.target);
}

TEST(ProjectReader, LongerLengthWarnsAndGoesOn) {
  Fixture fx;
  CaptureLogSink log;
  std::string bytes = FileBuilder().Info().Weapon("A").Weapon("B").Bytes();
  std::size_t at = bytes.find("[Wepn]") + 8;
  // Raises the low byte of the first weapon's length, so the stored length and the bytes actually
  // read differ.
  bytes[at] = static_cast<char>(bytes[at] + 3);
  EXPECT_GE(fx.Read(bytes), 0);
  EXPECT_TRUE(log.Contains("Size mismatch in weapons data"));
  EXPECT_EQ(fx.Listed(1), 2);
  EXPECT_TRUE(fx.prompter.asked.empty());
}

TEST(ProjectReader, LoadErrorIsAskedOncePerFamily) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::Yes;
  FileBuilder b;
  // IDs holding a line break cannot be read, wherever the section ends.
  b.Info().Raw("[Snsr]", 265, "\x02" "A\n").Raw("[Snsr]", 265, "\x02" "C\n").Weapon("A");
  EXPECT_GE(fx.Read(b.Bytes()), 0);
  // Both sensor sections fail, but the question is asked only once for the family. Yes goes on, so
  // the weapon after them loads.
  EXPECT_EQ(fx.prompter.Count("Unable to load this WEW's Sensors data"), 1);
  EXPECT_EQ(fx.Listed(1), 1);
}

// The debug mode asks Abort, Retry or Ignore: Ignore goes on after the
// section, Abort discards, Retry reads on from where the fault was.
TEST(ProjectReader, DebugModeAsksAbortRetryIgnore) {
  struct Case {
    PromptAnswer answer;
    bool loads;
  };
  for (const Case& c : {Case{PromptAnswer::Ignore, true}, Case{PromptAnswer::Abort, false},
                        Case{PromptAnswer::Retry, true}}) {
    Fixture fx;
    // Exactly one scripted answer is given to the single Abort/Retry/Ignore question.
    fx.prompter.answers = {c.answer};
    ReadOptions options;
    options.debugMode = true;
    StandardAccess access = AccessTo(fx.standard);
    std::string bytes = FileBuilder().Info().Raw("[Snsr]", 265, "\x02" "A\n").Weapon("A").Bytes();
    // Called directly because Fixture::Read always passes default options, and this test needs
    // debugMode.
    int rc = ReadProjectBytes(bytes, "x.wew", fx.target, access, fx.prompter, options);
    EXPECT_EQ(rc >= 0, c.loads);
    ASSERT_EQ(fx.prompter.asked.size(), 1u);
    EXPECT_EQ(fx.prompter.asked[0].text,
              "Internal QLMW error #380.  What should be done?\n\nNotes:\nSelecting \"Retry\" may result in a "
              "program crash.\nPressing \"Abort\" will discard all loaded WEW data.\nSelect \"Ignore\" to try and "
              "continue loading this WEW.");
    EXPECT_EQ(fx.prompter.asked[0].buttons, PromptButtons::AbortRetryIgnore);
    if (c.loads) {
      EXPECT_EQ(fx.Listed(1), 1);
    }
  }
}

TEST(ProjectReader, NoToLoadErrorDiscardsAndFails) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::No;
  // Weapon A comes before the failing section, yet No discards it as well and the result is
  // negative.
  EXPECT_LT(fx.Read(FileBuilder().Info().Weapon("A").Raw("[Snsr]", 265, "\x02" "A\n").Bytes()), 0);
  EXPECT_EQ(fx.prompter.asked.size(), 1u);
}

TEST(ProjectReader, ControlCharactersInIdsAreRefused) {
  // Carriage return, line feed and NUL in an ID are each refused.
  for (std::string id : {std::string("A\rB"), std::string("A\nB"), std::string("A\0B", 3)}) {
    Fixture fx;
    fx.prompter.otherwise = PromptAnswer::Yes;
    // The return value is not checked. Only the one question and the single listed "Good" weapon
    // matter.
    fx.Read(FileBuilder().Info().Weapon(id).Weapon("Good").Bytes());
    EXPECT_EQ(fx.prompter.Count("Unable to load this WEW's Weapon data"), 1);
    ASSERT_EQ(fx.Listed(1), 1);
    ExpectConsistent(fx.target);
  }
}

TEST(ProjectReader, UnsafeNamesFromTheInfoSectionAreIgnored) {
  Fixture fx;
  FileBuilder b;
  // The information section is written by hand so it can carry corequisite entries. Each "{P}"
  // group holds a coded file name, a coded name and an I32, and "{E}" closes the list.
  std::size_t m = b.w.BeginSection("[Info]", 266);
  b.w.Plain("2.64.270");
  b.w.Plain(kStdName);
  // A mod file name that climbs out of its folder is dropped. The expected result is
  // "WeaponMod.wdg" rather than anything taken from the file.
  b.w.Coded("..\\..\\evil.wdg");
  b.w.Coded("Mod");
  b.w.I32(1);
  b.w.I16(0);
  b.w.Fixed("{P}");
  b.w.Coded("../x.wdg");
  b.w.Coded("X");
  b.w.I32(2);
  b.w.Fixed("{P}");
  b.w.Coded("ok.wdg");
  b.w.Coded("Ok");
  b.w.I32(3);
  b.w.Fixed("{E}");
  b.w.EndSection(m);
  WewWriter files;
  // Of these model files, only the three relative paths that stay below the folder are kept.
  // Drive-relative, absolute, parent-relative paths and one that climbs out through ".." are all
  // dropped.
  WriteModelFilesPayload(files, {"good.pie", "sub/y.pie", "models\\Gun.pie", "C:evil.pie", "..\\up.pie",
                                  "\\abs.pie", "/etc/x.pie", "a\\..\\..\\b.pie"});
  b.Raw("[File]", 260, files.Data());
  EXPECT_GE(fx.Read(b.Bytes()), 0);
  EXPECT_EQ(fx.target.ModOptions.FileName, "WeaponMod.wdg");
  ASSERT_EQ(fx.target.ModOptions.Corequisites.size(), 1u);
  EXPECT_EQ(fx.target.ModOptions.Corequisites[0].FileName, "ok.wdg");
  // Entries below the staging folder keep their folder; anything leaving it goes.
  EXPECT_EQ(fx.target.ModOptions.ModelFiles, (std::vector<std::string>{"good.pie", "sub/y.pie", "models\\Gun.pie"}));
}

TEST(ProjectReader, UnknownStandardLeavesProjectUnbased) {
  Fixture fx;
  // The default access does not know "Other.sdb". The project keeps that name, but no standard
  // items lie under the file's items.
  int rc = fx.Read(FileBuilder().Info(266, "2.64.270", "Other.sdb").Weapon("A").Bytes());
  EXPECT_EQ(rc, kResultCustomised);
  EXPECT_EQ(fx.target.StandardName, "Other.sdb");
  // The table has one slot, the file's weapon. Compare ReadsInfoAndMergesItemsOntoTheStandard,
  // where the new weapon comes after the standard's three.
  EXPECT_EQ(fx.target.Data.Table(1).SlotCount(), 1);
}

TEST(ProjectReader, OlderInfoSections) {
  struct Case {
    int version;
    std::string standard;
    std::string expectedStandard;
    std::int32_t expectedNumber;
  };
  // At version 261 there is no creator text and the number is 16-bit. At 261 and 264 the standard
  // text is mapped to a fixed standard name. From 265 the name is used as written.
  const Case cases[] = {
      {261, "1.10", "Version110.sdb", 0x1234},
      {264, "anything", "Version111.sdb", 0x12345678},
      {265, "Other.sdb", "Other.sdb", 0x12345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileBuilder b;
    std::size_t m = b.w.BeginSection("[Info]", static_cast<std::int16_t>(c.version));
    if (c.version >= 263) b.w.Plain("2.10.100");
    b.w.Plain(c.standard);
    b.w.Coded("f.wdg");
    b.w.Coded("F");
    if (c.version == 261) {
      b.w.I16(0x1234);
    } else {
      b.w.I32(0x12345678);
    }
    b.w.Fixed("{E}");
    b.w.EndSection(m);
    Fixture fx;
    CaptureLogSink log;
    EXPECT_GE(fx.Read(b.Weapon("A").Bytes()), 0);
    EXPECT_EQ(fx.target.StandardName, c.expectedStandard);
    EXPECT_EQ(fx.target.ModOptions.Number, c.expectedNumber);
    EXPECT_EQ(fx.target.ModOptions.FileName, "f.wdg");
    EXPECT_EQ(fx.target.CreatorRevision, c.version >= 263 ? 100 : 0);
    // No size warning shows the reader takes exactly the fields each version wrote.
    EXPECT_FALSE(log.Contains("Size mismatch"));
  }
}

TEST(ProjectReader, PlainTextKindIsRefused) {
  Fixture fx;
  // Builds without the built-in header so that a header of a different kind can be put in front.
  std::string bytes = "QLMW 2.6.4.Plain  " + FileBuilder(false).Info().Bytes();
  EXPECT_LT(fx.Read(bytes), 0);
  ASSERT_EQ(fx.prompter.asked.size(), 1u);
  EXPECT_EQ(fx.prompter.asked[0].text, "Plain-text QLMW data not supported now. Sorry!");
  EXPECT_EQ(fx.prompter.asked[0].title, "Feature Not Available");
}

TEST(ProjectReader, ProgressTextsWhileReading) {
  Fixture fx;
  std::vector<std::string> texts;
  ReadOptions options;
  options.showProgress = true;
  options.status = [&](const std::string& t) { texts.push_back(t); };
  StandardAccess access = AccessTo(fx.standard);
  // Makes every standard name load to the fixture's standard, so the switch to "Other.sdb"
  // succeeds and its status line appears first.
  access.load = [&](const std::string&) { return &fx.standard; };
  std::string bytes = FileBuilder().Info(266, "2.64.270", "Other.sdb").Weapon("A").Weapon("B").Bytes();
  EXPECT_GE(ReadProjectBytes(bytes, "x.wew", fx.target, access, fx.prompter, options), 0);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Switching to Other.sdb standard...");
  for (std::size_t i = 1; i < texts.size(); ++i) {
    EXPECT_TRUE(texts[i].starts_with("Reading x.wew (")) << texts[i];
    EXPECT_TRUE(texts[i].ends_with("%)...")) << texts[i];
  }
  // The last progress text is 99%, not 100%.
  EXPECT_EQ(texts.back(), "Reading x.wew (99%)...");
}

TEST(ProjectReader, FamiliesStopAtTheSlotLimit) {
  Fixture fx;
  fx.prompter.otherwise = PromptAnswer::Yes;
  FileBuilder b;
  b.Info();
  // 32770 weapons: the 3 standard slots plus 32764 file weapons fill the limit of 32767, and the
  // remaining 6 are refused.
  for (int i = 0; i < 32770; ++i) b.Weapon("W" + std::to_string(i));
  EXPECT_GE(fx.Read(b.Bytes()), 0);
  // Only the first refused weapon asks, with code #9. Yes keeps what fits.
  EXPECT_EQ(fx.prompter.Count("Unable to load this WEW's Weapon data due to internal QLMW error, code #9"), 1);
  EXPECT_EQ(fx.prompter.asked.size(), 1u);
  EXPECT_EQ(fx.target.Data.Table(1).SlotCount(), 32767);
  EXPECT_EQ(fx.Listed(1), 32767 - 3);
  ExpectConsistent(fx.target);
}

TEST(ProjectReader, TruncationAtEveryOffsetEndsCleanly) {
  const DataSet standard = SmallStandard();
  Project p = EmptyProject(standard);
  // One listed item per family, a customised row in both the warhead and the terrain table, and a
  // model file, so that every section kind appears in the image.
  for (int f = 1; f <= kFamilyCount; ++f) List(p, Rec(f, "T" + std::to_string(f), 1));
  p.Data.Warheads.Rows[1].Customised = true;
  p.Data.Terrain.Rows[0].Customised = true;
  p.ModOptions.ModelFiles = {"m.pie"};
  WewWriter w;
  // All 18 values start at zero.
  std::array<std::int16_t, 18> v{};
  ASSERT_TRUE(WriteProjectImage(p, w, v, kCreatorVersion));
  const std::string full = w.Data();
  for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
    // Reads every strict prefix, from the empty file up to one byte short of the whole file.
    for (std::size_t n = 0; n < full.size(); ++n) {
      Fixture fx;
      fx.prompter.otherwise = answer;
      int rc = fx.Read(full.substr(0, n));
      ExpectConsistent(fx.target);
      EXPECT_LE(fx.prompter.asked.size(), 20u);
      // When the last question was a Yes/No and No was the answer, the read must report failure.
      if (answer == PromptAnswer::No && !fx.prompter.asked.empty() &&
          fx.prompter.asked.back().buttons == PromptButtons::YesNo) {
        EXPECT_LT(rc, 0) << n;
      }
    }
  }
}

}  // namespace
}  // namespace qlmw
