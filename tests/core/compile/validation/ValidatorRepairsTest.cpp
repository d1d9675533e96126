// The analysis' repairs: what they set, that a second run finds nothing
// more to repair, and that only listed items are repaired in the project
// while the compiled copy has every item repaired.

#include <gtest/gtest.h>

#include <functional>

#include "ValidationFixture.h"
#include "base/Interfaces.h"
#include "compile/validation/ValidationCodes.h"

namespace qlmw::test {
namespace {

using W = Family;

// fault breaks one item of a clean project. code is the alert the break must raise, and after
// lists the Parm values, by index, that the repair must leave.
struct RepairCase {
  const char* name;
  W family;
  const char* id;
  std::function<void(ItemRecord&)> fault;
  int code;
  std::vector<std::pair<int, std::int32_t>> after;  // Parms index -> value
};

// A salvo of one becomes no salvo, and the shot reload takes the larger of the two reloads: 10 and
// 30 give 30, while 40 and 30 keep 40. A VTOL salvo folds into attack runs, so 2 runs of 4 give 8.
// Runs stop at 32767, both for 5000 times 10 and for 2,000,000,000 times 4, which is beyond
// std::int32_t. A factory limit of 10 comes down to 5, and a sensor range of 40000 comes down to
// 32767.
const RepairCase kRepairs[] = {
    {"salvo_of_one_takes_the_longer_reload", W::Weapons, "Gun",
     [](ItemRecord& w) {
       w.SetParm(weapon_parm::kSalvoSize, 1);
       w.SetParm(weapon_parm::kShotReload, 10);
       w.SetParm(weapon_parm::kSalvoReload, 30);
     },
     vcode::kInvalidSalvo, {{weapon_parm::kSalvoSize, 0}, {weapon_parm::kShotReload, 30}, {weapon_parm::kSalvoReload, 0}}},
    {"salvo_of_one_keeps_a_longer_shot_reload", W::Weapons, "Gun",
     [](ItemRecord& w) {
       w.SetParm(weapon_parm::kSalvoSize, 1);
       w.SetParm(weapon_parm::kShotReload, 40);
       w.SetParm(weapon_parm::kSalvoReload, 30);
     },
     vcode::kInvalidSalvo, {{weapon_parm::kSalvoSize, 0}, {weapon_parm::kShotReload, 40}, {weapon_parm::kSalvoReload, 0}}},
    {"vtol_salvo_becomes_attack_runs", W::Weapons, "Bomb",
     [](ItemRecord& w) {
       w.SetParm(weapon_parm::kVtolRuns, 2);
       w.SetParm(weapon_parm::kSalvoSize, 4);
       w.SetParm(weapon_parm::kShotReload, 5);
       w.SetParm(weapon_parm::kSalvoReload, 5);
     },
     vcode::kInvalidSalvo,
     {{weapon_parm::kVtolRuns, 8}, {weapon_parm::kSalvoSize, 0}, {weapon_parm::kShotReload, 5}, {weapon_parm::kSalvoReload, 0}}},
    {"ground_salvo_without_pause", W::Weapons, "Gun",
     [](ItemRecord& w) {
       // Three shots with a salvo reload below the shot reload: the salvo is dropped, the shot
       // reload of 20 stays, and the runs stay 0.
       w.SetParm(weapon_parm::kSalvoSize, 3);
       w.SetParm(weapon_parm::kShotReload, 20);
       w.SetParm(weapon_parm::kSalvoReload, 10);
     },
     vcode::kInvalidSalvo,
     {{weapon_parm::kVtolRuns, 0}, {weapon_parm::kSalvoSize, 0}, {weapon_parm::kShotReload, 20}, {weapon_parm::kSalvoReload, 0}}},
    // 5000 runs of 10 shots would make a project no save can write.
    {"attack_runs_stop_at_what_the_project_file_keeps", W::Weapons, "Bomb",
     [](ItemRecord& w) {
       w.SetParm(weapon_parm::kVtolRuns, 5000);
       w.SetParm(weapon_parm::kSalvoSize, 10);
     },
     vcode::kInvalidSalvo, {{weapon_parm::kVtolRuns, 32767}}},
    {"attack_runs_of_the_largest_number", W::Weapons, "Bomb",
     [](ItemRecord& w) {
       w.SetParm(weapon_parm::kVtolRuns, 2'000'000'000);
       w.SetParm(weapon_parm::kSalvoSize, 4);
     },
     vcode::kInvalidSalvo, {{weapon_parm::kVtolRuns, 32767}}},
    {"factory_limit_ten", W::Structures, "Factory", [](ItemRecord& s) { s.SetParm(structure_parm::kLimit, 10); },
     vcode::kQuantityLimit, {{structure_parm::kLimit, 5}}},
    {"sensor_range_capped", W::Sensors, "Eye", [](ItemRecord& s) { s.SetParm(system_parm::kSensorRange, 40000); },
     vcode::kSensorRange, {{system_parm::kSensorRange, 32767}}},
};

// Counts the messages that have the given code; used to check that each fault is reported exactly
// once.
int Count(const std::vector<ValidationMessage>& list, int code) {
  int n = 0;
  for (const auto& m : list) n += m.Code == code ? 1 : 0;
  return n;
}

// Returns the first match as a pointer into list, valid only while that list lives, or nullptr
// when there is none.
const ValidationMessage* Find(const std::vector<ValidationMessage>& list, int code) {
  for (const auto& m : list) {
    if (m.Code == code) return &m;
  }
  return nullptr;
}

class Repair : public testing::TestWithParam<RepairCase> {};

TEST_P(Repair, ListedItemIsRepairedOnceAndReportedOnce) {
  const RepairCase& c = GetParam();
  Project p = CleanProject();
  // faulty is copied after Customise, so Before is compared with the item exactly as the analysis
  // received it.
  c.fault(ItemOf(p, c.family, c.id));
  Customise(p, c.family, c.id);
  ItemRecord faulty = ItemOf(p, c.family, c.id);

  // Analyse changes p itself for listed items; repaired is read from p below, not from the result.
  ValidationResult first = Analyse(p);
  ASSERT_EQ(Count(first.Alerts, c.code), 1);
  // The reference points into first.Alerts, which lives until the end of the test.
  const ValidationMessage& alert = *Find(first.Alerts, c.code);
  EXPECT_TRUE(alert.Repaired) << "the alert says the project was changed";
  EXPECT_EQ(alert.ItemFamily, static_cast<int>(c.family));
  EXPECT_EQ(alert.ItemID, c.id);
  const ItemRecord& repaired = ItemOf(p, c.family, c.id);
  for (auto [index, value] : c.after) EXPECT_EQ(repaired.Parm(index), value) << "Parms(" << index << ")";
  ASSERT_EQ(first.Repairs.size(), 1u);
  EXPECT_EQ(first.Repairs[0].Family, static_cast<int>(c.family));
  // The repair record names the item by family and slot and keeps full copies of the record before
  // and after.
  EXPECT_EQ(first.Repairs[0].Slot, SlotOf(p, c.family, c.id));
  EXPECT_EQ(first.Repairs[0].Before, faulty);
  EXPECT_EQ(first.Repairs[0].After, repaired);

  // A second run must find the fault gone and make no repair, so the repaired values pass the same
  // check.
  ValidationResult second = Analyse(p);
  EXPECT_EQ(Count(second.Alerts, c.code), 0) << Summary(second.Alerts);
  EXPECT_TRUE(second.Repairs.empty());
}

TEST_P(Repair, UnlistedItemIsReportedButRepairedOnlyInTheCompiledCopy) {
  const RepairCase& c = GetParam();
  Project p = CleanProject();
  c.fault(ItemOf(p, c.family, c.id));
  // Without Customise the item stays unlisted, so Analyse must only report it and leave p
  // unchanged.
  ItemRecord faulty = ItemOf(p, c.family, c.id);

  ValidationResult r = Analyse(p);
  ASSERT_EQ(Count(r.Alerts, c.code), 1);
  EXPECT_FALSE(Find(r.Alerts, c.code)->Repaired) << "the alert must not claim a change the project did not get";
  EXPECT_EQ(Find(r.Alerts, c.code)->ItemID, c.id);
  EXPECT_TRUE(r.Repairs.empty());
  EXPECT_EQ(ItemOf(p, c.family, c.id), faulty) << "a repair of a default would be lost on reload";

  ValidationSettings settings;
  // The compiled copy gets the repair, and p is checked again afterwards to show it kept the
  // fault.
  Project compiled = Validator::CompileCopy(p, settings);
  EXPECT_EQ(ItemOf(p, c.family, c.id), faulty) << "the project itself stays as it was";
  for (auto [index, value] : c.after) EXPECT_EQ(ItemOf(compiled, c.family, c.id).Parm(index), value);
  // Again on the compiled copy: nothing left to repair.
  ValidationResult again = Analyse(compiled, RepairScope::AllItems);
  EXPECT_EQ(Count(again.Alerts, c.code), 0);
}

INSTANTIATE_TEST_SUITE_P(Repairs, Repair, testing::ValuesIn(kRepairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Validator, CompiledCopyOfRepairedProjectEqualsOneRunOverEverything) {
  // The wizard repairs listed items first and compiles a copy; the batch
  // compile repairs everything at once. Both must compile the same data.
  Project p = CleanProject();
  ItemOf(p, W::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  ItemOf(p, W::Structures, "Factory").SetParm(structure_parm::kLimit, 9);
  Customise(p, W::Weapons, "Gun");
  // The copy is taken before any analysis, so batch still holds both faults: Gun, which is listed,
  // and Factory, which is not.
  Project batch = p;
  Analyse(p);
  ValidationSettings settings;
  // Analyse has repaired only Gun in p, so CompileCopy must still repair Factory to give the Data
  // that one AllItems run gives batch.
  Project wizardCompiled = Validator::CompileCopy(p, settings);
  Analyse(batch, RepairScope::AllItems);
  EXPECT_EQ(wizardCompiled.Data, batch.Data);
}

// Returns fixed values, so the stamp that MarkRepairs writes is known in advance: 100.
class CountingClock : public Clock {
 public:
  int SecondsSinceMidnight() override { return 100; }
  std::int64_t MonotonicMs() override { return 0; }
  std::string DateTimeText() override { return "1/1/2026 00:00:00"; }
};

TEST(Validator, RepairsMarkTheirFamiliesChanged) {
  Project p = CleanProject();
  ItemOf(p, W::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  ItemOf(p, W::Structures, "Factory").SetParm(structure_parm::kLimit, 9);
  Customise(p, W::Weapons, "Gun");
  Customise(p, W::Structures, "Factory");
  ValidationResult r = Analyse(p);
  CountingClock clock;
  // Each family that had a repair gets the clock's seconds since midnight as its Minor stamp.
  Validator::MarkRepairs(p, r, clock);
  EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(W::Weapons)], 100);
  EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(W::Structures)], 100);
  // Sensors had no repair, so its stamp keeps the clean project's 0.
  EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(W::Sensors)], 0);
}

