/*
 * Checks the unit evaluator, which looks up a family-11 template's chassis, propulsion, turret and
 * internal systems in a project data set and combines their figures into cost, build points,
 * weight, durability, speed, vision, repair, factory and graphics. Terrain speed factors come from
 * the project where a row is marked customised and otherwise from the standard. UnitWorld builds
 * one such project, and each test evaluates a template through it. The tests then check the
 * UnitEvaluation fields, the Summary strings made from an evaluation, or the report StatSheet
 * builds from a template and its evaluation. FactoryName is checked on its own from unit type,
 * chassis size and propulsion type.
 */
#include <gtest/gtest.h>

#include <string>

#include "editors/UnitEvaluator.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

// Name is set to the ID, then the listed parm and stri slots are filled; all other slots keep
// NewRecord's values.
ItemRecord Item(int family, const std::string& id, std::initializer_list<std::pair<int, int>> parms,
                std::initializer_list<std::pair<int, const char*>> stris = {}) {
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.Name = id;
  for (const auto& [i, v] : parms) r.SetParm(i, v);
  for (const auto& [i, s] : stris) r.SetStri(i, s);
  return r;
}

// Chassis: size 1, cost 2, bp 3, weight 6, durability 7, engine 8, kin 9, th 10.
// Propulsion: type 1, cost% 2, bp% 3, weight% 6, durability% 7, limit 8.
// Systems: kind 1, cost 2, bp 3, weight 6, durability 7, range/rate 8.
struct UnitWorld {
  // Here the standard supplies only terrain factors; all items live in the project.
  DataSet standard;
  DataSet project;
  UnitWorld() {
    for (int t = 0; t < kTerrainRows; ++t) standard.Terrain.Rows[static_cast<std::size_t>(t)].Values[0] = 100;
    // Row 1 is used by Wheels (type 1): its 150 gives Light on wheels 150 x 600 / 1200 = 75. Lift
    // (type 8) falls back to the standard's 100.
    project.Terrain.Rows[1].Customised = true;
    project.Terrain.Rows[1].Values[0] = 150;  // wheels, customised
    auto add = [&](Family f, ItemRecord r) { project.Table(f).Items.push_back(std::move(r)); };
    add(Family::Chassis, Item(8, "ZNULLBODY", {}));
    // Using the legend above, Light has size 0, cost 200, build points 400, weight 1000,
    // durability 500, engine 600, kinetic 10 and thermal 12.
    add(Family::Chassis, Item(8, "Light", {{1, 0}, {2, 200}, {3, 400}, {6, 1000}, {7, 500}, {8, 600}, {9, 10}, {10, 12}},
                              {{1, "light.pie"}}));
    add(Family::Chassis, Item(8, "Medium", {{1, 1}, {2, 300}, {6, 1000}, {7, 600}, {8, 1000}}, {{1, "medium.pie"}}));
    add(Family::Chassis, Item(8, "Heavy", {{1, 2}, {2, 400}, {6, 1000}, {7, 800}, {8, 1000}}));
    add(Family::Chassis, Item(8, "Super", {{1, 3}, {2, 500}, {6, 1000}, {7, 900}, {8, 1000}}));
    // Weight 0 here combined with Stuck's weight share of 0 gives a total weight of 0, for which
    // speed shows "-N/A-".
    add(Family::Chassis, Item(8, "Weightless", {{1, 0}, {2, 100}, {6, 0}, {8, 600}}));
    ItemRecord off = Item(8, "Excluded", {{2, 100}, {6, 100}});
    // Marked excluded, this chassis is reported as not found, even though it is in the table.
    off.Excluded = kByteTrue;
    add(Family::Chassis, off);

    add(Family::Propulsions, Item(9, "ZNULLPROP", {}));
    // Shares of Light's figures: cost 50% of 200 = 100, build points 25% of 400 = 100, weight 20%
    // of 1000 = 200 and durability 10% of 500 = 50. The speed limit is 700.
    ItemRecord wheels = Item(9, "Wheels", {{1, 1}, {2, 50}, {3, 25}, {6, 20}, {7, 10}, {8, 700}});
    // The two stri slots after the returned index hold the left and right graphics used with
    // chassis "light". They appear for Light because chassis IDs are matched without case.
    const int triple = AddGfxTriple(wheels, "light");  // chassis IDs compare without regard to case
    wheels.SetStri(triple + 1, "wheel-l.pie");
    wheels.SetStri(triple + 2, "wheel-r.pie");
    add(Family::Propulsions, wheels);
    add(Family::Propulsions, Item(9, "Lift", {{1, 8}, {8, 2000}}));
    // A limit of 0 is shown as "1+ / 1".
    add(Family::Propulsions, Item(9, "Stuck", {{1, 0}, {8, 0}}));
    // A weight share of -100% cancels the chassis weight: 1000 - 1000 = 0.
    add(Family::Propulsions, Item(9, "Massless", {{1, 0}, {6, -100}, {8, 100}}));

    add(Family::Sensors, Item(2, "ZNULLSENSOR", {}));
    // Range 1536 shows as "12.0 sq." and Tower's 2048 as "16.0 sq.", i.e. range / 128. Short's 64
    // shows as no vision, "---".
    add(Family::Sensors, Item(2, "Eye", {{2, 5}, {3, 6}, {6, 7}, {7, 8}, {8, 1536}}));
    add(Family::Sensors, Item(2, "Tower", {{1, 1}, {2, 50}, {3, 60}, {6, 70}, {7, 80}, {8, 2048}}, {{1, "mount.pie"}}));
    add(Family::Sensors, Item(2, "Short", {{8, 64}}));
    add(Family::ECMs, Item(3, "ZNULLECM", {}));
    add(Family::Repairs, Item(4, "ZNULLREPAIR", {}));
    // Fixer's rate 5 appears as "5 /sec". Medic (kind 1) is mounted as a repair turret in the
    // tests.
    add(Family::Repairs, Item(4, "Fixer", {{2, 10}, {6, 20}, {7, 30}, {8, 5}}));
    add(Family::Repairs, Item(4, "Medic", {{1, 1}, {2, 40}, {6, 40}, {7, 40}, {8, 9}}));

    add(Family::Weapons, Item(1, "ZNULLWEAPON", {}));
    // Gun: cost 100, build points 200, weight 300, durability 400.
    add(Family::Weapons, Item(1, "Gun", {{1, 3}, {2, 100}, {3, 200}, {6, 300}, {7, 400}},
                              {{1, "gun-mount.pie"}, {2, "0"}}));
    add(Family::Commanders, Item(6, "ZNULLBRAIN", {}));
    // Brain's parms 1 to 3 are counted as its own cost, build points and weight. Stri 1 names the
    // Gun, whose durability 400 is counted.
    add(Family::Commanders, Item(6, "Brain", {{1, 1000}, {2, 2000}, {3, 3000}}, {{1, "Gun"}}));
    ItemRecord auto_brain = Item(6, "AutoBrain", {{1, 1000}, {2, 2000}, {3, 3000}}, {{1, "Gun"}});
    // With flag 0x100 the evaluation takes cost, build points and weight from the Gun (100, 200,
    // 300) instead of these parms.
    auto_brain.Flags = 0x100;
    add(Family::Commanders, auto_brain);
    // NoSuchGun is not in the project, so this commander yields no turret and adds nothing.
    add(Family::Commanders, Item(6, "Lost", {{1, 1}}, {{1, "NoSuchGun"}}));
  }

