/*
 * Tests the research jumper, which turns listed topics into one shared script, three values files
 * and a mask of the files that name a topic, and reads those files back into levels and starting
 * marks. A topic carries an id, a name, a level (Parm 2 on its item) and a starting flag (its
 * AutoEnable mark). Each values file groups topics by level for clean, small and full base games,
 * with a first array capped at 250 entries that spills into Topics2, and a BaseRes list of
 * starting topics.
 */
#include <gtest/gtest.h>

#include "compile/ResearchJumperReader.h"
#include "compile/ResearchJumperWriter.h"
#include "CompileTestData.h"
#include "WriterRun.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;
using test::RunWriter;
using Topic = ResearchJumperWriter::Topic;

// A level of 0 with starting left false gives a topic that no file lists.
ItemRecord TopicItem(const std::string& id, const std::string& name, int level, bool starting = false) {
  ItemRecord r = Item(12, id, name);
  r.SetParm(2, level);
  if (starting) r.AutoEnable = kByteTrue;
  return r;
}

// n topics of a level, named <prefix>000, <prefix>001 ...
std::vector<Topic> Many(const std::string& prefix, int level, int n) {
  std::vector<Topic> t;
  for (int i = 0; i < n; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "%s%03d", prefix.c_str(), i);
    t.push_back({id, "Name " + std::string(id), level, false});
  }
  return t;
}

// An entry line is the indexed slot, RESEARCHSTAT, the quoted ID, seven blanks and the name as a
// trailing comment.
std::string Entry(const std::string& array, int j, const Topic& t) {
  return "  " + array + "[" + std::to_string(j) + "]  RESEARCHSTAT  \"" + t.id + "\"       // " + t.name + "\r\n";
}

// The entry lines of topics[begin, end), j counting from j0.
std::string Entries(const std::string& array, const std::vector<Topic>& topics, std::size_t begin, std::size_t end,
                    int j0 = 0) {
  std::string s;
  // Indexes restart at j0 for each range, so Topics2 entries count from 0 again.
  for (std::size_t i = begin; i < end; ++i) s += Entry(array, j0 + static_cast<int>(i - begin), topics[i]);
  return s;
}

// Every values file opens with this header, and all three name camTech.slo as their script.
const char* kHead = "// Values for QLMW Research Jumper (T4 version)\r\nscript \"camTech.slo\"\r\nrun\r\n{\r\n";

