/*
 * Checks the figures the structure editor derives from a structure record: build time text, the
 * upgrade function type, upgrade maxima gathered from functions, the upgrade popup entries, sight
 * range, chart column, the type list and turret setting. Records come from the Structure and
 * Function helpers, which write only the parms and strings these figures read. The upgrade tests
 * follow the editor's own path: UpgradeFunctionType picks a function type, Maxima scans the
 * function table for that type, and Upgrade turns one field's value plus those maxima into a popup
 * entry.
 */
#include <gtest/gtest.h>

#include "editors/StructureFigures.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"

namespace qlmw {
namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;

// Every structure shares ID "S", and only type, cost and build points vary; all other parms stay
// as NewRecord(7) leaves them.
ItemRecord Structure(int type, int cost = 0, int points = 0) {
  ItemRecord s = NewRecord(7);
  s.ID = "S";
  s.SetParm(sp::kType, type);
  s.SetParm(sp::kCost, cost);
  s.SetParm(sp::kBuildPoints, points);
  return s;
}

// Values go into strings 1, 2, 3 in the order given, after InitFunction has set the record up for
// the type; excluded marks the function with kByteTrue, otherwise 0.
ItemRecord Function(const std::string& id, int type, std::vector<std::string> values, bool excluded = false) {
  ItemRecord f = NewRecord(10);
  f.ID = id;
  InitFunction(f, type);
  for (std::size_t i = 0; i < values.size(); ++i) f.SetStri(static_cast<int>(i + 1), values[i]);
  f.Excluded = excluded ? kByteTrue : 0;
  return f;
}

struct BuildCase {
  int cost, points, rate;
  const char* text;
};

TEST(StructureFiguresTest, BuildTimeAtEachBuilderSpeed) {
  // Each expected text fits cost / 50 plus build points / rate seconds, shown with one decimal:
  // 100 / 50 + 500 / 10 = 52.0. A rate of 0 divides by 1, giving 2 + 500 = 502.0.
  const BuildCase cases[] = {
      {100, 500, 10, "52.0 sec"},   // a truck
      {100, 500, 5, "102.0 sec"},   // an engineer cyborg
      {100, 500, 15, "35.3 sec"},   // 2 + 33.33
      {25, 0, 10, "0.5 sec"},       // no rounding to whole seconds
      {0, 0, 10, "0.0 sec"},
      {100, 500, 0, "502.0 sec"},   // a rate below 1 counts as 1
  };
  // The streamed cost, points and rate name the failing case.
  for (const auto& k : cases)
    EXPECT_EQ(StructureFigures::BuildTimeText(Structure(14, k.cost, k.points), k.rate), k.text)
        << k.cost << "/" << k.points << " at " << k.rate;
}

TEST(StructureFiguresTest, UpgradeTypeFollowsTheStructureType) {
  // Types 1 to 3 map to function type 13, and every other listed type, including 0 and 19, maps to
  // 14.
  const std::pair<int, int> cases[] = {{0, 14}, {1, 13}, {2, 13}, {3, 13}, {4, 14}, {14, 14}, {19, 14}};
  for (auto [type, fn] : cases) EXPECT_EQ(StructureFigures::UpgradeFunctionType(Structure(type)), fn) << type;
}

class StructureUpgradeTest : public testing::Test {
 protected:
  // The table mixes types 13 and 14 with a type 3 function holding a large value, so the maxima
  // must filter by type. "excl" and "kind" hold values above the real maxima, so they stay out
  // only if exclusion and the value kinds are honoured.
  StructureUpgradeTest() {
    auto& items = data.Table(Family::Functions).Items;
    items.push_back(Function("a", 14, {"50", "9", "0"}));
    // "9" is more than "50" as text; as a number it is not.
    items.push_back(Function("b", 14, {"9", "40", "0"}));
    items.push_back(Function("excl", 14, {"900", "900", "900"}, true));
    items.push_back(Function("walls", 13, {"30", "20"}));
    items.push_back(Function("research", 3, {"999"}));
    ItemRecord oddKind = Function("kind", 14, {"700", "700", "700"});
    oddKind.SetParm(function_parm::kValueKinds, 0x222);  // yes/no values do not count
    items.push_back(oddKind);
  }
  DataSet data;
};

TEST_F(StructureUpgradeTest, MaximaCompareNumbersOfIncludedFunctionsOfTheType) {
  // For type 14 only "a" and "b" count. Slot 0 is max(50, 9) and slot 1 is max(9, 40), compared as
  // numbers. Slot 2 is 0 yet still Raised, because the functions supply a value there.
  const StructureUpgradeMaxima s = StructureFigures::Maxima(data, 14);
  EXPECT_EQ(s.Values[0], 50);
  EXPECT_EQ(s.Values[1], 40);
  EXPECT_EQ(s.Values[2], 0);
  EXPECT_TRUE(s.Raised[2]);
  // The walls function gives only two values, so its third slot is never raised.
  const StructureUpgradeMaxima w = StructureFigures::Maxima(data, 13);
  EXPECT_EQ(w.Values[0], 30);
  EXPECT_EQ(w.Values[1], 20);
  EXPECT_FALSE(w.Raised[2]);
  // An empty data set raises no slot.
  const StructureUpgradeMaxima none = StructureFigures::Maxima(DataSet{}, 14);
  EXPECT_FALSE(none.Raised[0] || none.Raised[1] || none.Raised[2]);
}

struct PopupCase {
  const char* what;
  int type;
  StructureUpgradeField field;
  int value;
  const char* text;
  bool enabled;
};

TEST_F(StructureUpgradeTest, PopupEntries) {
  // Expected texts fit the value raised by the type's maximum percentage. Factory armour 100 with
  // 50 gives 150, and body 2500 with 40 gives 3,500 with a thousands separator. Wall armour 10
  // with 30 gives 13, and 3 with 50 gives 4.5, shown as 5. A maximum of 0, or an unraised slot,
  // gives the disabled "(No Upgrades)".
  const PopupCase cases[] = {
      {"factory armour", 14, StructureUpgradeField::Armour, 100, "Upgrades to 150", true},
      {"factory body", 14, StructureUpgradeField::Durability, 2500, "Upgrades to 3,500", true},
      {"no resistance upgrade", 14, StructureUpgradeField::Resistance, 100, "(No Upgrades)", false},
      {"wall armour", 1, StructureUpgradeField::Armour, 10, "Upgrades to 13", true},
      {"wall resistance never", 1, StructureUpgradeField::Resistance, 100, "(No Upgrades)", false},
      {"defence resistance never", 3, StructureUpgradeField::Resistance, 100, "(No Upgrades)", false},
      {"rounded", 14, StructureUpgradeField::Armour, 3, "Upgrades to 5", true},  // 4.5
  };
  for (const auto& k : cases) {
    ItemRecord s = Structure(k.type);
    // All three fields get the same value, so each case only chooses which field is read.
    s.SetParm(sp::kArmour, k.value);
    s.SetParm(sp::kDurability, k.value);
    s.SetParm(sp::kResistance, k.value);
    // Maxima come from the type the structure maps to, so walls and defences (types 1 and 3) read
    // the type 13 function.
    const auto m = StructureFigures::Maxima(data, StructureFigures::UpgradeFunctionType(s));
    const UpgradeEntry e = StructureFigures::Upgrade(s, k.field, m);
    EXPECT_EQ(e.Text, k.text) << k.what;
    EXPECT_EQ(e.Enabled, k.enabled) << k.what;
  }
  ItemRecord s = Structure(14);
  s.SetParm(sp::kArmour, 100);
  // Default-constructed maxima raise nothing, so even an armour value of 100 offers no upgrade.
  const UpgradeEntry none = StructureFigures::Upgrade(s, StructureUpgradeField::Armour, StructureUpgradeMaxima{});
  EXPECT_EQ(none.Text, "(No Upgrades)");
  EXPECT_FALSE(none.Enabled);
}

struct SightCase {
  const char* what;
  int turretFamily;
  const char* turret;
  const char* secondary;
  const char* text;
};

TEST(StructureFiguresTest, SightRangeFromTheSensorTheCompileWrites) {
  // The sight text divides the sensor range by 128 and shows one decimal: 1536 gives 12.0 and 2112
  // gives 16.5 squares.
  DataSet d;
  auto& sensors = d.Table(Family::Sensors).Items;
  ItemRecord eye = NewRecord(2);
  eye.ID = "Eye";
  eye.SetParm(system_parm::kSensorRange, 1536);
  sensors.push_back(eye);
  ItemRecord tower = eye;
  tower.ID = "Tower";
  tower.SetParm(system_parm::kSensorRange, 2112);
  sensors.push_back(tower);
  ItemRecord off = eye;
  off.ID = "Off";
  off.Excluded = kByteTrue;
  sensors.push_back(off);
  // A turret family of 2 reads the turret ID, and any other family reads the secondary sensor. An
  // unknown, excluded or empty sensor ID gives an empty text; it does not fall back to the other
  // ID.
  const SightCase cases[] = {
      {"secondary sensor", 0, "", "Eye", "12.0 sq"},
      {"sensor turret wins", 2, "Tower", "Eye", "16.5 sq"},
      {"weapon turret: secondary", 1, "Tower", "Eye", "12.0 sq"},
      {"unknown sensor: blank", 0, "", "Nowhere", ""},
      {"excluded sensor: blank", 0, "", "Off", ""},
      {"sensor turret without an ID: blank", 2, "", "Eye", ""},
  };
  for (const auto& k : cases) {
    ItemRecord s = Structure(12);
    s.SetParm(sp::kTurretFamily, k.turretFamily);
    s.SetStri(ss::kTurret, k.turret);
    s.SetStri(ss::kSensor, k.secondary);
    EXPECT_EQ(StructureFigures::SightRangeText(d, s), k.text) << k.what;
  }
}

TEST(StructureFiguresTest, StripColumnIsTheArmourColumnOfTheChart) {
  // Armour types 0 to 3 map to columns 10 to 13; anything outside that range gives column 0.
  const std::pair<int, int> cases[] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 0}, {-1, 0}};
  for (auto [armour, column] : cases) {
    ItemRecord s = Structure(14);
    s.SetParm(sp::kArmourType, armour);
    EXPECT_EQ(StructureFigures::ChartColumn(s), column) << armour;
  }
}

