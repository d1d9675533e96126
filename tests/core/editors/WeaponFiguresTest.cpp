/*
 * Checks the exact text that WeaponFigures produces for a weapon record, one table row per case.
 * Each FigureCase names the parameter values to put on a fresh record, which figure to show, a
 * factory index that only the build time uses, and the expected string. Show builds the record
 * through Weapon, picks the formatter that matches the figure and returns its text. ShowsExactText
 * compares that text, and PrintTo labels each row in the output. A separate plain test checks the
 * two turret rotation words on either side of one parameter value.
 */
#include <gtest/gtest.h>

#include <map>

#include "editors/WeaponFigures.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Gives a family 1 record with ID "W" and sets only the listed parameters. Every other index keeps
// what NewRecord gave it, so each case names just the inputs its figure reads.
ItemRecord Weapon(std::map<int, std::int32_t> parms) {
  ItemRecord w = NewRecord(1);
  w.ID = "W";
  for (auto [i, v] : parms) w.SetParm(i, v);
  return w;
}

// The what field labels the row in names and failures, and expected must match the text character
// for character. The factory index passes through FactoryRate and is used only by the BuildTime
// figure, so the other rows leave it at 0.
struct FigureCase {
  const char* what;
  std::map<int, std::int32_t> parms;
  WeaponFigure figure;
  int factory;
  const char* expected;
};

// Test names and failure output show what the case is about.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.what << " -> \"" << c.expected << "\""; }

// Dispatches one case to its formatter on a freshly built record. ShotEtaOverkill joins two
// formatters with " | " so that one expected string checks both, as in "2.56 sec | 2.6". The
// trailing empty return is reached only by a figure outside the switch, and it then fails the
// comparison.
std::string Show(const FigureCase& c) {
  const ItemRecord w = Weapon(c.parms);
  switch (c.figure) {
    case WeaponFigure::BuildTime: return WeaponFigures::BuildTime(w, FactoryRate(c.factory));
    case WeaponFigure::SensorCoverage: return WeaponFigures::SensorCoverage(w);
    case WeaponFigure::VtolTime: return WeaponFigures::VtolTime(w);
    case WeaponFigure::ShotEtaOverkill: return WeaponFigures::ShotEta(w) + " | " + WeaponFigures::ShotOverkill(w);
    case WeaponFigure::RateOfFire: return WeaponFigures::RateOfFire(w);
    case WeaponFigure::VtolShots: return WeaponFigures::VtolShots(w);
  }
  return {};
}

// Each FigureCase becomes its own test instance, printed through PrintTo.
class FigureTest : public ::testing::TestWithParam<FigureCase> {};

// The row's what is streamed as well, so a failure names the row next to the two strings.
TEST_P(FigureTest, ShowsExactText) { EXPECT_EQ(Show(GetParam()), GetParam().expected) << GetParam().what; }

