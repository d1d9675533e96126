// The gate of what a project file can hold: every kind of limit, where it
// lies, what a clamp keeps and what must be refused.

#include "model/ValueGate.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Family codes passed wherever the gate and NewRecord take an int family.
constexpr int kWeapon = 1;
constexpr int kEcm = 3;
constexpr int kCommander = 6;
constexpr int kStructure = 7;
constexpr int kChassis = 8;
constexpr int kFunction = 10;
constexpr int kTemplate = 11;
constexpr int kResearch = 12;
constexpr int kMessage = 13;
constexpr int kFeature = 14;

// One parameter: the last value the file keeps, the first it does not, and
// what that one is clamped to.
struct ParmCase {
  const char* what;
  int family;
  int index;
  std::int32_t fits;
  std::int32_t past;
  std::int32_t clamped;
  // field and limit are the exact texts the finding must carry, so the cases also pin the wording
  // of the messages.
  const char* field;
  const char* limit;
};

// Lets gtest print a failing case by its description instead of its bytes.
std::ostream& operator<<(std::ostream& os, const ParmCase& c) { return os << c.what; }

// A fresh record with an ID, and footprints of one tile: a fresh record's
// 0 x 0 is no size a project file keeps.
ItemRecord Fresh(int family, const char* id = "Item") {
  // Only structures (parms 5 and 6) and features (parms 2 and 3) get a one-tile footprint; other
  // families start as NewRecord leaves them.
  ItemRecord r = NewRecord(family);
  r.ID = id;
  if (family == kStructure) {
    r.SetParm(5, 1);
    r.SetParm(6, 1);
  }
  if (family == kFeature) {
    r.SetParm(2, 1);
    r.SetParm(3, 1);
  }
  return r;
}

class ParmLimitTest : public ::testing::TestWithParam<ParmCase> {};

// Each case runs in two stages. First, the in-range value gives no finding from CheckStoredValues.
// Then the out-of-range value gives exactly one clampable finding from ClampStoredValues, which
// also writes the clamped value into the record.
TEST_P(ParmLimitTest, KeepsTheRangeAndClampsBeyondIt) {
  const ParmCase& c = GetParam();
  ItemRecord r = Fresh(c.family);
  r.SetParm(c.index, c.fits);
  EXPECT_TRUE(CheckStoredValues(r).empty());

  r.SetParm(c.index, c.past);
  const std::vector<GateFinding> found = ClampStoredValues(r);
  ASSERT_EQ(found.size(), 1u);
  const GateFinding& f = found[0];
  EXPECT_EQ(f.family, c.family);
  EXPECT_EQ(f.id, "Item");
  EXPECT_EQ(f.part, GatePart::Parm);
  EXPECT_EQ(f.index, c.index);
  EXPECT_EQ(f.field, c.field);
  // value keeps the refused number as text, and stored keeps the clamped one: 70000 and 32767 for
  // the weapon cost case.
  EXPECT_EQ(f.value, std::to_string(c.past));
  EXPECT_EQ(f.limit, c.limit);
  EXPECT_TRUE(f.clampable);
  EXPECT_EQ(r.Parm(c.index), c.clamped);
  EXPECT_EQ(f.stored, std::to_string(c.clamped));
  // Clamping must leave nothing behind for a second check to find.
  EXPECT_TRUE(CheckStoredValues(r).empty()) << "a clamped item passes the gate";
}

