/*
 * Tests for the helpers that describe function items. They check the value labels and list name of
 * each function type, how a stored value is shown (number, percentage, yes/no, choice or free
 * text), when a value counts as modified, and the choices and decoding used by the in-place
 * editor. They also check how changing the type resets or restores values, and how copy IDs are
 * made. The last group drives EditorModel on a small project to check copy, rename and remove, and
 * the statuses those flows report.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/FunctionTexts.h"
#include "model/StructureFields.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Table number the tests use for functions, both when building items and when reading a data set's
// function table.
constexpr int kFunctions = 10;

// Builds a function of the given type, then stores each given value in its string slot, one past
// its vector index. For example, {"0", "10"} puts "0" in Stri(1) and "10" in Stri(2).
ItemRecord Function(const std::string& id, int type, std::vector<std::string> values = {}) {
  ItemRecord f = test::MakeItem(kFunctions, id, "");
  InitFunction(f, type);
  for (std::size_t i = 0; i < values.size(); ++i) f.SetStri(static_cast<int>(i) + 1, values[i]);
  return f;
}

// ---------------------------------------------------------------- labels

struct CountCase {
  int type;
  // How many values the type has, so labels 1..values must exist and label values + 1 must not.
  int values;
  const char* name;
  // Label expected at position values; it is not checked when the type has no values.
  const char* lastLabel;
};

class FunctionLabelsTest : public testing::TestWithParam<CountCase> {};

// For each type, checks the value count, the list name, that labels 1..n are non-empty and label n
// + 1 is empty, and what the last label says.
TEST_P(FunctionLabelsTest, EveryValueHasALabelAndNoMore) {
  const CountCase& c = GetParam();
  EXPECT_EQ(FunctionValueCount(c.type), c.values) << c.name;
  EXPECT_EQ(FunctionTypeListName(c.type), c.name);
  for (int i = 1; i <= c.values; ++i) EXPECT_FALSE(FunctionValueLabel(c.type, i).empty()) << c.name << " " << i;
  EXPECT_EQ(FunctionValueLabel(c.type, c.values + 1), "") << c.name;
  // Type 0 has no values, so its last label would be position 0, which is never a value.
  if (c.values > 0) {
    EXPECT_EQ(FunctionValueLabel(c.type, c.values), c.lastLabel) << c.name;
  }
}

// Type 0 is "(None)" with no values; the other rows fix the count and last label of a sample of
// types up to 20.
INSTANTIATE_TEST_SUITE_P(Types, FunctionLabelsTest,
                         testing::Values(CountCase{0, 0, "(None)", ""}, CountCase{2, 6, "Power Generator", "(Unknown)"},
                                         CountCase{4, 2, "Factory", "Build Rate"},
                                         CountCase{10, 4, "Factory Upgrade", "Production Speed Up"},
                                         CountCase{15, 6, "Unit Chassis Upgrade", "Thermal Armor Up"},
                                         CountCase{18, 2, "Sensors Upgrade", "Sensor Range Up"},
                                         CountCase{20, 8, "Weapons Upgrade", "(Not Used)"}));

// Below 0 and above 20 there is no list name, and position 0 has no label even when position 1
// does.
TEST(FunctionLabels, OutsideTheTypesThereIsNothing) {
  EXPECT_EQ(FunctionTypeListName(21), "");
  EXPECT_EQ(FunctionTypeListName(-1), "");
  EXPECT_EQ(FunctionValueLabel(20, 0), "");
  EXPECT_EQ(FunctionValueLabel(20, 1), "Upgrade What");
}

// ---------------------------------------------------------------- value texts

struct TextCase {
  int type;
  int value;
  const char* stored;
  const char* text;
  bool grey;
};

class FunctionValueTextTest : public testing::TestWithParam<TextCase> {};

// Only the value under test is set; the others keep what InitFunction gave them.
TEST_P(FunctionValueTextTest, ShowsByKind) {
  const TextCase& c = GetParam();
  ItemRecord f = Function("F", c.type);
  f.SetStri(c.value, c.stored);
  const FunctionValueShown shown = FunctionValueText(f, c.value);
  EXPECT_EQ(shown.Text, c.text) << "type " << c.type << " value " << c.value << " \"" << c.stored << "\"";
  EXPECT_EQ(shown.Grey, c.grey) << "type " << c.type << " value " << c.value << " \"" << c.stored << "\"";
}

// "0.0" is greyed like "0", so the zero check reads the text as a number. The "+" is put in front
// even of a negative number, giving "+-5%".
INSTANTIATE_TEST_SUITE_P(
    Kinds, FunctionValueTextTest,
    testing::Values(
        // numbers: plain below the upgrades, "+v%" from type 8 on, grey at 0
        TextCase{3, 1, "0", "0", false}, TextCase{3, 1, "250", "250", false}, TextCase{8, 1, "0", "+0%", true},
        TextCase{20, 2, "0", "+0%", true}, TextCase{20, 2, "25", "+25%", false}, TextCase{20, 5, "0.0", "+0.0%", true},
        TextCase{13, 2, "-5", "+-5%", false},
        // yes / no
        TextCase{10, 1, "0", "No", true}, TextCase{10, 1, "1", "Yes", false}, TextCase{15, 2, "7", "Yes", false},
        // choices: sizes + "s" for a factory, subclasses for a weapons upgrade
        TextCase{4, 1, "0", "Lights", false}, TextCase{4, 1, "3", "Super Heavys", false},
        TextCase{20, 1, "0", "Cannon", false}, TextCase{20, 1, "4", "Laser", false},
        TextCase{20, 1, "16", "EMP", false},
        // a choice outside its list or not a number shows nothing
        TextCase{4, 1, "4", "", false}, TextCase{4, 1, "-1", "", false}, TextCase{4, 1, "x", "", false},
        TextCase{20, 1, "17", "", false}, TextCase{20, 1, "", "", false},
        // free text as it stands
        TextCase{7, 1, "WallCorner1", "WallCorner1", false}));

// For a type 3 function, position 2 lies past its values and position 0 is never a value, so both
// show empty text.
TEST(FunctionValueText, PastTheValuesThereIsNothing) {
  const ItemRecord f = Function("F", 3);
  EXPECT_EQ(FunctionValueText(f, 2).Text, "");
  EXPECT_EQ(FunctionValueText(f, 0).Text, "");
}

// ---------------------------------------------------------------- modified

TEST(FunctionValueModified, OnlyAgainstADefaultOfTheSameType) {
  // Default of type 20 that every case is compared with.
  const ItemRecord def = Function("F", 20, {"0", "10"});
  struct Case {
    ItemRecord f;
    int value;
    bool modified;
  } cases[] = {
      {Function("F", 20, {"0", "10"}), 2, false},
      {Function("F", 20, {"0", "25"}), 2, true},
      {Function("F", 20, {"3", "10"}), 1, true},
      // another type: values are never compared, even where the texts differ
      {Function("F", 4, {"1", "25"}), 2, false},
      {Function("F", 8, {"5"}), 1, false},
  };
  // The fourth case differs from the default in value 2 ("25" against "10") but is still not
  // modified, because its type is 4, not 20.
  for (const auto& c : cases)
    EXPECT_EQ(FunctionValueModified(c.f, def, c.value), c.modified)
        << "type " << c.f.Parm(1) << " value " << c.value << " \"" << c.f.Stri(c.value) << "\"";
}

// ---------------------------------------------------------------- in-place editor

TEST(FunctionChoices, EntriesAndTheEntryAValueStartsOn) {
  // Factory sizes come without the "s" that FunctionValueText adds to the shown text.
  const std::vector<std::string> sizes{"Light", "Medium", "Heavy", "Super Heavy"};
  EXPECT_EQ(FunctionChoiceEntries(Function("F", 4), 1), sizes);
  const auto subclasses = FunctionChoiceEntries(Function("F", 20), 1);
  // The weapons upgrade lists 17 subclasses in plural form, while the shown text is singular
  // ("Cannon"). Entry 16 is the "EMP" that stored "16" shows.
  ASSERT_EQ(subclasses.size(), 17u);
  EXPECT_EQ(subclasses.front(), "Cannons");
  EXPECT_EQ(subclasses[5], "Rail Guns");
  EXPECT_EQ(FunctionChoiceEntries(Function("F", 10), 2), (std::vector<std::string>{"No", "Yes"}));
  EXPECT_TRUE(FunctionChoiceEntries(Function("F", 20), 2).empty());  // a number: a text box
  EXPECT_TRUE(FunctionChoiceEntries(Function("F", 7), 1).empty());   // free text: a text box

  // The index is -1 for a number past the list, for a negative number and for text that is not a
  // number. A yes/no value gives 1 for any non-zero number ("9" gives 1). A plain number value has
  // no entries, so it gives -1.
  struct Case {
    int type;
    int value;
    const char* stored;
    int index;
  } cases[] = {{4, 1, "2", 2}, {4, 1, "4", -1}, {4, 1, "x", -1}, {4, 1, "-1", -1}, {20, 1, "16", 16},
               {20, 1, "17", -1}, {10, 1, "0", 0},  {10, 1, "1", 1},   {10, 1, "9", 1},  {20, 2, "5", -1}};
  for (const auto& c : cases) {
    ItemRecord f = Function("F", c.type);
    f.SetStri(c.value, c.stored);
    EXPECT_EQ(FunctionChoiceIndex(f, c.value), c.index) << "type " << c.type << " \"" << c.stored << "\"";
  }
  // A number value is limited to 5 typed characters; free text reports 0.
  EXPECT_EQ(FunctionValueMaxLength(Function("F", 20), 2), 5);
  EXPECT_EQ(FunctionValueMaxLength(Function("F", 7), 1), 0);
}

// Numbers, including negative and decimal ones, are stored as typed. Text that is not a number,
// empty input, or a comma used as the decimal mark is refused (nullopt). Free text is always
// accepted, with commas turned into points, and may be empty.
TEST(FunctionChoices, TypedValuesByKind) {
  struct Case {
    FunctionValueKind kind;
    const char* typed;
    std::optional<std::string> stored;
  } cases[] = {
      {FunctionValueKind::Number, "25", "25"},   {FunctionValueKind::Number, "-5", "-5"},
      {FunctionValueKind::Number, "2.5", "2.5"}, {FunctionValueKind::Number, "x", std::nullopt},
      {FunctionValueKind::Number, "", std::nullopt}, {FunctionValueKind::Number, "1,5", std::nullopt},
      // commas in free text would split the stats line
      {FunctionValueKind::Text, "Wall,Corner", "Wall.Corner"}, {FunctionValueKind::Text, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFunctionValue(c.kind, c.typed), c.stored) << "\"" << c.typed << "\"";
}

// ---------------------------------------------------------------- type change

TEST(FunctionWithType, FreshValuesOrTheDefaultsOfTheSameType) {
  // Moving away from the default's type (4 to 20) gives the new type's 8 values, all "0"; value 1
  // then shows as the first subclass. The ID stays the same.
  const ItemRecord factory = Function("Fac", 4, {"2", "10"});
  const ItemRecord upgraded = FunctionWithType(factory, factory, 20);
  EXPECT_EQ(upgraded.Parm(function_parm::kType), 20);
  EXPECT_EQ(upgraded.Parm(function_parm::kValueCount), 8);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(upgraded.Stri(i), "0") << i;
  EXPECT_EQ(FunctionValueText(upgraded, 1).Text, "Cannon");
  EXPECT_EQ(upgraded.ID, "Fac");

  // Back to the default's own type: the default's values return.
  const ItemRecord back = FunctionWithType(upgraded, factory, 4);
  EXPECT_EQ(back.Stri(1), "2");
  EXPECT_EQ(back.Stri(2), "10");
  EXPECT_EQ(back.Stris.size(), 3u);

  // Type 0 has no values, so the count becomes 0.
  const ItemRecord none = FunctionWithType(factory, factory, 0);
  EXPECT_EQ(none.Parm(function_parm::kValueCount), 0);
}

// ---------------------------------------------------------------- IDs

class FunctionIdTest : public testing::Test {
 protected:
  // The three functions are added to the standard before NewProject, so the new project's data set
  // holds them. History is then cleared and marked clean, so an undo in a test only reverses that
  // test's own edits. The model gets its clock and history but a null fourth argument.
  FunctionIdTest() : model(project, standard, clock, nullptr, &history) {
    auto& f = standard.Table(kFunctions).Items;
    f.push_back(Function("Fac", 4, {"1", "10"}));
    f.push_back(Function("Fac_2", 4, {"1", "12"}));
    f.push_back(Function("Up", 20, {"0", "5"}));
    NewProject(project, standard, "Tiny.sdb", clock);
    history.Clear();
    history.SetClean();
  }
  // Turns a list position into a slot of the project's function table through the model.
  const ItemRecord& Listed(int pos) {
    return project.Data.Table(kFunctions).Items[static_cast<std::size_t>(model.SlotOf(kFunctions, pos))];
  }

  DataSet standard = test::TinyStandard();
  Project project;
  test::FakeClock clock;
  // Declared before model, because members start in this order and the model's constructor
  // receives &history.
  EditHistory history{project, clock};
  EditorModel model;
};

// Based on the fixture's order, slot 2 holds "Fac_2" and slot 3 holds "Up". Setting Excluded to
// 255 on either one does not free its ID. "Fac" still gets "Fac_3", because "Fac_2" is taken, and
// "Up" gets "Up_2".
TEST_F(FunctionIdTest, CopyIdsAreUniqueAcrossTheWholeDataSet) {
  // "Fac_2" is a function of the data set even though the project does not list it.
  EXPECT_EQ(NextFunctionCopyId(project.Data, "Fac"), "Fac_3");
  EXPECT_EQ(NextFunctionCopyId(project.Data, "Up"), "Up_2");
  project.Data.Table(kFunctions).Items[3].Excluded = 255;
  EXPECT_EQ(NextFunctionCopyId(project.Data, "Up"), "Up_2");
  project.Data.Table(kFunctions).Items[2].Excluded = 255;  // excluded still holds its ID
  EXPECT_EQ(NextFunctionCopyId(project.Data, "Fac"), "Fac_3");
}

// "Fac" is added as custom item 1 and its Build Rate is set to 30. The copy is placed at position
// 2 as "Fac_3" and carries that 30. The standard's "Fac_2" in slot 2 keeps its 12. A single undo
// returns the whole data set to its state before the copy, and copying onto "Fac_2" is refused
// because some function already has that ID.
TEST_F(FunctionIdTest, DuplicatingXWhenX2ExistsGivesX3WithTheProjectsValues) {
  ASSERT_EQ(model.AddFromDefault(kFunctions, 1, AddMode::Duplicate, "Fac").Position, 1);
  ASSERT_TRUE(model.EditItem(kFunctions, 1, "Build Rate", [](ItemRecord& r) { r.SetStri(2, "30"); }));
  const DataSet before = project.Data;
  const FlowResult r = model.CopyItem(kFunctions, 1, NextFunctionCopyId(project.Data, "Fac"));
  ASSERT_TRUE(r.Changed);
  EXPECT_EQ(r.Position, 2);
  EXPECT_EQ(Listed(2).ID, "Fac_3");
  EXPECT_EQ(Listed(2).Stri(2), "30");
  // Status strings are a number, a bar and the text.
  EXPECT_EQ(r.LastStatus(), "1|Added Fac_3");
  // The unlisted "Fac_2" of the standard is untouched.
  EXPECT_EQ(project.Data.Table(kFunctions).Items[2].Stri(2), "12");
  history.Undo();
  EXPECT_EQ(project.Data, before);
  // An ID any function has is never given to a copy.
  EXPECT_FALSE(model.CopyItem(kFunctions, 1, "Fac_2").Changed);
}

// Two customised functions are listed ("Fac" at 1, "Up" at 2). The empty ID and "0" are both
// refused with the status passed in, and the data set is left untouched. Only an ID listed in the
// mod is refused by name; the item's own ID and the unlisted "Fac_2" give no refusal.
TEST_F(FunctionIdTest, EmptyAndZeroIdsAreRefusedAndAUsedIdNamesIt) {
  model.AddFromDefault(kFunctions, 1, AddMode::Duplicate, "Fac");
  model.AddFromDefault(kFunctions, 3, AddMode::Duplicate, "Up");
  const DataSet before = project.Data;
  for (const char* id : {"", "0"}) {
    const FlowResult r = model.Rename(kFunctions, 1, id, kRefuseIdStatus);
    EXPECT_FALSE(r.Changed) << "\"" << id << "\"";
    EXPECT_EQ(r.LastStatus(), "4| Cannot assign this ID to the item") << "\"" << id << "\"";
  }
  EXPECT_EQ(project.Data, before);
  EXPECT_EQ(UsedFunctionIdRefusal(project.Data, 1, "Up"), "4| The internal ID \"Up\" is already used by your mod.");
  EXPECT_EQ(UsedFunctionIdRefusal(project.Data, 1, "Fac"), "");  // its own ID
  EXPECT_EQ(UsedFunctionIdRefusal(project.Data, 1, "Fac_2"), "");  // not listed: free to take
}

// Renaming the customised "Fac" keeps its edited value under the new ID, with its comma turned
// into a point. The standard's "Fac" can still be found unchanged in the project's data.
TEST_F(FunctionIdTest, RenamingACustomisedDefaultKeepsTheStandardsFunction) {
  model.AddFromDefault(kFunctions, 1, AddMode::Duplicate, "Fac");
  model.EditItem(kFunctions, 1, "Build Rate", [](ItemRecord& r) { r.SetStri(2, "30"); });
  const FlowResult r = model.Rename(kFunctions, 1, "Fac,Big", kRefuseIdStatus);
  ASSERT_TRUE(r.Changed);
  EXPECT_EQ(Listed(1).ID, "Fac.Big");  // commas become points
  EXPECT_EQ(Listed(1).Stri(2), "30");
  // The standard's function is still found under its ID, with its values.
  const int slot = FindItem(kFunctions, project.Data, "Fac");
  // The slot must be positive before it indexes Items.
  ASSERT_GT(slot, 0);
  EXPECT_EQ(project.Data.Table(kFunctions).Items[static_cast<std::size_t>(slot)], standard.Table(kFunctions).Items[1]);
}

// The status before removing and the one after both name the item by its ID.
TEST_F(FunctionIdTest, RemovingAFunctionAsksAndReportsByItsId) {
  model.AddFromDefault(kFunctions, 3, AddMode::Duplicate, "Up");
  const FlowResult r = model.Remove(kFunctions, 1);
  ASSERT_EQ(r.Statuses.size(), 2u);
  EXPECT_EQ(r.Statuses[0], "3|Removing Up...");
  EXPECT_EQ(r.Statuses[1], "1|Removed Up");
}

}  // namespace
}  // namespace qlmw
