// The message tree: where each note, alert and error goes, the filter, the
// counts in the titles, the Next button and the explanations.

#include <gtest/gtest.h>

#include "ValidationFixture.h"
#include "compile/validation/MessageTree.h"
#include "compile/validation/MessageSamples.h"
#include "compile/validation/ValidationTexts.h"

namespace qlmw::test {
namespace {

// Builds a message from code, item and relevance, with fixed defaults for the other fields. In the
// filter cases ProjectOnly keeps relevance 2 and 1 and hides -1.
ValidationMessage Msg(std::int16_t code, std::string item, std::int16_t relevance) {
  return {code, std::move(item), "", relevance, 1, ""};
}

// Node texts in order, so a whole branch can be compared at once.
std::vector<std::string> Texts(const std::vector<const TreeNode*>& nodes) {
  std::vector<std::string> texts;
  for (const TreeNode* n : nodes) texts.push_back(n->Text);
  return texts;
}

// Alerts are grouped by code in order of first appearance (27 with three items, then 30), under
// keys "WC" plus the code. Item keys are "W" plus the index into Alerts, so Cannon, Alerts[2], is
// "W2". The Errors root is always present, showing "(0)" with no warning, and Next stays enabled.
TEST(MessageTree, AlertsOfOneCodeShareAGroupThatCountsThem) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Gun", 2), Msg(30, "Plant", 2), Msg(27, "Cannon", 2), Msg(27, "Rifle", 1)};
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  ASSERT_NE(tree.Find("Notes2"), nullptr);
  EXPECT_EQ(tree.Find("Notes2")->Text, "Alerts (4)");
  EXPECT_TRUE(tree.Find("Notes2")->Warning);
  EXPECT_TRUE(tree.Find("Notes2")->Expanded);
  EXPECT_EQ(Texts(tree.Children("Notes2")),
            (std::vector<std::string>{"Invalid salvo-fire settings (3)", "Quantity Limit Exceeded (1)"}));
  EXPECT_EQ(Texts(tree.Children("WC27")), (std::vector<std::string>{"Weapon: Gun", "Weapon: Cannon", "Weapon: Rifle"}));
  EXPECT_EQ(tree.Children("WC27")[1]->Key, "W2");
  EXPECT_EQ(tree.Find("Error")->Text, "Errors (0)");
  EXPECT_FALSE(tree.Find("Error")->Warning);
  EXPECT_TRUE(tree.NextEnabled());
}

struct FilterCase {
  const char* name;
  MessageFilter filter;
  std::vector<std::string> alerts;  // item nodes shown
};

// The alerts lists are the item texts expected under WC27 for each filter.
const FilterCase kFilters[] = {
    {"project_only", MessageFilter::ProjectOnly, {"Weapon: Own", "Weapon: Used"}},
    {"all", MessageFilter::All, {"Weapon: Own", "Weapon: Other", "Weapon: Used"}},
};

class Filter : public testing::TestWithParam<FilterCase> {};
// Errors ignore the filter: the relevance -1 error is listed and counted under both filters.
TEST_P(Filter, HidesOnlyUnrelatedAlertsNeverErrors) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Own", 2), Msg(27, "Other", -1), Msg(27, "Used", 1)};
  r.Errors = {Msg(28, "Unrelated", -1)};
  MessageTree tree = MessageTree::Build(r, GetParam().filter, false);
  EXPECT_EQ(Texts(tree.Children("WC27")), GetParam().alerts);
  EXPECT_EQ(Texts(tree.Children("EC28")), (std::vector<std::string>{"Weapon: Unrelated"}));
  EXPECT_EQ(tree.Find("Error")->Text, "Errors (1)");
  EXPECT_TRUE(tree.Find("Error")->Warning);
}
INSTANTIATE_TEST_SUITE_P(Filters, Filter, testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

// When the filter hides every alert the Alerts root is left out entirely rather than shown as
// "(0)".
TEST(MessageTree, NoAlertsShownMeansNoAlertsRoot) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Other", -1)};
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  EXPECT_EQ(tree.Find("Notes2"), nullptr);
  EXPECT_EQ(tree.ShownAlerts(), 0);
}

struct NextCase {
  const char* name;
  bool errors;
  bool debug;
  bool next;
};
// Next is disabled only when there are errors and debug mode is off.
const NextCase kNext[] = {
    {"clean", false, false, true},
    {"errors", true, false, false},
    {"errors_in_debug_mode", true, true, true},
};
class Next : public testing::TestWithParam<NextCase> {};
TEST_P(Next, DisabledByErrorsOutsideDebugMode) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Gun", 2)};
  if (GetParam().errors) r.Errors = {Msg(28, "Bomb", 2)};
  EXPECT_EQ(MessageTree::Build(r, MessageFilter::ProjectOnly, GetParam().debug).NextEnabled(), GetParam().next);
}
INSTANTIATE_TEST_SUITE_P(Buttons, Next, testing::ValuesIn(kNext),
                         [](const auto& info) { return std::string(info.param.name); });