TEST(ResearchJumperTest, GoldenBytesOfTheFourFiles) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  // The seven topics are levels 5, 3 and 2, a starting topic at level 1 and one at level 0, an
  // excluded level-5 topic and a plain level-0 one.
  for (ItemRecord r : {TopicItem("RA", "Alpha\tOne", 5), TopicItem("RB", "Beta", 3), TopicItem("RC", "Gamma", 1, true),
                       TopicItem("RD", "Delta", 0, true), TopicItem("RE", "Hidden", 5), TopicItem("RF", "Phi", 2),
                       TopicItem("RG", "Plain", 0)}) {
    if (r.ID == "RE") r.Excluded = kByteTrue;
    test::List(p, Family::Research, AddSlot(p.Data, Family::Research, r));
  }
  test::WriterRun run = RunWriter(ResearchJumperWriter(), p, standard);
  ASSERT_FALSE(run.error.Failed()) << run.error.Description;
  // Files come as cam3, cam2, cam1, then the script.
  EXPECT_EQ(run.Names(), (std::vector<std::string>{"cam3Tech.vlo", "cam2Tech.vlo", "cam1Tech.vlo", "camTech.slo"}));
  // Each values file names a topic, setting 1, 2 and 4, and starting research adds 256.
  EXPECT_EQ(run.out.AutoCompleteMask, 1 | 2 | 4 | 256);
  // cam1 groups by base type: level 5 under no bases, level 4 under small, level 3 under full,
  // each count including the earlier groups, so numFullTech is 2. RE is absent and the tab in
  // Alpha One becomes a blank.
  EXPECT_EQ(run.File("cam1Tech.vlo"),
            std::string(kHead) +
                "\r\n"
                "  // Tech 1, No Bases Auto Research\r\n"
                "  Topics[0]  RESEARCHSTAT  \"RA\"       // Alpha One\r\n"
                "\r\n"
                "  // Tech 1, Small Bases Auto Research\r\n"
                "\r\n"
                "  // Tech 1, Full Bases Auto Research\r\n"
                "  Topics[1]  RESEARCHSTAT  \"RB\"       // Beta\r\n"
                "  numCleanTech  INT  1\r\n"
                "  numSomeTech   INT  1\r\n"
                "  numFullTech   INT  2\r\n"
                "  numTech2      INT  0\r\n"
                "\r\n"
                " // Starting research (no preqs)\r\n"
                "  BaseRes[0]  RESEARCHSTAT  \"RC\"       // Gamma\r\n"
                "  BaseRes[1]  RESEARCHSTAT  \"RD\"       // Delta\r\n"
                "  numBaseRes    INT  2\r\n"
                "}\r\n");
  // cam2 has one group down to level 2, ordered 5, 3, 2, and every count is the whole group.
  EXPECT_EQ(run.File("cam2Tech.vlo"),
            std::string(kHead) +
                "  // Tech 2 Auto Research\r\n"
                "  Topics[0]  RESEARCHSTAT  \"RA\"       // Alpha One\r\n"
                "  Topics[1]  RESEARCHSTAT  \"RB\"       // Beta\r\n"
                "  Topics[2]  RESEARCHSTAT  \"RF\"       // Phi\r\n"
                "  numCleanTech  INT  3\r\n"
                "  numSomeTech   INT  3\r\n"
                "  numFullTech   INT  3\r\n"
                "  numTech2      INT  0\r\n"
                "\r\n"
                " // Starting research (no preqs)\r\n"
                "  BaseRes[0]  RESEARCHSTAT  \"RC\"       // Gamma\r\n"
                "  BaseRes[1]  RESEARCHSTAT  \"RD\"       // Delta\r\n"
                "  numBaseRes    INT  2\r\n"
                "}\r\n");
  // cam3 goes down to level 1, so RC sits both here and in BaseRes, while level-0 RD is only in
  // BaseRes.
  EXPECT_EQ(run.File("cam3Tech.vlo"),
            std::string(kHead) +
                "  // Tech 3 Auto Research\r\n"
                "  Topics[0]  RESEARCHSTAT  \"RA\"       // Alpha One\r\n"
                "  Topics[1]  RESEARCHSTAT  \"RB\"       // Beta\r\n"
                "  Topics[2]  RESEARCHSTAT  \"RF\"       // Phi\r\n"
                "  Topics[3]  RESEARCHSTAT  \"RC\"       // Gamma\r\n"
                "  numCleanTech  INT  4\r\n"
                "  numSomeTech   INT  4\r\n"
                "  numFullTech   INT  4\r\n"
                "  numTech2      INT  0\r\n"
                "\r\n"
                " // Starting research (no preqs)\r\n"
                "  BaseRes[0]  RESEARCHSTAT  \"RC\"       // Gamma\r\n"
                "  BaseRes[1]  RESEARCHSTAT  \"RD\"       // Delta\r\n"
                "  numBaseRes    INT  2\r\n"
                "}\r\n");
  // Topics is sized 4, the cam3 count, Topics2 is 1 when nothing spills, and BaseRes matches the
  // two starting topics; the base type picks which count runs for each of the 8 players.
  EXPECT_EQ(run.File("camTech.slo"),
            "/* ************************* */\r\n"
            "/*                           */\r\n"
            "/*   Research Jump Script    */\r\n"
            "/*  Compiled by QLMW 2.0RE   */\r\n"
            "/*                           */\r\n"
            "/* ************************* */\r\n"
            "\r\n"
            "// Variables\r\n"
            "private  INT  numCleanTech, numSomeTech, numFullTech;\r\n"
            "private  INT  numTech, numTech2;\r\n"
            "private  RESEARCHSTAT  Topics[4], Topics2[1];\r\n"
            "private  INT  numBaseRes;\r\n"
            "private RESEARCHSTAT BaseRes[2];\r\n"
            "private  INT  count, player;\r\n"
            "\r\n"
            "// Game initialization (do this for all players)\r\n"
            "event AutoComplete(CALL_GAMEINIT)\r\n"
            "{\r\n"
            "  player = 0;\r\n"
            "  if(multiPlayerBaseType == CAMP_CLEAN)\r\n"
            "  {\r\n"
            "    numTech = numCleanTech;\r\n"
            "  }\r\n"
            "  else if(multiPlayerBaseType == CAMP_BASE)\r\n"
            "  {\r\n"
            "    numTech = numSomeTech;\r\n"
            "  }\r\n"
            "  else\r\n"
            "  {\r\n"
            "    numTech = numFullTech;\r\n"
            "  }\r\n"
            "\r\n"
            "  while (player < 8)\r\n"
            "  {\r\n"
            "    // Techlevel jumper\r\n"
            "    count = 0;\r\n"
            "    while (count < numTech)\r\n"
            "    {\r\n"
            "      completeResearch(Topics[count], player);\r\n"
            "      count = count + 1;\r\n"
            "    }\r\n"
            "\r\n"
            "    count = 0;\r\n"
            "    while (count < numTech2)\r\n"
            "    {\r\n"
            "      completeResearch(Topics2[count], player);\r\n"
            "      count = count + 1;\r\n"
            "    }\r\n"
            "\r\n"
            "    // Starting research (no preqs needed)\r\n"
            "    count = 0;\r\n"
            "    while (count < numBaseRes)\r\n"
            "    {\r\n"
            "      enableResearch(BaseRes[count], player);\r\n"
            "      count = count + 1;\r\n"
            "    }\r\n"
            "\r\n"
            "    player = player + 1;\r\n"
            "  }\r\n"
            "}\r\n");
}