using F = WeaponFigure;
// Rows are grouped by figure. Several rows pin placeholders: "-----" for a build time with a
// negative or zero input, "N / A" when the payload parameter 19 is 0, and " < 1 sec" or " > 60
// sec" at the two ends of the VTOL time. A factory index of 9 gives the same text as index 0.
// Parameter 19 set to -1 shows "65,535 shots", so it is read as an unsigned 16-bit value, and
// counts of a thousand or more get comma grouping.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureTest,
    ::testing::Values(
        FigureCase{"basic factory", {{2, 500}, {3, 1000}}, F::BuildTime, 0, "110.0 sec"},
        FigureCase{"heavy +T3 rounds to whole seconds", {{2, 500}, {3, 1000}}, F::BuildTime, 4, "19.0 sec"},
        FigureCase{"half second goes to even", {{2, 25}, {3, 0}}, F::BuildTime, 0, "-----"},
        FigureCase{"1.5 rounds to 2", {{2, 75}, {3, 0}}, F::BuildTime, 0, "2.0 sec"},
        FigureCase{"negative cost", {{2, -1}, {3, 100}}, F::BuildTime, 0, "-----"},
        FigureCase{"zero time", {{2, 0}, {3, 0}}, F::BuildTime, 0, "-----"},
        FigureCase{"unknown factory index uses basic", {{2, 0}, {3, 100}}, F::BuildTime, 9, "10.0 sec"},
        FigureCase{"short weapon fully covered", {{9, 900}, {11, 1024}}, F::SensorCoverage, 0, "100%"},
        FigureCase{"minimum at sensor edge", {{9, 1024}, {11, 2048}}, F::SensorCoverage, 0, "0%"},
        FigureCase{"half covered", {{9, 0}, {11, 2048}}, F::SensorCoverage, 0, "50%"},
        FigureCase{"minimum beyond sensor", {{9, 1500}, {11, 3000}}, F::SensorCoverage, 0, "0%"},
        FigureCase{"no payload", {{19, 0}}, F::VtolTime, 0, "N / A"},
        FigureCase{"single shots", {{17, 5}, {19, 10}}, F::VtolTime, 0, "4sec"},
        FigureCase{"single shots half seconds", {{17, 5}, {19, 11}}, F::VtolTime, 0, "4.5sec"},
        FigureCase{"long attack", {{17, 100}, {19, 10}}, F::VtolTime, 0, " > 60 sec"},
        FigureCase{"one quick run", {{17, 1}, {19, 1}}, F::VtolTime, 0, " < 1 sec"},
        FigureCase{"salvo runs", {{17, 2}, {18, 3}, {20, 10}, {19, 2}}, F::VtolTime, 0, "1.6sec"},
        FigureCase{"negative payload read unsigned", {{17, 1}, {19, -65535}}, F::VtolTime, 0, " < 1 sec"},
        FigureCase{"eta and overkill", {{11, 1024}, {30, 400}, {17, 10}}, F::ShotEtaOverkill, 0, "2.56 sec | 2.6"},
        FigureCase{"eta two and a half", {{11, 1000}, {30, 400}, {17, 10}}, F::ShotEtaOverkill, 0, "2.5 sec | 2.5"},
        FigureCase{"speed zero counts as one", {{11, 10}, {30, 0}, {17, 100}}, F::ShotEtaOverkill, 0, "10.0 sec | 1.0"},
        FigureCase{"quick shot", {{11, 20}, {30, 1000}, {17, 0}}, F::ShotEtaOverkill, 0, "< 0.1 sec | 0.1"},
        FigureCase{"overkill capped by salvo", {{11, 4000}, {30, 100}, {17, 2}, {18, 3}}, F::ShotEtaOverkill, 0,
                   "40.0 sec | 3.0"},
        FigureCase{"single 1.5 s", {{17, 15}}, F::RateOfFire, 0, "40/min"},
        FigureCase{"no pause", {{17, 0}}, F::RateOfFire, 0, "240/min"},
        FigureCase{"salvo of four", {{17, 5}, {18, 4}, {20, 50}}, F::RateOfFire, 0, "40/min"},
        FigureCase{"salvo of one uses salvo reload", {{17, 5}, {18, 1}, {20, 20}}, F::RateOfFire, 0, "30/min"},
        FigureCase{"salvo reload below shot reload", {{17, 20}, {18, 1}, {20, 5}}, F::RateOfFire, 0, "30/min"},
        FigureCase{"vtol shots none", {{19, 0}}, F::VtolShots, 0, "N / A"},
        FigureCase{"vtol no salvo", {{19, 2}, {18, 0}}, F::VtolShots, 0, "2 shots"},
        FigureCase{"vtol thousands", {{19, 100}, {18, 10}}, F::VtolShots, 0, "1,000 shots"},
        FigureCase{"vtol unsigned", {{19, -1}, {18, 1}}, F::VtolShots, 0, "65,535 shots"}));

// Parameter 6 at 99999 shows "Fast" and at 100000 shows "Slow", so the boundary lies exactly
// between these two values.
TEST(WeaponFiguresTest, TurretRotationByWeight) {
  EXPECT_EQ(WeaponFigures::TurretRotation(Weapon({{6, 99999}})), "Fast");
  EXPECT_EQ(WeaponFigures::TurretRotation(Weapon({{6, 100000}})), "Slow");
}

}  // namespace
}  // namespace qlmw