  // A vehicle of group 5 with null internal systems.
  static ItemRecord Template(const std::string& chassis, const std::string& propulsion, int turretFamily = 0,
                             const std::string& turret = "", int unitType = 1) {
    // Parm 1 is the unit type, parm 2 the group and parm 3 the turret family.
    return Item(11, "Unit1", {{1, unitType}, {2, 5}, {3, turretFamily}},
                {{1, chassis.c_str()}, {2, propulsion.c_str()}, {3, turret.c_str()}, {4, "ZNULLSENSOR"},
                 {5, "ZNULLREPAIR"}, {6, "ZNULLECM"}});
  }

  UnitEvaluation Evaluate(const ItemRecord& t) const { return UnitEvaluator::Evaluate(t, project, standard); }
};

struct FactoryCase {
  int unitType;
  int size;
  int propulsion;
  const char* factory;
};

class FactoryNameTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(FactoryNameTest, FromTypeSizeAndPropulsion) {
  const FactoryCase& c = GetParam();
  EXPECT_EQ(UnitEvaluator::FactoryName(c.unitType, c.size, c.propulsion), c.factory)
      << c.unitType << "/" << c.size << "/" << c.propulsion;
}

// Types 0 and 1 on non-lift propulsion give "Tank Factory". Propulsion 8 gives a VTOL factory,
// prefixed "Heavy" for size 2. Types 2 and 3 give a cyborg factory by size. Size 3 and type 7 give
// an empty name.
INSTANTIATE_TEST_SUITE_P(
    Figures, FactoryNameTest,
    ::testing::Values(FactoryCase{1, 0, 1, "Tank Factory"}, FactoryCase{0, 0, 3, "Tank Factory"},
                      FactoryCase{1, 0, 8, "VTOL Factory"}, FactoryCase{1, 2, 8, "Heavy VTOL Factory"},
                      FactoryCase{2, 1, 0, "Medium Cyborg Factory"}, FactoryCase{3, 2, 0, "Heavy Cyborg Factory"},
                      FactoryCase{4, 0, 1, "VTOL Factory"}, FactoryCase{1, 3, 1, ""}, FactoryCase{2, 3, 0, ""},
                      FactoryCase{7, 0, 1, ""}));

