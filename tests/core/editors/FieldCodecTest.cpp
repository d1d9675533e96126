#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "editors/FieldCodec.h"
#include "editors/WeaponFieldTable.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

const FieldBinding& Binding(std::string_view control) {
  const FieldBinding* s = WeaponFieldTable::Find(control);
  EXPECT_NE(s, nullptr) << control;
  static const FieldBinding none{};
  return s ? *s : none;
}

struct DecodeCase {
  const char* control;
  const char* text;
  int unit;
  std::optional<std::int32_t> stored;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.control << " <- \"" << c.text << "\" (unit " << c.unit << ")";
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, StoresOrRefuses) {
  const auto& c = GetParam();
  const auto v = FieldCodec::Decode(Binding(c.control), c.text, c.unit);
  ASSERT_EQ(v.has_value(), c.stored.has_value()) << c.control << " '" << c.text << "'";
  if (v) {
    EXPECT_EQ(v->Number, *c.stored) << c.control;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WeaponBoxes, DecodeTest,
    ::testing::Values(DecodeCase{"txtMinRange", "9", 128, 1152},        // squares scaled
                      DecodeCase{"txtMinRange", "-3", 128, 0},          // negative becomes 0
                      DecodeCase{"txtLongRange", "1152", 1, 1152},      // distance units as typed
                      DecodeCase{"txtLongRange", "1.5", 128, 192},
                      DecodeCase{"txtLongRange", "abc", 128, std::nullopt},
                      DecodeCase{"txtLongRange", "", 128, std::nullopt},
                      DecodeCase{"txtShotReload", "1.5", 128, 15},      // x10
                      DecodeCase{"txtShotReload", "0.25", 128, 2},      // 2.5 to even
                      DecodeCase{"txtSalvoSize", "-2", 128, std::nullopt},  // negative ignored
                      DecodeCase{"txtSalvoSize", "4", 128, 4},
                      DecodeCase{"txtScalar", "300", 128, 255},         // capped
                      DecodeCase{"txtScalar", "-", 128, std::nullopt},  // minus refused
                      DecodeCase{"txtGfxSize", "-5", 128, std::nullopt},
                      DecodeCase{"txtBlastSize", "300", 128, 32768},    // scaled then capped
                      DecodeCase{"txtBlastHit", "999", 128, 255},
                      DecodeCase{"txtBlastDamage", "-1", 128, -1},      // lethal kept
                      DecodeCase{"txtIncDuration", "75", 128, 600},     // 750 tenths capped
                      DecodeCase{"txtRecoil", "-8", 128, 0},
                      DecodeCase{"txtFirepower", " 120 ", 128, 120},
                      DecodeCase{"txtCost", "99999999999", 128, 2147483647}));

TEST(FieldCodecTest, DisplayFollowsUnitAndTenths) {
  ItemRecord w = NewRecord(1);
  w.SetParm(11, 1152);
  w.SetParm(17, 15);
  w.SetParm(26, 5);
  w.SetParm(23, 64);
  EXPECT_EQ(FieldCodec::Display(Binding("txtLongRange"), w, 128), "9.0");
  EXPECT_EQ(FieldCodec::Display(Binding("txtLongRange"), w, 1), "1152");
  EXPECT_EQ(FieldCodec::Display(Binding("txtShotReload"), w), "1.5");
  EXPECT_EQ(FieldCodec::Display(Binding("txtImpactVisibility"), w), "0.5");
  EXPECT_EQ(FieldCodec::Display(Binding("txtBlastSize"), w, 128), "0.5");
  EXPECT_EQ(FieldCodec::DisplayInUnit(1152, 128), "9");
  EXPECT_EQ(FieldCodec::DisplayInUnit(1152, 1), "1152");
  EXPECT_EQ(FieldCodec::DisplayInUnit(192, 128), "1.5");
}

TEST(FieldCodecTest, DefaultTags) {
  ItemRecord d = NewRecord(1);
  d.Name = "Heavy Cannon";
  d.SetParm(1, 4);
  d.SetParm(11, 1152);
  d.SetParm(17, 25);
  d.SetParm(20, 50);
  d.SetParm(25, -1);
  d.SetStri(8, "-1");
  d.Flags = 0x2 | 0x2000;
  struct {
    const char* control;
    const char* tag;
  } cases[] = {
      {"txtName", "Heavy Cannon"},
      {"cboType", "Energy (Lasers)"},
      {"txtLongRange", "9.0 sq. (1,152 dst.)"},
      {"txtShotReload", "2.5"},
      {"txtSalvoReload", "5 sec"},
      {"txtBlastDamage", "-1 (Lethal)"},
      {"txtFiringSound", "-1 (silent)"},
      {"chkTech1", "T1 No"},
      {"chkTech2", "T2 Yes"},
      {"chkFixedTurret", "Fixed Turret (no rotation) Enabled"},
      {"chkGroundTargets", "Ground Targets Enabled"},
      {"chkAerialTargets", "Aerial Targets Disabled"},
      {"chkDesign", "No"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldCodec::DefaultTag(Binding(c.control), d), c.tag) << c.control;
}

TEST(FieldCodecTest, CompareIgnoresCaseOnlyForNamesAndFiles) {
  ItemRecord a = NewRecord(1);
  ItemRecord b = NewRecord(1);
  a.Name = "Laser";
  b.Name = "LASER";
  a.SetStri(1, "gun.pie");
  b.SetStri(1, "GUN.PIE");
  a.SetParm(21, 10);
  b.SetParm(21, 11);
  EXPECT_EQ(FieldCodec::Compare(Binding("txtName"), a, b), FieldState::Default);
  EXPECT_EQ(FieldCodec::Compare(Binding("txtTurretBase"), a, b), FieldState::Default);
  EXPECT_EQ(FieldCodec::Compare(Binding("txtFirepower"), a, b), FieldState::Modified);
  a.Flags = 0x40000;
  EXPECT_EQ(FieldCodec::Compare(Binding("chkBlast"), a, b), FieldState::Modified);
}

TEST(FieldCodecTest, LeaveBoundsKeepRangesInOrder) {
  ItemRecord w = NewRecord(1);
  w.SetParm(9, 1152);
  w.SetParm(10, 768);
  w.SetParm(11, 70000);
  w.SetParm(12, 300);
  w.SetParm(14, 95);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtMinRange"), w), 768);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtLongRange"), w), 65536);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtHitShort"), w), 255);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtUphill"), w), 90);
  w.SetParm(9, 100);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtMinRange"), w), std::nullopt);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtShortRange"), w), std::nullopt);
  EXPECT_EQ(FieldCodec::LeaveBound(Binding("txtFirepower"), w), std::nullopt);
}

TEST(FieldCodecTest, EveryControlNameIsUnique) {
  std::set<std::string_view> seen;
  for (const auto& s : WeaponFieldTable::Weapons()) EXPECT_TRUE(seen.insert(s.Control).second) << s.Control;
  for (const auto& s : WeaponFieldTable::Commanders()) EXPECT_TRUE(seen.insert(s.Control).second) << s.Control;
}

}  // namespace
}  // namespace qlmw
