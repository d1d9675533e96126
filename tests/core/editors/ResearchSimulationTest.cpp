#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editors/ResearchSimulation.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

struct TopicSpec {
  const char* id;
  std::int32_t key;
  std::int32_t autoLevel;
  bool noPreqs;
  std::vector<std::string> topicPrereqs;
  std::vector<std::string> structurePrereqs = {};
};

ItemRecord MakeTopic(const TopicSpec& s) {
  ItemRecord t = test::MakeItem(12, s.id, std::string("T ") + s.id);
  t.SetParm(1, s.key);
  t.SetParm(2, s.autoLevel);
  t.AutoEnable = s.noPreqs ? kByteTrue : 0;
  for (const auto& id : s.topicPrereqs) AddPrereq(t, PrereqKind::Topic, id);
  for (const auto& id : s.structurePrereqs) AddPrereq(t, PrereqKind::Structure, id);
  return t;
}

DataSet Topics(const std::vector<TopicSpec>& specs) {
  DataSet d;
  for (const auto& s : specs) d.Table(Family::Research).Items.push_back(MakeTopic(s));
  return d;
}

std::vector<std::string> Keys(const AiOrderResult& r) {
  std::vector<std::string> keys;
  for (const auto& row : r.Rows) keys.push_back(row.Key);
  return keys;
}

// Base (auto T3+) unlocks A..E, which all allow nothing else; F needs A and
// E; G needs a structure only; H has no prerequisite found; N allows no
// prerequisites whatever it names.
std::vector<TopicSpec> Tree() {
  return {
      {"Base", 5, 1, false, {}},
      {"E", 50, 0, false, {"Base"}},
      {"A", 10, 0, false, {"Base"}},
      {"B", 20, 0, false, {"Base"}},
      {"C", 30, 0, false, {"Base"}},
      {"D", 40, 0, false, {"Base"}},
      {"F", 60, 0, false, {"A", "E", "Missing"}},
      {"G", 70, 0, false, {}, {"Factory"}},
      {"H", 80, 0, false, {"Missing"}},
      {"N", 90, 0, true, {"H"}},
  };
}

struct AiCase {
  int labs;
  int tech;
  std::vector<std::string> order;
  int pending;
};

class AiOrderTest : public ::testing::TestWithParam<AiCase> {};

TEST_P(AiOrderTest, RoundsTakeAvailableTopicsInResearchOrder) {
  const AiCase& c = GetParam();
  const DataSet data = Topics(Tree());
  const DataSet before = data;
  const AiOrderResult r = ResearchSimulation::AiOrder(data, c.labs, c.tech);
  EXPECT_EQ(Keys(r), c.order) << c.labs << " labs, tech " << c.tech;
  EXPECT_EQ(r.Pending, c.pending);
  // Looking up the prerequisites leaves no hint behind in the records.
  EXPECT_EQ(data, before);
}

INSTANTIATE_TEST_SUITE_P(
    Simulation, AiOrderTest,
    ::testing::Values(
        // T3: Base is done beforehand.  Three labs: A B C, then D E and N
        // (N is available from the start but later in order), then F.
        AiCase{3, 1, {"A", "B", "C", "D", "E", "N", "F"}, 9},
        // One lab walks the order, F waits for E.
        AiCase{1, 1, {"A", "B", "C", "D", "E", "F", "N"}, 9},
        // Every available topic at once.
        AiCase{0, 1, {"A", "B", "C", "D", "E", "N", "F"}, 9},
        // T1 No: only "Always" topics are done beforehand, so Base is never
        // available (it has no prerequisite) and only N is researched.
        AiCase{3, 5, {"N"}, 10}));

TEST(AiOrderTest, AutoResearchLevelDecidesWhatIsDoneBeforehand) {
  DataSet data = Topics({{"R1", 1, 1, true, {}}, {"R4", 2, 4, true, {}}, {"R5", 3, 5, true, {}}, {"R0", 4, 0, true, {}}});
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 9, 1)), (std::vector<std::string>{"R0"}));
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 9, 4)), (std::vector<std::string>{"R1", "R0"}));
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 9, 5)), (std::vector<std::string>{"R1", "R4", "R0"}));
}

TEST(AiOrderTest, RowsNumberTheRunningCountAndExcludedTopicsTakeNoPart) {
  DataSet data = Topics({{"X", 1, 0, true, {}}, {"Y", 2, 0, true, {}}, {"Z", 3, 0, false, {"X"}}});
  data.Table(Family::Research).Items[1].Excluded = kByteTrue;
  const AiOrderResult r = ResearchSimulation::AiOrder(data, 3, 5);
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_EQ(r.Rows[0].Text, "1: T Y");
  EXPECT_EQ(r.Rows[0].Prior, "001");
  EXPECT_EQ(r.Pending, 2);
}

// The order is read from the keys at the time of the call: an edit shows
// at once.
TEST(AiOrderTest, AnEditedKeyChangesTheNextSimulation) {
  DataSet data = Topics({{"P", 10, 0, true, {}}, {"Q", 20, 0, true, {}}});
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 1, 5)), (std::vector<std::string>{"P", "Q"}));
  data.Table(Family::Research).Items[2].SetParm(1, 5);
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 1, 5)), (std::vector<std::string>{"Q", "P"}));
  data.Table(Family::Research).Items[1].ID = "P2";
  EXPECT_EQ(Keys(ResearchSimulation::AiOrder(data, 1, 5)), (std::vector<std::string>{"Q", "P2"}));
}

TEST(PriorityListTest, EveryTopicByItsKey) {
  DataSet data = Topics({{"Late", 300, 0, false, {}}, {"Early", 7, 0, false, {}}});
  data.Table(Family::Research).Items[1].Excluded = kByteTrue;
  const auto rows = ResearchSimulation::PriorityList(data);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (ResearchListRow{"Early", "7: T Early", "00007", 2}));
  EXPECT_EQ(rows[1], (ResearchListRow{"Late", "300: T Late", "00300", 1}));
}

struct LabsCase {
  const char* typed;
  int labs;
};

class LabsTest : public ::testing::TestWithParam<LabsCase> {};

TEST_P(LabsTest, LabsAreTheNumberTypedElseOne) {
  EXPECT_EQ(ResearchSimulation::LabsOf(GetParam().typed), GetParam().labs) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Simulation, LabsTest,
                         ::testing::Values(LabsCase{"3", 3}, LabsCase{" 5 ", 5}, LabsCase{"0", 0}, LabsCase{"x", 1},
                                           LabsCase{"", 1}));

TEST(AiCaptionTest, NamesLabsAndTechLevel) {
  EXPECT_EQ(ResearchSimulation::AiCaption(3, ResearchSimulation::TechFigureOf(4)), "AI Research List (3 facilities, T1 No)");
  EXPECT_EQ(ResearchSimulation::AiCaption(1, ResearchSimulation::TechFigureOf(0)), "AI Research List (1 facilities, T3)");
  EXPECT_EQ(ResearchSimulation::TechFigureOf(-1), 5);
  EXPECT_EQ(ResearchSimulation::ProgressStatus(4, 12), "Loading research list (4/12) ...");
}

}  // namespace
}  // namespace qlmw
