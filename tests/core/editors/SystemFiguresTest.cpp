/*
 * Checks the conversions between typed text and stored integers for system figures, and the rules
 * that enable the two design boxes. Build times are typed in seconds and kept in tenths, whole
 * figures are rounded, and ranges are typed in squares and kept times 128. The build-time and
 * whole stores round halves to even, and all three stores clamp negatives to 0 and return nullopt
 * for non-numeric text. The text functions turn stored values back into the typed form, and
 * StoredRangeShowsAsTyped checks that round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/SystemFigures.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

struct StoreCase {
  const char* typed;
  std::optional<std::int32_t> stored;
};

class BuildTimeStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(BuildTimeStoreTest, TypedSecondsBecomeTenthsHalvesToEven) {
  EXPECT_EQ(SystemFigures::StoreBuildTime(GetParam().typed), GetParam().stored) << GetParam().typed;
}

// 0.05 s is 0.5 tenths and rounds to the even 0, and surrounding spaces are ignored. 1e12 s
// overflows and saturates at 2147483647, the largest int32.
INSTANTIATE_TEST_SUITE_P(Figures, BuildTimeStoreTest,
                         ::testing::Values(StoreCase{"12.5", 125}, StoreCase{"0.25", 2}, StoreCase{"0.75", 8},
                                           StoreCase{"0.05", 0}, StoreCase{" 3 ", 30}, StoreCase{"-1.5", 0},
                                           StoreCase{"abc", std::nullopt}, StoreCase{"", std::nullopt},
                                           StoreCase{"1e12", 2147483647}));

class WholeStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(WholeStoreTest, TypedFiguresRoundHalvesToEvenAndNeverGoNegative) {
  EXPECT_EQ(SystemFigures::StoreWhole(GetParam().typed), GetParam().stored) << GetParam().typed;
}

// 2.5 rounds down to 2 and 3.5 rounds up to 4, the even neighbours; text starting with a letter is
// rejected.
INSTANTIATE_TEST_SUITE_P(Figures, WholeStoreTest,
                         ::testing::Values(StoreCase{"-3", 0}, StoreCase{"2.5", 2}, StoreCase{"3.5", 4},
                                           StoreCase{"40", 40}, StoreCase{"x1", std::nullopt}));

class RangeStoreTest : public ::testing::TestWithParam<StoreCase> {};

// Sensor ranges are typed in squares and kept in distance units, so a typed
// value survives being shown again.
TEST_P(RangeStoreTest, TypedSquaresAreStoredTimes128) {
  const auto stored = SystemFigures::StoreRange(GetParam().typed);
  EXPECT_EQ(stored, GetParam().stored) << GetParam().typed;
}

// 12.00 stores the same 1536 as 12, and 0.5 squares gives 64.
INSTANTIATE_TEST_SUITE_P(Figures, RangeStoreTest,
                         ::testing::Values(StoreCase{"12", 1536}, StoreCase{"12.00", 1536}, StoreCase{"0.5", 64},
                                           StoreCase{"-2", 0}, StoreCase{"ten", std::nullopt}));

struct TextCase {
  std::int32_t stored;
  const char* shown;
};

class BuildTimeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BuildTimeTextTest, TenthsShownAsSeconds) {
  EXPECT_EQ(SystemFigures::BuildTimeText(GetParam().stored), GetParam().shown);
}

// Stored tenths show with one decimal, and -5 shows as -0.5 rather than being clamped.
INSTANTIATE_TEST_SUITE_P(Figures, BuildTimeTextTest,
                         ::testing::Values(TextCase{125, "12.5"}, TextCase{2, "0.2"}, TextCase{0, "0.0"},
                                           TextCase{1000, "100.0"}, TextCase{-5, "-0.5"}));

class RangeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RangeTextTest, RangeShownInSquares) {
  EXPECT_EQ(SystemFigures::RangeText(GetParam().stored), GetParam().shown);
}

// Dividing by 128 and showing two decimals: 100 gives 0.78125, shown as 0.78, and 128000 gives
// 1000.00.
INSTANTIATE_TEST_SUITE_P(Figures, RangeTextTest,
                         ::testing::Values(TextCase{1536, "12.00"}, TextCase{64, "0.50"}, TextCase{0, "0.00"},
                                           TextCase{100, "0.78"}, TextCase{128000, "1000.00"}));

TEST(SystemFiguresTest, StoredRangeShowsAsTyped) {
  // Each typed value is a multiple of 1/128 square (3.25 is 416 units), so it shows back
  // unchanged. StoreRange's result is dereferenced because these texts are all valid.
  for (const char* typed : {"12.00", "0.50", "3.25"}) {
    EXPECT_EQ(SystemFigures::RangeText(*SystemFigures::StoreRange(typed)), typed);
  }
}

struct EnableCase {
  const char* what;
  int family;
  int type;
  bool designBit;
  // expected holds two flags compared as a whole. The cases fit the first flag following the type
  // and the second also needing the design bit.
  SystemDesignEnables expected;
};

class DesignEnablesTest : public ::testing::TestWithParam<EnableCase> {};

TEST_P(DesignEnablesTest, FollowTypeAndDesignBit) {
  const EnableCase& c = GetParam();
  ItemRecord r = NewRecord(c.family);
  r.SetParm(1, c.type);
  r.Flags = c.designBit ? kFlagDesignable : 0;
  EXPECT_EQ(SystemFigures::DesignEnables(r, c.family), c.expected) << c.what;
}

// Internal (type 0) and negative types disable both boxes even with the bit set. Construction
// (family 5) enables them at type 0, and family 1, not a system family, leaves both off.
INSTANTIATE_TEST_SUITE_P(
    Rules, DesignEnablesTest,
    ::testing::Values(EnableCase{"internal repair", 4, 0, true, {false, false}},
                      EnableCase{"repair turret, bit clear", 4, 1, false, {true, false}},
                      EnableCase{"repair turret, bit set", 4, 1, true, {true, true}},
                      EnableCase{"artillery CB sensor", 2, 2, false, {true, false}},
                      EnableCase{"internal sensor with stray bit", 2, 0, true, {false, false}},
                      EnableCase{"ECM turret", 3, 1, true, {true, true}},
                      EnableCase{"negative ECM type", 3, -1, true, {false, false}},
                      EnableCase{"construction, bit clear", 5, 0, false, {true, false}},
                      EnableCase{"construction, bit set", 5, 0, true, {true, true}},
                      EnableCase{"not a system family", 1, 3, true, {false, false}}));

}  // namespace
}  // namespace qlmw