// An unchanged project yields no files and mask 0, even with a starting topic in the standard.
TEST(ResearchJumperTest, AProjectThatLeavesResearchAloneGetsNoJumper) {
  DataSet standard = test::SmallStandard();
  AddSlot(standard, Family::Research, TopicItem("R1", "One", 5, true));
  Project p = test::ProjectOn(standard);
  test::WriterRun run = RunWriter(ResearchJumperWriter(), p, standard);
  ASSERT_FALSE(run.error.Failed());
  EXPECT_TRUE(run.out.Files.empty());
  EXPECT_EQ(run.out.AutoCompleteMask, 0);
  // Customising any topic brings in every topic of the data set.
  test::List(p, Family::Research, AddSlot(p.Data, Family::Research, TopicItem("R2", "Two", 0)));
  run = RunWriter(ResearchJumperWriter(), p, standard);
  EXPECT_NE(run.File("cam1Tech.vlo").find("\"R1\""), std::string::npos);
}

// R1 has level 0 and is not starting, and R2, the only topic with a level, is excluded at
// Items[2], so research is customised but nothing is written.
TEST(ResearchJumperTest, NoLevelAndNoStartingResearchWritesNothing) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  test::List(p, Family::Research, AddSlot(p.Data, Family::Research, TopicItem("R1", "One", 0)));
  test::List(p, Family::Research, AddSlot(p.Data, Family::Research, TopicItem("R2", "Two", 4)));
  p.Data.Table(Family::Research).Items[2].Excluded = kByteTrue;
  test::WriterRun run = RunWriter(ResearchJumperWriter(), p, standard);
  ASSERT_FALSE(run.error.Failed());
  EXPECT_TRUE(run.out.Files.empty());
  EXPECT_EQ(run.out.AutoCompleteMask, 0);
}

// 260 level-5 topics: the first array fills up at 250 entries, the other
// ten go to the second, and every base setting completes both.
TEST(ResearchJumperTest, ByteTestOfThe250EntryOverflow) {
  // All topics are level 5, so every base setting of every file takes all 260.
  std::vector<Topic> topics = Many("R5_", 5, 260);
  // Once the array spills, these count lines use narrower padding than the unspilled layout and
  // end with two empty lines.
  const std::string counts = "  numCleanTech  INT  250\r\n  numSomeTech  INT  250\r\n  numFullTech  INT  250\r\n\r\n\r\n";
  // cam1 puts 250 entries under no bases, the ten spilled ones as Topics2[0..9] before the empty
  // small and full headings, and every second-array count reads 10; numBaseRes is 0 as nothing is
  // starting.
  EXPECT_EQ(ResearchJumperWriter::Values(topics, 1),
            std::string(kHead) + "\r\n  // Tech 1, No Bases Auto Research\r\n" + Entries("Topics", topics, 0, 250) +
                counts + Entries("Topics2", topics, 250, 260) +
                "\r\n  // Tech 1, Small Bases Auto Research\r\n"
                "\r\n  // Tech 1, Full Bases Auto Research\r\n"
                "  numTech2      INT  10\r\n"
                "  numCleanTech2 INT  10\r\n"
                "  numSomeTech2  INT  10\r\n"
                "  numFullTech2  INT  10\r\n"
                "  numBaseRes    INT  0\r\n"
                "}\r\n");
  EXPECT_EQ(ResearchJumperWriter::Values(topics, 3),
            std::string(kHead) + "  // Tech 3 Auto Research\r\n" + Entries("Topics", topics, 0, 250) + counts +
                Entries("Topics2", topics, 250, 260) +
                "  numTech2      INT  10\r\n"
                "  numCleanTech2 INT  10\r\n"
                "  numSomeTech2  INT  10\r\n"
                "  numFullTech2  INT  10\r\n"
                "  numBaseRes    INT  0\r\n"
                "}\r\n");
  // The script caps Topics at 250 and sizes Topics2 to the spill of 10.
  std::string slo = ResearchJumperWriter::Script(topics);
  EXPECT_NE(slo.find("private  RESEARCHSTAT  Topics[250], Topics2[10];\r\n"), std::string::npos) << slo;
}

