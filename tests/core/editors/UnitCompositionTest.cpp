// The units editor's composition drop-downs: what they list, how they
// compare with the default, and what choosing in them stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/UnitComposition.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Name is "n" followed by the ID, and parm 1 holds the type. Tower is given type 1, and the sensor
// picker must leave it out while the family-2 turret list includes it.
ItemRecord Item(int family, const std::string& id, int type = 0) {
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.Name = "n" + id;
  r.SetParm(1, type);
  return r;
}

// A template: chassis, propulsion, turret family and ID, sensor, repair, ECM.
ItemRecord Unit(int turretFamily, const std::string& turret, const std::string& sensor = "ZNULLSENSOR",
                const std::string& chassis = "Body1") {
  // Stri slots 1 to 6 are filled in array order, so stri 3 is the turret ID and parm 3 its family.
  // The Choose tests read those two back.
  ItemRecord t = NewRecord(11);
  t.ID = "Unit1";
  t.SetParm(3, turretFamily);
  const std::string stris[] = {chassis, "Wheels", turret, sensor, "ZNULLREPAIR", "ZNULLECM"};
  for (int i = 1; i <= 6; ++i) t.SetStri(i, stris[i - 1]);
  return t;
}

// Only chassis, sensors and commanders are filled. Each table starts with its ZNULL item, which
// the pickers show first in brackets.
DataSet Systems() {
  DataSet d;
  auto add = [&](Family f, ItemRecord r) { d.Table(f).Items.push_back(std::move(r)); };
  add(Family::Chassis, Item(8, "ZNULLBODY"));
  add(Family::Chassis, Item(8, "Body1"));
  add(Family::Sensors, Item(2, "ZNULLSENSOR"));
  add(Family::Sensors, Item(2, "Eye", 0));
  add(Family::Sensors, Item(2, "Tower", 1));
  add(Family::Commanders, Item(6, "ZNULLBRAIN"));
  add(Family::Commanders, Item(6, "Brain"));
  return d;
}

// Reduces picker entries to their keys so whole lists compare in one assertion.
std::vector<std::string> Keys(const std::vector<PickerEntry>& entries) {
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.Key);
  return keys;
}

// Looks a picker up by its control name; the failure message names the control.
const CompositionPicker& Picker(const char* control) {
  const CompositionPicker* p = UnitComposition::Find(control);
  EXPECT_NE(p, nullptr) << control;
  return *p;
}

TEST(UnitCompositionTest, PickersListTheirNullItemInBracketsAndInternalSystemsOnly) {
  const DataSet d = Systems();
  // Chassis keys are "By" plus the ID, in table order. ZNULLBODY gives key "ByZNULLBODY" and text
  // "(ZNULLBODY)".
  const auto chassis = UnitComposition::Entries(d, Picker("cboChassis"));
  ASSERT_FALSE(chassis.empty());
  EXPECT_EQ(chassis.front().Text, "(ZNULLBODY)");
  EXPECT_EQ(Keys(chassis), (std::vector<std::string>{"ByZNULLBODY", "ByBody1"}));
  const auto sensors = UnitComposition::Entries(d, Picker("cboSensor"));
  ASSERT_FALSE(sensors.empty());
  EXPECT_EQ(sensors.front().Text, "(ZNULLSENSOR)");
  // Tower has type 1, so the internal-sensor picker must leave it out.
  for (const auto& e : sensors) EXPECT_NE(e.Key, "SrTower") << "a sensor turret is not an internal sensor";
}

// family is the turret family number passed to TurretEntries; keys is the expected list.
struct TurretListCase {
  int family;
  std::vector<std::string> keys;
};

class TurretEntriesTest : public ::testing::TestWithParam<TurretListCase> {};

TEST_P(TurretEntriesTest, ListsTheFamilysTurrets) {
  EXPECT_EQ(Keys(UnitComposition::TurretEntries(Systems(), GetParam().family)), GetParam().keys)
      << "family " << GetParam().family;
}

