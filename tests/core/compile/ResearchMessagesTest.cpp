/*
 * Tests the research message writer and reader. The writer turns the message records of a project
 * and its standard into six comma-separated message files plus ResStrings.txt, and the reader
 * rebuilds message records from those files. The fixture holds one unlisted standard message, one
 * listed project message whose texts contain a quote and a tab, and one excluded message. The
 * golden test pins the exact bytes. Later tests check line shape, failure cases and what survives
 * a write followed by a read, feeding either the writer's output or hand-made files to
 * ResearchMessagesReader.
 */
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "compile/ResearchMessagesReader.h"
#include "compile/ResearchMessagesWriter.h"
#include "CompileFakes.h"
#include "CompileTestData.h"
#include "WriterRun.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;
using test::RunWriter;

// Builds a family-13 record with an empty name. Stri 1 holds the movie, Stri 2 to 5 the line keys
// and Stri 6 to 9 the texts, so with one text and no keys only Stri 1 and 6 are set.
ItemRecord Message(const std::string& id, const std::string& movie, std::vector<std::string> texts,
                   std::vector<std::string> keys = {}) {
  ItemRecord m = Item(13, id, "");
  m.SetStri(1, movie);
  for (std::size_t i = 0; i < keys.size(); ++i) m.SetStri(2 + static_cast<int>(i), keys[i]);
  for (std::size_t i = 0; i < texts.size(); ++i) m.SetStri(6 + static_cast<int>(i), texts[i]);
  return m;
}

// What the message files carry of a message: its ID, movie, line keys and texts.
std::vector<std::string> Carried(const ItemRecord& m) {
  // Name, flags, family and exclusion are left out, so two equal Carried vectors may still differ
  // in those.
  std::vector<std::string> v = {m.ID};
  for (int i = 1; i <= 9; ++i) v.push_back(m.Stri(i));
  return v;
}

// The first line of each of the six message files, in the order the writer returns them:
// ResMessages1, 12, 2, 23, 3 and All.
const char* kNullLines[] = {
    "RES_MSG_NULL1,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
    "RES_MSG_NULL2,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
    "RES_MSG_NULL3,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
    "RES_MSG_NULL4,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
    "RES_MSG_NULL5,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
    "RES_MSG_NULL6,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n",
};

class ResearchMessagesTest : public testing::Test {
 protected:
  ResearchMessagesTest() {
    // A message kept by the standard and never listed is written too: the
    // files hold every message of the data set.
    AddSlot(standard, Family::Messages, Message("MSG_Std", "res_std.rpl", {"Standard"}));
    project = test::ProjectOn(standard);
    // MSG_A gets four empty keys so the golden output shows the writer builds keys from the ID
    // instead of copying Stri 2 to 5. Its texts cover a double quote, a tab, an empty text and a
    // plain one.
    int a = AddSlot(project.Data, Family::Messages,
                    Message("MSG_A", "res_weapons.rpl", {"Say \"hi\"", "Tab\there", "", "Last"}, {"", "", "", ""}));
    ItemRecord hidden = Message("MSG_Hidden", "x.rpl", {"never"});
    // Excluded and never listed, it appears in none of the golden files.
    hidden.Excluded = kByteTrue;
    AddSlot(project.Data, Family::Messages, hidden);
    // Only MSG_A is listed; without a listed message nothing is written at all (see
    // NoCustomisedMessageWritesNothing).
    test::List(project, Family::Messages, a);
  }

  DataSet standard = test::SmallStandard();
  Project project;
};