TEST(UnitEvaluatorTest, PropulsionCostIsAShareOfTheChassis) {
  const UnitWorld w;
  const UnitEvaluation e = w.Evaluate(UnitWorld::Template("Light", "Wheels"));
  ASSERT_TRUE(e.HasMobility());
  // Build points 400 + 100, weight 1000 + 200 and durability 500 + 50 follow from the same shares.
  EXPECT_EQ(e.Cost, 300);  // 200 + 50% of 200
  EXPECT_EQ(e.BuildPoints, 500);
  EXPECT_EQ(e.PropulsionWeight, 200);
  EXPECT_EQ(e.Weight, 1200);
  EXPECT_EQ(e.Durability, 550);
  // 150 (customised wheels row) x 600 / 1200
  EXPECT_EQ(e.Speed, 75);
  // 150 x 600 = 90000, divided by the limit 700, gives 128. Speed reaches the limit at about this
  // total weight.
  EXPECT_EQ(e.FullSpeedWeight, 90000 / 700);
  EXPECT_EQ(e.Factory, "Tank Factory");
}

struct SummaryCase {
  const char* what;
  ItemRecord unit;
  UnitSummary expected;
};

class UnitSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(UnitSummaryTest, TotalUnitStats) {
  const UnitWorld w;
  const SummaryCase& c = GetParam();
  EXPECT_EQ(UnitEvaluator::Summary(w.Evaluate(c.unit)), c.expected) << c.what;
}

ItemRecord WithSensor(ItemRecord t, const char* sensor) {
  t.SetStri(4, sensor);
  return t;
}

ItemRecord WithRepair(ItemRecord t, const char* repair) {
  t.SetStri(5, repair);
  return t;
}

