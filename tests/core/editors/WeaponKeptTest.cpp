// The Weapons editor offers no edit that a save throws away: every value a
// weapon box stores reads back the same from the project file's weapon
// section, and what the section cannot keep is refused or shown read-only
// with the reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/StringUtil.h"
#include "editors/FieldAccess.h"
#include "editors/FieldCodec.h"
#include "editors/WeaponFieldTable.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;

// A salvo weapon of an aircraft with blast and incendiary effects, so that
// every optional group of the section is written.
ItemRecord FullWeapon() {
  ItemRecord w = NewRecord(1);
  w.ID = "QW-Test";
  w.Name = "Test Gun";
  w.Flags = weapon_flag::kBlast | weapon_flag::kIncendiary | weapon_flag::kGround;
  w.SetParm(wp::kSalvoSize, 3);
  w.SetParm(wp::kSalvoReload, 50);
  w.SetParm(wp::kVtolRuns, 2);
  w.SetParm(wp::kShotReload, 20);
  w.SetParm(wp::kMinRange, 128);
  w.SetParm(wp::kShortRange, 1024);
  w.SetParm(wp::kLongRange, 2048);
  w.SetParm(wp::kSystemPoints, 7);
  return w;
}

ItemRecord SavedAndRead(const ItemRecord& w) {
  WewWriter out;
  WriteWeaponPayload(out, w, 1);
  EXPECT_TRUE(out.ok()) << w.ID;
  WewReader in(out.Data());
  SectionEnv env;
  env.fileVersion = 270;
  return ReadWeaponPayload(in, 270, env);
}

// What a user can type into a box and what the box then stores, after the
// bounds applied when the box is left.  nullopt: refused or not offered.
std::optional<FieldValue> Typed(const FieldBinding& row, const ItemRecord& rec, const std::string& text) {
  if (!FieldCodec::Enabled(row, rec) || !FieldCodec::Stores(row, rec)) return std::nullopt;
  std::optional<FieldValue> v = FieldCodec::Decode(row, text);
  if (!v || !FieldCodec::RefusalReason(row, *v, rec).empty()) return std::nullopt;
  ItemRecord stored = rec;
  WriteField(row.Field, *v, stored);
  if (const auto bound = FieldCodec::LeaveBound(row, stored)) v->Number = *bound;
  return v;
}

TEST(WeaponKeptTest, EveryValueABoxStoresSurvivesASave) {
  const ItemRecord base = FullWeapon();
  ASSERT_EQ(SavedAndRead(base).Parms[wp::kSalvoSize], 3);
  const std::vector<std::string> numbers{"-5", "0", "1", "2", "7", "37", "95", "99", "300", "40000", "-1"};
  int tried = 0;
  for (const FieldBinding& row : WeaponFieldTable::Weapons()) {
    std::vector<std::string> texts = numbers;
    if (row.Kind == Codec::Text) texts = {"", "*", "FX.pie", "Fire.wav", "Gun, \"heavy\""};
    if (row.Kind == Codec::Check) texts = {"0", "1"};
    if (row.Kind == Codec::Choice) {
      // A drop-down offers its entries only.
      texts.clear();
      for (std::size_t i = 0; i < row.Vocabulary().size(); ++i) texts.push_back(std::to_string(i));
    }
    for (const std::string& text : texts) {
      const auto v = Typed(row, base, text);
      if (!v) continue;
      ++tried;
      ItemRecord edited = base;
      WriteField(row.Field, *v, edited);
      const FieldValue want = ReadField(row.Field, edited);
      const FieldValue read = ReadField(row.Field, SavedAndRead(edited));
      EXPECT_EQ(read.Number, want.Number) << row.Control << " <- \"" << text << "\"";
      // File names compare without case, as the editor compares them.
      if (row.CaseInsensitive) {
        EXPECT_TRUE(EqualsNoCase(read.Text, want.Text)) << row.Control << " <- \"" << text << "\": " << read.Text;
      } else {
        EXPECT_EQ(read.Text, want.Text) << row.Control << " <- \"" << text << "\"";
      }
    }
  }
  EXPECT_GT(tried, 200);
}

struct NotKeptCase {
  const char* control;
  std::int32_t salvoSize;
  const char* text;
  std::string_view reason;  // empty: stored
};
void PrintTo(const NotKeptCase& c, std::ostream* os) {
  *os << c.control << " <- \"" << c.text << "\" (salvo " << c.salvoSize << ")";
}

class WeaponNotKeptTest : public ::testing::TestWithParam<NotKeptCase> {};

// A refused value or a read-only box names its reason; the record keeps
// its value.
TEST_P(WeaponNotKeptTest, RefusesWithTheReason) {
  const NotKeptCase& c = GetParam();
  ItemRecord w = FullWeapon();
  w.SetParm(wp::kSalvoSize, c.salvoSize);
  const FieldBinding* row = WeaponFieldTable::Find(c.control);
  ASSERT_NE(row, nullptr);
  const auto v = FieldCodec::DecodeAsTyped(*row, c.text);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(FieldCodec::RefusalReason(*row, *v, w), c.reason);
  const bool readOnly = !FieldCodec::NotKeptReason(*row, w).empty();
  EXPECT_EQ(FieldCodec::Stores(*row, w), !readOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WeaponNotKeptTest,
    ::testing::Values(NotKeptCase{"txtSystemPoints", 3, "12", kWeaponSystemPointsNotKept},
                      NotKeptCase{"txtSalvoReload", 1, "4.5", kWeaponSalvoReloadNotKept},
                      NotKeptCase{"txtSalvoReload", 2, "4.5", ""},
                      NotKeptCase{"txtSalvoSize", 3, "1", kWeaponSalvoOfOneNotKept},
                      NotKeptCase{"txtSalvoSize", 3, "0", ""},
                      NotKeptCase{"txtSalvoSize", 3, "12", ""},
                      NotKeptCase{"txtPayload", 3, "-3", kWeaponNegativePayloadNotKept},
                      NotKeptCase{"txtPayload", 3, "0", ""},
                      NotKeptCase{"txtPayload", 3, "4", ""},
                      NotKeptCase{"txtMissExplosion", 3, "*", kWeaponStarExplosionNotKept},
                      NotKeptCase{"txtWaterExplosion", 3, "*", kWeaponStarExplosionNotKept},
                      NotKeptCase{"txtHitExplosion", 3, "*", ""}));

}  // namespace
}  // namespace qlmw
