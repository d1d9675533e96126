/*
 * Tests the research editor's text builders and rules: information texts per item family,
 * prerequisite and result row texts, message lines, icon and caption lists, and the rules that
 * turn list keys into IDs, plan a message edit, pick the row shown after a removal, and rewrite a
 * topic's prerequisite and result triples. Many tests share one sample set, built from the tiny
 * standard set plus records added here. They compare exact strings that break lines with CRLF.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "editors/ResearchRules.h"
#include "editors/ResearchTexts.h"
#include "model/ResearchFields.h"

namespace qlmw {
namespace {

// Builds a family-10 function record whose parm 1 is the function type and whose stri 1, 2, ...
// hold the given values in order; the expected info texts show these values as percentages.
ItemRecord Function(const std::string& id, int type, std::vector<std::string> values) {
  ItemRecord f = test::MakeItem(10, id, "fn " + id);
  f.SetParm(1, type);
  for (std::size_t i = 0; i < values.size(); ++i) f.SetStri(static_cast<int>(i) + 1, values[i]);
  return f;
}

// Weapons, a structure, a chassis, a propulsion, a commander paying its
// weapon's cost, topics, functions of several types and a message.
DataSet Sample() {
  DataSet d = test::TinyStandard();
  d.Warheads.Rows[1].DisplayName = "Anti Personnel";
  // Warhead row 2's display name is the "Anti Tank" that the Cannon1 and Brain1 texts end with.
  d.Warheads.Rows[2].DisplayName = "Anti Tank";
  auto& w = d.Table(Family::Weapons).Items;
  // Weapon 2's parm 2 of 120 is the cost that both the Cannon1 and the Brain1 texts expect.
  w[2].SetParm(2, 120);
  w[2].SetParm(22, 1);
  ItemRecord wall = test::MakeItem(7, "Wall", "Hardpoint");
  // Parms 3, 5, 6, 10 and 11 come out as the wall text's cost, its "(1x2)" size, its armor and its
  // durability.
  wall.SetParm(3, 250);
  wall.SetParm(5, 1);
  wall.SetParm(6, 2);
  wall.SetParm(10, 30);
  wall.SetParm(11, 900);
  d.Table(Family::Structures).Items.push_back(wall);
  ItemRecord body = test::MakeItem(8, "Body1", "Viper");
  // Parms 2, 6, 7, 8, 9 and 10 become the body text's cost 40, weight 600, durability 250, engine
  // 110 and the "8Kin, 6Th" armor pair.
  for (auto [i, v] : {std::pair{2, 40}, {6, 600}, {7, 250}, {8, 110}, {9, 8}, {10, 6}}) body.SetParm(i, v);
  d.Table(Family::Chassis).Items.push_back(body);
  ItemRecord prop = test::MakeItem(9, "Wheels", "Wheels");
  // Type 1 reads "Wheeled", parm 2 of 150 reads as the cost factor "1.50x" and parm 8 as the max
  // speed 175.
  prop.SetParm(1, 1);
  prop.SetParm(2, 150);
  prop.SetParm(8, 175);
  d.Table(Family::Propulsions).Items.push_back(prop);
  auto& c = d.Table(Family::Commanders).Items;
  c[2].Flags |= 0x100;
  // The commander's own parm 1 of 999 appears nowhere in its expected text, which shows the
  // weapon's cost 120 instead.
  c[2].SetParm(1, 999);
  ItemRecord sensor = test::MakeItem(2, "Radar", "Wide Radar");
  sensor.SetParm(1, 5);
  sensor.SetParm(2, 75);
  // Parm 8 of 1600 is expected as "Sight Range: 12.5 sq" and parm 2 as the cost 75.
  sensor.SetParm(8, 1600);
  d.Table(Family::Sensors).Items.push_back(sensor);
  auto& f = d.Table(Family::Functions).Items;
  f.push_back(Function("Power1", 8, {"25"}));
  f.push_back(Function("Armour0", 13, {"0", "15"}));
  f.push_back(Function("Nexus", 14, {"5", "0", "20"}));
  // Mobile's lines come out as Speed (value 3), Thermal Armor (value 6) and Durability (value 4),
  // an order that differs from the slot order.
  f.push_back(Function("Mobile", 15, {"0", "0", "10", "5", "0", "7"}));
  f.push_back(Function("Ecm", 19, {}));
  // For type 20, value 1 is a weapon subclass index (0 names Cannon), and values 2, 4 and 5 come
  // out as Rate of Fire, Far Accuracy and Firepower.
  f.push_back(Function("Cannons", 20, {"0", "10", "0", "5", "25"}));
  f.push_back(Function("BadSub", 20, {"17", "1", "0", "0", "0"}));
  f.push_back(Function("TextSub", 20, {"x", "0", "0", "0", "4"}));
  // Type 3 has no information text, so its Info is empty and its edited result row names an
  // invalid function.
  f.push_back(Function("Plain", 3, {"1"}));
  auto& r = d.Table(Family::Research).Items;
  ItemRecord topic = test::MakeItem(12, "R-MG", "Machinegun");
  // Parm 1 of 120 is the research key that a topic prerequisite row shows as "pri. #120".
  topic.SetParm(1, 120);
  r.push_back(topic);
  ItemRecord msg = test::MakeItem(13, "RES_MG", "");
  // Stri 6 to 9 hold the four lines that MessageLines joins with CRLF, with no break after the
  // last one.
  for (int k = 0; k < 4; ++k) msg.SetStri(6 + k, "line " + std::to_string(k + 1));
  d.Table(Family::Messages).Items.push_back(msg);
  return d;
}

struct InfoCase {
  int family;
  const char* id;
  const char* text;
};

class ResearchInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ResearchInfoTest, InformationTextByFamily) {
  const DataSet d = Sample();
  // The sample is passed as both data set arguments.
  EXPECT_EQ(ResearchTexts::Info(d, d, GetParam().family, GetParam().id), GetParam().text)
      << GetParam().family << " " << GetParam().id;
}

// An unknown ID in family 1 yields the internal error text, while an ID of "0" or "" and family 0
// yield an empty string.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResearchInfoTest,
    ::testing::Values(
        InfoCase{1, "Cannon1", "Light Cannon:\r\n\r\nCost: 120\r\nMax Range: 9 sq.\r\nFirepower: 40, Anti Tank\r\n"},
        InfoCase{2, "Radar", "Wide Radar:\r\n\r\nWide-Spectrum Item\r\nCost: 75\r\nSight Range: 12.5 sq\r\n"},
        // The commander pays its weapon's cost and shows its weapon's figures.
        InfoCase{6, "Brain1",
                 "Command Turret:\r\n\r\nCost: 120\r\nMax Range: 9 sq.\r\nFirepower: 40, Anti Tank\r\n"},
        InfoCase{7, "Wall", "Hardpoint (1x2)\r\n\r\nCost: 250\r\nArmor: 30\r\nDurability: 900\r\n"},
        InfoCase{8, "Body1",
                 "Viper:\r\n\r\nCost: 40\r\nEngine: 110\r\nWeight: 600\r\nArmor: 8Kin, 6Th\r\nDurability: 250\r\n"},
        InfoCase{9, "Wheels", "Wheels:\r\n\r\nCost: 1.50x\r\nWheeled\r\nMax Speed: 175\r\n"},
        InfoCase{10, "Power1", "Power1:\r\n\r\nPower Yield +25%\r\n"},
        // Types 13 to 15 and 20 show only the values above 0.
        InfoCase{10, "Armour0", "Armour0:\r\n\r\nDurability + 15%\r\n"},
        InfoCase{10, "Nexus", "Nexus:\r\n\r\nArmor +5%\r\nNexus Resistance + 20%\r\n"},
        InfoCase{10, "Mobile", "Mobile:\r\n\r\nSpeed +10%\r\nThermal Armor + 7%\r\nDurability + 5%\r\n"},
        InfoCase{10, "Ecm", "(ECM effects unknown)"},
        InfoCase{10, "Cannons", "Upgrades Cannon weapons\r\n\r\nFirepower +25%\r\nFar Accuracy +5%\r\nRate of Fire +10%\r\n"},
        // A subclass index outside the list, or no number, is named, never read.
        InfoCase{10, "BadSub", "BadSub:\r\n\r\n(Unknown weapon subclass: 17)\r\nRate of Fire +1%\r\n"},
        InfoCase{10, "TextSub", "TextSub:\r\n\r\n(Unknown weapon subclass: x)\r\nFirepower +4%\r\n"},
        InfoCase{10, "Plain", ""},
        InfoCase{1, "Nowhere", "Internal error: cannot locate turret data."},
        InfoCase{1, "0", ""}, InfoCase{1, "", ""}, InfoCase{0, "Cannon1", ""}));

// A prerequisite kind and ID, the row text expected for it and whether the row counts as found.
struct PrereqCase {
  PrereqKind kind;
  const char* id;
  const char* text;
  bool found;
};

class PrereqRowTest : public ::testing::TestWithParam<PrereqCase> {};

// A row reads the same whether the list was filled or the item was just
// chosen in the panel.
TEST_P(PrereqRowTest, RowText) {
  const DataSet d = Sample();
  const LinkRowText row = ResearchTexts::PrereqRow(d, {GetParam().kind, GetParam().id});
  EXPECT_EQ(row.Text, GetParam().text);
  EXPECT_EQ(row.Found, GetParam().found);
}

// "Wall" exists only as a structure, so as a topic it is not found and shows in spaced
// parentheses; an ID of "" or "0" is a new row and still counts as found.
INSTANTIATE_TEST_SUITE_P(Texts, PrereqRowTest,
                         ::testing::Values(PrereqCase{PrereqKind::Topic, "R-MG", "Machinegun (pri. #120)", true},
                                           PrereqCase{PrereqKind::Structure, "Wall", "Hardpoint", true},
                                           PrereqCase{PrereqKind::Topic, "Wall", "( Wall )", false},
                                           PrereqCase{PrereqKind::Structure, "", "(New Prerequisite)", true},
                                           PrereqCase{PrereqKind::Topic, "0", "(New Prerequisite)", true}));

// A result triple of family, ID and replaced ID, with the row text expected once the list is
// filled and once the row has just been edited.
struct ResultCase {
  ResearchResult result;
  const char* filled;
  const char* edited;
};

class ResultRowTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultRowTest, FilledAndEditedTexts) {
  const DataSet d = Sample();
  EXPECT_EQ(ResearchTexts::ResultRow(d, GetParam().result).Text, GetParam().filled);
  EXPECT_EQ(ResearchTexts::EditedResultRow(d, GetParam().result), GetParam().edited);
}

// An ID of "0" with a replaced ID means removal in both texts. An unknown weapon shows "(?)" when
// filled but still reads "Add" when edited. In family 10 only the type 8 function reads as a power
// upgrade; the others name an invalid function.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResultRowTest,
    ::testing::Values(ResultCase{{1, "Cannon1", "0"}, "Light Cannon", "Add Cannon1"},
                      ResultCase{{1, "Cannon1", "Laser1"}, "Light Cannon", "Replace Laser1 With Cannon1"},
                      ResultCase{{1, "0", "Laser1"}, "Remove Laser1", "Remove Laser1"},
                      // "" reads like "0" in every place.
                      ResultCase{{1, "", ""}, "(Ignore)", "(Ignore)"},
                      ResultCase{{1, "Cannon1", ""}, "Light Cannon", "Add Cannon1"},
                      ResultCase{{0, "0", "0"}, "New Technology", "New Result"},
                      ResultCase{{0, "", "Cannon1"}, "New Result", "New Result"},
                      ResultCase{{1, "Gone", "0"}, "(?) Gone", "Add Gone"},
                      ResultCase{{10, "Power1", "0"}, "Power1", "Power Upgrade: Power1"},
                      ResultCase{{10, "Plain", "0"}, "Plain", "(Invalid function: Plain)"},
                      ResultCase{{10, "0", "0"}, "(Ignore)", "(Ignore)"},
                      ResultCase{{10, "Nope", "0"}, "(?) Nope", "(Invalid function: Nope)"}));

TEST(ResearchMessageLinesTest, FourLinesOrNothing) {
  const DataSet d = Sample();
  EXPECT_EQ(ResearchTexts::MessageLines(d, "RES_MG"), "line 1\r\nline 2\r\nline 3\r\nline 4");
  EXPECT_EQ(ResearchTexts::MessageLines(d, "0"), "");
  EXPECT_EQ(ResearchTexts::MessageLines(d, ""), "");
  EXPECT_EQ(ResearchTexts::MessageLines(d, "Unknown"), "");
}

struct IconCase {
  const char* value;
  int index;
};

class IconIndexTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconIndexTest, StoredValueToPosition) {
  const int i = ResearchTexts::IconIndex(GetParam().value);
  EXPECT_EQ(i, GetParam().index) << GetParam().value;
  // Only a found index is looked up again, which checks that Icons() holds the same stored value
  // at that position.
  if (i >= 0) {
    EXPECT_EQ(ResearchTexts::Icons()[static_cast<std::size_t>(i)].Value, GetParam().value);
  }
}

// The stored value must match exactly, so a lowercase spelling gives -1, and so does "".
INSTANTIATE_TEST_SUITE_P(Texts, IconIndexTest,
                         ::testing::Values(IconCase{"0", 0}, IconCase{"IMAGE_RES_GRPACC", 3},
                                           IconCase{"IMAGE_RES_WEAPONTECH", 13}, IconCase{"IMAGE_RES_GRPREP", 6},
                                           IconCase{"image_res_grpacc", -1}, IconCase{"", -1}));

TEST(ResearchCaptionsTest, ListsAreIndexedByStoredValue) {
  // Entry 0 of each list is the caption for a stored 0.
  EXPECT_EQ(ResearchTexts::Icons()[1].Caption, "Cyborg Icon");
  EXPECT_EQ(ResearchTexts::MenuIcons()[7], "Structure");
  EXPECT_EQ(ResearchTexts::MenuIcons()[0], "Custom PIE Files");
  EXPECT_EQ(ResearchTexts::ResultTypes()[10], "Upgrade");
  EXPECT_EQ(ResearchTexts::ResultTypes()[0], "(Nothing)");
}

// ---------------------------------------------------------------- rules

TEST(ResearchRulesTest, NoneEntryStoresZeroAsCompletionMessage) {
  // A key is a two-letter prefix followed by the ID. A bare "Ms", the none entry of the message
  // list, stores "0" but has the ID "".
  EXPECT_EQ(ResearchRules::StoredIdOfKey("Ms"), "0");
  EXPECT_EQ(ResearchRules::StoredIdOfKey("MsRES_MG"), "RES_MG");
  EXPECT_EQ(ResearchRules::IdOfKey("Ms"), "");
  EXPECT_EQ(ResearchRules::IdOfKey("SxWall"), "Wall");
}

// A message ID, the plan expected for editing it and the position written back through the out
// parameter.
struct PlanCase {
  const char* id;
  MessageEditPlan plan;
  int position;
};

class MessageEditPlanTest : public ::testing::TestWithParam<PlanCase> {};

// An empty message ID is no message, as "0" is: it never reaches the
// look-up that ends with the internal error.
TEST_P(MessageEditPlanTest, WhereEditLeads) {
  DataSet standard = Sample();
  standard.Table(Family::Messages).Items.push_back(test::MakeItem(13, "RES_STD", ""));
  DataSet project = standard;
  // RES_STD is added before the copy is made, so it is in both item lists. Only the project's
  // index list gains entry 1, yet the plan expected for RES_STD is AddFirst.
  project.Table(Family::Messages).IndexList.push_back(1);
  // Starts at -1, so each case shows PlanMessageEdit writing a position: 0 whenever the message is
  // not listed.
  int position = -1;
  EXPECT_EQ(ResearchRules::PlanMessageEdit(project, standard, GetParam().id, position), GetParam().plan) << GetParam().id;
  EXPECT_EQ(position, GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Rules, MessageEditPlanTest,
                         ::testing::Values(PlanCase{"", MessageEditPlan::NoMessage, 0},
                                           PlanCase{"0", MessageEditPlan::NoMessage, 0},
                                           PlanCase{"RES_MG", MessageEditPlan::Listed, 1},
                                           PlanCase{"RES_STD", MessageEditPlan::AddFirst, 0},
                                           PlanCase{"RES_NONE", MessageEditPlan::NotFound, 0}));

struct RemovalCase {
  int removed;
  int remaining;
  int shown;
};

class RowAfterRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

// The panel never points past the end of the list.
TEST_P(RowAfterRemovalTest, RowShownAfterRemoval) {
  EXPECT_EQ(ResearchRules::RowAfterRemoval(GetParam().removed, GetParam().remaining), GetParam().shown)
      << GetParam().removed << " of " << GetParam().remaining + 1;
}

// Every case expects the smaller of the removed row and the rows left: removing row 3 of 3 shows
// row 2, and removing the only row shows 0.
INSTANTIATE_TEST_SUITE_P(Rules, RowAfterRemovalTest,
                         ::testing::Values(RemovalCase{2, 2, 2}, RemovalCase{1, 2, 1}, RemovalCase{3, 2, 2},
                                           RemovalCase{1, 0, 0}, RemovalCase{5, 4, 4}));

// A stored result, the chosen result type, which half of the triple was picked (k 1 the ID, k 2
// the replaced ID), the picked ID and the triple expected back.
struct ChooseCase {
  ResearchResult stored;
  int type;
  int k;
  const char* id;
  ResearchResult expected;
};

class ChooseResultTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseResultTest, PickerChoiceStoresTheTriple) {
  const ChooseCase& c = GetParam();
  const ResearchResult r = ResearchRules::ChooseResult(c.stored, c.type, c.k, c.id);
  EXPECT_EQ(r.family, c.expected.family);
  EXPECT_EQ(r.id, c.expected.id);
  EXPECT_EQ(r.replaced, c.expected.replaced);
}

// Changing the family resets the half that was not picked to "0", keeping the family leaves that
// half alone, and an empty pick stores "0".
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseResultTest,
    ::testing::Values(
        // An upgrade turned into a weapon: the family, the weapon and "0".
        ChooseCase{{10, "Upg", "0"}, 1, 1, "Cannon1", {1, "Cannon1", "0"}},
        ChooseCase{{1, "Cannon1", "0"}, 1, 2, "Laser1", {1, "Cannon1", "Laser1"}},
        ChooseCase{{1, "Cannon1", "Laser1"}, 1, 1, "", {1, "0", "Laser1"}},
        ChooseCase{{1, "Cannon1", "Laser1"}, 7, 2, "Wall", {7, "0", "Wall"}},
        ChooseCase{{0, "0", "0"}, 10, 1, "Power1", {10, "Power1", "0"}}));

TEST(ResearchRulesTest, ResultColoursCompareWithTheDefaultsResults) {
  ItemRecord def = test::MakeItem(12, "R", "R");
  // Starts the default with no refs, so it holds exactly the two results added below.
  def.Refs.clear();
  AddResult(def, {1, "Cannon1", "0"});
  AddResult(def, {7, "Wall", "Old"});
  // With the flag set, a type counts as default only where one of the default's results has that
  // family; with the flag clear, type 8 counts as default too.
  EXPECT_TRUE(ResearchRules::ResultTypeIsDefault(def, true, 7));
  EXPECT_FALSE(ResearchRules::ResultTypeIsDefault(def, true, 8));
  EXPECT_TRUE(ResearchRules::ResultTypeIsDefault(def, false, 8));
  // A result matches when its family agrees and either its ID or its replaced ID agrees with a
  // default result of that family; the family-8 result fails while the flag is set.
  EXPECT_TRUE(ResearchRules::ResultIsDefault(def, true, {1, "Cannon1", "x"}));
  EXPECT_TRUE(ResearchRules::ResultIsDefault(def, true, {7, "New", "Old"}));
  EXPECT_FALSE(ResearchRules::ResultIsDefault(def, true, {1, "Laser1", "x"}));
  EXPECT_FALSE(ResearchRules::ResultIsDefault(def, true, {8, "Cannon1", "0"}));
  EXPECT_TRUE(ResearchRules::ResultIsDefault(def, false, {8, "Cannon1", "0"}));
}

TEST(ResearchRulesTest, PanelShowsOnlyKindsZeroAndOne) {
  ItemRecord t = test::MakeItem(12, "R", "R");
  AddPrereq(t, PrereqKind::Topic, "A");
  AddPrereq(t, PrereqKind::Structure, "B");
  AddPrereq(t, PrereqKind::Topic, "C");
  // Writes "7" into the stri at kFirstPrereq + 6, after which row 3 is expected to report -1 like
  // the missing row 4.
  t.SetStri(research_stri::kFirstPrereq + 6, "7");
  EXPECT_EQ(ResearchRules::PrereqPanelKind(t, 1), 0);
  EXPECT_EQ(ResearchRules::PrereqPanelKind(t, 2), 1);
  EXPECT_EQ(ResearchRules::PrereqPanelKind(t, 3), -1);
  EXPECT_EQ(ResearchRules::PrereqPanelKind(t, 4), -1);
}

// A prerequisite chosen in the panel rewrites its kind and ID only; a row
// the topic lacks is refused.
TEST(ResearchRulesTest, ChoosingAPrereqRewritesItsTriple) {
  ItemRecord t = test::MakeItem(12, "R", "R");
  AddPrereq(t, PrereqKind::Topic, "A");
  AddPrereq(t, PrereqKind::Topic, "B");
  // A stri beside the prerequisites that must still read "note" after row 2 is rewritten.
  t.SetStri(research_stri::kFirstPrereq + 5, "note");
  // Kind 1 is stored as the structure kind, as the read-back below expects.
  EXPECT_TRUE(ResearchRules::SetPrereq(t, 2, 1, "Wall"));
  ResearchPrereq p;
  ASSERT_TRUE(GetPrereq(t, 2, p));
  EXPECT_EQ(p.kind, PrereqKind::Structure);
  EXPECT_EQ(p.id, "Wall");
  EXPECT_EQ(t.Stri(research_stri::kFirstPrereq + 5), "note");
  ASSERT_TRUE(GetPrereq(t, 1, p));
  EXPECT_EQ(p.id, "A");
  const ItemRecord before = t;
  // Row 3 does not exist and row 0 is below the first row; both calls return false and leave every
  // stri as it was.
  EXPECT_FALSE(ResearchRules::SetPrereq(t, 3, 0, "C"));
  EXPECT_FALSE(ResearchRules::SetPrereq(t, 0, 0, "C"));
  EXPECT_EQ(t.Stris, before.Stris);
}

// Resetting takes every prerequisite of the default and nothing else.
TEST(ResearchRulesTest, ResettingPrereqsTakesTheDefaults) {
  ItemRecord def = test::MakeItem(12, "R", "Default");
  AddPrereq(def, PrereqKind::Structure, "Lab");
  ItemRecord t = test::MakeItem(12, "R", "Mine");
  // The message and the name differ from the default's and must survive the reset.
  t.SetStri(research_stri::kMessage, "RES_MINE");
  AddPrereq(t, PrereqKind::Topic, "A");
  AddPrereq(t, PrereqKind::Topic, "B");
  ResearchRules::ResetPrereqs(t, def);
  EXPECT_EQ(PrereqCount(t), 1);
  ResearchPrereq p;
  ASSERT_TRUE(GetPrereq(t, 1, p));
  EXPECT_EQ(p.kind, PrereqKind::Structure);
  EXPECT_EQ(p.id, "Lab");
  EXPECT_EQ(t.Stri(research_stri::kMessage), "RES_MINE");
  EXPECT_EQ(t.Name, "Mine");
}

TEST(ResearchRulesTest, ChoosingAResultRewritesItsTriple) {
  ItemRecord t = test::MakeItem(12, "R", "R");
  t.Refs.clear();
  AddResult(t, {1, "Cannon1", "0"});
  AddResult(t, {7, "Wall", "Old"});
  // Rewrites row 2 with a whole new triple; row 1 keeps Cannon1, and writing row 3 fails without
  // adding a row.
  EXPECT_TRUE(ResearchRules::SetResult(t, 2, {8, "Body1", "0"}));
  ResearchResult r;
  ASSERT_TRUE(GetResult(t, 2, r));
  EXPECT_EQ(r.family, 8);
  EXPECT_EQ(r.id, "Body1");
  EXPECT_EQ(r.replaced, "0");
  ASSERT_TRUE(GetResult(t, 1, r));
  EXPECT_EQ(r.id, "Cannon1");
  EXPECT_FALSE(ResearchRules::SetResult(t, 3, {1, "Laser1", "0"}));
  EXPECT_EQ(ResultCount(t), 2);
}

TEST(ResearchRulesTest, ShownItemAndListMarks) {
  ItemRecord t = test::MakeItem(12, "R2", "R");
  ResearchRules::SetShownItem(t, 1, "Cannon1");
  EXPECT_EQ(t.Parm(research_parm::kShownFamily), 1);
  EXPECT_EQ(t.Stri(research_stri::kShownItem), "Cannon1");
  AddPrereq(t, PrereqKind::Topic, "R1");
  AddPrereq(t, PrereqKind::Structure, "Lab");
  // Topic keys take the "Rs" prefix and structure keys "Sx", the same two-letter form that IdOfKey
  // strips.
  EXPECT_EQ(ResearchRules::PrereqKey({PrereqKind::Topic, "R1"}), "RsR1");
  EXPECT_EQ(ResearchRules::PrereqKey({PrereqKind::Structure, "Lab"}), "SxLab");
  // MarkOf compares an ID with the topic's own ID and with its topic prerequisites.
  EXPECT_EQ(ResearchRules::MarkOf(t, "R2"), ResearchListMark::Topic);
  EXPECT_EQ(ResearchRules::MarkOf(t, "R1"), ResearchListMark::Prereq);
  // A structure is no topic of the list.
  EXPECT_EQ(ResearchRules::MarkOf(t, "Lab"), ResearchListMark::None);
  EXPECT_EQ(ResearchRules::MarkOf(t, "R3"), ResearchListMark::None);
}

TEST(ResearchRulesTest, TopicsUsingAMessageInSlotOrder) {
  DataSet d = Sample();
  auto& topics = d.Table(Family::Research).Items;
  // Slots are absolute indexes into the research items, so first is where the added topics begin.
  const int first = static_cast<int>(topics.size());
  topics.push_back(test::MakeItem(12, "T1", "One"));
  topics.push_back(test::MakeItem(12, "", "Empty slot"));
  topics.push_back(test::MakeItem(12, "T2", "Two"));
  for (std::size_t i = static_cast<std::size_t>(first); i < topics.size(); ++i)
    topics[i].SetStri(research_stri::kMessage, "RES_X");
  const std::vector<int> slots = ResearchRules::TopicsUsingMessage(d, "RES_X");
  // The empty-ID slot also names RES_X yet is left out; the other slots come back in order.
  EXPECT_EQ(slots, (std::vector<int>{first, first + 2}));
  EXPECT_TRUE(ResearchRules::TopicsUsingMessage(d, "RES_NONE").empty());
}

}  // namespace
}  // namespace qlmw
