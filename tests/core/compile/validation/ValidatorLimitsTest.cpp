// The research tree's limits at each boundary and the design and build
// menus' limits.

#include <gtest/gtest.h>

#include <functional>

#include "ValidationFixture.h"
#include "compile/validation/ValidationCodes.h"

namespace qlmw::test {
namespace {

using W = Family;

// A topic that needs nothing and asks for nothing.
ItemRecord Quiet(std::string id, int priority) {
  // Takes a plain Topic and sets AutoEnable to kByteTrue; the threshold cases add these in bulk to
  // raise the topic count.
  ItemRecord t = Topic(std::move(id), priority);
  t.AutoEnable = kByteTrue;
  return t;
}

// Adds a topic "Many" (researched after everything else) built by fill.
void Many(Project& p, const std::function<void(ItemRecord&)>& fill) {
  // Priority 1000 is above the 100 the bulk topics use. fill runs before Put, so the stored record
  // already holds every prerequisite or result that fill adds.
  ItemRecord t = Quiet("Many", 1000);
  fill(t);
  Put(p.Data, t);
}

// One boundary case. setup changes a clean project, and note is the exact text the "Rs:" note must
// have. red is that note's expected Red flag, and alerts and errors are the Extra strings of
// kResearchOverflow messages in the order they must appear.
struct ThresholdCase {
  const char* name;
  std::function<void(Project&)> setup;
  std::string note;
  bool red;
  std::vector<std::string> alerts;  // extras of research overflow alerts
  std::vector<std::string> errors;  // ... and errors
};

// The note counts show that the clean project already brings two topics, one topic prerequisite,
// one structure prerequisite, two new components and no new structure, so 448 topics read as 450
// and 639 prerequisites as 640. Topic prerequisites give an alert from 641 to 645 and a red error
// at 646. New components stay silent at 129 and turn red at 130. At 89, new structures give an
// error while the note stays not red.
const ThresholdCase kThresholds[] = {
    {"topics_450", [](Project& p) { for (int i = 0; i < 448; ++i) Put(p.Data, Quiet("T" + std::to_string(i), 100)); },
     "450 research topics (0 custom, 0 disabled)", false, {}, {}},
    {"topics_451", [](Project& p) { for (int i = 0; i < 449; ++i) Put(p.Data, Quiet("T" + std::to_string(i), 100)); },
     "451 research topics (0 custom, 0 disabled)", true, {}, {"ALL"}},
    {"excluded_topics_do_not_count",
     [](Project& p) {
       // 449 topics plus the clean project's two would be 451; excluding T0 brings the count back
       // to 450, reported as 1 disabled.
       for (int i = 0; i < 449; ++i) Put(p.Data, Quiet("T" + std::to_string(i), 100));
       ItemOf(p, W::Research, "T0").Excluded = kByteTrue;
     },
     "450 research topics (0 custom, 1 disabled)", false, {}, {}},
    {"prereqs_640", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 639; ++i) AddPrereq(t, PrereqKind::Topic, "Basics"); }); },
     "640 topic prerequisites used (0 free)", false, {}, {}},
    {"prereqs_641", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 640; ++i) AddPrereq(t, PrereqKind::Topic, "Basics"); }); },
     "641 topic prerequisites used", false, {"PR"}, {}},
    {"prereqs_645", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 644; ++i) AddPrereq(t, PrereqKind::Topic, "Basics"); }); },
     "645 topic prerequisites used", false, {"PR"}, {}},
    {"prereqs_646", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 645; ++i) AddPrereq(t, PrereqKind::Topic, "Basics"); }); },
     "646 topic prerequisites used", true, {}, {"PR"}},
    {"unknown_prereqs_do_not_count",
     [](Project& p) {
       // Ghost names no topic in the project, so this 640th entry is not counted and the note
       // reads the same as for 639 known entries plus the clean project's one.
       Many(p, [](ItemRecord& t) {
         for (int i = 0; i < 639; ++i) AddPrereq(t, PrereqKind::Topic, "Basics");
         AddPrereq(t, PrereqKind::Topic, "Ghost");
       });
     },
     "640 topic prerequisites used (0 free)", false, {}, {}},
    {"structure_prereqs_48", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 47; ++i) AddPrereq(t, PrereqKind::Structure, "Factory"); }); },
     "48 structure prereq's used (0 free)", false, {}, {}},
    {"structure_prereqs_49", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 48; ++i) AddPrereq(t, PrereqKind::Structure, "Factory"); }); },
     "49 structure prereq's used", true, {}, {"SPR"}},
    {"new_components_128", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 126; ++i) AddResult(t, {8, "Body", "Body"}); }); },
     "128 new components (0 free)", false, {}, {}},
    {"new_components_129", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 127; ++i) AddResult(t, {8, "Body", "Body"}); }); },
     "129 new components", false, {}, {}},
    {"new_components_130", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 128; ++i) AddResult(t, {8, "Body", "Body"}); }); },
     "130 new components", true, {}, {"NC"}},
    {"new_structures_88", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 88; ++i) AddResult(t, {7, "Tower", "0"}); }); },
     "88 new structures (0 free)", false, {}, {}},
    {"new_structures_89", [](Project& p) { Many(p, [](ItemRecord& t) { for (int i = 0; i < 89; ++i) AddResult(t, {7, "Tower", "0"}); }); },
     "89 new structures (+1)", false, {}, {"NS"}},
};

