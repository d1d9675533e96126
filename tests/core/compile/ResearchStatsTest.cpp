/*
 * Tests the research stats step, which writes the research topics of a project into Research.txt
 * and seven link files, and ResearchStatsReader, which rebuilds topics from those eight files. The
 * fixture builds a standard with structures, a chassis, an ECM and two functions, plus four listed
 * topics. Their prerequisites and results reach every link kind, some pointing at items the data
 * set lacks. Golden bytes fix format and order. Further tests tie the count columns to the link
 * files, check that broken texts fail, and check what a write followed by a read keeps. Reader
 * tests cover lines beyond declared counts, short lines and folder lookup.
 */
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "compile/ResearchStats.h"
#include "compile/ResearchStatsReader.h"
#include "compile/StatsLine.h"
#include "CompileFakes.h"
#include "CompileTestData.h"
#include "model/ItemOps.h"
#include "model/ResearchLinks.h"
#include "WriterRun.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;
using test::RunWriter;

// Builds a family-12 record. Parm 1 is the order key, Parm 3 the points and Parm 4 the shown
// family, and stris fill Stri 1 onward. Refs is cleared so only results added afterwards are
// present.
ItemRecord Topic(const std::string& id, std::int32_t key, std::uint32_t flags, std::vector<std::string> stris,
                 std::int32_t shownFamily, std::int32_t points) {
  ItemRecord t = NewRecord(12);
  t.ID = id;
  t.Name = "Name of " + id;
  t.Flags = flags;
  t.SetParm(1, key);
  t.SetParm(3, points);
  t.SetParm(4, shownFamily);
  for (std::size_t i = 0; i < stris.size(); ++i) t.SetStri(static_cast<int>(i) + 1, stris[i]);
  t.Refs.clear();
  return t;
}

// A family-10 record whose Parm 1 is its type. Upg has type 8 and Plain type 7, and only Upg
// reaches ResearchFunctions.txt.
ItemRecord Function(const std::string& id, int type) {
  ItemRecord f = Item(10, id, id);
  f.SetParm(1, type);
  return f;
}

// A standard with items of several families and a project with four topics:
// two with equal order keys, one excluded, links of every kind, some to
// items the data set lacks.
class ResearchStatsTest : public testing::Test {
 protected:
  ResearchStatsTest() {
    AddSlot(standard, Family::Structures, Item(7, "Factory", "Factory"));  // slot 2
    AddSlot(standard, Family::Structures, Item(7, "Lab", "Lab"));          // slot 3
    AddSlot(standard, Family::Chassis, Item(8, "Light", "Light body"));
    AddSlot(standard, Family::ECMs, Item(3, "Jam", "Jammer"));
    AddSlot(standard, Family::Functions, Function("Upg", 8));
    AddSlot(standard, Family::Functions, Function("Plain", 7));
    project = test::ProjectOn(standard);

    // R-Base has 10 points, which is below the 32 written, and a structure prerequisite missing
    // from the data set ("Gone"). Its results are a weapon, two functions and an ECM.
    ItemRecord base = Topic("R-Base", 10, kFlagTechOne | 0x100, {"IconL", "IconR", "MSG1", "m1.pie", "m2.pie", ""}, 0, 10);
    AddPrereq(base, PrereqKind::Structure, "Factory");
    AddPrereq(base, PrereqKind::Structure, "Gone");
    AddResult(base, {1, "MG1", "0"});
    AddResult(base, {10, "Upg", "0"});
    AddResult(base, {10, "Plain", "0"});
    AddResult(base, {3, "Jam", "0"});

    // R-Next shows the structure Lab (family 7). Its prerequisites cover a written topic, an
    // excluded one, a missing one and a structure. Its results add and replace structures and
    // components, some with missing IDs.
    ItemRecord next = Topic("R-Next", 20, kFlagTechThree | 0x200, {"C", "D", "0", "", "", "Lab"}, 7, 32);
    AddPrereq(next, PrereqKind::Topic, "R-Base");
    AddPrereq(next, PrereqKind::Topic, "R-Excluded");
    AddPrereq(next, PrereqKind::Topic, "Nope");
    AddPrereq(next, PrereqKind::Structure, "Wall");
    AddResult(next, {7, "Lab", "Wall"});
    AddResult(next, {7, "NewGone", "Wall"});
    AddResult(next, {1, "Gone", "MG1"});
    AddResult(next, {1, "Cannon1", "MG1"});
    AddResult(next, {8, "Light", "0"});
    AddResult(next, {3, "NotThere", "Jam"});
    AddResult(next, {1, "Gone", "Gone2"});

    // Excluded, with the lowest key; it is never written and R-Next's prerequisite on it is
    // dropped.
    ItemRecord excluded = Topic("R-Excluded", 5, kFlagTechOne, {"E", "E", "0"}, 0, 100);
    excluded.Excluded = kByteTrue;
    // R-Same shares key 10 with R-Base and shows the weapon Cannon1 (family 1) while also giving
    // model names.
    ItemRecord same = Topic("R-Same", 10, kFlagTechOne | kFlagTechTwo, {"A", "B", "0", "x.pie", "y.pie", "Cannon1"}, 1, 500);
    AddResult(same, {10, "Upg", "0"});

    // All four topics are listed.
    for (ItemRecord t : {base, next, excluded, same}) {
      test::List(project, Family::Research, AddSlot(project.Data, Family::Research, std::move(t)));
    }
  }

