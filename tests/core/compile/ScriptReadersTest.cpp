/*
 * Checks two readers of game script text. The campaign research reader turns RESEARCHSTAT bindings
 * in a rules file and two tech files into research levels and starting topics. The structure
 * limits reader binds script variables to structures and applies setStructureLimits calls to them.
 * Each test builds its items, runs the reader once, then inspects parameter 2 or the auto-enabled
 * state by slot.
 */
#include <gtest/gtest.h>

#include "compile/CampaignResearchReader.h"
#include "compile/StructureLimitsReader.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;

// Slots fill in order from 1, so the first ID becomes slot 1, and each item's ID and name are the
// same text.
DataSet Topics(const std::vector<std::string>& ids) {
  DataSet d;
  for (const auto& id : ids) AddSlot(d, Family::Research, Item(12, id, id));
  return d;
}

int Level(const DataSet& d, int slot) { return d.Table(Family::Research).Items[static_cast<std::size_t>(slot)].Parm(2); }
bool Starting(const DataSet& d, int slot) {
  return d.Table(Family::Research).Items[static_cast<std::size_t>(slot)].IsAutoEnabled();
}

// Traced: T3, named in the tech-3 file, gets 1 and T2, in the tech-2 file, gets 2. The counts act
// as growing prefixes of defTech: entry 0 (Clean) gets 5, entry 1 (Base) 4 and entry 2 (Def) 3.
// The commented line and the unknown ID change nothing, and the blanks around numDefTech are
// accepted like tabs.
TEST(CampaignResearchReaderTest, LevelsFromTheTechFilesThenTheRules) {
  DataSet d = Topics({"T3", "T2", "Both", "Clean", "Base", "Def", "Extra", "Start1", "Start2", "Never"});
  std::string cam3 =
      "// Topics[0] RESEARCHSTAT \"Never\"\r\n"
      "\tTopics[0]\tRESEARCHSTAT\t\"T3\"\r\n"
      "\tTopics[1]\tRESEARCHSTAT\t\"Both\"\r\n"
      "\tTopics[2]\tRESEARCHSTAT\t\"Unknown\"\r\n";
  std::string cam2 = "\tTopics[0]\tRESEARCHSTAT\t\"T2\"\r\n\tTopics[1]\tRESEARCHSTAT\t\"Both\"\r\n";
  // The defTech entries come before the counts that govern them.
  std::string rules =
      "\tdefTech[0]\tRESEARCHSTAT\t\"Clean\"\r\n"
      "\tdefTech[1]\tRESEARCHSTAT\t\"Base\"\r\n"
      "\tdefTech[2]\tRESEARCHSTAT\t\"Def\"\r\n"
      "\tdefTech[3]\tRESEARCHSTAT\t\"Extra\"\r\n"
      "\tBaseRes[0]\tRESEARCHSTAT\t\"Start1\"\r\n"
      "\tBaseRes[1]\tRESEARCHSTAT\t\"Start2\"\r\n"
      "\tnumCleanTech\tINT\t1\r\n"
      "\tnumBaseTech\tINT\t2\r\n"
      "\tnumDefTech  INT  3\r\n"
      "\tnumBaseRes\tINT\t1\r\n";
  CampaignResearchReader::Read(d, rules, cam3, cam2);
  EXPECT_EQ(Level(d, 1), 1);
  EXPECT_EQ(Level(d, 2), 2);
  EXPECT_EQ(Level(d, 3), 2);  // the tech-2 file comes second
  EXPECT_EQ(Level(d, 4), 5);
  EXPECT_EQ(Level(d, 5), 4);
  EXPECT_EQ(Level(d, 6), 3);
  EXPECT_EQ(Level(d, 7), 0);  // beyond numDefTech
  // Only the first numBaseRes entries of BaseRes become starting topics.
  EXPECT_TRUE(Starting(d, 8));
  EXPECT_FALSE(Starting(d, 9));  // beyond numBaseRes
  EXPECT_EQ(Level(d, 10), 0);
}

TEST(CampaignResearchReaderTest, WithoutTheTechTwoFile) {
  DataSet d = Topics({"A"});
  CampaignResearchReader::Read(d, "", "Topics[0] RESEARCHSTAT \"A\"\r\n", "");
  EXPECT_EQ(Level(d, 1), 1);
}

// Wall starts with a limit of 7 so the zero limit can be seen to leave it alone; gone binds to an
// ID no item has, and nobody is never bound.
TEST(StructureLimitsReaderTest, BindsVariablesAndSetsPositiveLimits) {
  DataSet d;
  AddSlot(d, Family::Structures, Item(7, "Factory", "Factory"));
  AddSlot(d, Family::Structures, Item(7, "Lab", "Lab"));
  AddSlot(d, Family::Structures, Item(7, "Wall", "Wall"));
  d.Table(Family::Structures).Items[3].SetParm(2, 7);
  std::string values =
      "// fac STRUCTURESTAT \"Wall\"\r\n"
      "\tfac\tSTRUCTURESTAT\t\"Factory\"\r\n"
      "  lab  STRUCTURESTAT  \"Lab\"\r\n"
      "  wall  STRUCTURESTAT  \"Wall\"\r\n"
      "  gone  STRUCTURESTAT  \"Gone\"\r\n";
  std::string script =
      "\tsetStructureLimits(fac, 5, player);\r\n"
      "  setStructureLimits(lab,\t2, player);\r\n"
      "  setStructureLimits(wall, 0, player);\r\n"
      "  setStructureLimits(gone, 9, player);\r\n"
      "  setStructureLimits(nobody, 9, player);\r\n";
  // The result counts the limits actually applied, here those for fac and lab.
  EXPECT_EQ(StructureLimitsReader::Read(d, values, script), 2);
  const FamilyTable& t = d.Table(Family::Structures);
  EXPECT_EQ(t.Items[1].Parm(2), 5);
  EXPECT_EQ(t.Items[2].Parm(2), 2);
  EXPECT_EQ(t.Items[3].Parm(2), 7);  // a limit of 0 changes nothing
}

}  // namespace
}  // namespace qlmw