// Family 2 lists the bare key "Sr" and then SrTower. Eye (type 0) and ZNULLSENSOR are absent.
// Family 6 lists "Cr" and then CrBrain, without ZNULLBRAIN. Families 0 and 7 give empty lists.
INSTANTIATE_TEST_SUITE_P(Families, TurretEntriesTest,
                         ::testing::Values(TurretListCase{0, {}},  // "- No Turret -" lists nothing
                                           TurretListCase{2, {"Sr", "SrTower"}},
                                           TurretListCase{6, {"Cr", "CrBrain"}}, TurretListCase{7, {}}));

// what labels the case in failure output, control names the picker, def is the default template
// compared against, and state is the expected result.
struct StateCase {
  const char* what;
  const char* control;
  ItemRecord unit;
  ItemRecord def;
  FieldState state;
};

class PickerStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(PickerStateTest, AgainstTheDefaultOrGreyedByTheTurret) {
  const StateCase& c = GetParam();
  EXPECT_EQ(UnitComposition::PickerState(Picker(c.control), c.unit, c.def), c.state) << c.what;
}

// Turret family 2 greys the sensor picker, 3 greys ECM and 4 greys repair, while family 1 greys
// nothing. The chassis picker is compared case-sensitively, so "body1" against "Body1" is
// Modified.
INSTANTIATE_TEST_SUITE_P(
    Rules, PickerStateTest,
    ::testing::Values(StateCase{"sensor turret greys the sensor", "cboSensor", Unit(2, "Tower", "Eye"),
                                Unit(1, "Gun"), FieldState::NotApplicable},
                      StateCase{"ECM turret greys the ECM", "cboECM", Unit(3, "Jam"), Unit(3, "Jam"),
                                FieldState::NotApplicable},
                      StateCase{"repair turret greys the repair", "cboRepair", Unit(4, "Fix"), Unit(1, "Gun"),
                                FieldState::NotApplicable},
                      StateCase{"weapon turret greys nothing", "cboSensor", Unit(1, "Gun", "Eye"), Unit(1, "Gun"),
                                FieldState::Modified},
                      StateCase{"same sensor", "cboSensor", Unit(1, "Gun"), Unit(1, "Gun"), FieldState::Default},
                      StateCase{"chassis is never grey", "cboChassis", Unit(2, "Tower", "Eye", "Other"),
                                Unit(2, "Tower"), FieldState::Modified},
                      StateCase{"chassis compares with case", "cboChassis", Unit(0, "", "ZNULLSENSOR", "body1"),
                                Unit(0, ""), FieldState::Modified}));

// Every tag is read from the record passed in, here the default. TurretFamilyTag maps 1 to
// "Weapon", 6 to "Commander" and 0 to "- No Turret -".
TEST(UnitCompositionTest, DefaultTagsShowTheDefaultsValueNotTheStoredOne) {
  const ItemRecord unit = Unit(6, "Brain", "Eye", "Body2");
  const ItemRecord def = Unit(1, "Gun", "ZNULLSENSOR", "Body1");
  EXPECT_EQ(UnitComposition::PickerTag(Picker("cboSensor"), def), "ZNULLSENSOR");
  EXPECT_EQ(UnitComposition::PickerTag(Picker("cboChassis"), def), "Body1");
  EXPECT_EQ(UnitComposition::TurretItemTag(def), "Gun");
  EXPECT_EQ(UnitComposition::TurretFamilyTag(def), "Weapon");
  EXPECT_EQ(UnitComposition::TurretFamilyTag(unit), "Commander");
  EXPECT_EQ(UnitComposition::TurretFamilyTag(Unit(0, "")), "- No Turret -");
}

// family and item are the expected states of the turret-family picker and the turret-item picker.
struct TurretStateCase {
  const char* what;
  ItemRecord unit;
  ItemRecord def;
  FieldState family;
  FieldState item;
};

class TurretStateTest : public ::testing::TestWithParam<TurretStateCase> {};