// Limits clamp from both sides. "negative payload" takes -1 up to 0, "structure 0 deep" takes 0 up
// to the 1-tile minimum, and "weapon cost of a .dtb" takes 70000 down to 32767.
INSTANTIATE_TEST_SUITE_P(
    Fields, ParmLimitTest,
    ::testing::Values(
        ParmCase{"weapon cost of a .dtb", kWeapon, 2, 32767, 70000, 32767, "cost", "-32768 to 32767"},
        ParmCase{"weapon cost below", kWeapon, 2, -32768, -40000, -32768, "cost", "-32768 to 32767"},
        ParmCase{"firepower typed 40000", kWeapon, 21, 32767, 40000, 32767, "firepower", "-32768 to 32767"},
        ParmCase{"scalar typed 300", kWeapon, 34, 255, 300, 255, "explosion size", "0 to 255"},
        ParmCase{"salvo size", kWeapon, 18, 255, 256, 255, "salvo size", "0 to 255"},
        ParmCase{"blast hit chance", kWeapon, 24, 0, -1, 0, "blast hit chance", "0 to 255"},
        ParmCase{"elevation over 90", kWeapon, 14, 90, 91, 90, "elevation up", "0 to 90"},
        ParmCase{"elevation below 0", kWeapon, 15, 0, -10, 0, "elevation down", "0 to 90"},
        ParmCase{"negative hit chance", kWeapon, 12, 0, -5, 0, "short-range hit chance", "0 to 32767"},
        ParmCase{"VTOL runs x salvo", kWeapon, 19, 32767, 50000, 32767, "VTOL attack runs", "0 to 32767"},
        ParmCase{"negative payload", kWeapon, 19, 0, -1, 0, "VTOL attack runs", "0 to 32767"},
        ParmCase{"warhead in three bits", kWeapon, 22, 7, 8, 7, "warhead", "0 to 7"},
        ParmCase{"ECM location bit", kEcm, 1, 1, 2, 1, "location", "0 to 1"},
        ParmCase{"commander cost", kCommander, 1, 32767, 32768, 32767, "cost", "-32768 to 32767"},
        ParmCase{"structure 20 wide", kStructure, 5, 16, 20, 16, "width", "1 to 16"},
        ParmCase{"structure 0 deep", kStructure, 6, 1, 0, 1, "breadth", "1 to 16"},
        ParmCase{"structure turret family", kStructure, 16, 6, 7, 6, "turret family", "0 to 6"},
        ParmCase{"chassis size", kChassis, 1, 3, 4, 3, "size", "0 to 3"},
        ParmCase{"function type", kFunction, 1, 31, 32, 31, "function type", "0 to 31"},
        ParmCase{"template turret family", kTemplate, 3, 0, -1, 0, "turret family", "0 to 6"},
        ParmCase{"research automatic", kResearch, 2, 7, 9, 7, "auto research", "0 to 7"},
        ParmCase{"feature type", kFeature, 1, 15, 16, 15, "feature type", "0 to 15"},
        ParmCase{"feature 20 wide", kFeature, 2, 16, 20, 16, "width", "1 to 16"}));

// A field kept as 32 bits accepts the full int range. An index the weapon section does not keep,
// such as 5 or 60, has no limit at all.
TEST(ValueGate, Int32FieldsAndUnkeptFieldsTakeAnyValue) {
  ItemRecord r = NewRecord(kWeapon);
  r.ID = "W";
  r.SetParm(11, 2147483647);   // long range, an int32
  r.SetParm(6, -2147483647 - 1);  // weight
  r.SetParm(5, 99999);  // system points: not in the weapon section at all
  r.SetParm(60, 70000);  // no field there
  EXPECT_TRUE(CheckStoredValues(r).empty());
}

// One text: what the gate says about it and what a clamp keeps.
struct TextCase {
  const char* what;
  int family;
  GatePart part;
  int index;
  std::string text;
  const char* field;
  // True when the gate refuses the text outright instead of cutting it.
  bool refused;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.what; }

// Any part other than Id, Name and Ref reads from Stris. Ref indexes Refs unchecked, so the slot
// must already exist, as SetText makes sure.
const std::string& TextOf(const ItemRecord& r, GatePart part, int index) {
  switch (part) {
    case GatePart::Id: return r.ID;
    case GatePart::Name: return r.Name;
    case GatePart::Ref: return r.Refs[static_cast<std::size_t>(index)];
    default: return r.Stris[static_cast<std::size_t>(index)];
  }
}

// Refs is grown to index + 1 before writing, so a case can name a result slot a fresh record
// lacks. Stri texts go through SetStri.
void SetText(ItemRecord& r, GatePart part, int index, const std::string& text) {
  switch (part) {
    case GatePart::Id: r.ID = text; break;
    case GatePart::Name: r.Name = text; break;
    case GatePart::Ref:
      if (r.Refs.size() <= static_cast<std::size_t>(index)) r.Refs.resize(static_cast<std::size_t>(index) + 1);
      r.Refs[static_cast<std::size_t>(index)] = text;
      break;
    default: r.SetStri(index, text); break;
  }
}

class TextLimitTest : public ::testing::TestWithParam<TextCase> {};

// A text of kStoredTextMax characters passes. A longer one either gets cut to that length with a
// clampable finding, or gets refused and left as it is. The cases show that IDs over the limit and
// any text with a line break are refused, while other long texts are cut.
TEST_P(TextLimitTest, CutsWithNoticeOrRefuses) {
  const TextCase& c = GetParam();
  ItemRecord r = Fresh(c.family);
  // 63 characters pass.
  SetText(r, c.part, c.index, std::string(kStoredTextMax, 'x'));
  EXPECT_TRUE(CheckStoredValues(r).empty());

  SetText(r, c.part, c.index, c.text);
  const std::vector<GateFinding> found = ClampStoredValues(r);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].part, c.part);
  EXPECT_EQ(found[0].field, c.field);
  EXPECT_EQ(AnyRefused(found), c.refused);
  // A refused finding has an empty stored text, and the record still holds the original text.
  if (c.refused) {
    EXPECT_EQ(TextOf(r, c.part, c.index), c.text) << "a refused text is left for the caller";
    EXPECT_TRUE(found[0].stored.empty());
  } else {
    // A cut keeps the first kStoredTextMax characters, and the result passes the gate.
    EXPECT_EQ(TextOf(r, c.part, c.index), c.text.substr(0, kStoredTextMax));
    EXPECT_EQ(found[0].limit, "63 characters");
    EXPECT_TRUE(CheckStoredValues(r).empty());
  }
}

// Longer than a coded string, as a message line of the sample standard is.
const std::string kLong = "Engineering upgrades improve the build rate of all construction units";

INSTANTIATE_TEST_SUITE_P(
    Fields, TextLimitTest,
    ::testing::Values(
        TextCase{"a 67-character message line", kMessage, GatePart::Stri, 7, kLong, "line 2", false},
        TextCase{"a movie name", kMessage, GatePart::Stri, 1, kLong, "movie", false},
        TextCase{"a long weapon name", kWeapon, GatePart::Name, 0, kLong, "name", false},
        TextCase{"a long model file", kStructure, GatePart::Stri, 6, kLong, "model", false},
        TextCase{"a prerequisite's ID", kResearch, GatePart::Stri, 8, kLong, "prerequisite 1", false},
        TextCase{"a result's ID", kResearch, GatePart::Ref, 4, kLong, "result 2", false},
        TextCase{"a function value", kFunction, GatePart::Stri, 3, kLong, "value 3", false},
        TextCase{"a 5,000-character ID", kWeapon, GatePart::Id, 0, std::string(5000, 'Q'), "ID", true},
        TextCase{"an ID of 64", kFeature, GatePart::Id, 0, std::string(64, 'F'), "ID", true},
        TextCase{"a name with a line break", kWeapon, GatePart::Name, 0, "Mortar\nMk2", "name", true},
        TextCase{"a line break in a line", kMessage, GatePart::Stri, 6, "one\r\ntwo", "line 1", true}));

// Flag bits a family's section has no room for are cleared by the clamp and reported as a single
// Flags finding. For the weapon, only 0x100000 goes, while 0x7, 0x8 and 0x80000 stay.
TEST(ValueGate, FlagsTheSectionHasNoRoomForAreDropped) {
  ItemRecord t = NewRecord(kTemplate);
  t.ID = "T";
  t.Flags = kFlagTechOne;  // a template section keeps no flags
  std::vector<GateFinding> found = ClampStoredValues(t);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].part, GatePart::Flags);
  EXPECT_EQ(t.Flags, 0u);

  ItemRecord w = NewRecord(kWeapon);
  w.ID = "W";
  w.Flags = 0x7 | 0x8 | 0x80000 | 0x100000;
  found = ClampStoredValues(w);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(w.Flags, 0x7u | 0x8u | 0x80000u);

  ItemRecord s = Fresh(kStructure, "S");
  // CheckStoredValues reports the bit without changing the record.
  s.Flags = kFlagDesignable;  // structures keep tech levels only
  EXPECT_EQ(CheckStoredValues(s).size(), 1u);
}

// Findings come in field order: the name first, then parameters by index (2 before 34), then Stri
// 5. One refused finding, here the line break, is enough for AnyRefused.
TEST(ValueGate, EveryFindingOfAnItemInFieldOrder) {
  ItemRecord r = NewRecord(kWeapon);
  r.ID = "QW-Mortar";
  r.Name = std::string(70, 'n');
  r.SetParm(2, 70000);
  r.SetParm(34, 300);
  r.SetStri(5, "line\nbreak");
  const std::vector<GateFinding> found = CheckStoredValues(r);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].field, "name");
  EXPECT_EQ(found[1].field, "cost");
  EXPECT_EQ(found[2].field, "explosion size");
  EXPECT_EQ(found[3].field, "hit explosion");
  EXPECT_TRUE(AnyRefused(found));
}

// DescribeFinding gives "family ID: field value is outside ... (limit)", and DescribeClamp appends
// "; stored as X" or "; refused".
TEST(ValueGate, MessagesNameFamilyItemFieldValueAndLimit) {
  ItemRecord r = NewRecord(kWeapon);
  r.ID = "QW-Mortar";
  r.SetParm(2, 70000);
  const GateFinding f = CheckStoredValues(r).at(0);
  EXPECT_EQ(DescribeFinding(f), "weapon QW-Mortar: cost 70000 is outside what a project file keeps (-32768 to 32767)");
  EXPECT_EQ(DescribeClamp(f),
            "weapon QW-Mortar: cost 70000 is outside what a project file keeps (-32768 to 32767); stored as 32767");

  ItemRecord id = NewRecord(kWeapon);
  id.ID = std::string(5000, 'Q');
  const std::string text = DescribeClamp(CheckStoredValues(id).at(0));
  // A 5000-character ID is shown by its length, "(5000 characters)", which keeps the whole message
  // under 300 characters.
  EXPECT_LT(text.size(), 300u) << "a long value is shortened in the message";
  EXPECT_NE(text.find("(5000 characters)"), std::string::npos) << text;
  EXPECT_NE(text.find("(63 characters); refused"), std::string::npos) << text;
}

// CheckParmValue checks one value with no record, for the editors. It gives an empty result when
// the value is in range, and otherwise a finding whose stored text is the clamped value.
TEST(ValueGate, OneParameterValueForTheEditors) {
  EXPECT_FALSE(CheckParmValue(kWeapon, 34, 255));
  const auto f = CheckParmValue(kWeapon, 34, 300);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->stored, "255");
  // Weapon parm 5 is not kept by the section, so even 300000 yields nothing.
  EXPECT_FALSE(CheckParmValue(kWeapon, 5, 300000));  // not kept at all: no limit to hold
}

// Adding an item to a project is a door: what the project takes, it can save.
class AddToProjectGate : public ::testing::Test {
 protected:
  // The standard's weapon table has three slots, with QW-Mortar in slot 2 carrying cost 70000 and
  // elevation up 95. The project starts as a copy, and the refusal test shows it lists no weapons.
  AddToProjectGate() {
    FamilyTable& w = standard.Table(kWeapon);
    w.Items.resize(3);
    w.Items[1] = Fresh(kWeapon, "ZNULLWEAPON");
    w.Items[2] = Fresh(kWeapon, "QW-Mortar");
    w.Items[2].SetParm(2, 70000);
    w.Items[2].SetParm(14, 95);
    project.Data = standard;
  }
  DataSet standard;
  Project project;
};

TEST_F(AddToProjectGate, ClampsAndSaysWhichFieldOfWhichItem) {
  std::vector<GateFinding> found;
  // On success AddToProject returns the 1-based list position, clamps only the project's copy and
  // collects every finding in field order.
  const int pos = AddToProject(project, standard, kWeapon, standard, "QW-Mortar", AddMode::Keep, &found);
  ASSERT_EQ(pos, 1);
  // The added copy stays in the same Items slot, 2, that it has in the standard.
  const ItemRecord& added = project.Data.Table(kWeapon).Items[2];
  EXPECT_EQ(added.Parm(2), 32767);
  EXPECT_EQ(added.Parm(14), 90);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(DescribeClamp(found[0]),
            "weapon QW-Mortar: cost 70000 is outside what a project file keeps (-32768 to 32767); stored as 32767");
  EXPECT_EQ(found[1].field, "elevation up");
  EXPECT_EQ(standard.Table(kWeapon).Items[2].Parm(2), 70000) << "the standard keeps its own value";
}

// An ID that cannot be cut makes the whole add fail with kAddRefused, and the project's weapon
// items compare equal to before.
TEST_F(AddToProjectGate, RefusesWhatCannotBeClampedAndChangesNothing) {
  standard.Table(kWeapon).Items[2].ID = std::string(5000, 'Q');
  project.Data = standard;
  const DataSet before = project.Data;
  std::vector<GateFinding> found;
  EXPECT_EQ(AddToProject(project, standard, kWeapon, standard, std::string(5000, 'Q'), AddMode::Keep, &found),
            kAddRefused);
  EXPECT_TRUE(AnyRefused(found));
  EXPECT_EQ(project.Data.Table(kWeapon).ListCount(), 0);
  EXPECT_TRUE(project.Data.Table(kWeapon).Items == before.Table(kWeapon).Items);
}

// A 62-character ID fits, but the Duplicate add derives a new ID from it with a suffix. That
// pushes it past kStoredTextMax, so a single Id finding refuses the add. Parms 2 and 14 are zeroed
// so the ID is the only thing the gate can flag.
TEST_F(AddToProjectGate, ADuplicateWhoseSuffixMakesTheIdTooLongIsRefused) {
  const std::string id(62, 'D');
  standard.Table(kWeapon).Items[2].ID = id;
  standard.Table(kWeapon).Items[2].SetParm(2, 0);
  standard.Table(kWeapon).Items[2].SetParm(14, 0);
  project.Data = standard;
  ASSERT_EQ(AddToProject(project, standard, kWeapon, standard, id, AddMode::Keep), 1);
  std::vector<GateFinding> found;
  EXPECT_EQ(AddToProject(project, standard, kWeapon, standard, id, AddMode::Duplicate, &found), kAddRefused);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].part, GatePart::Id);
  EXPECT_EQ(project.Data.Table(kWeapon).ListCount(), 1);
}

}  // namespace
}  // namespace qlmw