// Keeps duplicates and list order, so the comparison checks how many overflow messages there are
// and in which order, not just which Extra values occur.
std::vector<std::string> OverflowExtras(const std::vector<ValidationMessage>& list) {
  std::vector<std::string> extras;
  for (const auto& m : list) {
    if (m.Code == vcode::kResearchOverflow) extras.push_back(m.Extra);
  }
  return extras;
}

class ResearchThreshold : public testing::TestWithParam<ThresholdCase> {};

TEST_P(ResearchThreshold, NoteAndMessagesAtTheBoundary) {
  const ThresholdCase& c = GetParam();
  Project p = CleanProject();
  c.setup(p);
  ValidationResult r = Analyse(p);
  // Matching on the exact text makes the note's count part of the check; if several notes match,
  // the last one wins.
  const ValidationNote* note = nullptr;
  for (const auto& n : r.Notes) {
    if (n.Key == "Rs:" && n.Text == c.note) note = &n;
  }
  // ASSERT ends the test here, because note is dereferenced below.
  ASSERT_NE(note, nullptr) << "no research note \"" << c.note << "\"";
  EXPECT_EQ(note->Red, c.red);
  EXPECT_EQ(OverflowExtras(r.Alerts), c.alerts);
  EXPECT_EQ(OverflowExtras(r.Errors), c.errors);
}

// The case name becomes the test name suffix, so each name must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boundaries, ResearchThreshold, testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- menus ----

struct MenuCase {
  const char* name;
  std::function<void(Project&)> setup;
  // Each entry is an alert's Code, Item and Kind joined by single spaces, in alert order; an empty
  // Item leaves two spaces, as in "2  81".
  std::vector<std::string> expected;  // "code item count"
};

// Adds n items made by make and a topic yielding each of them.
void Yield(Project& p, int n, W family, const std::function<ItemRecord(std::string)>& make) {
  // The by-reference capture is used only while Many runs. Ids run from Y0 to Y(n-1), and each is
  // stored with make and listed as a result of "Many" under the given family number.
  Many(p, [&](ItemRecord& t) {
    for (int i = 0; i < n; ++i) {
      std::string id = "Y" + std::to_string(i);
      Put(p.Data, make(id));
      AddResult(t, {static_cast<int>(family), id, "0"});
    }
  });
}