TEST(StructureFiguresTest, DemolishSlotLocksTheTypeList) {
  // Type -1 puts "Demolish" before the 20 ordinary entries, selects it and locks the list.
  const StructureTypeChoice demolish = StructureTypeChoices(Structure(-1), 1);
  ASSERT_EQ(demolish.Entries.size(), 21u);
  EXPECT_EQ(demolish.Entries[0], "Demolish");
  EXPECT_EQ(demolish.Selected, 0);
  EXPECT_TRUE(demolish.Locked);
  const StructureTypeChoice factory = StructureTypeChoices(Structure(14), 2);
  ASSERT_EQ(factory.Entries.size(), 20u);
  EXPECT_EQ(factory.Entries[0], "Door");
  EXPECT_EQ(factory.Entries[19], "Repair Facility");
  EXPECT_EQ(factory.Selected, 14);
  EXPECT_FALSE(factory.Locked);
  // A type beyond the list selects no entry.
  EXPECT_EQ(StructureTypeChoices(Structure(25), 3).Selected, -1);
  EXPECT_TRUE(IsAlwaysIncludedStructure(1));
  EXPECT_FALSE(IsAlwaysIncludedStructure(2));
}

TEST(StructureFiguresTest, NoTurretKeepsTheTurretId) {
  ItemRecord s = Structure(3);
  // A non-zero family writes both the family and the ID. Family 0 changes only the family and
  // leaves the stored ID as it was.
  SetStructureTurret(s, 1, "Cannon1");
  EXPECT_EQ(s.Parm(sp::kTurretFamily), 1);
  EXPECT_EQ(s.Stri(ss::kTurret), "Cannon1");
  SetStructureTurret(s, 0, "");
  EXPECT_EQ(s.Parm(sp::kTurretFamily), 0);
  EXPECT_EQ(s.Stri(ss::kTurret), "Cannon1");
  SetStructureTurret(s, 2, "Tower");
  EXPECT_EQ(s.Parm(sp::kTurretFamily), 2);
  EXPECT_EQ(s.Stri(ss::kTurret), "Tower");
}

}  // namespace
}  // namespace qlmw