TEST_F(ResearchMessagesTest, GoldenBytesOfTheSevenFiles) {
  test::WriterRun r = RunWriter(ResearchMessagesWriter(), project, standard);
  ASSERT_FALSE(r.error.Failed()) << r.error.Description;
  // Names sort as strings, so ResMessages12 comes before ResMessages2.
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"ResMessages1.txt", "ResMessages12.txt", "ResMessages2.txt",
                                                 "ResMessages23.txt", "ResMessages3.txt", "ResMessagesAll.txt",
                                                 "ResStrings.txt"}));
  // The first five files hold only their null line; in this fixture every message goes to
  // ResMessagesAll.txt.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(r.out.Files[static_cast<std::size_t>(n - 1)].Bytes, kNullLines[n - 1]) << n;
  }
  // Each message line is the ID, the key count 4, four keys ID_MSG1 to ID_MSG4, then fixed fields
  // around the movie. The standard's message comes before the project's.
  EXPECT_EQ(r.File("ResMessagesAll.txt"),
            std::string(kNullLines[5]) +
                "MSG_Std,4,MSG_Std_MSG1,MSG_Std_MSG2,MSG_Std_MSG3,MSG_Std_MSG4,0,MICAPSUL.PIE,0,res_std.rpl,0,0000\r\n"
                "MSG_A,4,MSG_A_MSG1,MSG_A_MSG2,MSG_A_MSG3,MSG_A_MSG4,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n");
  // Each message gets a "// ID" header, one key, tab and quoted text per key, and a blank line.
  // MSG_Std's missing texts are written as empty quotes, the quote in MSG_A becomes two
  // apostrophes and its tab a space.
  EXPECT_EQ(r.File("ResStrings.txt"),
            "// MSG_Std\t\r\n"
            "MSG_Std_MSG1\t\"Standard\"\r\n"
            "MSG_Std_MSG2\t\"\"\r\n"
            "MSG_Std_MSG3\t\"\"\r\n"
            "MSG_Std_MSG4\t\"\"\r\n"
            "\r\n"
            "// MSG_A\t\r\n"
            "MSG_A_MSG1\t\"Say ''hi''\"\r\n"
            "MSG_A_MSG2\t\"Tab here\"\r\n"
            "MSG_A_MSG3\t\"\"\r\n"
            "MSG_A_MSG4\t\"Last\"\r\n"
            "\r\n");
  EXPECT_NE(r.checklist.find("Compiling messages data\r\ndone!"), std::string::npos) << r.checklist;
}

TEST_F(ResearchMessagesTest, EveryMessageLineHasTwelveFieldsAndLandsInExactlyOneFile) {
  // Seven more listed messages make nine in all. The checks below hold whichever of the six files
  // the writer picks for each message.
  for (int i = 0; i < 7; ++i) {
    test::List(project, Family::Messages,
               AddSlot(project.Data, Family::Messages, Message("M" + std::to_string(i), "m.rpl", {"t"})));
  }
  test::WriterRun r = RunWriter(ResearchMessagesWriter(), project, standard);
  ASSERT_FALSE(r.error.Failed());
  std::map<std::string, int> seen;
  for (std::size_t f = 0; f < 6; ++f) {
    std::vector<std::string> lines = SplitLines(r.out.Files[f].Bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0] + "\r\n", kNullLines[f]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // Eleven commas means twelve fields on every message line.
      EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 11) << lines[i];
      // The text before the first comma is the ID, so seen counts how many files carry each
      // message.
      ++seen[lines[i].substr(0, lines[i].find(','))];
    }
  }
  EXPECT_EQ(seen.size(), 9u);  // MSG_Std, MSG_A, M0..M6
  for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << id;
}

TEST_F(ResearchMessagesTest, NoCustomisedMessageWritesNothing) {
  // Keeping one entry of IndexList leaves no message listed. Then no file is written, not even for
  // the standard's MSG_Std.
  project.Data.Table(Family::Messages).IndexList.resize(1);
  test::WriterRun r = RunWriter(ResearchMessagesWriter(), project, standard);
  ASSERT_FALSE(r.error.Failed());
  EXPECT_TRUE(r.out.Files.empty());
}

struct BadMessageCase {
  const char* name;
  std::string id;
  std::string movie;
  const char* named;  // expected in the error
};

// Each case adds one listed message whose ID or movie holds a character that would break a line or
// a field.
class BadMessageTest : public ResearchMessagesTest, public testing::WithParamInterface<BadMessageCase> {};