// 240 level-5 and 20 level-4 topics: a clean-base game completes the 240
// level-5 topics only, a small-base game all 260.
TEST(ResearchJumperTest, ByteTestOf240LevelFiveAnd20LevelFourTopics) {
  std::vector<Topic> topics = Many("R5_", 5, 240);
  std::vector<Topic> four = Many("R4_", 4, 20);
  topics.insert(topics.end(), four.begin(), four.end());
  // In cam1, Topics[240..249] sit under small bases with j going on from 240; numCleanTech2 is 0
  // because the 240 clean topics fit the first array, while small and full take 250 plus 10.
  EXPECT_EQ(ResearchJumperWriter::Values(topics, 1),
            std::string(kHead) + "\r\n  // Tech 1, No Bases Auto Research\r\n" + Entries("Topics", topics, 0, 240) +
                "\r\n  // Tech 1, Small Bases Auto Research\r\n" + Entries("Topics", topics, 240, 250, 240) +
                "  numCleanTech  INT  240\r\n"
                "  numSomeTech  INT  250\r\n"
                "  numFullTech  INT  250\r\n"
                "\r\n\r\n" +
                Entries("Topics2", topics, 250, 260) +
                "\r\n  // Tech 1, Full Bases Auto Research\r\n"
                "  numTech2      INT  10\r\n"
                "  numCleanTech2 INT  0\r\n"
                "  numSomeTech2  INT  10\r\n"
                "  numFullTech2  INT  10\r\n"
                "  numBaseRes    INT  0\r\n"
                "}\r\n");
  // cam2 takes all 260 for every base type, so each count is 250 and 10.
  EXPECT_EQ(ResearchJumperWriter::Values(topics, 2),
            std::string(kHead) + "  // Tech 2 Auto Research\r\n" + Entries("Topics", topics, 0, 250) +
                "  numCleanTech  INT  250\r\n  numSomeTech  INT  250\r\n  numFullTech  INT  250\r\n\r\n\r\n" +
                Entries("Topics2", topics, 250, 260) +
                "  numTech2      INT  10\r\n"
                "  numCleanTech2 INT  10\r\n"
                "  numSomeTech2  INT  10\r\n"
                "  numFullTech2  INT  10\r\n"
                "  numBaseRes    INT  0\r\n"
                "}\r\n");
  // With a spill the script declares the three second-array counts and sets numTech2 beside
  // numTech in each branch.
  std::string slo = ResearchJumperWriter::Script(topics);
  for (const char* part : {"private  INT  numTech, numTech2;\r\n"
                           "private  INT  numCleanTech2, numSomeTech2, numFullTech2;\r\n"
                           "private  RESEARCHSTAT  Topics[250], Topics2[10];\r\n",
                           "    numTech = numCleanTech;\r\n    numTech2 = numCleanTech2;\r\n  }\r\n",
                           "    numTech = numSomeTech;\r\n    numTech2 = numSomeTech2;\r\n  }\r\n",
                           "    numTech = numFullTech;\r\n    numTech2 = numFullTech2;\r\n  }\r\n"}) {
    EXPECT_NE(slo.find(part), std::string::npos) << part << "\nin\n" << slo;
  }
}