// ---- relevance ----

struct RelevanceCase {
  const char* name;
  std::function<void(Project&)> setup;
  int code;
  std::int16_t relevance;
};

// Each case gives the relevance of one message. An item or family that is itself customised, or a
// model file entry, gives kRelevanceOwn. A faulty item linked to the listed one through the Tank
// template gives kRelevanceUses. A listed item that has nothing to do with the fault gives
// kRelevanceNone.
const RelevanceCase kRelevance[] = {
    {"listed_item", [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetParm(18, 1); Customise(p, W::Weapons, "Gun"); },
     vcode::kInvalidSalvo, kRelevanceOwn},
    {"unlisted_item_used_by_a_listed_one",
     [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetParm(18, 1); Customise(p, W::Templates, "Tank"); },
     vcode::kInvalidSalvo, kRelevanceUses},
    {"unlisted_item_using_a_listed_one",
     [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kRepair, "Ghost"); Customise(p, W::Weapons, "Gun"); },
     vcode::kUnitUnknownSystem, kRelevanceUses},
    {"unrelated_item", [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetParm(18, 1); Customise(p, W::Sensors, "Eye"); },
     vcode::kInvalidSalvo, kRelevanceNone},
    {"model_file_entry", [](Project& p) { p.ModOptions.ModelFiles = {"gone.pie"}; }, vcode::kPieNotFound, kRelevanceOwn},
    {"limit_of_a_customised_family",
     [](Project& p) {
       ItemRecord& t = ItemOf(p, W::Research, "Bodies");
       for (int i = 0; i < 33; ++i) {
         std::string id = "L" + std::to_string(i);
         Put(p.Data, Propulsion(id, 1, {}));
         // 33 propulsions yielded by Bodies cross the propulsion menu limit; the two limit cases
         // differ only in which item is customised.
         AddResult(t, {9, id, "0"});
       }
       Customise(p, W::Propulsions, "L0");
     },
     vcode::kTooManyPropulsions, kRelevanceOwn},
    {"limit_of_a_family_left_alone",
     [](Project& p) {
       ItemRecord& t = ItemOf(p, W::Research, "Bodies");
       for (int i = 0; i < 33; ++i) {
         std::string id = "L" + std::to_string(i);
         Put(p.Data, Propulsion(id, 1, {}));
         AddResult(t, {9, id, "0"});
       }
       Customise(p, W::Weapons, "Gun");
     },
     vcode::kTooManyPropulsions, kRelevanceNone},
};

class Relevance : public testing::TestWithParam<RelevanceCase> {};

TEST_P(Relevance, ShowsHowCloseTheMessageIsToTheProject) {
  const RelevanceCase& c = GetParam();
  Project p = CleanProject();
  c.setup(p);
  ValidationResult r = Analyse(p);
  const ValidationMessage* found = nullptr;
  for (const auto& m : r.Alerts) {
    // The last matching alert is the one whose relevance is checked.
    if (m.Code == c.code) found = &m;
  }
  ASSERT_NE(found, nullptr) << Summary(r.Alerts);
  EXPECT_EQ(found->Relevance, c.relevance);
}

INSTANTIATE_TEST_SUITE_P(Messages, Relevance, testing::ValuesIn(kRelevance),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw::test