  test::WriterRun Write() { return RunWriter(StatsStep(ResearchStats::Step()), project, standard); }

  DataSet standard = test::SmallStandard();
  Project project;
};

TEST_F(ResearchStatsTest, GoldenBytesOfTheEightFilesInResearchOrder) {
  test::WriterRun r = Write();
  ASSERT_FALSE(r.error.Failed()) << r.error.Description;
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"Research.txt", "PRResearch.txt", "ResearchStruct.txt",
                                                 "ResearchFunctions.txt", "ResultComponent.txt", "RedComponents.txt",
                                                 "ResultStructure.txt", "RedStructure.txt"}));
  // Equal keys: the later slot first. Columns 14 to 20 count the lines of
  // PRResearch, ResearchFunctions, ResearchStruct, RedStructure,
  // ResultStructure, RedComponents and ResultComponent.
  EXPECT_EQ(r.File("Research.txt"),
            "R-Same,Level One-Two,B,1,A,0,0,0,0,Cannon1,WEAPON,500,0,0,1,0,0,0,0,0\r\n"
            "R-Base,Level One,IconR,0,IconL,m1.pie,m2.pie,MSG1,0,0,0,32,0,0,1,1,0,0,0,1\r\n"
            "R-Next,Level Three,D,1,C,0,0,0,Lab,0,0,32,1,1,0,1,1,1,1,2\r\n");
  // Of R-Next's topic prerequisites only R-Base is written; the excluded and missing topics give
  // no line.
  EXPECT_EQ(r.File("PRResearch.txt"), "R-Next,R-Base,109\r\n");
  // R-Base's prerequisite "Gone" gives no line.
  EXPECT_EQ(r.File("ResearchStruct.txt"), "R-Base,Factory,102\r\nR-Next,Wall,101\r\n");
  // Plain (type 7) and the Jam ECM result are not written; Upg lines follow research order.
  EXPECT_EQ(r.File("ResearchFunctions.txt"), "R-Same,Upg,501\r\nR-Base,Upg,502\r\n");
  // A replacing component carries the replaced ID and its family, and Light is written as BODY.
  // Results whose new ID is missing (Gone, NotThere) give no line.
  EXPECT_EQ(r.File("ResultComponent.txt"),
            "R-Base,MG1,WEAPON,0,0,10\r\nR-Next,Cannon1,WEAPON,MG1,WEAPON,10\r\nR-Next,Light,BODY,0,0,2\r\n");
  // There is only one MG1 line, although two R-Next results name MG1 as replaced.
  EXPECT_EQ(r.File("RedComponents.txt"), "R-Next,MG1,WEAPON,10\r\n");
  // Lab replacing Wall gives one line here and one in RedStructure.txt. NewGone, which also
  // replaces Wall, adds neither.
  EXPECT_EQ(r.File("ResultStructure.txt"), "R-Next,Lab,Wall,103\r\n");
  EXPECT_EQ(r.File("RedStructure.txt"), "R-Next,Wall,101\r\n");
  EXPECT_NE(r.checklist.find("Compiling research data"), std::string::npos);
  // The points are raised in the file only.
  EXPECT_EQ(project.Data.Table(Family::Research).Items[1].Parm(3), 10);
}