// Exactly 250 entries fill the first array; nothing goes to the second, and
// the script keeps its one-array form.
TEST(ResearchJumperTest, ExactlyFullArrayHasNoSecondArrayCounts) {
  // 200 level-5 and 50 level-3 topics fill cam1's array exactly at full bases.
  std::vector<Topic> topics = Many("R5_", 5, 200);
  std::vector<Topic> three = Many("R3_", 3, 50);
  topics.insert(topics.end(), three.begin(), three.end());
  std::string cam1 = ResearchJumperWriter::Values(topics, 1);
  EXPECT_NE(cam1.find("  numCleanTech  INT  200\r\n  numSomeTech  INT  200\r\n  numFullTech  INT  250\r\n\r\n\r\n"),
            std::string::npos)
      << cam1;
  EXPECT_NE(cam1.find("  numTech2      INT  0\r\n  numBaseRes    INT  0\r\n}\r\n"), std::string::npos) << cam1;
  // With nothing spilled, no Topics2 entries or per-base second counts are written, though
  // numTech2 is still given as 0.
  EXPECT_EQ(cam1.find("Topics2["), std::string::npos);
  EXPECT_EQ(cam1.find("numCleanTech2"), std::string::npos);
  std::string slo = ResearchJumperWriter::Script(topics);
  EXPECT_NE(slo.find("Topics[250], Topics2[1];"), std::string::npos);
  EXPECT_EQ(slo.find("numCleanTech2"), std::string::npos);
}

// A topic list and the mask Mask must return for it.
struct MaskCase {
  const char* name;
  std::vector<Topic> topics;
  std::uint16_t mask;
};

class JumperMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(JumperMaskTest, SetsTheBitOfEveryValuesFileThatNamesATopic) {
  EXPECT_EQ(ResearchJumperWriter::Mask(GetParam().topics), GetParam().mask);
}

