/*
 * Exercises the database text loader through its three entry points: Load_DTB_Bytes on raw file
 * text, Load_DTB on a prepared DtbLines list, and Load_DTB on a base directory plus a file name.
 * Each test checks what lands in the Standard it fills. The cases cover the header check,
 * per-section versions, the New, Edit and Remove section modes, the null item's slot, oversized
 * tables, dropped records and the reader staying in step, neighbour-based placement, and refused
 * file names. CaptureLogSink and WarningCollector objects are created before a load so they can
 * see the log lines and warnings it emits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/CaptureLogSink.h"
#include "base/WarningCollector.h"
#include "databases/DtbLines.h"
#include "databases/DtbLoader.h"
#include "databases/ItemPlacement.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// One first-line variant, with the return code Load_DTB_Bytes must give and, for an accepted
// header, the version line it must log.
struct HeaderCase {
  const char* first;
  int result;
  const char* versionLog;  // expected "- File Version" line, "" when rejected
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// A one-record SoundFX section follows every header, so an accepted header shows up as exactly one
// sound and a rejected one as none.
TEST_P(HeaderTest, ChecksFirstLine) {
  CaptureLogSink log;
  Standard s;
  const std::string text = std::string(GetParam().first) + "\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\nEnd.SoundFX\r\n";
  std::string error;
  // The error text is an out-parameter; it is only checked for rejected headers, where it must not
  // be empty.
  EXPECT_EQ(Load_DTB_Bytes(text, "x.dtb", s, &error), GetParam().result);
  if (GetParam().result == kLoadOk) {
    EXPECT_TRUE(log.Contains(GetParam().versionLog));
    EXPECT_EQ(s.Sounds.Count(), 1);
  } else {
    // The rejection line is matched exactly as logged, formatting codes included.
    EXPECT_TRUE(log.Contains("]{\\cf12 Error!  Invalid database, cannot load}"));
    EXPECT_EQ(s.Sounds.Count(), 0);
    EXPECT_FALSE(error.empty());
  }
}

// The logged version joins the two digits, so "2.9" gives 29; text after ".Text" is ignored. A dot
// or a space may follow the tag. A non-digit minor version, major version 3, a lower-case tag, a
// cut-short "Tex", a quoted header and an empty line are all refused.
INSTANTIATE_TEST_SUITE_P(
    Versions, HeaderTest,
    ::testing::Values(HeaderCase{"QLMW 2.0.Text", kLoadOk, "- File Version {\\cf2 20}"},
                      HeaderCase{"QLMW 2.1.Text", kLoadOk, "- File Version {\\cf2 21}"},
                      HeaderCase{"QLMW 2.9.Text and more", kLoadOk, "- File Version {\\cf2 29}"},
                      // the form the database writers produce loads back
                      HeaderCase{"QLMW.2.0.Text", kLoadOk, "- File Version {\\cf2 20}"},
                      HeaderCase{"QLMW 2.x.Text", kLoadInvalid, ""}, HeaderCase{"QLMW 3.0.Text", kLoadInvalid, ""},
                      HeaderCase{"qlmw 2.0.Text", kLoadInvalid, ""}, HeaderCase{"QLMW 2.0.Tex", kLoadInvalid, ""},
                      HeaderCase{"\"QLMW.2.0.Text\"", kLoadInvalid, ""}, HeaderCase{"", kLoadInvalid, ""}));

// The New line names version 201, so its record is read after a kind line (.MOUNT). The Edit line
// names none, so it falls back to the file's 21 and reads the kind word ("BODY") as the first
// value. The test expects kinds 1 and 6 respectively.
TEST(DtbLoaderTest, SectionVersionComesFromTheLineElseTheFile) {
  // Version 201 reads kind lines; version 21 reads a kind word per record.
  Standard s;
  const std::string text =
      "QLMW 2.1.Text\r\nNew.Graphix.201\r\n.MOUNT\r\n\"A\",\"a.pie\"\r\nEnd.Graphix\r\n"
      "Edit.Graphix\r\n\"BODY\",\"B\",\"\",\"\",\"b.pie\"\r\nEnd.Graphix\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "g.dtb", s), kLoadOk);
  ASSERT_EQ(s.Graphics.Count(), 2);
  // Graphics slots count from 1.
  EXPECT_EQ(s.Graphics.At(1), (NamedFile{1, "A", "a.pie"}));
  EXPECT_EQ(s.Graphics.At(2), (NamedFile{6, "B", "b.pie"}));
}

// ZNULLBRAIN comes second in the file, but it must take slot 1 and push CMD1 to slot 2. Three
// records therefore still give three slots, with none overwritten.
TEST(DtbLoaderTest, NullRecordAlwaysGoesToSlotOneWithoutLosingAnItem) {
  Standard s;
  const std::string text =
      "QLMW 2.0.Text\r\nNew.Brains\r\n"
      "\"CMD1\",\"One\",0,1,2,3,\"\"\r\n"
      "\"ZNULLBRAIN\",\"None\",0,0,0,0,\"\"\r\n"
      "\"CMD2\",\"Two\",0,1,2,3,\"\"\r\nEnd.Brains\r\n"
      "New.Weps\r\nEnd.Weps\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "b.dtb", s), kLoadOk);
  const FamilyTable& brains = s.Data.Table(Family::Commanders);
  ASSERT_EQ(brains.SlotCount(), 3);
  EXPECT_EQ(brains.Items[1].ID, "ZNULLBRAIN");
  EXPECT_EQ(brains.Items[2].ID, "CMD1");
  EXPECT_EQ(brains.Items[3].ID, "CMD2");
  // An empty New.Weps keeps only the reserved null slot.
  EXPECT_EQ(s.Data.Table(Family::Weapons).SlotCount(), 1);
}

// Both loads go into the same Standard, so the second New.SoundFX must discard a and b rather than
// add to them.
TEST(DtbLoaderTest, NewSectionReplacesEarlierOneEditPatches) {
  Standard s;
  const std::string first = "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\n\"b\",\"b.wav\"\r\nEnd.SoundFX\r\n";
  const std::string second = "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"c\",\"c.wav\"\r\nEnd.SoundFX\r\n";
  ASSERT_EQ(Load_DTB_Bytes(first, "1.dtb", s), kLoadOk);
  ASSERT_EQ(Load_DTB_Bytes(second, "2.dtb", s), kLoadOk);
  ASSERT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Sounds.At(1).Name, "c");
}

// Remove records use the Edit layout: ID, preceding-item ID, following-item ID, name, then the
// values. F1 is replaced in place. F0 names F2 as its following item, so it is inserted at slot 2
// and F2 moves to slot 3.
TEST(DtbLoaderTest, RemoveSectionsActLikeEditAndDeleteNothing) {
  Standard s;
  const std::string text =
      "QLMW 2.0.Text\r\nNew.Features\r\n"
      "\"F1\",\"One\",1,1,1,1,1,\"\",0,0,0\r\n\"F2\",\"Two\",1,1,1,1,1,\"\",0,0,0\r\nEnd.Features\r\n"
      "Remove.Features\r\n\"F1\",\"\",\"\",\"One again\",2,1,1,1,1,\"\",0,0,0\r\n"
      "\"F0\",\"\",\"F2\",\"New\",2,1,1,1,1,\"\",0,0,0\r\nEnd.Features\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "r.dtb", s), kLoadOk);
  const FamilyTable& features = s.Data.Table(Family::Features);
  ASSERT_EQ(features.SlotCount(), 3);
  EXPECT_EQ(features.Items[1].Name, "One again");
  EXPECT_EQ(features.Items[2].ID, "F0");
  EXPECT_EQ(features.Items[3].ID, "F2");
}

TEST(DtbLoaderTest, OversizeWarheadChartDropsExtraValuesWithALogLine) {
  CaptureLogSink log;
  Standard s;
  // "7,14" gives the chart's row and column counts. Then come seven name/code pairs, fourteen
  // label pairs and seven lines of fourteen values.
  std::string text = "QLMW 2.0.Text\r\nNew.Modify\r\n7,14\r\n";
  for (int r = 1; r <= 7; ++r) text += "\"R" + std::to_string(r) + "\",\"CODE" + std::to_string(r) + "\",";
  text += "\r\n";
  for (int c = 1; c <= 14; ++c) text += "\"C" + std::to_string(c) + "\",\"G" + std::to_string(c) + "\",";
  text += "\r\n";
  for (int r = 1; r <= 7; ++r) {
    // Each value is row×100+column, so it names its own cell: 613 is row 6, column 13, and the
    // indexes are 1-based.
    for (int c = 1; c <= 14; ++c) text += std::to_string(r * 100 + c) + ",";
    text += "\r\n";
  }
  // The SoundFX section after the chart only loads correctly if the chart reader consumed exactly
  // its own values, dropped ones included.
  text += "End.Modify\r\nNew.SoundFX\r\n\"after\",\"x.wav\"\r\nEnd.SoundFX\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "w.dtb", s), kLoadOk);
  const WarheadChart& chart = s.Data.Warheads;
  EXPECT_EQ(chart.Rows[6].DisplayName, "R6");
  EXPECT_EQ(chart.Rows[6].GameCode, "CODE6");
  EXPECT_EQ(chart.Rows[1].Values[1], 101);
  EXPECT_EQ(chart.Rows[6].Values[13], 613);
  EXPECT_EQ(chart.Columns[13].Label, "C13");
  EXPECT_TRUE(log.Contains("extra values dropped"));
  // The reader stayed in step: the next section is read normally.
  ASSERT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Sounds.At(1).Name, "after");
}

TEST(DtbLoaderTest, OversizeTerrainDropsExtraValuesWithALogLine) {
  CaptureLogSink log;
  Standard s;
  std::string text = "QLMW 2.0.Text\r\nNew.Terrain\r\n";
  // 120 values are read row by row. Index [8][12] holding 116 fits 13 values per zero-based row
  // (8×13+12), and 117 kept values leave 3 dropped.
  for (int i = 0; i < 120; ++i) text += std::to_string(i) + ",";
  text += "\r\nEnd.Terrain\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "t.dtb", s), kLoadOk);
  EXPECT_EQ(s.Data.Terrain.Rows[8].Values[12], 116);
  EXPECT_TRUE(log.Contains("3 extra values dropped"));
}

TEST(DtbLoaderTest, BadOrCutRecordsAreDroppedAndReadingStaysInStep) {
  CaptureLogSink log;
  Standard s;
  const std::string text =
      "QLMW 2.0.Text\r\nNew.Features\r\n"
      "\"F1\",\"One\",1,1,1,1,1,\"\",0,0,0\r\n"
      "\"F2\",\"Two\",1,1,1,1,4294967296,\"\",0,0,0\r\n"
      "\"F3\",\"Three\",2,1,1,1,1,\"\",0,0,0\r\n"
      "\"F4\",\"Cut\",2,1\r\nEnd.Features\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "f.dtb", s), kLoadOk);
  const FamilyTable& features = s.Data.Table(Family::Features);
  // F3 still loads after the bad F2, which shows that a dropped record does not shift the reading
  // of the next one.
  ASSERT_EQ(features.SlotCount(), 2);
  EXPECT_EQ(features.Items[1].ID, "F1");
  EXPECT_EQ(features.Items[2].ID, "F3");
  EXPECT_TRUE(log.Contains("f.dtb line 4 [Features] F2: Parms 5: expected a number, found \"4294967296\"; record dropped"));
  EXPECT_TRUE(log.Contains("f.dtb line 6 [Features] F4: the section ends inside the record: expected 11 values, found 4"));
}

// One sensors-section record placed against an existing ECM list, with the neighbour IDs it names
// and the list expected afterwards.
struct EcmPlacementCase {
  const char* name;
  const char* mode;      // section line head: "Edit" or "New"
  const char* id;
  const char* before;
  const char* after;
  std::vector<std::string> ecms;  // ECM list afterwards
  // Makes failure output show the case name rather than a byte dump of the struct.
  friend void PrintTo(const EcmPlacementCase& c, std::ostream* os) { *os << c.name; }
};

class EcmPlacementTest : public ::testing::TestWithParam<EcmPlacementCase> {};

// ECM records of a combined sensors section go to the ECM list; in an Edit
// section their neighbour fields place them.
TEST_P(EcmPlacementTest, EcmRecordsOfASensorsSection) {
  const EcmPlacementCase& c = GetParam();
  Standard s;
  // Three ECMs, null item first, are loaded first. The sensors section, version 210, then adds one
  // record whose last two values are its preceding and following neighbour IDs.
  const std::string text = std::string("QLMW 2.0.Text\r\nNew.ECMs\r\n") +
                           "\"ZNULLECM\",\"None\",0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0\r\n"
                           "\"E1\",\"One\",1,0,0,1,1,1,1,1,1,1,1,\"0\",\"0\",1\r\n"
                           "\"E2\",\"Two\",1,0,0,2,2,2,2,2,2,2,2,\"0\",\"0\",1\r\nEnd.ECMs\r\n" +
                           c.mode + ".Sensors.210\r\n\"" + c.id + "\",\"Placed\",1,0,1,0,7,7,7,7,7,7,7,7,7,\"0\",\"0\",1," +
                           "\"" + c.before + "\",\"" + c.after + "\"\r\nEnd.Sensors\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "e.dtb", s), kLoadOk);
  const FamilyTable& ecms = s.Data.Table(Family::ECMs);
  std::vector<std::string> ids;
  // Items is indexed by slot, so the loop runs from 1 to SlotCount inclusive.
  for (int slot = 1; slot <= ecms.SlotCount(); ++slot) ids.push_back(ecms.Items[static_cast<std::size_t>(slot)].ID);
  EXPECT_EQ(ids, c.ecms);
  // FindItem returns the slot of the ID, so a positive result means the record was stored.
  const int placed = FindItem(static_cast<int>(Family::ECMs), s.Data, c.id);
  ASSERT_GT(placed, 0);
  EXPECT_EQ(ecms.Items[static_cast<std::size_t>(placed)].Name, "Placed");
  EXPECT_EQ(ecms.Items[static_cast<std::size_t>(placed)].Parm(9), 7);
  // The sensor layout's range means nothing for an ECM: it is not kept.
  EXPECT_EQ(ecms.Items[static_cast<std::size_t>(placed)].Parm(8), 0);
}

// Construction turrets of a combined repair section keep nothing of the
// repair layout's type and repair time, so two files that differ only there
// hold the same trucks.
TEST(DtbLoaderTest, TrucksOfARepairSectionKeepNoUnusedValues) {
  Standard s;
  // The two records differ only in their third and seventh values. The first lands in the truck
  // list and the second in the repair list.
  const std::string text = std::string("QLMW 2.0.Text\r\nNew.Repair.210\r\n") +
                           "\"QT-X\",\"Truck\",0,1,0,0,5,6,7,8,9,10,11,13,\"0\",\"0\",12,1\r\n" +
                           "\"QR-X\",\"Repair\",1,1,0,0,1,6,7,8,9,10,11,13,\"0\",\"0\",12,1\r\nEnd.Repair\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "r.dtb", s), kLoadOk);
  const int truck = FindItem(static_cast<int>(Family::Trucks), s.Data, "QT-X");
  ASSERT_GT(truck, 0);
  const ItemRecord& t = s.Data.Table(Family::Trucks).Items[static_cast<std::size_t>(truck)];
  // The truck record had nonzero values for these parms, yet both must come out 0, while its 13 is
  // kept as Parm 8.
  EXPECT_EQ(t.Parm(1), 0);
  EXPECT_EQ(t.Parm(9), 0);
  EXPECT_EQ(t.Parm(8), 13);  // construction points
  const int repair = FindItem(static_cast<int>(Family::Repairs), s.Data, "QR-X");
  ASSERT_GT(repair, 0);
  EXPECT_EQ(s.Data.Table(Family::Repairs).Items[static_cast<std::size_t>(repair)].Parm(9), 12);
}

// The following-item field wins over the preceding one, and the null item always stays first. When
// neither neighbour is known the record is appended, and a known ID is replaced where it stands,
// whatever its neighbours say.
INSTANTIATE_TEST_SUITE_P(
    Cases, EcmPlacementTest,
    ::testing::Values(
        EcmPlacementCase{"BeforeTheFollowingItem", "Edit", "EX", "E1", "E2", {"ZNULLECM", "E1", "EX", "E2"}},
        EcmPlacementCase{"FollowingItemWins", "Edit", "EX", "E2", "E1", {"ZNULLECM", "EX", "E1", "E2"}},
        EcmPlacementCase{"AfterThePrecedingItem", "Edit", "EX", "ZNULLECM", "nope", {"ZNULLECM", "EX", "E1", "E2"}},
        EcmPlacementCase{"NeverInFrontOfTheNullItem", "Edit", "EX", "", "ZNULLECM", {"ZNULLECM", "EX", "E1", "E2"}},
        EcmPlacementCase{"UnknownNeighboursAppend", "Edit", "EX", "nope", "", {"ZNULLECM", "E1", "E2", "EX"}},
        EcmPlacementCase{"KnownIdIsReplacedInPlace", "Edit", "E1", "", "E2", {"ZNULLECM", "E1", "E2"}},
        // A New section does not empty the ECM list: replace, else append.
        EcmPlacementCase{"NewSectionReplaces", "New", "E1", "", "", {"ZNULLECM", "E1", "E2"}},
        EcmPlacementCase{"NewSectionAppends", "New", "EX", "", "", {"ZNULLECM", "E1", "E2", "EX"}}),
    [](const ::testing::TestParamInfo<EcmPlacementCase>& info) { return std::string(info.param.name); });

TEST(DtbLoaderTest, PropulsionTriplesFindTheirChassisInAnyCase) {
  Standard s;
  const std::string text =
      "QLMW 2.0.Text\r\nNew.Bodys\r\n"
      "\"ZNULLBODY\",\"None\",0,0,0,0,0,0,0,0,0,0,0,0,0,\"0\",\"0\",0\r\n"
      "\"QB-Skiff\",\"Skiff\",1,0,0,0,40,250,80,10,900,1200,8,5,180,\"BODY\",\"0\",1\r\nEnd.Bodys\r\n"
      "New.Props\r\n\"QP-Wheels\",\"Wheels\",1,0,0,1,50,50,20,2,900,60,60,\"WHEELS\",1\r\n"
      "\"qb-SKIFF\",\"LEFT\",\"RIGHT\"\r\n\"QB-Nobody\",\"L\",\"R\"\r\n\"\"\r\nEnd.Props\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "p.dtb", s), kLoadOk);
  const FamilyTable& props = s.Data.Table(Family::Propulsions);
  ASSERT_EQ(props.SlotCount(), 1);
  const ItemRecord& wheels = props.Items[1];
  // Stored under the chassis's own ID; the unknown chassis is dropped.
  const std::vector<std::string> stris{"", "WHEELS.PIE", "QB-Skiff", "LEFT.PIE", "RIGHT.PIE"};
  EXPECT_EQ(wheels.Stris, stris);
}

TEST(DtbLoaderTest, DescriptionDataSkipsKeyLinesOutsideSections) {
  Standard s;
  // The list has no version header, yet the load succeeds: the key=value lines before and after
  // the section are passed over.
  DtbLines lines({"id=ignored", "New.SoundFX", "\"a\",\"a.wav\"", "End.SoundFX", "name=x=y"});
  EXPECT_EQ(Load_DTB(lines, "Std.sdb", s), kLoadOk);
  EXPECT_EQ(s.Sounds.Count(), 1);
  // The whole list must be consumed, including the trailing key line.
  EXPECT_TRUE(lines.AtEnd());
}

// A damaged message section whose records read "0" as their ID: references
// write "0" for no item, so such a record is dropped with a warning instead
// of being kept (twice here) where nothing could find it.
TEST(DtbLoaderTest, DamagedMessagesNeverKeepAnIdTwice) {
  // The sink keeps the loader's log lines out of the test output. The collector gathers the
  // warnings checked at the end.
  CaptureLogSink quiet;
  WarningCollector warnings;
  Standard s;
  // The explicit length makes the string_view hold exactly these 41 bytes.
  DtbLines lines = DtbLines::FromBytes(
      std::string_view("New.Msgs\n0,\n,\n\"\n\xFF\n,\nC\nC\n0\nC\nC\nC\n\"\n,\nC\nC\nC", 41));
  Load_DTB(lines, "Std.sdb", s);
  const FamilyTable& t = s.Data.Table(static_cast<int>(Family::Messages));
  std::vector<std::string> ids;
  for (int slot = 1; slot <= t.SlotCount(); ++slot) ids.push_back(t.Items[static_cast<std::size_t>(slot)].ID);
  // After sorting, adjacent_find finds any ID that occurs twice.
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << ::testing::PrintToString(ids);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "0"), 0) << ::testing::PrintToString(ids);
  bool told = false;
  // At least one warning must name ID "0" and this file.
  for (const LoadWarning& w : warnings.Items()) told = told || (w.Id == "0" && w.File == "Std.sdb");
  EXPECT_TRUE(told) << ::testing::PrintToString(warnings.Warnings());
}

TEST(DtbLoaderTest, FileFormRefusesMissingAndOutsideNames) {
  // The tree is built under the system temp directory and removed at the end; every check before
  // the removal is an EXPECT, so the removal always runs.
  const auto dir = std::filesystem::temp_directory_path() / "qlmw_dtb_loader_test";
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "ok.dtb", std::ios::binary) << "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\nEnd.SoundFX\r\n";
  Standard s;
  EXPECT_EQ(Load_DTB(dir, "", s), kLoadEmptyName);
  EXPECT_EQ(Load_DTB(dir, "missing.dtb", s), kLoadNotFound);
  // The path reaches a real file, but it is still refused because it climbs out of the base
  // directory through "..".
  EXPECT_EQ(Load_DTB(dir / "sub", "..\\sub\\ok.dtb", s), kLoadNotFound);
  EXPECT_EQ(Load_DTB(dir, "/etc/passwd", s), kLoadNotFound);
  // No refused name may have loaded anything.
  EXPECT_EQ(s.Sounds.Count(), 0);
  // Backslashes in a name work as directory separators.
  EXPECT_EQ(Load_DTB(dir, "sub\\ok.dtb", s), kLoadOk);
  EXPECT_EQ(s.Sounds.Count(), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

// Records past a full list are summed up in one warning, not one each.
TEST(DtbLoaderTest, AFullListDropsTheRestWithOneWarning) {
  // The New section fills the list to kMaxSlots. The Edit section then adds five new IDs and
  // re-sends F7.
  CaptureLogSink log;
  std::string text = "QLMW 2.0.Text\r\nNew.Features\r\n";
  for (int i = 1; i <= kMaxSlots; ++i) text += "\"F" + std::to_string(i) + "\",\"\",1,1,1,1,1,\"\",0,0,0\r\n";
  text += "End.Features\r\nEdit.Features\r\n";
  for (int i = 1; i <= 5; ++i) text += "\"X" + std::to_string(i) + "\",\"\",\"\",\"\",1,1,1,1,1,\"\",0,0,0\r\n";
  text += "\"F7\",\"\",\"\",\"Seven\",1,1,1,1,1,\"\",0,0,0\r\nEnd.Features\r\n";
  Standard s;
  // The collector only sees warnings emitted while it exists, so it is created before the load.
  WarningCollector warnings;
  ASSERT_EQ(Load_DTB_Bytes(text, "full.dtb", s), kLoadOk);
  const FamilyTable& features = s.Data.Table(Family::Features);
  EXPECT_EQ(features.SlotCount(), kMaxSlots);
  EXPECT_EQ(features.Items[7].Name, "Seven");  // a known ID still replaces its item
  ASSERT_EQ(warnings.Count(), 1) << warnings.Warnings()[0];
  // The warning lands on the first dropped record: header (1), New (2), kMaxSlots records, End,
  // Edit, then X1 at line kMaxSlots+5.
  EXPECT_EQ(warnings.Warnings()[0],
            "full.dtb line " + std::to_string(kMaxSlots + 5) +
                " [Features] X1: the list is full (32767 items): 5 records from this one on dropped");
}

}  // namespace
}  // namespace qlmw