// Summary fields, in order: cost and time, armour, durability, weight, speed over limit, vision,
// repair, and graphics joined by CRLF. For Eye and Fixer, cost is 300 + 5 + 10 = 315, time 500 + 6
// = 506, weight 1200 + 7 + 20 = 1227 and durability 550 + 8 + 30 = 588. With a missing chassis or
// propulsion every figure is "-N/A-", while the chassis graphic is still listed if found. With a
// repair turret, the internal Fixer adds nothing and repair shows "-N/A-".
INSTANTIATE_TEST_SUITE_P(
    Figures, UnitSummaryTest,
    ::testing::Values(
        SummaryCase{"light on wheels",
                    UnitWorld::Template("Light", "Wheels"),
                    {"300p, 500 time", "10 kin, 12 th", "550", "1200", "75 / 700", "---", "---",
                     "light.pie\r\nwheel-l.pie\r\nwheel-r.pie"}},
        SummaryCase{"limit 0 taken as 1",
                    UnitWorld::Template("Light", "Stuck"),
                    {"200p, 400 time", "10 kin, 12 th", "500", "1000", "1+ / 1", "---", "---", "light.pie"}},
        SummaryCase{"total weight 0",
                    UnitWorld::Template("Weightless", "Stuck"),
                    {"100p, 0 time", "0 kin, 0 th", "0", "0", "-N/A-", "---", "---", ""}},
        SummaryCase{"propulsion cancels the weight",
                    UnitWorld::Template("Light", "Massless"),
                    {"200p, 400 time", "10 kin, 12 th", "500", "0", "-N/A-", "---", "---", "light.pie"}},
        SummaryCase{"excluded chassis",
                    UnitWorld::Template("Excluded", "Wheels"),
                    {"-N/A-", "-N/A-", "-N/A-", "-N/A-", "-N/A-", "---", "---", ""}},
        SummaryCase{"no propulsion",
                    UnitWorld::Template("Light", "ZNULLPROPX"),
                    {"-N/A-", "-N/A-", "-N/A-", "-N/A-", "-N/A-", "---", "---", "light.pie"}},
        SummaryCase{"internal sensor and repair",
                    WithRepair(WithSensor(UnitWorld::Template("Light", "Wheels"), "Eye"), "Fixer"),
                    {"315p, 506 time", "10 kin, 12 th", "588", "1227", "73 / 700", "12.0 sq.", "5 /sec",
                     "light.pie\r\nwheel-l.pie\r\nwheel-r.pie"}},
        SummaryCase{"range 64 is no vision", WithSensor(UnitWorld::Template("Light", "Wheels"), "Short"),
                    {"300p, 500 time", "10 kin, 12 th", "550", "1200", "75 / 700", "---", "---",
                     "light.pie\r\nwheel-l.pie\r\nwheel-r.pie"}},
        SummaryCase{"missing sensor", WithSensor(UnitWorld::Template("Light", "Wheels"), "Nowhere"),
                    {"300p, 500 time", "10 kin, 12 th", "550", "1200", "75 / 700", "-N/A-", "---",
                     "light.pie\r\nwheel-l.pie\r\nwheel-r.pie"}},
        SummaryCase{"repair turret hides the internal repair",
                    WithRepair(UnitWorld::Template("Light", "Wheels", 4, "Medic"), "Fixer"),
                    {"340p, 500 time", "10 kin, 12 th", "590", "1240", "73 / 700", "---", "-N/A-",
                     "light.pie\r\nwheel-l.pie\r\nwheel-r.pie"}}));

TEST(UnitEvaluatorTest, SensorTurretReplacesTheInternalSensor) {
  const UnitWorld w;
  const UnitEvaluation e = w.Evaluate(WithSensor(UnitWorld::Template("Light", "Wheels", 2, "Tower"), "Eye"));
  EXPECT_EQ(e.SensorRange, 2048);
  // The cost is 300 + 50; Tower's weight 70 counts as turret weight, and the internal sensor adds
  // no other weight.
  EXPECT_EQ(e.Cost, 350);  // the internal sensor's 5 is not added
  EXPECT_EQ(e.TurretWeight, 70);
  EXPECT_EQ(e.OtherWeight, 0);
  EXPECT_EQ(UnitEvaluator::Summary(e).Vision, "16.0 sq.");
  EXPECT_EQ(e.Graphics.back(), "mount.pie");
}

struct LiftCase {
  const char* chassis;
  long long speed;
  const char* factory;
};

class LiftSpeedTest : public ::testing::TestWithParam<LiftCase> {};

// Lift speed x F x E / weight, with F 100 and weight 1000: the engine's tenth.
TEST_P(LiftSpeedTest, HeavierChassisLiftLess) {
  const UnitWorld w;
  const UnitEvaluation e = w.Evaluate(UnitWorld::Template(GetParam().chassis, "Lift"));
  EXPECT_EQ(e.Speed, GetParam().speed) << GetParam().chassis;
  EXPECT_EQ(e.Factory, GetParam().factory);
}