// Level 1 sets only 4, as RC appears only in cam3 above, level 2 adds 2, levels 3 and 5 add 1; a
// starting topic at level 0 or 1 also sets 256 and all three file bits, being in every BaseRes.
INSTANTIATE_TEST_SUITE_P(
    Cases, JumperMaskTest,
    testing::Values(MaskCase{"None", {}, 0},
                    MaskCase{"LevelFive", {{"A", "", 5, false}}, 1 | 2 | 4},
                    MaskCase{"LevelThreeIsInEveryFile", {{"A", "", 3, false}}, 1 | 2 | 4},
                    MaskCase{"LevelTwo", {{"A", "", 2, false}}, 2 | 4},
                    MaskCase{"LevelOne", {{"A", "", 1, false}}, 4},
                    MaskCase{"StartingAtLevelZero", {{"A", "", 0, true}}, 1 | 2 | 4 | 256},
                    MaskCase{"StartingAtLevelOneIsInEveryStartingList", {{"A", "", 1, true}}, 1 | 2 | 4 | 256},
                    MaskCase{"LevelsOneAndTwo", {{"A", "", 1, false}, {"B", "", 2, false}}, 2 | 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The quoted ID belongs to a level-0 starting topic, which still goes into BaseRes, so the run
// fails naming it and writes nothing.
TEST(ResearchJumperTest, TopicIdThatWouldEndItsQuotesFailsNamingTheTopic) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  test::List(p, Family::Research, AddSlot(p.Data, Family::Research, TopicItem("Good", "Fine", 5)));
  test::List(p, Family::Research, AddSlot(p.Data, Family::Research, TopicItem("R\"x", "Bad", 0, true)));
  test::WriterRun run = RunWriter(ResearchJumperWriter(), p, standard);
  ASSERT_TRUE(run.error.Failed());
  EXPECT_NE(run.error.Description.find("Research topic R\"x"), std::string::npos) << run.error.Description;
  EXPECT_TRUE(run.out.Files.empty());
}

TEST(ResearchJumperTest, ControlCharactersInNamesBecomeBlanks) {
  // CR, LF and DEL each become one blank: two for the line break, one at the end.
  std::string cam3 = ResearchJumperWriter::Values({{"A", "Line\r\nbreak\x7f", 1, false}}, 3);
  EXPECT_NE(cam3.find("\"A\"       // Line  break \r\n"), std::string::npos) << cam3;
}

// ---- Reading the values files back ----

struct RoundTripCase {
  const char* name;
  std::vector<Topic> topics;
  // Topics whose starting mark does not come back: a starting topic of
  // level 4 or 5 is in no file's starting list (each lists the starting
  // topics up to its own level).
  std::vector<std::string> startLost;
};

class JumperRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(JumperRoundTripTest, LevelsAndStartingResearchReadBack) {
  const RoundTripCase& c = GetParam();
  DataSet data;
  // Items start with no level or mark, plus one topic that no file lists.
  for (const Topic& t : c.topics) AddSlot(data, Family::Research, Item(12, t.id, t.name));
  AddSlot(data, Family::Research, Item(12, "Unnamed", "keeps level 0"));
  ResearchJumperReader::Read(data, ResearchJumperWriter::Values(c.topics, 1), ResearchJumperWriter::Values(c.topics, 2),
                             ResearchJumperWriter::Values(c.topics, 3));
  const FamilyTable& t = data.Table(Family::Research);
  for (std::size_t i = 0; i < c.topics.size(); ++i) {
    // Items[i + 1] skips slot 0 so that item i matches topic i.
    const ItemRecord& r = t.Items[i + 1];
    const Topic& want = c.topics[i];
    EXPECT_EQ(r.Parm(2), want.level) << r.ID;
    bool lost = std::find(c.startLost.begin(), c.startLost.end(), want.id) != c.startLost.end();
    EXPECT_EQ(r.IsAutoEnabled(), want.starting && !lost) << r.ID;
  }
  // A topic absent from every file keeps level 0 and no starting mark.
  EXPECT_EQ(t.Items.back().Parm(2), 0);
  EXPECT_FALSE(t.Items.back().IsAutoEnabled());
}

// Starting topics at levels 0, 1, 3 and 4, then three plain topics at each level 1 to 5; only S4
// loses its mark.
std::vector<Topic> Mixed() {
  std::vector<Topic> t = {{"S0", "", 0, true}, {"S1", "", 1, true}, {"S3", "", 3, true}, {"S4", "", 4, true}};
  for (int level = 1; level <= 5; ++level) {
    for (const Topic& x : Many("L" + std::to_string(level) + "_", level, 3)) t.push_back(x);
  }
  return t;
}

// 240 level-5 topics, ten each of levels 4 down to 1 and a level-2 starting topic, so every file
// spills and lower levels must still be told apart within Topics2.
std::vector<Topic> Overflowing() {
  std::vector<Topic> t = Many("A", 5, 240);
  for (int level = 4; level >= 1; --level) {
    for (const Topic& x : Many("L" + std::to_string(level) + "_", level, 10)) t.push_back(x);
  }
  t.push_back({"S2", "", 2, true});
  return t;
}

// OnlyLevelFive spills 50 topics in every file.
INSTANTIATE_TEST_SUITE_P(Cases, JumperRoundTripTest,
                         testing::Values(RoundTripCase{"Mixed", Mixed(), {"S4"}},
                                         RoundTripCase{"Overflowing", Overflowing(), {}},
                                         RoundTripCase{"OnlyLevelFiveOverflowing", Many("F", 5, 300), {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A is listed in cam1 and cam2, B only in a commented cam2 line and a tab-separated cam3 line, and
// Nope matches no item.
TEST(ResearchJumperReaderTest, AnEarlierFileOfTheRunKeepsItsLevelAndUnknownTopicsAreSkipped) {
  DataSet data;
  AddSlot(data, Family::Research, Item(12, "A", "A"));
  AddSlot(data, Family::Research, Item(12, "B", "B"));
  std::string cam1 = std::string(kHead) + "  Topics[0]  RESEARCHSTAT  \"A\"\r\n  numCleanTech  INT  1\r\n}\r\n";
  std::string cam2 = std::string(kHead) + "  Topics[0]  RESEARCHSTAT  \"A\"\r\n  Topics[1]  RESEARCHSTAT  \"Nope\"\r\n"
                                          "// Topics[2]  RESEARCHSTAT  \"B\"\r\n}\r\n";
  std::string cam3 = std::string(kHead) + "\tTopics[0]\tRESEARCHSTAT\t\"B\"\r\n  BaseRes[0]  RESEARCHSTAT  \"A\"\r\n}\r\n";
  // The count 2 matches the two known topics; A keeps level 5 from cam1 rather than a later
  // file's, and its BaseRes line marks it starting.
  EXPECT_EQ(ResearchJumperReader::Read(data, cam1, cam2, cam3), 2);
  EXPECT_EQ(data.Table(Family::Research).Items[1].Parm(2), 5);
  EXPECT_TRUE(data.Table(Family::Research).Items[1].IsAutoEnabled());
  // The commented cam2 line is ignored, so B takes level 1 from cam3, whose tabs are accepted as
  // separators.
  EXPECT_EQ(data.Table(Family::Research).Items[2].Parm(2), 1);
}

}  // namespace
}  // namespace qlmw