TEST_F(ResearchStatsTest, CountColumnsEqualTheLinesWrittenForEveryTopic) {
  test::WriterRun r = Write();
  ASSERT_FALSE(r.error.Failed());
  const char* files[] = {"PRResearch.txt",      "ResearchFunctions.txt", "ResearchStruct.txt", "RedStructure.txt",
                         "ResultStructure.txt", "RedComponents.txt",     "ResultComponent.txt"};
  for (const std::string& line : SplitLines(r.File("Research.txt"))) {
    std::vector<std::string_view> cols = StatsLine::Split(line);
    ASSERT_EQ(cols.size(), 20u) << line;
    for (int k = 0; k < 7; ++k) {
      int n = 0;
      // A line belongs to a topic when it starts with the topic's ID and a comma.
      for (const std::string& l : SplitLines(r.File(files[k]))) n += l.rfind(std::string(cols[0]) + ",", 0) == 0;
      // cols[13 + k] is column 14 + k, which counts the lines of files[k].
      EXPECT_EQ(std::to_string(n), cols[13 + static_cast<std::size_t>(k)]) << cols[0] << " in " << files[k];
    }
  }
}

// No message is "0" in column 8, whether the record holds "0" or "".
TEST_F(ResearchStatsTest, EmptyMessageIdIsWrittenAsZero) {
  // Each case stores a value in Stri 3 of every topic, then checks column 8 (cols[7]) of every
  // written line.
  const std::pair<const char*, const char*> cases[] = {{"", "0"}, {"0", "0"}, {"MSG2", "MSG2"}};
  for (const auto& [stored, written] : cases) {
    for (int slot = 1; slot <= project.Data.Table(Family::Research).SlotCount(); ++slot)
      project.Data.Table(Family::Research).Items[static_cast<std::size_t>(slot)].SetStri(3, stored);
    test::WriterRun r = Write();
    ASSERT_FALSE(r.error.Failed()) << r.error.Description;
    for (const std::string& line : SplitLines(r.File("Research.txt"))) {
      std::vector<std::string_view> cols = StatsLine::Split(line);
      ASSERT_EQ(cols.size(), 20u) << line;
      EXPECT_EQ(cols[7], written) << "stored \"" << stored << "\": " << line;
    }
  }
}

TEST_F(ResearchStatsTest, NothingIsWrittenWithoutACustomisedTopic) {
  // With no topic listed, no file is written.
  project.Data.Table(Family::Research).IndexList.resize(1);
  test::WriterRun r = Write();
  ASSERT_FALSE(r.error.Failed());
  EXPECT_TRUE(r.out.Files.empty());
}

struct BrokenTextCase {
  const char* name;
  // Changes the fixture's project before Write runs.
  void (*spoil)(Project&);
  const char* named;  // in the error
};

class ResearchBrokenTextTest : public ResearchStatsTest, public testing::WithParamInterface<BrokenTextCase> {};