// Light gives 100 x 600 / 1000 = 60. Super's size 3 leaves the factory empty.
INSTANTIATE_TEST_SUITE_P(Figures, LiftSpeedTest,
                         ::testing::Values(LiftCase{"Light", 60, "VTOL Factory"},
                                           LiftCase{"Medium", 75, "Medium VTOL Factory"},
                                           LiftCase{"Heavy", 25, "Heavy VTOL Factory"},
                                           LiftCase{"Super", 100, ""}));

// With its own figures, Brain adds 1000, 2000 and 3000. Either way the turret durability is the
// Gun's 400.
TEST(UnitEvaluatorTest, CommanderAddsItsOwnFiguresUnlessTheGameDecides) {
  const UnitWorld w;
  const UnitEvaluation own = w.Evaluate(UnitWorld::Template("Light", "Wheels", 6, "Brain"));
  EXPECT_EQ(own.Cost, 300 + 1000);
  EXPECT_EQ(own.BuildPoints, 500 + 2000);
  EXPECT_EQ(own.TurretWeight, 3000);
  EXPECT_EQ(own.TurretDurability, 400);
  EXPECT_EQ(own.Durability, 550 + 400);
  ASSERT_TRUE(own.WeaponUps.has_value());
  const UnitEvaluation derived = w.Evaluate(UnitWorld::Template("Light", "Wheels", 6, "AutoBrain"));
  EXPECT_EQ(derived.Cost, 300 + 100);
  EXPECT_EQ(derived.BuildPoints, 500 + 200);
  EXPECT_EQ(derived.TurretWeight, 300);
  EXPECT_EQ(derived.Durability, 550 + 400);
  EXPECT_EQ(derived.Graphics.back(), "gun-mount.pie");
  const UnitEvaluation lost = w.Evaluate(UnitWorld::Template("Light", "Wheels", 6, "Lost"));
  EXPECT_FALSE(lost.Turret.has_value());
  EXPECT_EQ(lost.Cost, 300);
}

// A record outside family 11 gives an empty evaluation with no chassis and zero cost.
TEST(UnitEvaluatorTest, OnlyTemplatesAreEvaluated) {
  const UnitWorld w;
  ItemRecord notUnit = UnitWorld::Template("Light", "Wheels");
  notUnit.Family = 8;
  const UnitEvaluation e = w.Evaluate(notUnit);
  EXPECT_FALSE(e.Chassis.has_value());
  EXPECT_EQ(e.Cost, 0);
}

// S1 separates report lines with a five-space indent; S2 adds a blank line between sections.
const std::string S1 = "\r\n     ";
const std::string S2 = "\r\n\r\n     ";

// Cost 300 + Gun 100 + Eye 5 + Fixer 10 = 415 and time 500 + 200 + 6 = 706. Weight 1000 + 200 +
// 300 + 27 = 1527, and speed 90000 / 1527 = 58.9, shown as 59. Durability 500 + 50 + 400 + 38 =
// 988. The upgrade lines come from the family-10 BodyUp record added to Functions.
TEST(UnitStatSheetTest, FullReportOfAWeaponUnit) {
  UnitWorld w;
  ItemRecord up = NewRecord(10);
  up.ID = "BodyUp";
  up.SetParm(1, 15);
  up.SetParm(2, 6);
  for (auto [i, s] : {std::pair{1, "1"}, {2, "0"}, {3, "10"}, {4, "20"}, {5, "0"}, {6, "5"}}) up.SetStri(i, s);
  w.project.Table(Family::Functions).Items.push_back(up);
  ItemRecord t = WithRepair(WithSensor(UnitWorld::Template("Light", "Wheels", 1, "Gun"), "Eye"), "Fixer");
  t.Name = "Scout";
  const std::string expected =
      "Unit Statistics Report" + S2 + "Scout (Unit1)" + S1 + "Group 5 (Skirmish - Player)" + S1 +
      "Build with: Tank Factory" + S1 + "Cost: 415 power, 706 time" + S2 + "Engine Size: 600" + S1 +
      "Power Ratio: 150" + S2 + "Weight:" + S1 + "  Chassis: 1000" + S1 + "  Propulsion: 200" + S1 +
      "  Turret: 300" + S1 + "  Other: 27" + S1 + "  TOTAL: 1527 /128" + S2 + "Speed: 59 /700" + S2 +
      "Armor: 10 kinetic, 12 thermal" + S1 + "Durability:" + S1 + "  Chassis: 500" + S1 + "  Propulsion: 50" +
      S1 + "  Turret: 400" + S1 + "  Other: 38" + S1 + "  TOTAL: 988" + S2 + "Sight Range: 12.0 sq." + S2 +
      "Auto-Repair: 5 /sec" + S2 + "- Unit Graphics -" + S1 + "  Chassis: light.pie" + S1 +
      "  Propulsion: wheel-l.pie, wheel-r.pie" + S1 + "  Turret: gun-mount.pie" + S2 +
      "Upgrades available for this unit:" + S1 + "  Speed +10%" + S1 + "  Thermal Armor +5%" + S1 +
      "  Durability +20%" + S1;
  EXPECT_EQ(UnitEvaluator::StatSheet(t, w.Evaluate(t)), expected);
}

