#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/CaptureLogSink.h"
#include "databases/DtbLoader.h"
#include "model/Family.h"

namespace qlmw {
namespace {

struct HeaderCase {
  const char* first;
  int result;
  const char* versionLog;  // expected "- File Version" line, "" when rejected
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, ChecksFirstLine) {
  CaptureLogSink log;
  Standard s;
  const std::string text = std::string(GetParam().first) + "\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\nEnd.SoundFX\r\n";
  std::string error;
  EXPECT_EQ(Load_DTB_Bytes(text, "x.dtb", s, &error), GetParam().result);
  if (GetParam().result == kLoadOk) {
    EXPECT_TRUE(log.Contains(GetParam().versionLog));
    EXPECT_EQ(s.Sounds.Count(), 1);
  } else {
    EXPECT_TRUE(log.Contains("]{\\cf12 Error!  Invalid database, cannot load}"));
    EXPECT_EQ(s.Sounds.Count(), 0);
    EXPECT_FALSE(error.empty());
  }
}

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

TEST(DtbLoaderTest, SectionVersionComesFromTheLineElseTheFile) {
  // Version 201 reads kind lines; version 21 reads a kind word per record.
  Standard s;
  const std::string text =
      "QLMW 2.1.Text\r\nNew.Graphix.201\r\n.MOUNT\r\n\"A\",\"a.pie\"\r\nEnd.Graphix\r\n"
      "Edit.Graphix\r\n\"BODY\",\"B\",\"\",\"\",\"b.pie\"\r\nEnd.Graphix\r\n";
  ASSERT_EQ(Load_DTB_Bytes(text, "g.dtb", s), kLoadOk);
  ASSERT_EQ(s.Graphics.Count(), 2);
  EXPECT_EQ(s.Graphics.At(1), (NamedFile{1, "A", "a.pie"}));
  EXPECT_EQ(s.Graphics.At(2), (NamedFile{6, "B", "b.pie"}));
}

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

TEST(DtbLoaderTest, NewSectionReplacesEarlierOneEditPatches) {
  Standard s;
  const std::string first = "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\n\"b\",\"b.wav\"\r\nEnd.SoundFX\r\n";
  const std::string second = "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"c\",\"c.wav\"\r\nEnd.SoundFX\r\n";
  ASSERT_EQ(Load_DTB_Bytes(first, "1.dtb", s), kLoadOk);
  ASSERT_EQ(Load_DTB_Bytes(second, "2.dtb", s), kLoadOk);
  ASSERT_EQ(s.Sounds.Count(), 1);
  EXPECT_EQ(s.Sounds.At(1).Name, "c");
}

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
  std::string text = "QLMW 2.0.Text\r\nNew.Modify\r\n7,14\r\n";
  for (int r = 1; r <= 7; ++r) text += "\"R" + std::to_string(r) + "\",\"CODE" + std::to_string(r) + "\",";
  text += "\r\n";
  for (int c = 1; c <= 14; ++c) text += "\"C" + std::to_string(c) + "\",\"G" + std::to_string(c) + "\",";
  text += "\r\n";
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= 14; ++c) text += std::to_string(r * 100 + c) + ",";
    text += "\r\n";
  }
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
  ASSERT_EQ(features.SlotCount(), 2);
  EXPECT_EQ(features.Items[1].ID, "F1");
  EXPECT_EQ(features.Items[2].ID, "F3");
  EXPECT_TRUE(log.Contains("Record F2 skipped"));
  EXPECT_TRUE(log.Contains("Incomplete record F4"));
}

TEST(DtbLoaderTest, DescriptionDataSkipsKeyLinesOutsideSections) {
  Standard s;
  DtbLines lines({"id=ignored", "New.SoundFX", "\"a\",\"a.wav\"", "End.SoundFX", "name=x=y"});
  EXPECT_EQ(Load_DTB(lines, "Std.sdb", s), kLoadOk);
  EXPECT_EQ(s.Sounds.Count(), 1);
  EXPECT_TRUE(lines.AtEnd());
}

TEST(DtbLoaderTest, FileFormRefusesMissingAndOutsideNames) {
  const auto dir = std::filesystem::temp_directory_path() / "qlmw_dtb_loader_test";
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "ok.dtb", std::ios::binary) << "QLMW 2.0.Text\r\nNew.SoundFX\r\n\"a\",\"a.wav\"\r\nEnd.SoundFX\r\n";
  Standard s;
  EXPECT_EQ(Load_DTB(dir, "", s), kLoadEmptyName);
  EXPECT_EQ(Load_DTB(dir, "missing.dtb", s), kLoadNotFound);
  EXPECT_EQ(Load_DTB(dir / "sub", "..\\sub\\ok.dtb", s), kLoadNotFound);
  EXPECT_EQ(Load_DTB(dir, "/etc/passwd", s), kLoadNotFound);
  EXPECT_EQ(s.Sounds.Count(), 0);
  EXPECT_EQ(Load_DTB(dir, "sub\\ok.dtb", s), kLoadOk);
  EXPECT_EQ(s.Sounds.Count(), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qlmw
