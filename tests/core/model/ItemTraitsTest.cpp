/*
 * Tests for the predicates that classify records. These cover weapon fire modes and flags; whether
 * a system is a turret, is offered for design or can be a default system; structure type words and
 * footprint sizes; and the commander flag. Each builds a fresh record with NewRecord and sets only
 * the parameters or flags under test.
 */
#include <gtest/gtest.h>

#include "model/ItemOps.h"
#include "model/ItemTraits.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

TEST(ItemTraits, WeaponModes) {
  ItemRecord w = NewRecord(1);
  // Salvo sizes 0 and 1 both count as single fire; 2 and above do not.
  for (auto [salvo, single] : {std::pair{0, true}, {1, true}, {2, false}, {9, false}}) {
    w.SetParm(weapon_parm::kSalvoSize, salvo);
    EXPECT_EQ(IsSingleFire(w), single) << salvo;
  }
  EXPECT_FALSE(IsVtolWeapon(w));
  w.SetParm(weapon_parm::kVtolRuns, 1);
  EXPECT_TRUE(IsVtolWeapon(w));
  w.Flags = weapon_flag::kBlast | weapon_flag::kThermal;
  EXPECT_TRUE(HasBlast(w));
  EXPECT_FALSE(HasIncendiary(w));
  EXPECT_TRUE(IsThermalWeapon(w));
}

TEST(ItemTraits, SystemsTurretsDesignAndDefaults) {
  struct Case {
    int family;
    int kind;
    std::uint32_t flags;
    bool turret;
    bool design;
    bool canBeDefault;
  };
  // A turret needs kind above 0 (family 5 is a turret at any kind). Design also needs
  // kFlagDesignable, and only kind 0 can be a default system.
  const Case cases[] = {
      {4, 1, kFlagDesignable, true, true, false},   // repair turret
      {4, 0, kFlagDesignable, false, false, true},  // internal repair system
      {3, 1, 0, true, false, false},                // ECM turret without design bit
      {3, 0, 0, false, false, true},
      {2, 3, kFlagDesignable, true, true, false},   // "VTOL Strike" sensor
      {2, 0, kFlagDesignable, false, false, true},  // internal sensor
      {5, 0, kFlagDesignable, true, true, false},   // construction is always a turret
      {1, 1, kFlagDesignable, false, false, false},
      // Neither internal (0) nor a turret (above 0): never a default system.
      {3, -1, 0, false, false, false},
      {4, -2, kFlagDesignable, false, false, false},
  };
  for (const auto& c : cases) {
    ItemRecord s = NewRecord(c.family);
    s.SetParm(system_parm::kKind, c.kind);
    s.Flags = c.flags;
    EXPECT_EQ(IsSystemTurret(s), c.turret) << c.family << "/" << c.kind;
    EXPECT_EQ(IsOfferedForDesign(s), c.design) << c.family << "/" << c.kind;
    EXPECT_EQ(CanBeDefaultSystem(s), c.canBeDefault) << c.family << "/" << c.kind;
  }
  // Families 2, 3 and 4 map to the three default-system entries; family 5 has none.
  EXPECT_EQ(DefaultSystemIndex(2), 0);
  EXPECT_EQ(DefaultSystemIndex(3), 1);
  EXPECT_EQ(DefaultSystemIndex(4), 2);
  EXPECT_EQ(DefaultSystemIndex(5), -1);
}

TEST(ItemTraits, StructureWords) {
  ItemRecord s = NewRecord(7);
  s.ID = "A0PowerGen";
  s.SetParm(structure_parm::kType, 6);
  EXPECT_EQ(StructureTypeText(s), "Power Generator");
  EXPECT_EQ(StructureTypeGameWord(s), "POWER GENERATOR");
  s.SetParm(structure_parm::kType, 20);
  EXPECT_EQ(StructureTypeGameWord(s), "");
  s.ID = "A0ADemolishStructure";
  s.SetParm(structure_parm::kType, 1);
  EXPECT_TRUE(IsDemolishStructure(s));
  EXPECT_EQ(StructureTypeText(s), "Demolish");
  EXPECT_EQ(StructureTypeGameWord(s), "DEMOLISH");
  // Among these, only 16 is a valid footprint side; 20 and 0 are refused.
  EXPECT_TRUE(IsValidFootprintSide(16));
  EXPECT_FALSE(IsValidFootprintSide(20));
  EXPECT_FALSE(IsValidFootprintSide(0));
}

TEST(ItemTraits, CommanderFlag) {
  ItemRecord c = NewRecord(6);
  EXPECT_FALSE(CommanderGameDecides(c));
  // An extra tech-level bit does not stop the game-decides flag from being read.
  c.Flags = commander_flag::kGameDecides | kFlagTechOne;
  EXPECT_TRUE(CommanderGameDecides(c));
}

}  // namespace
}  // namespace qlmw
