/*
 * Checks the field description tables for each family against the records they describe. Parameter
 * tables must cover every parameter in index order, string tables must not run past a record's
 * strings, and flag bits must leave the low byte clear. Lookups by named index constants must
 * return entries with the expected names, labels and kinds, and lookups outside a table return
 * null or an empty table.
 */
#include <gtest/gtest.h>

#include "model/BodyFields.h"
#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/ResearchFields.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Every family describes each of its parameters once, in index order, and
// no further than a fresh record is dimensioned.
TEST(FieldInfo, TablesCoverEachFamilysArrays) {
  // Families run from 1 to kFamilyCount, and table indices start at 1, so entry i must carry index
  // i + 1. Functions are the one family whose table lists exactly 3 parameters rather than
  // parmsMax; every other family describes all parmsMax of them. String tables may stop short of
  // strisMax.
  for (int f = 1; f <= kFamilyCount; ++f) {
    SCOPED_TRACE(f);
    const FamilyInfo* info = GetFamilyInfo(f);
    const auto parms = ParmFields(f);
    const int expectedParms = f == static_cast<int>(Family::Functions) ? 3 : info->parmsMax;
    ASSERT_EQ(static_cast<int>(parms.size()), expectedParms);
    for (std::size_t i = 0; i < parms.size(); ++i) EXPECT_EQ(parms[i].index, static_cast<int>(i) + 1);
    const auto stris = StriFields(f);
    ASSERT_LE(static_cast<int>(stris.size()), info->strisMax);
    for (std::size_t i = 0; i < stris.size(); ++i) EXPECT_EQ(stris[i].index, static_cast<int>(i) + 1);
    // Every flag bit must have all eight bits under the 0xFF mask clear.
    for (const auto& flag : FlagFields(f)) EXPECT_EQ(flag.bit & 0xFFu, 0u) << flag.name;
  }
  // Families 0 and 15 give empty tables. Parameter 35 of family 1 and string index 0 of family 2
  // have no entry, so the lookups return nullptr.
  EXPECT_TRUE(ParmFields(0).empty());
  EXPECT_TRUE(StriFields(15).empty());
  EXPECT_EQ(FindParmField(1, 35), nullptr);
  EXPECT_EQ(FindStriField(2, 0), nullptr);
}

// The family numbers are written as plain numbers beside each namespace's constant; system_parm
// serves families 2 to 5.
TEST(FieldInfo, NamedIndicesMatchTheTables) {
  struct Case {
    int family;
    int index;
    const char* name;
    FieldKind kind;
  };
  const Case cases[] = {
      {1, weapon_parm::kCost, "cost", FieldKind::Power},
      {1, weapon_parm::kLongRange, "long range", FieldKind::Distance},
      {1, weapon_parm::kShotReload, "shot reload", FieldKind::Tenths},
      {1, weapon_parm::kWarhead, "warhead", FieldKind::Choice},
      {1, weapon_parm::kBlastDamage, "blast damage", FieldKind::Lethal},
      {1, weapon_parm::kFlightPath, "flight path", FieldKind::Choice},
      {2, system_parm::kSensorRange, "range", FieldKind::Distance},
      {3, system_parm::kEcmPower, "ECM power", FieldKind::Number},
      {4, system_parm::kRepairPoints, "repair points", FieldKind::Points},
      {5, system_parm::kBuildRate, "construction points", FieldKind::Points},
      {6, commander_parm::kWeight, "weight", FieldKind::Number},
      {7, structure_parm::kTurretFamily, "turret family", FieldKind::FamilyCode},
      {7, structure_parm::kBreadth, "breadth", FieldKind::Tiles},
      {8, chassis_parm::kThermalArmour, "thermal armour", FieldKind::Number},
      {9, propulsion_parm::kWeight, "weight", FieldKind::Percent},
      {10, function_parm::kValueKinds, "value kinds", FieldKind::Number},
      {11, template_parm::kTurretFamily, "turret family", FieldKind::FamilyCode},
      {12, research_parm::kPoints, "research points", FieldKind::Points},
      {14, feature_parm::kDurability, "durability", FieldKind::Number},
  };
  for (const auto& c : cases) {
    const FieldInfo* field = FindParmField(c.family, c.index);
    ASSERT_NE(field, nullptr) << c.family << "/" << c.index;
    EXPECT_EQ(field->name, c.name);
    EXPECT_EQ(field->kind, c.kind) << c.name;
  }
  // These string lookups are dereferenced directly, so each of them must find an entry.
  EXPECT_EQ(FindStriField(1, weapon_stri::kSmokeTrail)->label, "Smoke trail GFX");
  EXPECT_EQ(FindStriField(11, template_stri::kEcm)->name, "ECM");
  EXPECT_EQ(FindStriField(12, research_stri::kMessage)->kind, FieldKind::ItemId);
  EXPECT_EQ(FindStriField(13, message_stri::kFirstText)->label, "Message Text:");
}

}  // namespace
}  // namespace qlmw
