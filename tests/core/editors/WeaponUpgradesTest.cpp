/*
 * Tests the helpers that find the best weapon upgrades in a data set and turn them into popup
 * text. Upgrade builds a function record of family 10 carrying a subclass and four percentages as
 * strings. Maxima scans the Functions table for one subclass and keeps the highest value of each
 * percentage. Reload, Accuracy and Firepower format single popup entries, and TypeSummary lists a
 * whole weapon type's upgrades.
 */
#include <gtest/gtest.h>

#include "editors/WeaponUpgrades.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// A "Weapon Upgrade" function: subclass, then ROF, SR, LR and firepower %.
ItemRecord Upgrade(const std::string& id, int subclass, int rof, int sr, int lr, int fp, bool excluded = false) {
  // Parameter 1 set to 20 and parameter 2 set to 8 match the type number and value count that
  // FunctionTypesTest expects InitFunction to set for a "Weapon Upgrade" function.
  ItemRecord f = NewRecord(10);
  f.ID = id;
  f.SetParm(1, 20);
  f.SetParm(2, 8);
  // The subclass and the four percentages are stored as decimal text in string slots 1 to 5, where
  // the upgrade helpers read them.
  f.SetStri(1, std::to_string(subclass));
  f.SetStri(2, std::to_string(rof));
  f.SetStri(3, std::to_string(sr));
  f.SetStri(4, std::to_string(lr));
  f.SetStri(5, std::to_string(fp));
  // Excluded is kByteTrue when set and 0 otherwise.
  f.Excluded = excluded ? kByteTrue : 0;
  return f;
}

// Each maximum comes from a different record: rate of fire 100 from b, short accuracy 10 from a,
// long accuracy 20 from b, firepower 50 from a. Record c is excluded, d belongs to subclass 3, and
// e's parameter 1 of 3 does not make it a weapon upgrade, so their 900, 500 and 999 values never
// win. Subclass 7 has no matching record, so all four maxima are zero.
TEST(WeaponUpgradesTest, MaximaTakeHighestOfIncludedFunctionsOfTheSubclass) {
  DataSet d;
  auto& items = d.Table(Family::Functions).Items;
  items.push_back(Upgrade("a", 0, 25, 10, 10, 50));
  items.push_back(Upgrade("b", 0, 100, 5, 20, 25));
  items.push_back(Upgrade("c", 0, 900, 900, 900, 900, true));  // excluded
  items.push_back(Upgrade("d", 3, 500, 500, 500, 500));        // other subclass
  ItemRecord research = Upgrade("e", 0, 999, 999, 999, 999);
  research.SetParm(1, 3);  // not a weapon upgrade
  items.push_back(research);
  const UpgradeMaxima m = WeaponUpgrades::Maxima(d, 0);
  EXPECT_EQ(m.RateOfFire, 100);
  EXPECT_EQ(m.ShortAccuracy, 10);
  EXPECT_EQ(m.LongAccuracy, 20);
  EXPECT_EQ(m.Firepower, 50);
  const UpgradeMaxima none = WeaponUpgrades::Maxima(d, 7);
  EXPECT_EQ(none.RateOfFire + none.ShortAccuracy + none.LongAccuracy + none.Firepower, 0);
}

struct EntryCase {
  const char* what;
  UpgradeEntry got;
  const char* text;
  bool enabled;
};

// Reload takes a reload in tenths of a second and a rate-of-fire percentage. +100% halves 10
// tenths to 0.5 sec, while +1000% would go lower and is held at 0.2 sec. A percentage of 0, -100
// or lower gives a disabled "No upgrades" entry. Accuracy raises 50 by 50% to 75%, and Firepower
// shows 1000 with +25% as "1,250".
TEST(WeaponUpgradesTest, PopupEntries) {
  const EntryCase cases[] = {
      {"reload halves", WeaponUpgrades::Reload(10, 100), "Upgrades to 0.5 sec", true},
      {"reload floor of 2 tenths", WeaponUpgrades::Reload(10, 1000), "Upgrades to 0.2 sec", true},
      {"no rof upgrade", WeaponUpgrades::Reload(10, 0), "No upgrades", false},
      {"rof -100 would divide by zero", WeaponUpgrades::Reload(10, -100), "No upgrades", false},
      {"rof below -100", WeaponUpgrades::Reload(10, -250), "No upgrades", false},
      {"accuracy", WeaponUpgrades::Accuracy(50, 50), "Upgrades to 75%", true},
      {"accuracy none", WeaponUpgrades::Accuracy(50, 0), "No upgrades", false},
      {"firepower grouped", WeaponUpgrades::Firepower(1000, 25).value(), "Upgrades to 1,250", true},
      {"firepower none", WeaponUpgrades::Firepower(10, 0).value(), "No upgrades", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.Text, c.text) << c.what;
    EXPECT_EQ(c.got.Enabled, c.enabled) << c.what;
  }
  // A negative base firepower gives no entry at all, while a zero upgrade gives a disabled one.
  EXPECT_FALSE(WeaponUpgrades::Firepower(-1, 50).has_value());
}

// The braces hold rate of fire, short accuracy, long accuracy and firepower, but the lines come
// out as header, firepower, accuracy, then rate of fire, each indented by five spaces. Equal short
// and long accuracy merge into one line without the (SR)/(LR) tags, zero values are left out, and
// all zero values give a single disabled "No upgrades".
TEST(WeaponUpgradesTest, TypeSummaryListsNonZeroUpgrades) {
  auto all = WeaponUpgrades::TypeSummary("Cannon", {25, 10, 20, 50});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].Text, "Cannon Upgrades:");
  EXPECT_TRUE(all[0].Enabled);
  EXPECT_EQ(all[1].Text, "     Firepower +50%");
  EXPECT_EQ(all[2].Text, "     Accuracy +10% (SR) +20% (LR)");
  EXPECT_EQ(all[3].Text, "     ROF +25%");
  auto same = WeaponUpgrades::TypeSummary("Rocket", {0, 15, 15, 0});
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[1].Text, "     Accuracy +15%");
  auto none = WeaponUpgrades::TypeSummary("Mortar", {});
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].Text, "No upgrades");
  EXPECT_FALSE(none[0].Enabled);
}

}  // namespace
}  // namespace qlmw