// A text that would split a line fails the compile, naming the topic,
// instead of writing files whose counts no longer match.
TEST_P(ResearchBrokenTextTest, FailsNamingTheTopic) {
  GetParam().spoil(project);
  test::WriterRun r = Write();
  ASSERT_TRUE(r.error.Failed());
  EXPECT_EQ(r.error.Number, kErrInvalidArgument);
  EXPECT_NE(r.error.Description.find(GetParam().named), std::string::npos) << r.error.Description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResearchBrokenTextTest,
    testing::Values(
        BrokenTextCase{"CommaInIcon", [](Project& p) { p.Data.Table(Family::Research).Items[2].SetStri(1, "C,D"); },
                       "Research.txt column 5 (left icon) of R-Next"},
        BrokenTextCase{"LineFeedInMessage",
                       [](Project& p) { p.Data.Table(Family::Research).Items[1].SetStri(3, "MSG\n1"); },
                       "Research.txt column 8 (message) of R-Base"},
        BrokenTextCase{"CommaInALinkedStructureId",
                       [](Project& p) {
                         // The structure is renamed too, so the prerequisite in Stri 8 (R-Base's
                         // first prerequisite ID) still resolves and reaches ResearchStruct.txt,
                         // where the comma is caught.
                         p.Data.Table(Family::Structures).Items[2].ID = "Fac,tory";
                         p.Data.Table(Family::Research).Items[1].SetStri(8, "Fac,tory");
                       },
                       "ResearchStruct.txt line of research topic R-Base: the ID Fac,tory"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading back ----

ResearchStatsReader::Sources SourcesOf(const test::WriterRun& r) {
  // Fields follow the declaration order of Sources, not the order the writer returns the files.
  return {r.File("Research.txt"),        r.File("PRResearch.txt"),  r.File("ResearchStruct.txt"),
          r.File("ResearchFunctions.txt"), r.File("ResultComponent.txt"), r.File("ResultStructure.txt"),
          r.File("RedComponents.txt"),   r.File("RedStructure.txt")};
}

// What the eight files keep of a topic. Lost by design, and filled in by
// other readers or not at all:
// - the name (Names.txt gives it back) and the order key (the position
//   times 10, so the order is kept);
// - the auto-research level and the starting mark (the jumper files);
// - points below 32 come back as 32;
// - the custom model names while an item is shown, the shown item while
//   none is shown ("0");
// - links to items the data set lacks, ECM results, plain functions, and
//   replaced IDs that are not found ("0");
// - excluded topics;
// - the order of the links: topic prerequisites come before structure
//   ones, and results are grouped by file (upgrades, new components, new
//   structures, obsolete components, obsolete structures).
struct Kept {
  std::string id;
  std::uint32_t flags;
  std::vector<std::string> stris;  // 1..6, then prerequisite triples
  // Results as flat triples of family, ID and replaced ID.
  std::vector<std::string> refs;
  std::int32_t points;
  std::int32_t shown;
  bool operator==(const Kept&) const = default;
};

Kept KeptOf(const ItemRecord& t) {
  Kept k{t.ID, t.Flags, {}, t.Refs, t.Parm(3), t.Parm(4)};
  // Stri 0 is skipped and every later string is copied, so prerequisite triples follow the six
  // topic strings.
  for (int i = 1; i < static_cast<int>(t.Stris.size()); ++i) k.stris.push_back(t.Stri(i));
  return k;
}

// Lets gtest print both sides when an EXPECT_EQ on Kept fails.
std::ostream& operator<<(std::ostream& os, const Kept& k) {
  os << k.id << " flags " << k.flags << " points " << k.points << " shown " << k.shown << " stris";
  for (const auto& s : k.stris) os << " [" << s << "]";
  os << " refs";
  for (const auto& s : k.refs) os << " [" << s << "]";
  return os;
}

TEST_F(ResearchStatsTest, RoundTripKeepsEveryTopicButTheDefinedLosses) {
  test::WriterRun r = Write();
  ASSERT_FALSE(r.error.Failed());
  // Reading into a copy of the standard lets links to standard items resolve.
  DataSet read = standard;
  test::RecordingPrompter prompter;
  ResearchStatsReader::Result result = ResearchStatsReader::Read(read, SourcesOf(r), &prompter);
  ASSERT_EQ(result.Error, 0) << result.Message;
  // Three topics, because the excluded one was never written.
  EXPECT_EQ(result.Topics, 3);
  EXPECT_TRUE(prompter.asked.empty());
  const FamilyTable& t = read.Table(Family::Research);
  ASSERT_EQ(t.SlotCount(), 3);
  // Topics come back in written order. In R-Next's refs the structure prerequisite's results
  // follow file order: new components Cannon1 and Light, the new structure Lab, the obsolete
  // component MG1, then the obsolete structure Wall.
  const std::vector<Kept> expected = {
      {"R-Same", kFlagTechOne | kFlagTechTwo, {"A", "B", "0", "0", "0", "Cannon1"}, {"10", "Upg", "0"}, 500, 1},
      {"R-Base",
       kFlagTechOne | 0x100,
       {"IconL", "IconR", "MSG1", "m1.pie", "m2.pie", "0", "1", "Factory", ""},
       {"10", "Upg", "0", "1", "MG1", "0"},
       32,
       0},
      {"R-Next",
       kFlagTechThree | 0x200,
       {"C", "D", "0", "0", "0", "Lab", "0", "R-Base", "", "1", "Wall", ""},
       {"1", "Cannon1", "MG1", "8", "Light", "0", "7", "Lab", "Wall", "1", "0", "MG1", "7", "0", "Wall"},
       32,
       7},
  };
  for (int slot = 1; slot <= 3; ++slot) {
    const ItemRecord& topic = t.Items[static_cast<std::size_t>(slot)];
    EXPECT_EQ(KeptOf(topic), expected[static_cast<std::size_t>(slot - 1)]);
    EXPECT_EQ(topic.Name, topic.ID);
    // The order key is rebuilt from the slot, so slots 1 to 3 get 10, 20 and 30.
    EXPECT_EQ(topic.Parm(1), slot * 10);
  }
  // Written again, the topics give the same files.
  Project again = test::ProjectOn(read);
  // Only slot 1 is listed, yet every file matches the first write byte for byte. One listed topic
  // is enough for every topic of the data set to be written.
  test::List(again, Family::Research, 1);
  test::WriterRun r2 = RunWriter(StatsStep(ResearchStats::Step()), again, standard);
  ASSERT_FALSE(r2.error.Failed());
  for (const auto& f : r.out.Files) EXPECT_EQ(r2.File(f.Name), f.Bytes) << f.Name;
}

struct ExtraLineCase {
  const char* name;
  PromptAnswer answer;
  int prereqs;  // read for the topic
  int asked;
};

class ResearchExtraLinesTest : public testing::TestWithParam<ExtraLineCase> {};

TEST_P(ResearchExtraLinesTest, LinesBeyondTheDeclaredCountAreAskedAbout) {
  const ExtraLineCase& c = GetParam();
  ResearchStatsReader::Sources s;
  // T declares two topic prerequisites in column 14.
  s.research = "T,Level One,a,1,b,0,0,0,0,0,0,64,0,2,0,0,0,0,0,0\r\n";
  // T has four prerequisite lines; the Other line belongs to no read topic and raises no question.
  s.prResearch = "T,P1,109\r\nOther,P9,109\r\nT,P2,109\r\nT,P3,109\r\nT,P4,109\r\n";
  test::RecordingPrompter prompter;
  // Three answers cover the most questions either case can ask.
  prompter.answers = {c.answer, c.answer, c.answer};
  DataSet d;
  ASSERT_EQ(ResearchStatsReader::Read(d, s, &prompter).Error, 0);
  const ItemRecord& t = d.Table(Family::Research).Items[1];
  // Yes is asked once and then adds all four. No is asked for each of the two extra lines, and
  // each is skipped.
  EXPECT_EQ(PrereqCount(t), c.prereqs);
  ASSERT_EQ(static_cast<int>(prompter.asked.size()), c.asked);
  EXPECT_EQ(prompter.asked[0].text,
            "Error:  More topic prereqs found than specified for research topic ID=\"T\".  Add them anyway?");
  EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResearchExtraLinesTest,
                         testing::Values(ExtraLineCase{"YesLiftsTheLimit", PromptAnswer::Yes, 4, 1},
                                         ExtraLineCase{"NoSkipsEachExtraLine", PromptAnswer::No, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExtraQuestionCase {
  // A pointer to the Sources member that receives the single extra line.
  std::string ResearchStatsReader::Sources::*file;
  std::string line;
  std::string question;
};

class ResearchQuestionTextTest : public testing::TestWithParam<ExtraQuestionCase> {};

TEST_P(ResearchQuestionTextTest, EachFileAsksItsOwnQuestion) {
  ResearchStatsReader::Sources s;
  // T declares zero of every link, so a single line in any link file is one too many.
  s.research = "T,Level One,a,1,b,0,0,0,0,0,0,64,0,0,0,0,0,0,0,0\r\n";
  s.*GetParam().file = GetParam().line;
  test::RecordingPrompter prompter;
  prompter.answers = {PromptAnswer::Yes};
  DataSet d;
  ASSERT_EQ(ResearchStatsReader::Read(d, s, &prompter).Error, 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, GetParam().question + "T\".  Add them anyway?");
  // Answering Yes adds that one line as a result or a prerequisite.
  EXPECT_EQ(ResultCount(d.Table(Family::Research).Items[1]) + PrereqCount(d.Table(Family::Research).Items[1]), 1);
}

using Src = ResearchStatsReader::Sources;
INSTANTIATE_TEST_SUITE_P(
    Files, ResearchQuestionTextTest,
    testing::Values(
        ExtraQuestionCase{&Src::researchStruct, "T,S,101",
                          "Error:  More structure prereqs found than specified for research topic ID=\""},
        ExtraQuestionCase{&Src::researchFunctions, "T,F,501",
                          "Error:  More upgrades found than allotted for research topic \""},
        ExtraQuestionCase{&Src::resultComponent, "T,C,WEAPON,0,0,10",
                          "Error:  More new components found than specified for research topic \""},
        ExtraQuestionCase{&Src::resultStructure, "T,S,0,101",
                          "Error:  More new structures found than specified for research topic \""},
        ExtraQuestionCase{&Src::redComponents, "T,C,BODY,2",
                          "Error:  More obsolete components found than specified for research topic \""},
        ExtraQuestionCase{&Src::redStructure, "T,S,101",
                          "Error:  More obsolete structures found than specified for research topic \""}));

TEST(ResearchStatsReaderTest, AShortLineEndsTheReadingKeepingWhatWasRead) {
  ResearchStatsReader::Sources s;
  // B's line has only four fields; reading stops there, so C is never reached.
  s.research = "A,Level One,a,1,b,0,0,0,0,0,0,64,0,0,0,0,0,0,0,0\r\nB,Level One,a,1\r\nC,Level One\r\n";
  DataSet d;
  ResearchStatsReader::Result r = ResearchStatsReader::Read(d, s);
  // The error names the short line, and topic A, read before it, is kept.
  EXPECT_EQ(r.Error, kErrOutOfRange);
  EXPECT_NE(r.Message.find("Research.txt line 2"), std::string::npos) << r.Message;
  ASSERT_EQ(d.Table(Family::Research).SlotCount(), 1);
  EXPECT_EQ(d.Table(Family::Research).Items[1].ID, "A");
}

TEST(ResearchStatsReaderTest, ReadsAFolderInAnyLetterCase) {
  test::FakeFileSystem files;
  // File names match in any letter case; the other six files are present but empty.
  files.Put("/s/RESEARCH.TXT", "A,Level Two,a,1,b,0,0,0,0,0,0,64,0,1,0,0,0,0,0,0\r\n");
  files.Put("/s/prresearch.txt", "A,B,109\r\n");
  for (const char* f : {"ResearchStruct.txt", "ResearchFunctions.txt", "ResultComponent.txt", "ResultStructure.txt",
                        "RedComponents.txt", "RedStructure.txt"}) {
    files.Put(std::filesystem::path("/s") / f, "");
  }
  DataSet d;
  ResearchStatsReader::Result r = ResearchStatsReader::ReadFolder(d, files, "/s");
  ASSERT_EQ(r.Error, 0) << r.Message;
  // Stri 8 holds the first prerequisite's ID, kept though no topic B is read.
  EXPECT_EQ(d.Table(Family::Research).Items[1].Stri(8), "B");
  // Every one of the eight files is required; a missing one fails with kErrFileNotFound and its
  // name.
  files.files.erase("/s/RedStructure.txt");
  DataSet e;
  r = ResearchStatsReader::ReadFolder(e, files, "/s");
  EXPECT_EQ(r.Error, kErrFileNotFound);
  EXPECT_NE(r.Message.find("RedStructure.txt"), std::string::npos);
}

}  // namespace
}  // namespace qlmw
