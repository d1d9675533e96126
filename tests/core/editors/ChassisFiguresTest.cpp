/*
 * Checks the arithmetic behind the chassis page and the upgrade lookups, mostly through
 * parameterised tables whose rows carry a label for failures. ChassisFigures turns engine output
 * and weight into a raw speed text, scales the engine when the weight changes, and applies a
 * percentage upgrade to a shown value. ChassisUpgrades takes per-class maxima over a data set's
 * function records and maps unit types to a class.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/ChassisFigures.h"
#include "editors/ChassisUpgrades.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

struct RawSpeedCase {
  const char* what;
  std::int32_t engine;
  std::int32_t weight;
  int engineUp;
  const char* text;
};

class RawSpeedTest : public ::testing::TestWithParam<RawSpeedCase> {};

TEST_P(RawSpeedTest, ShowsSpeedAndUpgradedSpeed) {
  const RawSpeedCase& c = GetParam();
  EXPECT_EQ(ChassisFigures::RawSpeedText(c.engine, c.weight, c.engineUp), c.text) << c.what;
}

// The expected texts follow engine × 100 ÷ weight: 600 × 100 ÷ 1000 = 60, and 1000 × 100 ÷ 3000 =
// 33.3, shown as 33. A weight of 0 or below is not divided by, so 600 gives 60,000. The 10% engine
// upgrade turns 60 into 66.
INSTANTIATE_TEST_SUITE_P(
    Figures, RawSpeedTest,
    ::testing::Values(RawSpeedCase{"weight 1000, engine 600", 600, 1000, 0, "60 -> 60"},
                      RawSpeedCase{"locked to 2000 and 1200", 1200, 2000, 0, "60 -> 60"},
                      RawSpeedCase{"weight 0 gives engine x 100", 600, 0, 0, "60,000 -> 60,000"},
                      RawSpeedCase{"negative weight like 0", 600, -5, 0, "60,000 -> 60,000"},
                      RawSpeedCase{"upgrade 10%", 600, 1000, 10, "60 -> 66"},
                      RawSpeedCase{"fraction rounds", 1000, 3000, 0, "33 -> 33"}));

struct LockCase {
  const char* what;
  std::int32_t oldWeight;
  std::int32_t oldEngine;
  std::int32_t newWeight;
  std::optional<std::int32_t> engine;
};

class WeightLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(WeightLockTest, EngineFollowsTheWeight) {
  const LockCase& c = GetParam();
  EXPECT_EQ(ChassisFigures::LockedEngine(c.oldWeight, c.oldEngine, c.newWeight), c.engine) << c.what;
}

// Each expected engine is oldEngine × newWeight ÷ oldWeight with the remainder cut, so 10 × 2 ÷ 3
// = 6.67 gives 6. From an old weight of 1, 2,000,000,000 × 2 passes 32 bits, so no engine is
// given.
INSTANTIATE_TEST_SUITE_P(
    Figures, WeightLockTest,
    ::testing::Values(LockCase{"doubling", 1000, 600, 2000, 1200}, LockCase{"halving", 1000, 600, 500, 300},
                      LockCase{"remainder dropped", 3, 10, 2, 6}, LockCase{"old weight 0", 0, 600, 2000, std::nullopt},
                      // The product exceeds 32 bits but the result fits: it is computed, not refused.
                      LockCase{"wide product", 100000, 30000, 200000, 60000},
                      LockCase{"result beyond the field", 1, 2000000000, 2, std::nullopt},
                      LockCase{"weight to 0", 1000, 600, 0, 0},
                      // Weights below 0 come only from files; the engine never goes negative.
                      LockCase{"negative old weight", -1000, 600, 2000, 0}));

// Applying the lock per keystroke (2, 20, 200, 2000) drifts; applied once
// from the stored values it keeps the raw speed.
TEST(ChassisFiguresTest, LockAppliedOnceFromStoredValuesDoesNotDrift) {
  // Each pass scales from the previous pass's cut result: 600 × 2 ÷ 1000 = 1, then 1 × 20 ÷ 2 =
  // 10, 10 × 200 ÷ 20 = 100 and 100 × 2000 ÷ 200 = 1000. One step from the stored 1000 and 600
  // gives 1200 instead.
  std::int32_t engine = 600;
  std::int32_t weight = 1000;
  for (std::int32_t typed : {2, 20, 200, 2000}) {
    engine = *ChassisFigures::LockedEngine(weight, engine, typed);
    weight = typed;
  }
  EXPECT_EQ(engine, 1000);  // the drift of a per-keystroke lock
  EXPECT_EQ(ChassisFigures::LockedEngine(1000, 600, 2000), 1200);
}

struct UpgradedCase {
  std::int32_t value;
  int upgrade;
  const char* text;
};

class UpgradedValueTest : public ::testing::TestWithParam<UpgradedCase> {};

TEST_P(UpgradedValueTest, ValueTimesOnePlusUpgrade) {
  EXPECT_EQ(ChassisFigures::UpgradedText(GetParam().value, GetParam().upgrade), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Figures, UpgradedValueTest,
                         ::testing::Values(UpgradedCase{600, 0, "600"}, UpgradedCase{600, 25, "750"},
                                           UpgradedCase{10, 5, "11"}, UpgradedCase{2000, 100, "4,000"},
                                           UpgradedCase{100, -50, "50"}));

// "Unit Chassis Upgrade": tanks, cyborgs, engine, durability, kinetic, thermal.
ItemRecord ChassisUpgrade(const std::string& id, const char* tanks, const char* cyborgs, int engine, int dur,
                          int kin, int th, bool excluded = false) {
  // Parameters 1 and 2 are set to 15 and 6; setting parameter 1 to 20 instead, as for `other`
  // below, keeps a record out of the maxima. The tank and cyborg marks go in strings 1 and 2, and
  // the four bonuses as text in strings 3 to 6.
  ItemRecord f = NewRecord(10);
  f.ID = id;
  f.SetParm(1, 15);
  f.SetParm(2, 6);
  f.SetStri(1, tanks);
  f.SetStri(2, cyborgs);
  f.SetStri(3, std::to_string(engine));
  f.SetStri(4, std::to_string(dur));
  f.SetStri(5, std::to_string(kin));
  f.SetStri(6, std::to_string(th));
  f.Excluded = excluded ? kByteTrue : 0;
  return f;
}

// Both "1" and "True" mark a tank upgrade, "-1" a cyborg one and "0" neither. Maxima are taken
// field by field, so tanks get engine 25 from t2 but durability 20 from t1. The excluded record
// and the weapon upgrade add nothing, and an empty data set gives the default maxima.
TEST(ChassisUpgradesTest, MaximaPerClassOverIncludedFunctions) {
  DataSet d;
  auto& items = d.Table(Family::Functions).Items;
  items.push_back(ChassisUpgrade("t1", "1", "0", 10, 20, 30, 40));
  items.push_back(ChassisUpgrade("t2", "True", "0", 25, 5, 5, 5));
  items.push_back(ChassisUpgrade("c1", "0", "-1", 50, 60, 70, 80));
  items.push_back(ChassisUpgrade("x", "1", "1", 900, 900, 900, 900, true));  // excluded
  ItemRecord other = ChassisUpgrade("w", "1", "1", 999, 999, 999, 999);
  other.SetParm(1, 20);  // a weapon upgrade
  items.push_back(other);
  EXPECT_EQ(ChassisUpgrades::Maxima(d, UpgradeClass::Tanks), (ChassisUpgradeMaxima{25, 20, 30, 40}));
  EXPECT_EQ(ChassisUpgrades::Maxima(d, UpgradeClass::Cyborgs), (ChassisUpgradeMaxima{50, 60, 70, 80}));
  EXPECT_EQ(ChassisUpgrades::Maxima(DataSet{}, UpgradeClass::Tanks), ChassisUpgradeMaxima{});
}

// Unit types 0, 1 and 4 map to tanks, and 2 and 3 to cyborgs; 5 and -1 give no class.
TEST(ChassisUpgradesTest, UnitTypesPickTheirClass) {
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(0), UpgradeClass::Tanks);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(1), UpgradeClass::Tanks);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(4), UpgradeClass::Tanks);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(2), UpgradeClass::Cyborgs);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(3), UpgradeClass::Cyborgs);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(5), std::nullopt);
  EXPECT_EQ(ChassisUpgrades::ClassOfUnitType(-1), std::nullopt);
}

}  // namespace
}  // namespace qlmw