TEST_P(TurretStateTest, FamilyAndItemAgainstTheDefault) {
  const TurretStateCase& c = GetParam();
  EXPECT_EQ(UnitComposition::TurretFamilyState(c.unit, c.def), c.family) << c.what;
  EXPECT_EQ(UnitComposition::TurretItemState(c.unit, c.def), c.item) << c.what;
}

// The family state looks only at parm 3. The item state is Modified when the family differs, even
// with the same ID. IDs compare case-sensitively, so "gun" is not "Gun".
INSTANTIATE_TEST_SUITE_P(
    Rules, TurretStateTest,
    ::testing::Values(
        TurretStateCase{"as default", Unit(1, "Gun"), Unit(1, "Gun"), FieldState::Default, FieldState::Default},
        TurretStateCase{"other turret", Unit(1, "Gun2"), Unit(1, "Gun"), FieldState::Default, FieldState::Modified},
        TurretStateCase{"turret ID with other case", Unit(1, "gun"), Unit(1, "Gun"), FieldState::Default,
                        FieldState::Modified},
        TurretStateCase{"other family, same ID", Unit(2, "Gun"), Unit(1, "Gun"), FieldState::Modified,
                        FieldState::Modified},
        TurretStateCase{"turret removed", Unit(0, "Gun"), Unit(1, "Gun"), FieldState::Modified,
                        FieldState::Modified}));

// chosen is the family picked; changed, family and turret are the expected return value, parm 3
// and stri 3.
struct ChooseFamilyCase {
  const char* what;
  ItemRecord unit;
  int chosen;
  bool changed;
  int family;
  const char* turret;
};

class ChooseTurretFamilyTest : public ::testing::TestWithParam<ChooseFamilyCase> {};

TEST_P(ChooseTurretFamilyTest, NoTurretStoresZeroAndKeepsTheId) {
  const ChooseFamilyCase& c = GetParam();
  ItemRecord unit = c.unit;
  EXPECT_EQ(UnitComposition::ChooseTurretFamily(unit, c.chosen), c.changed) << c.what;
  EXPECT_EQ(unit.Parm(3), c.family) << c.what;
  EXPECT_EQ(unit.Stri(3), c.turret) << c.what;
}

// Choosing 0 zeroes parm 3 and reports a change unless it was already 0, and stri 3 keeps the old
// ID. Choosing a nonzero family changes nothing until a turret is chosen.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseTurretFamilyTest,
    ::testing::Values(ChooseFamilyCase{"weapon removed", Unit(1, "Gun"), 0, true, 0, "Gun"},
                      ChooseFamilyCase{"commander removed", Unit(6, "Brain"), 0, true, 0, "Brain"},
                      ChooseFamilyCase{"already none", Unit(0, "Gun"), 0, false, 0, "Gun"},
                      ChooseFamilyCase{"another family waits for its turret", Unit(1, "Gun"), 2, false, 1, "Gun"}));

// ChooseTurret writes both parm 3 and stri 3. ChooseComponent writes the picker's own slot, 5 for
// repair and 6 for ECM. IdOfKey drops the two-letter prefix, so "EcZNULLECM" gives "ZNULLECM" and
// the bare "Sr" gives an empty ID.
TEST(UnitCompositionTest, ChoosingATurretStoresItsIdAndFamily) {
  ItemRecord unit = Unit(0, "Old");
  UnitComposition::ChooseTurret(unit, 2, "Tower");
  EXPECT_EQ(unit.Parm(3), 2);
  EXPECT_EQ(unit.Stri(3), "Tower");
  UnitComposition::ChooseComponent(unit, Picker("cboRepair"), "Medic");
  EXPECT_EQ(unit.Stri(5), "Medic");
  UnitComposition::ChooseComponent(unit, Picker("cboECM"), UnitComposition::IdOfKey("EcZNULLECM"));
  EXPECT_EQ(unit.Stri(6), "ZNULLECM");
  EXPECT_EQ(UnitComposition::IdOfKey("Sr"), "") << "the \"- None -\" entry";
}

}  // namespace
}  // namespace qlmw
