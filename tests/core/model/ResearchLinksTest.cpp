/*
 * Tests for research links on topics of family 12. Prerequisites are groups of three strings after
 * the topic's fixed seven Stris; results are triples in Refs. The tests also cover finding topics
 * by message or by a function result, and building message line keys.
 */
#include <gtest/gtest.h>

#include "ModelTestData.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

constexpr int kRs = 12;

// Each prerequisite takes three strings, kind, ID and an empty third, so two of them grow Stris
// from 7 to 13. Indices run from 1; 0 or past the count fails, and removal shifts later entries
// down.
TEST(ResearchLinks, PrerequisitesAddReadRemove) {
  ItemRecord topic = NewRecord(kRs);
  EXPECT_EQ(topic.Stris.size(), 7u);
  EXPECT_EQ(PrereqCount(topic), 0);
  EXPECT_EQ(AddPrereq(topic, PrereqKind::Topic, "R-Wpn-MG1"), 1);
  EXPECT_EQ(AddPrereq(topic, PrereqKind::Structure, "A0LightFactory"), 2);
  EXPECT_EQ(topic.Stris.size(), 13u);
  ResearchPrereq p;
  ASSERT_TRUE(GetPrereq(topic, 2, p));
  EXPECT_EQ(p.kind, PrereqKind::Structure);
  EXPECT_EQ(p.id, "A0LightFactory");
  EXPECT_EQ(topic.Stri(12), "");
  EXPECT_FALSE(GetPrereq(topic, 3, p));
  EXPECT_FALSE(GetPrereq(topic, 0, p));
  ASSERT_TRUE(RemovePrereq(topic, 1));
  ASSERT_TRUE(GetPrereq(topic, 1, p));
  EXPECT_EQ(p.id, "A0LightFactory");
  ASSERT_TRUE(RemovePrereq(topic, 1));
  EXPECT_EQ(topic.Stris.size(), 7u);
  EXPECT_FALSE(RemovePrereq(topic, 1));
}

TEST(ResearchLinks, IncompletePrerequisiteIsSkipped) {
  ItemRecord topic = NewRecord(kRs);
  // Two strings form no full prerequisite, so the count stays 0 and the next add reads back as
  // index 1.
  topic.Stris.push_back("0");
  topic.Stris.push_back("R-Half");
  EXPECT_EQ(PrereqCount(topic), 0);
  EXPECT_EQ(AddPrereq(topic, PrereqKind::Topic, "R-Whole"), 1);
  ResearchPrereq p;
  ASSERT_TRUE(GetPrereq(topic, 1, p));
  EXPECT_EQ(p.id, "R-Whole");
}

// An empty result list is one empty string, which the first add replaces. A family that does not
// parse ("x") reads as 0, and the trailing "4" is not a full triple.
TEST(ResearchLinks, ResultsAddReadRemove) {
  ItemRecord topic = NewRecord(kRs);
  EXPECT_EQ(ResultCount(topic), 0);
  EXPECT_EQ(AddResult(topic, {1, "MG2Mk1", "MG1Mk1"}), 1);
  EXPECT_EQ(topic.Refs, (std::vector<std::string>{"1", "MG2Mk1", "MG1Mk1"}));
  EXPECT_EQ(AddResult(topic, {10, "Power Upgrade", "0"}), 2);
  ResearchResult r;
  ASSERT_TRUE(GetResult(topic, 2, r));
  EXPECT_EQ(r.family, 10);
  EXPECT_EQ(r.id, "Power Upgrade");
  ASSERT_TRUE(RemoveResult(topic, 1));
  ASSERT_TRUE(RemoveResult(topic, 1));
  EXPECT_EQ(topic.Refs, std::vector<std::string>{""});
  EXPECT_FALSE(RemoveResult(topic, 1));
  topic.Refs = {"x", "Y", "0", "4"};
  ASSERT_TRUE(GetResult(topic, 1, r));
  EXPECT_EQ(r.family, 0);
  EXPECT_EQ(ResultCount(topic), 1);
}

TEST(ResearchLinks, FindTopicsByMessageAndFunction) {
  DataSet d;
  auto& items = d.Table(kRs).Items;
  for (const char* id : {"R1", "R2", "R3"}) {
    ItemRecord t = NewRecord(kRs);
    t.ID = id;
    t.SetStri(research_stri::kMessage, "0");
    items.push_back(t);
  }
  items[1].SetStri(research_stri::kMessage, "RES_A");
  items[3].SetStri(research_stri::kMessage, "RES_B");
  items[3].Excluded = kByteTrue;
  AddResult(items[2], {1, "MG", "0"});
  AddResult(items[2], {10, "Fn1", "0"});
  AddResult(items[3], {1, "Fn2", "0"});  // same ID but not a function result

  struct Case {
    bool byMessage;
    const char* id;
    int hintIn;
    int result;
    int hintOut;
  };
  // Slot 1 holds R1. The excluded R3 is still found by message. Fn2 is not found by function,
  // since its result's family is 1 rather than 10.
  const Case cases[] = {
      {true, "RES_A", 0, 1, 1}, {true, "RES_B", 0, 3, 3},  {true, "RES_A", 2, 1, 1},
      {true, "RES_C", 2, 0, 0}, {true, "0", 2, -1, 0},     {true, "", 2, -1, 0},
      {false, "Fn1", 3, 2, 2},  {false, "Fn2", 0, 0, 0},  {false, "0", 1, -1, 0},
      {true, "RES_A", 9, 1, 1},
  };
  for (const auto& c : cases) {
    int hint = c.hintIn;
    const int got = c.byMessage ? FindTopicByMessage(d, c.id, hint) : FindTopicByFunction(d, c.id, hint);
    EXPECT_EQ(got, c.result) << c.id;
    EXPECT_EQ(hint, c.hintOut) << c.id;
  }
}

TEST(ResearchLinks, MessageLineKeys) {
  EXPECT_EQ(MessageLineKey("RES_MG1", 1), "RES_MG1_MSG1");
  EXPECT_EQ(MessageLineKey("X", 4), "X_MSG4");
}

}  // namespace
}  // namespace qlmw
