/*
 * Tests the function type table and InitFunction. Type numbers from 1 to kFunctionTypeMax map to
 * names and back, and some of those types count as upgrades. InitFunction rewrites a function
 * record for a type: the type, the value count, the packed value kinds and one "0" string per
 * value. FunctionValueKindOf reads each value's kind back from the record.
 */
#include <gtest/gtest.h>

#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

// Every type in range must have a non-empty name that maps back to the same number. Types 0 and 21
// give empty names, an unknown or empty name gives 0, and type 7 is not an upgrade while types 8
// and 20 are.
TEST(FunctionTypes, NamesBothWays) {
  for (int t = 1; t <= kFunctionTypeMax; ++t) {
    const auto name = FunctionTypeName(t);
    ASSERT_FALSE(name.empty()) << t;
    EXPECT_EQ(FunctionTypeOf(name), t) << name;
  }
  EXPECT_EQ(FunctionTypeName(0), "");
  EXPECT_EQ(FunctionTypeName(21), "");
  EXPECT_EQ(FunctionTypeOf("Weapon Upgrade"), 20);
  EXPECT_EQ(FunctionTypeOf("WallDefence Upgrade"), 13);
  EXPECT_EQ(FunctionTypeOf("Unknown"), 0);
  EXPECT_EQ(FunctionTypeOf(""), 0);
  EXPECT_FALSE(IsUpgradeFunction(7));
  EXPECT_TRUE(IsUpgradeFunction(8));
  EXPECT_TRUE(IsUpgradeFunction(20));
}

// For type 20 the record gets 8 values and 9 strings: slot 0 plus eight "0" values. The kinds make
// value 1 a Choice and value 8 a Number, while indices 0 and 9 lie outside the values and read
// None.
TEST(FunctionTypes, InitSetsValuesAndKinds) {
  ItemRecord f = NewRecord(10);
  InitFunction(f, 20);
  EXPECT_EQ(f.Parm(function_parm::kType), 20);
  EXPECT_EQ(f.Parm(function_parm::kValueCount), 8);
  EXPECT_EQ(f.Parm(function_parm::kValueKinds), 0x11111113);
  ASSERT_EQ(f.Stris.size(), 9u);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(f.Stri(i), "0");
  EXPECT_EQ(FunctionValueKindOf(f, 1), FunctionValueKind::Choice);
  EXPECT_EQ(FunctionValueKindOf(f, 8), FunctionValueKind::Number);
  EXPECT_EQ(FunctionValueKindOf(f, 9), FunctionValueKind::None);
  EXPECT_EQ(FunctionValueKindOf(f, 0), FunctionValueKind::None);

  f.SetStri(1, "5");
  // Re-initialising discards the old values: the "5" in value 1 is gone and the strings shrink to
  // slot 0 plus one "0".
  InitFunction(f, 3);  // from "Weapon Upgrade" to "Research": one value, "0"
  EXPECT_EQ(f.Stris, (std::vector<std::string>{"", "0"}));
  EXPECT_EQ(f.Parm(function_parm::kValueCount), 1);

  InitFunction(f, 7);
  EXPECT_EQ(FunctionValueKindOf(f, 1), FunctionValueKind::Text);
  InitFunction(f, 10);
  EXPECT_EQ(FunctionValueKindOf(f, 1), FunctionValueKind::YesNo);
  EXPECT_EQ(FunctionValueKindOf(f, 4), FunctionValueKind::Number);
}

// Even after a type 14 initialisation, any type outside the table zeroes the type, count and kinds
// and leaves only string slot 0.
TEST(FunctionTypes, TypesOutsideTheTableGiveNoValues) {
  for (int t : {0, 21, -4, 1000}) {
    ItemRecord f = NewRecord(10);
    InitFunction(f, 14);
    InitFunction(f, t);
    EXPECT_EQ(f.Parm(function_parm::kType), 0) << t;
    EXPECT_EQ(f.Parm(function_parm::kValueCount), 0) << t;
    EXPECT_EQ(f.Parm(function_parm::kValueKinds), 0) << t;
    EXPECT_EQ(f.Stris.size(), 1u) << t;
  }
}

}  // namespace
}  // namespace qlmw
