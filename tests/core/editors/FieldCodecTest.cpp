/*
 * Tests FieldCodec, which turns the text typed into a bound editor box into the stored number, and
 * a stored record back into display text, default tags, field states and enabled flags. Bindings
 * come from the weapon and system field tables, or from binding_row::Pick for item drop-downs.
 * Decoding scales distances by the given unit and tenths by 10, rounds, clamps to what the project
 * file's field keeps, and refuses text that is not a number or does not fit in 32 bits. The last
 * tests check that the binding rows agree with the model's field table and that control names do
 * not repeat.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "editors/BindingRows.h"
#include "editors/FieldCodec.h"
#include "editors/SystemFieldTable.h"
#include "editors/WeaponFieldTable.h"
#include "model/FieldInfo.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Looks up a weapon control. On a miss it records a failure and returns a static empty binding, so
// the test goes on without dereferencing null.
const FieldBinding& Binding(std::string_view control) {
  const FieldBinding* s = WeaponFieldTable::Find(control);
  EXPECT_NE(s, nullptr) << control;
  static const FieldBinding none{};
  return s ? *s : none;
}

// One decode case. An empty stored value means the text must be refused.
struct DecodeCase {
  const char* control;
  const char* text;
  int unit;
  std::optional<std::int32_t> stored;
};

// Lets gtest print a case as control, text and unit in failure messages.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.control << " <- \"" << c.text << "\" (unit " << c.unit << ")";
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// A refusal must match exactly. The stored number is compared only when a value comes back.
TEST_P(DecodeTest, StoresOrRefuses) {
  const auto& c = GetParam();
  const auto v = FieldCodec::Decode(Binding(c.control), c.text, c.unit);
  ASSERT_EQ(v.has_value(), c.stored.has_value()) << c.control << " '" << c.text << "'";
  if (v) {
    EXPECT_EQ(v->Number, *c.stored) << c.control;
  }
}

// Worked numbers for these cases: 9 squares × 128 = 1152, and 1.5 × 128 = 192. "0.25" tenths gives
// 2.5, which rounds to even, giving 2. A blast size of 300 × 128 = 38400 is capped at 32767. A
// duration of 75 is 750 tenths, capped at 600. A long range of 70000 × 128 = 8,960,000 fits in 32
// bits, but 20,000,000 × 128 = 2,560,000,000 does not, so it is refused.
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
                      DecodeCase{"txtBlastSize", "300", 128, 32767},    // scaled, capped to the 16-bit field
                      DecodeCase{"txtBlastHit", "999", 128, 255},
                      DecodeCase{"txtBlastDamage", "-1", 128, -1},      // lethal kept
                      DecodeCase{"txtBlastDamage", "40000", 128, 32767},
                      DecodeCase{"txtIncDuration", "75", 128, 600},     // 750 tenths capped
                      DecodeCase{"txtRecoil", "-8", 128, 0},
                      DecodeCase{"txtFirepower", " 120 ", 128, 120},
                      // The project file's field width bounds what is stored;
                      // a number beyond 32 bits is refused outright.
                      DecodeCase{"txtCost", "40000", 128, 32767},        // 16-bit field
                      DecodeCase{"txtCost", "-40000", 128, -32768},
                      DecodeCase{"txtWeight", "400000", 128, 400000},    // 32-bit field
                      DecodeCase{"txtUphill", "300", 128, 90},           // the file keeps 0..90
                      DecodeCase{"txtSalvoSize", "300", 128, 255},
                      DecodeCase{"txtLongRange", "70000", 128, 8960000},  // 32-bit, scaled
                      DecodeCase{"txtCost", "99999999999", 128, std::nullopt},
                      DecodeCase{"txtLongRange", "20000000", 128, std::nullopt},  // beyond 32 bits once scaled
                      DecodeCase{"txtCmdrCost", "70000", 128, 32767}));

// A typed text that is not stored as it reads: what the status bar says.
struct NoteCase {
  // Control name, looked up first in the weapon table and then in the system table.
  const char* control;
  const char* text;
  const char* note;  // "" when the text is stored as typed
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.control << " \"" << c.text << "\""; }

class StoreNoteTest : public ::testing::TestWithParam<NoteCase> {};

// The record starts with 7 in the field, so a refused text reports "keeps 7". A value that decodes
// is stored before StoreNote runs, just as the editor would store it.
TEST_P(StoreNoteTest, SaysWhyTheBoxHoldsAnotherValue) {
  const NoteCase& c = GetParam();
  const FieldBinding* row = WeaponFieldTable::Find(c.control);
  // Controls not found among the weapons, such as the repair skill rate, come from the system
  // table.
  if (!row) row = SystemFieldTable::Find(c.control);
  ASSERT_NE(row, nullptr);
  ItemRecord rec = NewRecord(row->Family);
  rec.SetParm(row->Field.Index, 7);
  // Decode is called without a unit, so the codec's default unit applies.
  if (const auto v = FieldCodec::Decode(*row, c.text)) rec.SetParm(row->Field.Index, v->Number);
  EXPECT_EQ(FieldCodec::StoreNote(*row, c.text, rec), c.note);
}

// Each note names the box, the typed text and the stored value, and why they differ: the file's
// range, the box's own minimum or maximum, a non-number, or an empty box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, StoreNoteTest,
    ::testing::Values(
        NoteCase{"txtScalar", "300", "4|Scalar: 300 is stored as 255 (a project file keeps 0 to 255)"},
        NoteCase{"txtFirepower", "40000", "4|Firepower: 40000 is stored as 32767 (a project file keeps -32768 to 32767)"},
        NoteCase{"txtRepairSkillRate", "-5", "4|Skill Rate: -5 is stored as 0 (it takes no value below 0)"},
        NoteCase{"txtIncDuration", "75", "4|Duration: 75 is stored as 60.0 (the most it takes)"},
        NoteCase{"txtUphill", "300", "4|Uphill: 300 is stored as 90 (a project file keeps 0 to 90)"},
        NoteCase{"txtFirepower", "abc", "4|Firepower: \"abc\" is not a value this box takes; it keeps 7"},
        NoteCase{"txtFirepower", "", "4|Firepower needs a number; it keeps 7"},
        // Two boxes labelled "Hit %": the field's own name tells them apart.
        NoteCase{"txtHitShort", "-5", "4|Short-Range Hit Chance: -5 is stored as 0 (a project file keeps 0 to 32767)"},
        NoteCase{"txtFirepower", "120", ""}, NoteCase{"txtScalar", "255", ""},
        NoteCase{"txtLongRange", "1.5", ""}, NoteCase{"txtShotReload", "1.5", ""}));

// A text box is limited to 63 characters, and a number box reports no limit (0). A binding's
// MaxLength above 63 is cut to 63, while a smaller one such as 31 is kept.
TEST(FieldCodecTest, TextBoxesHoldWhatTheFileKeeps) {
  const FieldBinding* name = WeaponFieldTable::Find("txtName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(FieldCodec::TextLimit(*name), 63);
  EXPECT_EQ(FieldCodec::TextLimit(Binding("txtCost")), 0);
  FieldBinding line = *name;
  line.MaxLength = 127;  // more than a coded string keeps
  EXPECT_EQ(FieldCodec::TextLimit(line), 63);
  line.MaxLength = 31;
  EXPECT_EQ(FieldCodec::TextLimit(line), 31);
}

// Display shows a scaled field with one decimal ("9.0"), while DisplayInUnit drops a whole ".0"
// ("9"). A blast size of 64 at unit 128 shows as 0.5. Tenths fields divide by 10, so 15 shows as
// 1.5 and 5 as 0.5.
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

// Default tags describe the standard's record in words. A distance shows both squares and distance
// units, so 1152 gives "9.0 sq. (1,152 dst.)". A salvo reload of 50 tenths gives "5 sec". The
// value -1 reads as "Lethal" or "silent" depending on the field. Check boxes read Yes/No or
// Enabled/Disabled from the flag bits.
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

// Names and file fields compare without case. A number that differs, or a flag bit set on one side
// only, marks the field as modified.
TEST(FieldCodecTest, CompareIgnoresCaseOnlyForNamesAndFiles) {
  ItemRecord a = NewRecord(1);
  ItemRecord b = NewRecord(1);
  a.Name = "Laser";
  b.Name = "LASER";
  a.SetStri(1, "gun.pie");
  b.SetStri(1, "GUN.PIE");
  a.SetParm(21, 10);
  b.SetParm(21, 11);
  EXPECT_EQ(FieldCodec::State(Binding("txtName"), a, b), FieldState::Default);
  EXPECT_EQ(FieldCodec::State(Binding("txtTurretBase"), a, b), FieldState::Default);
  EXPECT_EQ(FieldCodec::State(Binding("txtFirepower"), a, b), FieldState::Modified);
  a.Flags = 0x40000;
  EXPECT_EQ(FieldCodec::State(Binding("chkBlast"), a, b), FieldState::Modified);
}

// LeaveBound is the value a box is pulled to on leaving it, so that ranges stay in order. A
// minimum range of 1152 above the 768 in parameter 10 is pulled to 768. The long range of 70000 is
// pulled to 65536, a hit chance of 300 to 255, and an uphill of 95 to 90. A value already in order
// gives no bound.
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

// Salvo fields do not apply while parameter 18 is 0: they show as NotApplicable, and the default
// tag reads "Non-salvo". Blast size is enabled only with flag 0x40000, and weapon type 6 disables
// the projectile box. A commander with flag 0x100 has no commander cost.
TEST(FieldCodecTest, RowsThatDoNotApplyAreGreyAndSayWhy) {
  ItemRecord w = NewRecord(1);
  ItemRecord d = NewRecord(1);
  d.SetParm(18, 3);
  d.SetParm(20, 50);
  EXPECT_EQ(FieldCodec::State(Binding("txtSalvoSize"), w, d), FieldState::NotApplicable);
  EXPECT_EQ(FieldCodec::DefaultTag(Binding("txtSalvoReload"), d, 128, &w), "Non-salvo");
  w.SetParm(18, 2);
  EXPECT_EQ(FieldCodec::State(Binding("txtSalvoSize"), w, d), FieldState::Modified);
  EXPECT_EQ(FieldCodec::DefaultTag(Binding("txtSalvoReload"), d, 128, &w), "5 sec");
  EXPECT_FALSE(FieldCodec::Enabled(Binding("txtBlastSize"), w));
  w.Flags |= 0x40000;
  EXPECT_TRUE(FieldCodec::Enabled(Binding("txtBlastSize"), w));
  w.SetParm(1, 6);  // flame: no projectile
  EXPECT_FALSE(FieldCodec::Enabled(Binding("txtProjectile"), w));
  ItemRecord c = NewRecord(6);
  c.Flags = 0x100;
  EXPECT_FALSE(FieldCodec::Applies(Binding("txtCmdrCost"), c));
}

// Type values 0 to 16 map to their own entry index. Anything else, negative or too large, selects
// no entry (-1) and gives an empty default tag.
TEST(FieldCodecTest, ChoiceOutsideTheVocabularyShowsNoEntry) {
  ItemRecord w = NewRecord(1);
  for (auto [value, index] : {std::pair{0, 0}, {16, 16}, {17, -1}, {-1, -1}, {400, -1}}) {
    w.SetParm(1, value);
    EXPECT_EQ(FieldCodec::ChoiceIndex(Binding("cboType"), w), index) << value;
  }
  w.SetParm(1, 99);
  EXPECT_EQ(FieldCodec::DefaultTag(Binding("cboType"), w), "");
}

// The binding rows and the model's field table describe the same fields.
TEST(FieldCodecTest, EveryRowAgreesWithTheFieldTable) {
  for (auto rows : {WeaponFieldTable::Weapons(), WeaponFieldTable::Commanders()}) {
    for (const FieldBinding& b : rows) {
      SCOPED_TRACE(std::string(b.Control));
      ASSERT_TRUE(b.Family == 1 || b.Family == 6);
      if (b.Field.Part == FieldPart::Parm) {
        const FieldInfo* f = FindParmField(b.Family, b.Field.Index);
        ASSERT_NE(f, nullptr);
        if (b.Kind == Codec::Tenths) { EXPECT_EQ(f->kind, FieldKind::Tenths); }
        if (b.Kind == Codec::Scaled) { EXPECT_EQ(f->kind, FieldKind::Distance); }
        if (b.Kind == Codec::Choice) { EXPECT_EQ(f->kind, FieldKind::Choice); }
        if (f->kind == FieldKind::Distance) { EXPECT_EQ(b.Kind, Codec::Scaled); }
        if (f->kind == FieldKind::Tenths) { EXPECT_EQ(b.Kind, Codec::Tenths); }
      } else if (b.Field.Part == FieldPart::Stri) {
        const FieldInfo* f = FindStriField(b.Family, b.Field.Index);
        ASSERT_NE(f, nullptr);
        // A file or text box, or a drop-down of items for an item's ID.
        if (b.Kind == Codec::Item) {
          EXPECT_EQ(f->kind, FieldKind::ItemId);
        } else {
          EXPECT_EQ(b.Kind, Codec::Text);
        }
      } else if (b.Field.Part == FieldPart::Flag && (b.Field.Mask & ~0xFFu) != 0) {
        bool known = false;
        for (const FlagInfo& flag : FlagFields(b.Family)) known = known || flag.bit == b.Field.Mask;
        EXPECT_TRUE(known);
      }
    }
  }
}

// An item drop-down compares IDs with case, and its two ways of storing
// "no item" as the same; without a none value "0" is an ID like any other.
TEST(FieldCodecTest, ItemPickComparesNoItemAlike) {
  // This row's last argument supplies "0" as its none value. The plain row has none, so for it "0"
  // is an ordinary ID.
  const FieldBinding row = binding_row::Pick("cboMessage", 12, 3, {13, 0, "0"});
  const FieldBinding plain = binding_row::Pick("cboSensor", 7, 2, {2, 0, {}});
  ItemRecord rec = NewRecord(12);
  ItemRecord def = NewRecord(12);
  auto state = [&](const FieldBinding& b, const char* shown, const char* standard) {
    rec.SetStri(b.Field.Index, shown);
    def.SetStri(b.Field.Index, standard);
    return FieldCodec::State(b, rec, def);
  };
  // With a none value, "" and "0" both mean no item and compare as equal. IDs otherwise compare
  // with case, so "RES_A" and "res_a" differ.
  EXPECT_EQ(state(row, "", "0"), FieldState::Default);
  EXPECT_EQ(state(row, "0", ""), FieldState::Default);
  EXPECT_EQ(state(row, "RES_A", "RES_A"), FieldState::Default);
  EXPECT_EQ(state(row, "RES_A", "res_a"), FieldState::Modified);
  EXPECT_EQ(state(row, "RES_A", "0"), FieldState::Modified);
  EXPECT_EQ(FieldCodec::DefaultTag(row, def), "0");
  EXPECT_EQ(state(plain, "", "0"), FieldState::Modified);
  EXPECT_TRUE(FieldCodec::IsNoItem(row, "0"));
  EXPECT_FALSE(FieldCodec::IsNoItem(plain, "0"));
  EXPECT_TRUE(FieldCodec::IsNoItem(plain, ""));
}

// One set is shared across both tables, so a name may not repeat between weapons and commanders
// either.
TEST(FieldCodecTest, EveryControlNameIsUnique) {
  std::set<std::string_view> seen;
  for (const auto& s : WeaponFieldTable::Weapons()) EXPECT_TRUE(seen.insert(s.Control).second) << s.Control;
  for (const auto& s : WeaponFieldTable::Commanders()) EXPECT_TRUE(seen.insert(s.Control).second) << s.Control;
}

}  // namespace
}  // namespace qlmw
