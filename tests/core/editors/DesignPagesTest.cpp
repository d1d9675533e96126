/*
 * Checks the read-only figures, lists and field rules behind the chassis and propulsion pages.
 * Specs and the graphics rows are built from records made in each test, and the data line is split
 * on commas and checked column by column. Binding rows are looked up by control name and their
 * decode rules tried on typed text, with warhead captions checked last.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editors/ChassisDataLine.h"
#include "editors/ChassisFigures.h"
#include "editors/DesignFieldTable.h"
#include "editors/FieldCodec.h"
#include "editors/ListPairModel.h"
#include "editors/PropulsionRatings.h"
#include "editors/PropulsionGfxList.h"
#include "model/BodyFields.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

using test::MakeItem;

// ---- the read-only boxes of "Specs."

struct SpecsCase {
  const char* what;
  int engine, weight, kinetic, thermal, durability;
  ChassisUpgradeMaxima upgrades;
  ChassisSpecTexts expected;
};

class ChassisSpecsTest : public ::testing::TestWithParam<SpecsCase> {};

// The record holds only the five parameters Specs reads. Expected texts run raw speed, engine,
// kinetic, thermal, durability.
TEST_P(ChassisSpecsTest, EveryBoxFromTheRecord) {
  const SpecsCase& c = GetParam();
  ItemRecord body = NewRecord(8);
  body.SetParm(chassis_parm::kEngineOutput, c.engine);
  body.SetParm(chassis_parm::kWeight, c.weight);
  body.SetParm(chassis_parm::kKineticArmour, c.kinetic);
  body.SetParm(chassis_parm::kThermalArmour, c.thermal);
  body.SetParm(chassis_parm::kDurability, c.durability);
  EXPECT_EQ(ChassisFigures::Specs(body, c.upgrades), c.expected) << c.what;
}

// Upgrades apply as percentages: 600 at 10% gives 660 and a raw speed of 66, 400 at 25% gives 500,
// 10 at 50% gives 15 and 8 at 100% gives 16. In the last case 900 × 100 ÷ 300 = 300, and the 100%
// engine upgrade doubles that to 600 and the engine to 1,800.
INSTANTIATE_TEST_SUITE_P(
    Design, ChassisSpecsTest,
    ::testing::Values(
        SpecsCase{"no upgrades", 600, 1000, 10, 8, 400, {}, {"60 -> 60", "600", "10", "8", "400"}},
        SpecsCase{"locked to 2000", 1200, 2000, 10, 8, 400, {}, {"60 -> 60", "1,200", "10", "8", "400"}},
        SpecsCase{"weight 0", 600, 0, 10, 8, 400, {}, {"60,000 -> 60,000", "600", "10", "8", "400"}},
        // engine, durability, kinetic, thermal
        SpecsCase{"every upgrade", 600, 1000, 10, 8, 400, {10, 25, 50, 100},
                  {"60 -> 66", "660", "15", "16", "500"}},
        SpecsCase{"engine upgrade moves the raw speed too", 900, 300, 0, 0, 0, {100, 0, 0, 0},
                  {"300 -> 600", "1,800", "0", "0", "0"}}));

// ---- the graphics list

TEST(PropulsionGfxListTest, RowsNameTheirChassis) {
  DataSet d;
  auto& b = d.Table(Family::Chassis).Items;
  b.push_back(MakeItem(8, "ZNULLBODY", "*Null Body*"));
  b.push_back(MakeItem(8, "Body5REC", "Cobra"));
  ItemRecord gone = MakeItem(8, "Body9", "Tiger");
  gone.Excluded = kByteTrue;
  b.push_back(gone);
  ItemRecord p = NewRecord(9);
  // "body5rec" names Cobra without case while its row keeps the ID as stored. An excluded chassis
  // is still Known, an ID with no chassis shows itself and is Unknown, and a propulsion without
  // triples gives no rows.
  for (const char* id : {"body5rec", "0", "Body9", "Elsewhere", "ZNULLBODY"}) AddGfxTriple(p, id);
  p.Stris[GfxTripleIndex(2)] = "";  // an empty chassis is a new row too
  const std::vector<GfxRow> rows = PropulsionGfxRows(p, d);
  const std::vector<GfxRow> expected{{1, "Cobra", "body5rec", GfxRowKind::Known},
                                     {2, "(New GFX)", "", GfxRowKind::New},
                                     {3, "Tiger", "Body9", GfxRowKind::Known},
                                     {4, "Elsewhere", "Elsewhere", GfxRowKind::Unknown},
                                     {5, "*Null Body*", "ZNULLBODY", GfxRowKind::Known}};
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(PropulsionGfxRows(NewRecord(9), d).empty());
}

// ---- the data line

TEST(ChassisDataLineTest, CostAndBuildPointsAsStored) {
  DataSet d;
  ItemRecord c = MakeItem(8, "Body1", "Viper");
  c.SetParm(chassis_parm::kSize, 1);
  c.SetParm(chassis_parm::kCost, 0);
  c.SetParm(chassis_parm::kBuildPoints, -3);
  c.SetParm(chassis_parm::kWeight, 1000);
  c.SetParm(chassis_parm::kDurability, 400);
  c.SetParm(chassis_parm::kSystemPoints, 5);
  c.SetParm(chassis_parm::kEngineOutput, 600);
  c.SetParm(chassis_parm::kKineticArmour, 10);
  c.SetParm(chassis_parm::kThermalArmour, 8);
  c.SetStri(chassis_stri::kModel, "body1.pie");
  c.SetStri(chassis_stri::kJetTrail, "0");
  c.Flags = kFlagTechOne | kFlagDesignable;
  const std::string line = ChassisDataLine(c, d);
  // Splits on every comma and keeps empty columns, so a missing or extra field changes the count.
  const auto cols = [&] {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      out.push_back(line.substr(start, comma - start));
    out.push_back(line.substr(start));
    return out;
  }();
  // Size 1 is written as MEDIUM, and cost 0 and build points -3 as stored. The line holds no
  // carriage return.
  ASSERT_EQ(cols.size(), 15u) << line;
  EXPECT_EQ(cols[0], "Body1");
  EXPECT_EQ(cols[2], "MEDIUM");
  EXPECT_EQ(cols[3], "0");   // the compile writes 1
  EXPECT_EQ(cols[4], "-3");  // the compile writes 1
  EXPECT_EQ(cols[5], "1000");
  EXPECT_EQ(cols[7], "body1.pie");
  EXPECT_EQ(cols[10], "600");
  EXPECT_EQ(cols[14], "1");
  EXPECT_EQ(line.find('\r'), std::string::npos);
}

// ---- the binding table

struct DecodeCase {
  const char* control;
  const char* typed;
  std::optional<std::int32_t> stored;
};

class DesignDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DesignDecodeTest, BoxesStoreTheirRules) {
  const DecodeCase& c = GetParam();
  const FieldBinding* row = DesignFieldTable::Find(c.control);
  ASSERT_NE(row, nullptr) << c.control;
  const auto v = FieldCodec::Decode(*row, c.typed);
  ASSERT_EQ(v.has_value(), c.stored.has_value()) << c.control << " " << c.typed;
  if (v) {
    EXPECT_EQ(v->Number, *c.stored) << c.control << " " << c.typed;
  }
}

// Negatives store 0, non-numbers give nothing, 12.5 build time stores 125, and 99999 is held to
// 32767.
INSTANTIATE_TEST_SUITE_P(
    Design, DesignDecodeTest,
    ::testing::Values(DecodeCase{"txtBodyCost", "-5", 0}, DecodeCase{"txtBodyCost", "abc", std::nullopt},
                      DecodeCase{"txtBodyBuildTime", "12.5", 125}, DecodeCase{"txtBodyBuildTime", "-1", 0},
                      // The project file keeps build points in 16 bits.
                      DecodeCase{"txtBodyBuildTime", "99999", 32767}, DecodeCase{"txtBodyWeight", "2000", 2000},
                      DecodeCase{"txtBodyEngine", "-600", 0}, DecodeCase{"txtPropWeight", "20", 20},
                      DecodeCase{"txtPropBuild", "99999", 32767}, DecodeCase{"txtSpeedLimit", "-1", 0}));

TEST(DesignFieldTableTest, WeightCommitsOnLeavingAndControlsAreUnique) {
  // Weight stores on leaving so the engine lock scales once from the finished number. Control
  // names are unique across both tables, whose rows are families 8 and 9.
  EXPECT_EQ(DesignFieldTable::Find("txtBodyWeight")->When, StoreWhen::Leaving);
  EXPECT_EQ(DesignFieldTable::Find("txtBodyEngine")->When, StoreWhen::Typing);
  std::set<std::string_view> names;
  for (const auto& r : DesignFieldTable::Chassis()) {
    EXPECT_TRUE(names.insert(r.Control).second) << r.Control;
    EXPECT_EQ(r.Family, 8) << r.Control;
  }
  for (const auto& r : DesignFieldTable::Propulsions()) {
    EXPECT_TRUE(names.insert(r.Control).second) << r.Control;
    EXPECT_EQ(r.Family, 9) << r.Control;
  }
}

TEST(DesignFieldTableTest, ListsShowSizeAndTypeAsPlainNumbers) {
  DataSet d;
  auto& b = d.Table(Family::Chassis).Items;
  b.push_back(MakeItem(8, "ZNULLBODY", "*Null Body*"));
  b.push_back(MakeItem(8, "Big", "Big"));
  // b[2] is Big because the table holds one element before the pushes. Row 1 of the chassis list
  // is Big, with its size shown as "2"; a weapon's type 4 shows as "04".
  b[2].SetParm(chassis_parm::kSize, 2);
  auto& w = d.Table(Family::Weapons).Items;
  w.push_back(MakeItem(1, "ZNULLWEAPON", "*Null Weapon*"));
  w[1].SetParm(1, 4);
  EXPECT_EQ(ListPairModel::DefaultRows(8, d, d, true)[1].Type, "2");
  EXPECT_EQ(ListPairModel::DefaultRows(1, d, d, true)[0].Type, "04");
  EXPECT_EQ(DesignFieldTable::ChassisFamily().TypeSortCaption, "Sort by Size");
  EXPECT_EQ(DesignFieldTable::PropulsionFamily().TypeSortCaption, "Sort by Type");
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

struct CaptionCase {
  const char* name;
  int row;
  const char* caption;
};

class WarheadCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(WarheadCaptionTest, InitialsOfTheName) {
  EXPECT_EQ(PropulsionRatings::WarheadCaption(GetParam().name, GetParam().row), GetParam().caption) << GetParam().name;
}

// Captions are capital initials, with a hyphen splitting words: "Bunker-Buster" gives BB. "1st"
// adds nothing while "(heavy)" gives H, and an empty name falls back to the row number.
INSTANTIATE_TEST_SUITE_P(Design, WarheadCaptionTest,
                         ::testing::Values(CaptionCase{"Anti Personnel", 1, "AP"}, CaptionCase{"anti tank", 2, "AT"},
                                           CaptionCase{"Flamer", 5, "F"}, CaptionCase{"Bunker-Buster", 4, "BB"},
                                           CaptionCase{"", 3, "3"}, CaptionCase{"  1st (heavy)", 6, "H"}));

}  // namespace
}  // namespace qlmw