// Each note tag picks its branch. "PIE" goes under "Pi:", "Cyb" under "Cy:", "SCy" under "SC:",
// the "Rs:" tag under the research tree, and "AC" plus a number under Auto Research. An empty tag
// sits directly under Notes. Leaf keys end in "N" plus the note's index, and a true flag colours
// the leaf red. AC groups appear in first-appearance order, each titled with its topic count.
TEST(MessageTree, NotesGoUnderTheirBranches) {
  ValidationResult r;
  r.Notes = {{"PIE", "models\\a.pie", false}, {"", "3 total sensors (0 custom, 0 disabled)", false},
             {"Cyb5", "Trooper", false},      {"SCy2", "Brute", false},
             {"Rs:", "451 research topics (0 custom, 0 disabled)", true},
             {"AC5", "Basics", false},        {"AC4", "Basics", false},
             {"AC4", "Engines", false}};
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  EXPECT_EQ(Texts(tree.Children("Notes")),
            (std::vector<std::string>{"PIE Files Found", "3 total sensors (0 custom, 0 disabled)", "Cyborgs List",
                                      "Super Cyborgs List", "Research Tree", "Auto Research"}));
  EXPECT_EQ(tree.Children("Pi:")[0]->Key, "PIE-N0");
  EXPECT_EQ(tree.Children("Cy:")[0]->Key, "Cyb-N2");
  EXPECT_EQ(tree.Children("SC:")[0]->Key, "SCy-N3");
  EXPECT_EQ(tree.Children("Rs:")[0]->Key, "N4");
  EXPECT_EQ(tree.Children("Rs:")[0]->Colour, TreeColour::Red);
  EXPECT_EQ(Texts(tree.Children("AC:")), (std::vector<std::string>{"T1 No Bases (1 topics)", "T1 Small Bases (2 topics)"}));
  EXPECT_EQ(Texts(tree.Children("AC4")), (std::vector<std::string>{"Basics", "Engines"}));

  // The number after "Cyb" is the player, and 5 gives the skirmish text.
  EXPECT_EQ(MessageTree::Explain("Cyb-N2", r), "A skirmish mode cyborg.  Available for all players once researched.");
  EXPECT_EQ(MessageTree::Explain("SCy-N3", r), "A Collective (campaign) cyborg -- not available for skirmish play.");
  EXPECT_EQ(MessageTree::Explain("AC4", r),
            "Details research that is completed automatically in T1 (Small Base) games.");
  EXPECT_EQ(MessageTree::Explain("SC:", r),
            "Expand this item for a list of all Super Cyborgs available to the skirmish player (template group 5).  "
            "This includes both customized and default cyborg types.");
  // The untagged note at index 1 has no explanation, so Explain returns an empty string.
  EXPECT_EQ(MessageTree::Explain("N1", r), "");
}

// Only "W" or "E" followed by an in-range index reaches a message; group keys, roots, note keys,
// negative, missing or non-numeric indexes give null.
TEST(MessageTree, ItemNodesLeadToTheirMessages) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Gun", 2), Msg(30, "Plant", 2)};
  r.Errors = {Msg(28, "Bomb", 2)};
  EXPECT_EQ(MessageTree::MessageOf("W1", r), &r.Alerts[1]);
  EXPECT_EQ(MessageTree::MessageOf("E0", r), &r.Errors[0]);
  for (const char* key : {"W2", "E1", "WC27", "EC28", "Error", "Notes2", "N0", "W-1", "W", "Wx"}) {
    EXPECT_EQ(MessageTree::MessageOf(key, r), nullptr) << key;
  }
}

// Report walks the shown tree, indenting two spaces per depth and ending every line with CRLF.
// Each item is followed by its detail. The relevance -1 alert is left out, so the title counts 1.
// The error group title here carries no count.
TEST(MessageTree, ReportHoldsTheWholeTreeWithDetails) {
  ValidationResult r;
  r.Notes = {{"PIE", "models\\a.pie", false}, {"", "3 total sensors (0 custom, 0 disabled)", false}};
  r.Alerts = {Msg(27, "Gun", 2), Msg(28, "Far", -1)};
  r.Errors = {{28, "Bomb", "", 2, 3, ""}};
  std::string report = MessageTree::Build(r, MessageFilter::ProjectOnly, false).Report(r);
  EXPECT_EQ(report,
            "Notes\r\n"
            "  PIE Files Found\r\n"
            "    models\\a.pie\r\n"
            "  3 total sensors (0 custom, 0 disabled)\r\n"
            "Alerts (1)\r\n"
            "  Invalid salvo-fire settings (1)\r\n"
            "    Weapon: Gun\r\n"
            "      This weapon fires one shot per salvo.  It will be compiled as a single-fire weapon; the project "
            "keeps its salvo settings, so this alert will appear again until the weapon is changed.\r\n"
            "Errors (1)\r\n"
            "  Invalid flight path for weapon\r\n"
            "    Weapon: Bomb\r\n"
            "      This weapon uses a homing-indirect flight path.\r\n");
}

