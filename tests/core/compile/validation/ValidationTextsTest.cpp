// The message texts: every code has its title and description, and the
// headings and details are put together from the message's fields.

#include <gtest/gtest.h>

#include "compile/validation/ValidationCodes.h"
#include "compile/validation/ValidationTexts.h"

namespace qlmw {
namespace {

// Loops over every code from 1 through kTestCompleted, then checks the debug code separately; the
// table must list exactly 54 codes.
TEST(ValidationTexts, EveryCodeOfTheChecksAndTheDebugTestHasItsTexts) {
  for (int code = 1; code <= vcode::kTestCompleted; ++code) {
    EXPECT_TRUE(ValidationTexts::IsDefined(code)) << code;
    // find returns npos when the marker is absent, so this fails only when a title begins with
    // "(Undefined)".
    EXPECT_NE(ValidationTexts::Title(code).find("(Undefined)"), 0u) << code;
    EXPECT_FALSE(ValidationTexts::Description(code).empty()) << code;
  }
  EXPECT_TRUE(ValidationTexts::IsDefined(vcode::kDebugModeOn));
  EXPECT_EQ(ValidationTexts::Codes().size(), 54u);
}

TEST(ValidationTexts, StructureAndUnitCodesShareTheirTitles) {
  // Each pair holds a structure code and a unit code that must return the same title and the same
  // description.
  for (auto [structure, unit] : {std::pair{31, 45}, {32, 47}, {34, 48}, {35, 49}}) {
    EXPECT_EQ(ValidationTexts::Title(structure), ValidationTexts::Title(unit));
    EXPECT_EQ(ValidationTexts::Description(structure), ValidationTexts::Description(unit));
  }
}

// One code with the exact title and description it must return.
struct TitleCase {
  int code;
  const char* title;
  const char* description;
};

// Strings are matched character for character, so any rewording in the text table must be copied
// here verbatim. Code -1 is the debug entry, and 77 shows the fallback for an unknown code: both
// title and description read "(Undefined) code 77".
const TitleCase kTitles[] = {
    {1, "Too many weapons",
     "Quarsel's Design Window has space only for 32 air and 32 ground weapons.  If there are more weapons than this "
     "on the Design Screen, some will be missing."},
    {9, "Invalid prerequisite",
     "A research topic specifies itself as a prerequisite (either directly or through a loop).  Expand this item for "
     "further informatin."},
    {33, "Cannot assign mat GFX",
     "Certain types of structures are not permitted to have a mat GFX.  Expand ths item for further information."},
    {52, "Invalid sensor range", "Expand this item for more information."},
    {53, "Error Test Completed", "Error Test Completed"},
    {-1, "- Debug Mode On -", "QLMW completed its test of error messages.  Sorry about that!"},
    {77, "(Undefined) code 77", "(Undefined) code 77"},
};

class Titles : public testing::TestWithParam<TitleCase> {};
// Runs once per kTitles row and compares both texts exactly.
TEST_P(Titles, AreTheSystemsOwn) {
  EXPECT_EQ(ValidationTexts::Title(GetParam().code), GetParam().title);
  EXPECT_EQ(ValidationTexts::Description(GetParam().code), GetParam().description);
}
INSTANTIATE_TEST_SUITE_P(Codes, Titles, testing::ValuesIn(kTitles));

// A named message with the heading and detail it must produce; a null detail means only the
// heading is checked.
struct TextCase {
  const char* name;
  // Some rows pass three more initialisers after these six; the 27 and 52 pairs differ only in
  // relevance and the last of these, and each pair gets two different details.
  ValidationMessage message;  // code, item, extra, relevance, kind, extra2
  const char* heading;
  // Expected detail, including the CR-LF breaks the texts use between paragraphs.
  const char* detail;
};

// The rows show how fields choose wording. For code 1 the Item "AIR" or "GND" picks the weapon
// heading, and for code 12 the Extra "NS", "ALL", "NC" or "SPR" picks the overflow. Kind picks the
// heading prefix: code 18 with kind 2 gives "Sensor: Eye" and with kind 1 "Weapon: Gun". For code
// 11, Kind 30 prints as "(#30)", and Extra2 "40|55" is split in step with Extra "Optics,Mirrors"
// to give one numbered line per prerequisite.
const TextCase kTexts[] = {
    {"air_weapons", {1, "AIR", "", 2, 33, ""}, "> 32 aircraft weapons",
     "The research tree enables more aircraft weapons than can be shown on Quarsel's Design Window.  It is possible, "
     "but not likely, that some of the weapons might become lost from the Design Window."},
    {"ground_weapons", {1, "GND", "", 2, 33, ""}, "> 32 ground weapons", nullptr},
    {"prerequisite", {7, "Lasers", "Optics", 2, 12, ""}, "Research: Lasers",
     "The prerequisite, \"Optics\", for this research topic has been removed or disabled.\r\n\r\nThis research topic "
     "will be compiled without it."},
    {"no_prerequisite", {8, "Lasers", "", 2, 3, ""}, "Research: Lasers",
     ":Lasers\r\nThis topic has no valid research-type prerequisites.\r\n\r\nThis will affect T1 (No Base, Small "
     "Base) games only."},
    {"auto_research", {10, "Lasers", "Optics, Mirrors", 2, 1 + 16 * 4, ""}, "Research: Lasers",
     "This topic is auto-researched for T1 (Small Base) and higher games. One or more of its prerequisites, however, "
     "is auto-researched only for T3 games\r\n\r\nThe prerequisite(s) in question are: Optics, Mirrors"},
    {"ai_order", {11, "Lasers", "Optics,Mirrors", 2, 30, "40|55"}, "Research: Lasers",
     "Research Topic: Lasers (#30)\r\n\r\nPrerequisite(s) in question: \r\nOptics (#40)\r\nMirrors (#55)\r\n\r\nThe "
     "AI may be delayed in researching this topic."},
    {"overflow_new_structures", {12, "", "NS", 2, 0, ""}, "Too many new structures",
     "The research tree adds more total structures than Quarsel is able to support (88).\r\n\r\nSee 'Research Tree' "
     "under Notes for further information."},
    {"overflow_topics", {12, "", "ALL", 2, 0, ""}, "Too many research topics",
     "There are too many research topics (more than 450) in Quarsel's Research Tree.\r\n\r\nSee 'Research Tree' "
     "under Notes for further information."},
    {"overflow_new_components", {12, "", "NC", 2, 0, ""}, "Too many new components",
     "The research tree adds more total components than Quarsel can support (129).\r\n\r\nSee 'Research Tree' "
     "under Notes for further information."},
    {"overflow_structure_prereqs", {12, "", "SPR", 2, 0, ""}, "Too many structure prerequisites", nullptr},
    {"corner_wall", {16, "Walls", "CornerA", 2, 7, ""}, "Research: Walls",
     "Resultant Structure: CornerA\r\n\r\nCorner wall -type structures exist solely to accompany a matching wall-type "
     "structure.  They do not appear on the Build List and therefore cannot be yielded from research."},
    {"replace", {17, "Jets", "Bomb", 2, 1, "Gun"}, "Research: Jets",
     "This topic replaces the 'Gun' with the 'Bomb'.  However, one weapon is a ground type and the other is an "
     "aircraft type."},
    {"hidden_sensor", {18, "Eye", "Optics", 2, 2, ""}, "Sensor: Eye",
     "Eye is a sensor turret yielded by research topic \"Optics\".  Internal and structure sensors need not (and "
     "should not) be enabled via research."},
    {"hidden_weapon", {18, "Gun", "Guns", 2, 1, ""}, "Weapon: Gun",
     "Gun is a weapon turret yielded by research topic \"Guns\".\r\n\r\nOther weapons -- those used for cyborgs and "
     "structures -- need no research to enable them."},
    {"unused_upgrade", {23, "PowerUp", "", 2, 8, ""}, "Upgrade: PowerUp", "This upgrade type is not used."},
    {"unused_function", {23, "Plant", "", 2, 2, ""}, "Function: Plant", "This structure function type is not used."},
    {"single_shot_salvo_converted", {27, "Gun", "", 2, 1, "", 1, "Gun", true}, "Weapon: Gun",
     "This weapon fires one shot per salvo.  It has been converted to a single-fire weapon, and this alert will not "
     "appear again."},
    {"single_shot_salvo_left_in_the_project", {27, "Gun", "", 1, 1, "", 1, "Gun", false}, "Weapon: Gun",
     "This weapon fires one shot per salvo.  It will be compiled as a single-fire weapon; the project keeps its salvo "
     "settings, so this alert will appear again until the weapon is changed."},
    {"sensor_range_capped", {52, "Eye", "40000", 2, 2, "", 2, "Eye", true}, "Sensor: Eye",
     "This sensor has been capped at 256 map-squares of range; this alert will not appear again."},
    {"sensor_range_left_in_the_project", {52, "Eye", "40000", 1, 2, "", 2, "Eye", false}, "Sensor: Eye",
     "This sensor's range is above 256 map-squares.  It will be compiled with a range of 256 map-squares; the project "
     "keeps its range, so this alert will appear again until the sensor is changed."},
    {"slow_salvo", {27, "Gun", "", 2, 3, ""}, "Weapon: Gun",
     "This weapon's salvo reload time is too low to exhibit salvo behaviour.  It will be compiled as a single-fire "
     "weapon.\r\n\r\n(VTOL weapons will be compensated to keep the same total payload)"},
    {"indirect", {28, "Bomb", "", 2, 1, ""}, "Weapon: Bomb", "This weapon uses an indirect flight path."},
    {"homing_indirect", {28, "Bomb", "", 2, 3, ""}, "Weapon: Bomb", "This weapon uses a homing-indirect flight path."},
    {"factory_limit", {30, "Plant", "", 2, 16, ""}, "Structure: Plant",
     "Having more than five factories causes Quarsel to crash.  This factory will be compiled with a quantity limit "
     "of five."},
    {"aircraft_weapon_on_structure", {32, "Tower", "Bomb", 2, 1, ""}, "Structure: Tower",
     "Aircraft weapon \"Bomb\" may not be placed on this structure."},
    {"ground_unit_needs_ground_weapon", {47, "Tank", "Bomb", 2, 1, "GND"}, "Unit: Tank",
     "This unit may not equip weapon \"Bomb\", it must equip a ground weapon."},
    {"lift_unit_needs_aircraft_weapon", {47, "Plane", "Gun", 2, 1, "AIR"}, "Unit: Plane",
     "This unit may not equip weapon \"Gun\", it must equip an aircraft weapon."},
    {"internal_ecm_as_turret", {32, "Tower", "Veil", 2, 3, ""}, "Structure: Tower",
     "\"Veil\" is an internal ECM system and may not be assigned as a turret."},
    {"unknown_internal_repair", {48, "Tank", "Nanite", 2, 4, ""}, "Unit: Tank",
     "Could not locate internal repair system \"Nanite\", the repair type has been removed or disabled.\r\n\r\nThe "
     "item will be missing its internal system if the WDG is compiled now."},
    {"unsupported_turret", {46, "Hauler", "", 2, 1 + 16 * 4, ""}, "Unit: Hauler",
     "Quarsel does not support placing weapon turrets on transport units.\r\n\r\nYou may compile the WDG, but this "
     "unit's turret may not appear in Quarsel."},
    {"pie_pattern", {43, "models\\*.pie", "/prog/MakeWDG/", 2, 1, ""}, "Filespec: models\\*.pie",
     "\r\n\r\nmodels\\*.pie\r\n\r\nDirectory used:\r\n/prog/MakeWDG/\r\n\r\nNo PIE files matching the above criteria "
     "could be found."},
    {"default_component", {51, "Spotter", "", 2, 2, ""}, "Sensor: Spotter",
     "This item is a turret and cannot be assigned as an internal component for units created through Quarsel's "
     "Design Screen."},
    {"debug_mode", {-1, "", "", 2, 0, ""}, "- Debug Mode On -", "All error messages have been tested."},
    {"undefined", {99, "A", "B", 2, 7, "C"}, "Undefined (consult Merrow)",
     "Code=99\r\nItem1=A\r\nItem2=B\r\nFlags1=7\r\nFlags2=\"C\"\r\nThis message has not been defined; please tell "
     "Merrow of this so he can fix it."},
};

class Texts : public testing::TestWithParam<TextCase> {};
TEST_P(Texts, HeadingAndDetail) {
  const TextCase& c = GetParam();
  // The heading is compared for every row.
  EXPECT_EQ(ValidationTexts::Heading(c.message), c.heading);
  // Rows with a nullptr detail, such as ground_weapons, skip this check; for code 99 the detail
  // echoes Code, then Item, Extra and Kind as Item1, Item2 and Flags1, and Extra2 in quotes as
  // Flags2.
  if (c.detail) {
    EXPECT_EQ(ValidationTexts::Detail(c.message), c.detail);
  }
}
// Each row's name becomes its test suffix, so names must stay unique and use only letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Messages, Texts, testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw
