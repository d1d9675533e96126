// The systems editor's bound controls: what a typed text stores, what a box
// shows, its "def=" text, which boxes are enabled, and the family outlines.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/FieldAccess.h"
#include "editors/FieldCodec.h"
#include "editors/SystemFieldTable.h"
#include "model/ItemOps.h"
#include "model/SystemFields.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Throws instead of returning null, so a misspelled control fails the test with its name rather
// than dereferencing null.
const FieldBinding& Row(const char* control) {
  const FieldBinding* row = SystemFieldTable::Find(control);
  if (!row) throw std::runtime_error(std::string("no row ") + control);
  return *row;
}

// stored is the number Decode gives, or nullopt when the text is rejected.
struct DecodeCase {
  const char* control;
  const char* typed;
  std::optional<std::int32_t> stored;
};

// Lets gtest print each parameter as the control and its typed text in failure messages.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.control << " <- \"" << c.typed << "\""; }

class SystemDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(SystemDecodeTest, TypedTextStores) {
  const DecodeCase& c = GetParam();
  const auto v = FieldCodec::Decode(Row(c.control), c.typed);
  if (!c.stored) {
    // The streamed v->Number is evaluated only when the expectation fails, which is exactly when v
    // holds a value.
    EXPECT_FALSE(v.has_value()) << "stored " << v->Number;
  } else {
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Number, *c.stored);
  }
}

// Tenths round halves to even: 0.25 s is 2.5 tenths, stored as 2, and 0.75 s is 7.5, stored as 8.
// Negative figures store 0, whole costs round 2.5 to 2, and empty or non-numeric text stores
// nothing. Sensor ranges store squares times 128, so 12 gives 1536 and 0.5 gives 64.
INSTANTIATE_TEST_SUITE_P(
    Figures, SystemDecodeTest,
    ::testing::Values(
        // Repair and construction build times are typed in seconds, kept in tenths.
        DecodeCase{"txtRepairBuildTime", "12.5", 125}, DecodeCase{"txtRepairBuildTime", "0.25", 2},
        DecodeCase{"txtRepairBuildTime", "0.75", 8}, DecodeCase{"txtRepairBuildTime", "abc", std::nullopt},
        DecodeCase{"txtRepairBuildTime", "-1", 0}, DecodeCase{"txtTruckBuildTime", "1.5", 15},
        DecodeCase{"txtRepairCost", "-3", 0}, DecodeCase{"txtRepairCost", "2.5", 2},
        DecodeCase{"txtRepairMisc", "", std::nullopt}, DecodeCase{"txtTruckSkillRate", "35", 35},
        // Sensor and ECM figures store like the repair figures; their build
        // points are not scaled and the sensor range is typed in squares.
        DecodeCase{"txtSensorBuildTime", "12.5", 12}, DecodeCase{"txtSensorBuildTime", "500", 500},
        DecodeCase{"txtSensorCost", "-3", 0}, DecodeCase{"txtSensorRange", "12", 1536},
        DecodeCase{"txtSensorRange", "0.5", 64}, DecodeCase{"txtSensorRange", "-2", 0},
        DecodeCase{"txtSensorRange", "far", std::nullopt}, DecodeCase{"txtSensorPower", "1000", 1000},
        DecodeCase{"txtECMPower", "40", 40}, DecodeCase{"txtECMWeight", "x", std::nullopt},
        DecodeCase{"txtECMDurability", "-7", 0}));

TEST(SystemFieldTableTest, ModelFilesAreStoredTrimmed) {
  // Leading and trailing spaces are dropped from the typed file name.
  const auto v = FieldCodec::Decode(Row("txtSensorMountGfx"), "  mount.pie ");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->Text, "mount.pie");
}

struct ShowCase {
  const char* control;
  std::int32_t stored;
  const char* shown;
};

class SystemDisplayTest : public ::testing::TestWithParam<ShowCase> {};

// The box shows the stored value in its unit, and the "def=" text shows a
// default the same way.
TEST_P(SystemDisplayTest, BoxAndHelpTextShowTheValueInItsUnit) {
  const ShowCase& c = GetParam();
  const FieldBinding& row = Row(c.control);
  // A blank record of the row's family, with only the bound field written, keeps Display and
  // DefaultTag from seeing any other value.
  ItemRecord rec = NewRecord(row.Family);
  // The FieldValue carries the number with empty text.
  WriteField(row.Field, FieldValue{c.stored, {}}, rec);
  EXPECT_EQ(FieldCodec::Display(row, rec), c.shown);
  EXPECT_EQ(FieldCodec::DefaultTag(row, rec), c.shown);
}

// Tenths show with one decimal (125 as 12.5), and sensor build points show unscaled as a whole
// number. Ranges show as squares with two decimals: 100 / 128 = 0.78125 shows as 0.78.
INSTANTIATE_TEST_SUITE_P(Figures, SystemDisplayTest,
                         ::testing::Values(ShowCase{"txtRepairBuildTime", 125, "12.5"},
                                           ShowCase{"txtTruckBuildTime", 0, "0.0"},
                                           ShowCase{"txtTruckBuildTime", 1000, "100.0"},
                                           ShowCase{"txtSensorBuildTime", 125, "125"},
                                           ShowCase{"txtSensorRange", 1536, "12.00"},
                                           ShowCase{"txtSensorRange", 100, "0.78"},
                                           ShowCase{"txtECMPower", 40, "40"}));

// Storing and showing again gives back what was typed.
TEST(SystemFieldTableTest, TypedFiguresShowAsTyped) {
  // Each text maps back exactly; for example, 3.25 squares stores 416 and shows 3.25 again.
  // Decode's result is dereferenced unchecked because all three texts are valid.
  for (const auto& [control, typed] : {std::pair{"txtRepairBuildTime", "12.5"}, std::pair{"txtSensorRange", "3.25"},
                                       std::pair{"txtSensorBuildTime", "640"}}) {
    const FieldBinding& row = Row(control);
    ItemRecord rec = NewRecord(row.Family);
    WriteField(row.Field, *FieldCodec::Decode(row, typed), rec);
    EXPECT_EQ(FieldCodec::Display(row, rec), typed) << control;
  }
}

// entry is the combo box index, with -1 for none, and tag is the "def=" text.
struct TypeCase {
  const char* control;
  std::int32_t stored;
  int entry;
  const char* tag;
};

class SystemTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(SystemTypeTest, StoredTypeShowsItsEntry) {
  const TypeCase& c = GetParam();
  const FieldBinding& row = Row(c.control);
  ItemRecord rec = NewRecord(row.Family);
  // The type is written to kKind for every control tested here.
  rec.SetParm(system_parm::kKind, c.stored);
  EXPECT_EQ(FieldCodec::ChoiceIndex(row, rec), c.entry);
  EXPECT_EQ(FieldCodec::DefaultTag(row, rec), c.tag);
}

// For ECMs the stored type and the entry index differ: stored 2 shows entry 1, "ECM Turret".
// Sensor type 6 has no entry, so it gives index -1 and an empty tag.
INSTANTIATE_TEST_SUITE_P(Types, SystemTypeTest,
                         ::testing::Values(TypeCase{"cboSensorType", 2, 2, "Artillery CB"},
                                           TypeCase{"cboSensorType", 5, 5, "Wide Spectrum"},
                                           TypeCase{"cboSensorType", 6, -1, ""},
                                           TypeCase{"cboECMType", 0, 0, "Internal ECM"},
                                           TypeCase{"cboECMType", 2, 1, "ECM Turret"},
                                           TypeCase{"cboRepairType", 1, 1, "Repair Turret"},
                                           TypeCase{"cboRepairType", 0, 0, "Internal System"}));

struct EnableCase {
  const char* control;
  int type;
  bool designBit;
  bool enabled;
};

class SystemEnableTest : public ::testing::TestWithParam<EnableCase> {};

TEST_P(SystemEnableTest, DesignBoxesFollowTypeAndBit) {
  const EnableCase& c = GetParam();
  const FieldBinding& row = Row(c.control);
  ItemRecord rec = NewRecord(row.Family);
  rec.SetParm(system_parm::kKind, c.type);
  // Flags is replaced outright, so the design bit is the only flag set.
  rec.Flags = c.designBit ? kFlagDesignable : 0;
  EXPECT_EQ(FieldCodec::Enabled(row, rec), c.enabled);
}

// The design box is enabled for any non-zero type, and the auto-enable box also needs the design
// bit. Truck rows are enabled at type 0, though auto-enable still needs the bit.
INSTANTIATE_TEST_SUITE_P(Rules, SystemEnableTest,
                         ::testing::Values(EnableCase{"chkRepairDesign", 0, true, false},
                                           EnableCase{"chkRepairDesign", 1, false, true},
                                           EnableCase{"chkRepairAutoEnable", 1, false, false},
                                           EnableCase{"chkRepairAutoEnable", 1, true, true},
                                           EnableCase{"chkSensorDesign", 2, false, true},
                                           EnableCase{"chkSensorAutoEnable", 0, true, false},
                                           EnableCase{"chkECMAutoEnable", 1, true, true},
                                           EnableCase{"chkTruckDesign", 0, false, true},
                                           EnableCase{"chkTruckAutoEnable", 0, true, true},
                                           EnableCase{"chkTruckAutoEnable", 0, false, false}));

TEST(SystemFieldTableTest, HelpTextsOfTheCheckBoxes) {
  // The record has the design and tech-two flags set, with tech one clear.
  ItemRecord def = NewRecord(4);
  def.Flags = kFlagDesignable | kFlagTechTwo;
  // The design tag begins with a space, the tech tags carry a T1 or T2 prefix, and
  // chkRepairAddToWdg has no tag.
  EXPECT_EQ(FieldCodec::DefaultTag(Row("chkRepairDesign"), def), " Yes");
  EXPECT_EQ(FieldCodec::DefaultTag(Row("chkRepairTech1"), def), "T1 No");
  EXPECT_EQ(FieldCodec::DefaultTag(Row("chkRepairTech2"), def), "T2 Yes");
  EXPECT_EQ(FieldCodec::DefaultTag(Row("chkRepairAddToWdg"), def), "");
}