// A total weight of 0 leaves both the full-speed weight and the speed as "-N/A-". Missing
// propulsion and turret graphics print "(None)".
TEST(UnitStatSheetTest, WeightlessUnitShowsNoSpeed) {
  const UnitWorld w;
  const ItemRecord t = UnitWorld::Template("Weightless", "Stuck");
  const std::string sheet = UnitEvaluator::StatSheet(t, w.Evaluate(t));
  EXPECT_NE(sheet.find("  TOTAL: 0 /-N/A-" + S2), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("Speed: -N/A-" + S2), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("  Propulsion:  (None)" + S1 + "  Turret:  (None)"), std::string::npos) << sheet;
}

struct EndCase {
  const char* what;
  ItemRecord unit;
  const char* ending;
};

class StatSheetEndTest : public ::testing::TestWithParam<EndCase> {};

// With the chassis or propulsion missing, the report ends after the group line, a blank line and
// one error line.
TEST_P(StatSheetEndTest, MissingChassisOrPropulsionEndsTheReport) {
  const UnitWorld w;
  const EndCase& c = GetParam();
  const std::string sheet = UnitEvaluator::StatSheet(c.unit, w.Evaluate(c.unit));
  const std::string tail = "Group 5 (Skirmish - Player)" + S1 + S1 + c.ending;
  ASSERT_GE(sheet.size(), tail.size()) << c.what;
  EXPECT_EQ(sheet.substr(sheet.size() - tail.size()), tail) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, StatSheetEndTest,
    ::testing::Values(
        EndCase{"excluded chassis", UnitWorld::Template("Excluded", "Wheels"),
                "ERROR:  Cannot evaluate this unit - the chassis could not be found."},
        EndCase{"null chassis ID", UnitWorld::Template("0", "Wheels"),
                "ERROR:  Cannot evaluate this unit - the chassis could not be found."},
        EndCase{"missing propulsion", UnitWorld::Template("Light", "Gone"),
                "ERROR:  Cannot evaluate this unit - the propulsion could not be found."}));

// Unit type 7 has no factory, so the "Build with" line is left out. The missing turret and sensor
// and the empty ECM ID each give an error line before the cost. With no upgrades the report ends
// in " (No Upgrades) ".
TEST(UnitStatSheetTest, ListsMissingSystemsAndNoUpgrades) {
  const UnitWorld w;
  ItemRecord t = UnitWorld::Template("Light", "Wheels", 1, "NoSuchGun", 7);
  t.SetStri(4, "Nowhere");
  t.SetStri(6, "");
  const std::string sheet = UnitEvaluator::StatSheet(t, w.Evaluate(t));
  EXPECT_NE(sheet.find("ERROR: Cannot find the turret item for this unit" + S1 +
                       "ERROR: Cannot find the sensor item for this unit" + S1 +
                       "ERROR: Cannot find the ECM item for this unit" + S1 + "Cost: "),
            std::string::npos)
      << sheet;
  EXPECT_EQ(sheet.find("Build with"), std::string::npos);
  EXPECT_EQ(sheet.substr(sheet.size() - 15), " (No Upgrades) ");
}

}  // namespace
}  // namespace qlmw