TEST_P(BadMessageTest, FailsNamingTheMessage) {
  const BadMessageCase& c = GetParam();
  test::List(project, Family::Messages, AddSlot(project.Data, Family::Messages, Message(c.id, c.movie, {"t"})));
  test::WriterRun r = RunWriter(ResearchMessagesWriter(), project, standard);
  ASSERT_TRUE(r.error.Failed());
  // The description names the message as given, with a line feed shown as <LF>.
  EXPECT_NE(r.error.Description.find(c.named), std::string::npos) << r.error.Description;
  // A failure writes no file at all, not only the bad message's file.
  EXPECT_TRUE(r.out.Files.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMessageTest,
    testing::Values(BadMessageCase{"CommaInId", "A,B", "m.rpl", "Research message A,B cannot be written"},
                    BadMessageCase{"LineFeedInId", "A\nB", "m.rpl", "Research message A<LF>B cannot be written"},
                    BadMessageCase{"QuoteInId", "A\"B", "m.rpl", "Research message A\"B cannot be written"},
                    BadMessageCase{"CommaInMovie", "Ok", "a,b.rpl", "its movie name holds"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading ----

// Everything a message keeps after a write and a read, except what the
// files cannot carry: the name (messages have none in the files), and the
// line keys, which are always made from the ID; a double quote in a text
// comes back as two apostrophes and a control character as a blank.
TEST_F(ResearchMessagesTest, RoundTripKeepsEveryMessageButTheDefinedLosses) {
  test::WriterRun r = RunWriter(ResearchMessagesWriter(), project, standard);
  ASSERT_FALSE(r.error.Failed());
  std::vector<ResearchMessagesReader::Source> sources;
  // Only the six message files are sources; ResStrings.txt is passed separately.
  for (std::size_t i = 0; i < 6; ++i) sources.push_back({r.out.Files[i].Name, r.out.Files[i].Bytes});
  DataSet read;
  // This stale slot shows Read clears the message table first, since only the two read messages
  // remain.
  AddSlot(read, Family::Messages, Message("Stale", "old.rpl", {"gone after the reset"}));
  test::RecordingPrompter prompter;
  // Read returns the number of messages read. An empty prompt log means every key was found in
  // ResStrings.txt.
  EXPECT_EQ(ResearchMessagesReader::Read(read, sources, r.File("ResStrings.txt"), &prompter), 2);
  EXPECT_TRUE(prompter.asked.empty());
  const FamilyTable& t = read.Table(Family::Messages);
  ASSERT_EQ(t.SlotCount(), 2);
  // Keys come back as ID_MSG1 to ID_MSG4, and MSG_Std's unset texts come back empty.
  EXPECT_EQ(Carried(t.Items[1]), Carried(Message("MSG_Std", "res_std.rpl", {"Standard", "", "", ""},
                                                 {"MSG_Std_MSG1", "MSG_Std_MSG2", "MSG_Std_MSG3", "MSG_Std_MSG4"})));
  EXPECT_EQ(Carried(t.Items[2]), Carried(Message("MSG_A", "res_weapons.rpl", {"Say ''hi''", "Tab here", "", "Last"},
                                                 {"MSG_A_MSG1", "MSG_A_MSG2", "MSG_A_MSG3", "MSG_A_MSG4"})));
  for (int slot : {1, 2}) {
    EXPECT_FALSE(t.Items[static_cast<std::size_t>(slot)].IsExcluded());
    EXPECT_EQ(t.Items[static_cast<std::size_t>(slot)].Family, 13);
  }
}

TEST(ResearchMessagesReaderTest, ReadsFilesInNameOrderSkipsNullLinesAndTakesDeclaredKeys) {
  // ResMessagesAll.txt is listed first to show the reader orders sources by name, not by position.
  std::vector<ResearchMessagesReader::Source> sources = {
      {"ResMessagesAll.txt", "RES_MSG_NULL6,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\nM1,4,M1_MSG1,M1_MSG2,M1_MSG3,M1_MSG4,0,MICAPSUL.PIE,0,late.rpl,0,0000\r\n"},
      {"ResMessages1.txt", "RES_MSG_NULL1,0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000\r\n"
                           "M1,4,M1_MSG1,M1_MSG2,M1_MSG3,M1_MSG4,0,MICAPSUL.PIE,0,early.rpl,0,0000\r\n"
                           "\r\n"
                           "M2,2,Foreign_A,Foreign_B,0,MICAPSUL.PIE,0,two.rpl,0,0000\r\n"},
  };
  // A key is followed by a tab or a space. A text without quotes reads as empty. M2's third line
  // is found under M2_MSG3, built from the ID, because only two keys were declared.
  std::string strings =
      "M1_MSG1\t\"first line of the file\"\r\n"
      "M1_MSG2 \"after a blank\"\r\n"
      "M1_MSG3\t\"three\"\r\n"
      "M1_MSG4\tno quotes here\r\n"
      "Foreign_A\t\"a\"\r\n"
      "Foreign_B\t\"b\"\r\n"
      "M2_MSG3\t\"c\"\r\n";
  DataSet d;
  test::RecordingPrompter prompter;
  EXPECT_EQ(ResearchMessagesReader::Read(d, sources, strings, &prompter), 2);
  const FamilyTable& t = d.Table(Family::Messages);
  ASSERT_EQ(t.SlotCount(), 2);
  // ResMessagesAll.txt is read last, so its line for M1 wins.
  EXPECT_EQ(t.Items[1].Stri(1), "late.rpl");
  EXPECT_EQ(t.Items[1].Stri(6), "first line of the file");
  EXPECT_EQ(t.Items[1].Stri(7), "after a blank");
  EXPECT_EQ(t.Items[1].Stri(9), "");
  EXPECT_EQ(t.Items[2].ID, "M2");
  EXPECT_EQ(t.Items[2].Stri(1), "two.rpl");
  EXPECT_EQ(t.Items[2].Stri(2), "Foreign_A");
  EXPECT_EQ(t.Items[2].Stri(3), "Foreign_B");
  EXPECT_EQ(t.Items[2].Stri(4), "");
  EXPECT_EQ(t.Items[2].Stri(6), "a");
  EXPECT_EQ(t.Items[2].Stri(8), "c");
  // M2's fourth line is nowhere.
  ASSERT_EQ(prompter.asked.size(), 1u);
  // A line found under no key is reported with an Ok-only prompt, and its text stays empty.
  EXPECT_EQ(prompter.asked[0].text, "Internal error: unable to locate research message line #4 for M2");
  EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::Ok);
}

TEST(ResearchMessagesReaderTest, ReadsAFolderInNameOrderWhateverTheListingOrder) {
  test::FakeFileSystem files;
  const std::filesystem::path folder = "/stats";
  // File names are matched in any letter case, and resmessages2.TXT sorts after ResMessages1.txt,
  // so its line for M wins. Other.txt is not a message file and adds nothing.
  files.Put(folder / "resmessages2.TXT", "M,4,a,b,c,d,0,MICAPSUL.PIE,0,second.rpl,0,0000\r\n");
  files.Put(folder / "ResMessages1.txt", "M,4,a,b,c,d,0,MICAPSUL.PIE,0,first.rpl,0,0000\r\n");
  files.Put(folder / "Other.txt", "X,4,a,b,c,d,0,MICAPSUL.PIE,0,no.rpl,0,0000\r\n");
  files.Put(folder / "RESSTRINGS.TXT", "a\t\"A\"\r\nb\t\"B\"\r\nc\t\"C\"\r\nd\t\"D\"\r\n");
  DataSet d;
  std::string error;
  // A null prompter is passed; every key is present, so nothing would be asked.
  ASSERT_TRUE(ResearchMessagesReader::ReadFolder(d, files, folder, nullptr, &error)) << error;
  const FamilyTable& t = d.Table(Family::Messages);
  ASSERT_EQ(t.SlotCount(), 1);
  EXPECT_EQ(t.Items[1].Stri(1), "second.rpl");
  EXPECT_EQ(t.Items[1].Stri(9), "D");
}

TEST(ResearchMessagesReaderTest, AFolderWithoutTextsChangesNothing) {
  test::FakeFileSystem files;
  files.Put("/stats/ResMessagesAll.txt", "M,4,a,b,c,d,0,MICAPSUL.PIE,0,x.rpl,0,0000\r\n");
  DataSet d;
  AddSlot(d, Family::Messages, Message("Keep", "k.rpl", {"kept"}));
  std::string error;
  // Without ResStrings.txt, ReadFolder returns false, names the missing file, and leaves the
  // existing table untouched.
  EXPECT_FALSE(ResearchMessagesReader::ReadFolder(d, files, "/stats", nullptr, &error));
  EXPECT_NE(error.find("ResStrings.txt"), std::string::npos);
  EXPECT_EQ(d.Table(Family::Messages).Items[1].ID, "Keep");
}

}  // namespace
}  // namespace qlmw