// Ground weapons: 31 added plus Gun make 32 with no alert, and 32 plus Gun make 33, which raises
// code 1 with Kind 33. The chassis case likewise gets 33 from 32 plus Body. The air, structure,
// propulsion and turret cases count only what they add, alerting at 33 and, for structures, at 81.
const MenuCase kMenus[] = {
    // The clean project already yields one ground weapon (Gun) and one chassis (Body).
    {"ground_weapons_32", [](Project& p) { Yield(p, 31, W::Weapons, [](std::string id) { return Weapon(id); }); }, {}},
    {"ground_weapons_33", [](Project& p) { Yield(p, 32, W::Weapons, [](std::string id) { return Weapon(id); }); },
     {"1 GND 33"}},
    {"air_weapons_33", [](Project& p) { Yield(p, 33, W::Weapons, [](std::string id) { return Weapon(id, 1); }); },
     {"1 AIR 33"}},
    {"an_obsolete_weapon_counts_one_less",
     [](Project& p) {
       // 32 plus Gun would be 33, but a Bodies result with an empty second field and Gun as the
       // third takes Gun out of the count, leaving 32 and no alert.
       Yield(p, 32, W::Weapons, [](std::string id) { return Weapon(id); });
       AddResult(ItemOf(p, W::Research, "Bodies"), {1, "", "Gun"});
     },
     {}},
    {"a_replacing_weapon_counts_nothing",
     [](Project& p) {
       Yield(p, 31, W::Weapons, [](std::string id) { return Weapon(id); });
       // 31 plus Gun is 32. A result that gives Y0 in place of Gun must not count Y0 a second
       // time, or the total would reach 33 and raise an alert.
       AddResult(ItemOf(p, W::Research, "Bodies"), {1, "Y0", "Gun"});
     },
     {}},
    {"structures_81", [](Project& p) { Yield(p, 81, W::Structures, [](std::string id) { return Structure(id, 3); }); },
     {"2  81"}},
    {"structures_80", [](Project& p) { Yield(p, 80, W::Structures, [](std::string id) { return Structure(id, 3); }); }, {}},
    {"chassis_33",
     [](Project& p) {
       // Each chassis record sets two parameters to 1; these 32 plus Body make the 33 in the
       // expected alert.
       Yield(p, 32, W::Chassis, [](std::string id) {
         ItemRecord c = Rec(W::Chassis, id);
         c.SetParm(2, 1);
         c.SetParm(3, 1);
         return c;
       });
     },
     {"3  33"}},
    {"propulsions_33", [](Project& p) { Yield(p, 33, W::Propulsions, [](std::string id) { return Propulsion(id, 1, {}); }); },
     {"4  33"}},
    {"system_turrets_33",
     [](Project& p) { Yield(p, 33, W::Trucks, [](std::string id) { return System(W::Trucks, id, 0); }); },
     {"6  33"}},
    {"internal_sensors_are_not_turrets",
     [](Project& p) {
       Yield(p, 33, W::Sensors, [](std::string id) {
         // These 33 sensors are made with a fourth argument of 1000 and raise no turret alert,
         // while 33 trucks made without it raise code 6.
         ItemRecord s = System(W::Sensors, id, 0, 1000);
         return s;
       });
     },
     {}},
};

class MenuLimit : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuLimit, CountsWhatResearchEnables) {
  const MenuCase& c = GetParam();
  Project p = CleanProject();
  c.setup(p);
  ValidationResult r = Analyse(p);
  std::vector<std::string> menus;
  for (const auto& m : r.Alerts) {
    // Takes every alert whose code lies in the inclusive range from kTooManyWeapons to
    // kTooManySystemTurrets and ignores all other alerts.
    if (m.Code >= vcode::kTooManyWeapons && m.Code <= vcode::kTooManySystemTurrets) {
      menus.push_back(std::to_string(m.Code) + " " + m.Item + " " + std::to_string(m.Kind));
    }
  }
  EXPECT_EQ(menus, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLimit, testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw::test