// The whole number after the tag is read as the player: "Cyb12" is player 12, not 1. Out-of-range
// players still get a list entry, and Explain says no player can build them.
TEST(MessageTree, CyborgOwnerIsTheWholePlayerNumber) {
  ValidationResult r;
  r.Notes = {{"Cyb12", "Stray", false}, {"SCy-1", "Lost", false}, {"Cyb7", "Scav", false}};
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  ASSERT_EQ(tree.Children("Cy:").size(), 2u);
  EXPECT_EQ(MessageTree::Explain("Cyb-N0", r),
            "A cyborg of player 12, which Quarsel does not have (players 0 to 7).  No player can build it.");
  EXPECT_EQ(MessageTree::Explain("SCy-N1", r),
            "A cyborg of player -1, which Quarsel does not have (players 0 to 7).  No player can build it.");
  EXPECT_EQ(MessageTree::Explain("Cyb-N2", r), "A Scavenger cyborg.  (...eh, what?)");
}

// Group keys explain with the code's description and item keys with the message's detail; an
// out-of-range item or an unknown key gives "".
TEST(MessageTree, ExplainsGroupsAndItems) {
  ValidationResult r;
  r.Alerts = {Msg(27, "Gun", 2)};
  r.Errors = {{28, "Bomb", "", 2, 3, ""}};
  EXPECT_EQ(MessageTree::Explain("WC27", r), ValidationTexts::Description(27));
  EXPECT_EQ(MessageTree::Explain("EC28", r), ValidationTexts::Description(28));
  EXPECT_EQ(MessageTree::Explain("W0", r), ValidationTexts::Detail(r.Alerts[0]));
  EXPECT_EQ(MessageTree::Explain("E0", r), "This weapon uses a homing-indirect flight path.");
  EXPECT_EQ(MessageTree::Explain("W1", r), "");
  EXPECT_EQ(MessageTree::Explain("Error", r).substr(0, 27), "Lists any fatal errors foun");
  EXPECT_EQ(MessageTree::Explain("Whatever", r), "");
}

// The model-file alert groups 43 and 44 open expanded, while other groups stay collapsed.
TEST(MessageTree, ModelFileGroupsOpenExpanded) {
  ValidationResult r;
  r.Alerts = {Msg(43, "a.pie", 2), Msg(44, "..\\b.pie", 2), Msg(27, "Gun", 2)};
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  EXPECT_TRUE(tree.Find("WC43")->Expanded);
  EXPECT_TRUE(tree.Find("WC44")->Expanded);
  EXPECT_FALSE(tree.Find("WC27")->Expanded);
}

// The debug samples fill 52 alert groups with 56 alerts and one closing error. No node title may
// fall back to "Undefined", so every code needs a name.
TEST(MessageTree, DebugTestShowsEveryGroupAndTheClosingError) {
  ValidationResult r = SampleOfEveryMessage();
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, true);
  EXPECT_EQ(tree.Children("Notes2").size(), 52u);
  EXPECT_EQ(tree.Find("Notes2")->Text, "Alerts (56)");
  EXPECT_EQ(Texts(tree.Children("Error")), (std::vector<std::string>{"Error Test Completed"}));
  EXPECT_EQ(Texts(tree.Children("EC53")), (std::vector<std::string>{"Item: <Item>"}));
  EXPECT_EQ(tree.Find("WC1")->Text, "Too many weapons (2)");
  EXPECT_EQ(tree.Find("WC12")->Text, "Research Overflow (3)");
  EXPECT_EQ(tree.Find("WC47")->Text, "Invalid turret (2)");
  for (const TreeNode& n : tree.Nodes()) {
    EXPECT_EQ(n.Text.find("Undefined"), std::string::npos) << n.Key;
  }
}

// Analyse runs on a real project here: the uncustomised ZNULLWEAPON is hidden by ProjectOnly, but
// under All it is listed first and drawn grey.
TEST(MessageTree, DefaultFilterShowsAlertsAboutCustomisedItems) {
  Project p = CleanProject();
  ItemOf(p, Family::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  ItemOf(p, Family::Weapons, "ZNULLWEAPON").SetParm(weapon_parm::kSalvoSize, 1);
  Customise(p, Family::Weapons, "Gun");
  ValidationResult r = Analyse(p);
  MessageTree tree = MessageTree::Build(r, MessageFilter::ProjectOnly, false);
  EXPECT_EQ(Texts(tree.Children("WC27")), (std::vector<std::string>{"Weapon: Gun"}));
  MessageTree all = MessageTree::Build(r, MessageFilter::All, false);
  EXPECT_EQ(Texts(all.Children("WC27")), (std::vector<std::string>{"Weapon: ZNULLWEAPON", "Weapon: Gun"}));
  EXPECT_EQ(all.Children("WC27")[0]->Colour, TreeColour::Grey);
}

}  // namespace
}  // namespace qlmw::test