TEST(SystemFieldTableTest, EveryRowBelongsToItsFamilyAndNamesAreUnique) {
  std::set<std::string_view> names;
  // Each row's control is a three-letter prefix (txt, chk, cbo) followed by its family's stem, and
  // control names are unique across all families.
  for (int family : SystemFieldTable::Families()) {
    const std::string stem(SystemFieldTable::Stem(family));
    ASSERT_FALSE(stem.empty());
    for (const FieldBinding& row : SystemFieldTable::Rows(family)) {
      EXPECT_EQ(row.Family, family) << row.Control;
      EXPECT_EQ(row.Control.substr(3, stem.size()), stem) << row.Control;
      EXPECT_TRUE(names.insert(row.Control).second) << row.Control;
    }
    const FamilyOutline* outline = SystemFieldTable::Outline(family);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Family, family);
    // "Begin New" asks the question of the family reset and reports the
    // family's word.
    EXPECT_EQ(outline->DeleteAllQuestion, ResetFamilyQuestion(family));
    // A family has a type column exactly when it has type entries.
    EXPECT_EQ(outline->TypeColumn, !SystemFieldTable::TypeEntries(family).empty());
  }
  // Family 1 has no rows and family 6 has no outline.
  EXPECT_TRUE(SystemFieldTable::Rows(1).empty());
  EXPECT_EQ(SystemFieldTable::Outline(6), nullptr);
}

// Every figure box of sensors and ECMs keeps what is typed: showing the item
// again shows the typed value, not the old one.
class SensorEcmFigureStoreTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so standard, project and clock exist before
  // history and model bind to them. The two ECMs are added to the standard before NewProject
  // builds the project from it.
  SensorEcmFigureStoreTest() : standard(test::TinyStandard()), model(project, standard, clock, nullptr, &history) {
    auto& ecms = standard.Table(3).Items;
    ecms.push_back(test::MakeItem(3, "ZNULLECM", "*Null ECM*"));
    ecms.push_back(test::MakeItem(3, "Jam1", "Jammer"));
    NewProject(project, standard, "Tiny.sdb", clock);
    // Clear runs before the two additions. These give families 2 and 3 the item at index 1 that
    // the cases edit.
    history.Clear();
    model.AddFromDefault(2, 2, AddMode::Duplicate, "Eye");
    model.AddFromDefault(3, 2, AddMode::Duplicate, "Jammer");
  }
  DataSet standard;
  Project project;
  test::FakeClock clock;
  EditHistory history{project, clock};
  EditorModel model;
};

TEST_F(SensorEcmFigureStoreTest, TypedFiguresAreStoredAsOneStepEach) {
  // Every figure except the range stores "12" as 12; the range stores 12 squares as 1536.
  const struct {
    const char* control;
    int parm;
    std::int32_t stored;
  } cases[] = {{"txtSensorCost", system_parm::kCost, 12},         {"txtSensorBuildTime", system_parm::kBuildPoints, 12},
               {"txtSensorWeight", system_parm::kWeight, 12},     {"txtSensorDurability", system_parm::kDurability, 12},
               {"txtSensorRange", system_parm::kSensorRange, 1536}, {"txtSensorPower", system_parm::kSensorPower, 12},
               {"txtECMCost", system_parm::kCost, 12},            {"txtECMBuildTime", system_parm::kBuildPoints, 12},
               {"txtECMWeight", system_parm::kWeight, 12},        {"txtECMDurability", system_parm::kDurability, 12},
               {"txtECMPower", system_parm::kEcmPower, 12}};
  for (const auto& c : cases) {
    const FieldBinding* row = SystemFieldTable::Find(c.control);
    ASSERT_NE(row, nullptr) << c.control;
    const ItemRecord* rec = model.ItemAt(row->Family, 1);
    ASSERT_NE(rec, nullptr);
    ASSERT_TRUE(FieldCodec::Stores(*row, *rec)) << c.control;
    const auto value = FieldCodec::Decode(*row, "12");
    ASSERT_TRUE(value.has_value()) << c.control;
    const int before = history.Count();
    // SealTop is called first, and the test then requires exactly one new history entry for each
    // Apply.
    history.SealTop();
    ASSERT_TRUE(model.Apply(ItemEdit{row->Family, 1, row->Field, *value}));
    EXPECT_EQ(model.ItemAt(row->Family, 1)->Parm(c.parm), c.stored) << c.control;
    EXPECT_EQ(history.Count(), before + 1) << c.control;
    // Coloured against the default like every other value.
    EXPECT_EQ(FieldCodec::State(*row, *model.ItemAt(row->Family, 1), model.DefaultAt(row->Family, 1)),
              FieldState::Modified)
        << c.control;
  }
}

}  // namespace
}  // namespace qlmw
