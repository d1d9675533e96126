/*
 * Exercises EditorModel, the layer the editors call to add, remove, duplicate, reset, rename and
 * edit project items, and to change warhead and terrain cells, default systems and triple lists.
 * Each action is recorded in the EditHistory the model was given, so the tests also check undo
 * texts, step counts and undo/redo results. The fixture builds a project from the tiny standard
 * and then empties and cleans the history, so every test starts with no steps. The checks cover
 * the returned FlowResult (Changed, Position, status strings), the project data read by list
 * position, and the events a change announces.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/FamilyQuestions.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Members are constructed in declaration order: standard, project, clock, history, model. The
// history needs the project and clock, and the model needs all four, so this order must be kept.
class EditorModelTest : public ::testing::Test {
 protected:
  // NewProject runs after the model is built, and the model sees the result through its reference.
  // Clear and then SetClean drop any step the creation left and make the fresh project the saved
  // state.
  EditorModelTest() : standard(test::TinyStandard()), model(project, standard, clock, nullptr, &history) {
    NewProject(project, standard, "Tiny.sdb", clock);
    history.Clear();
    history.SetClean();
  }
  // Maps a 1-based list position to its table slot through SlotOf. After AddFromDefault(1, 2, ...)
  // on an empty list, position 1 reads the record in slot 2.
  const ItemRecord& Listed(int family, int pos) {
    return project.Data.Table(family).Items[static_cast<std::size_t>(model.SlotOf(family, pos))];
  }
  // Counts the listed items of a family, not the size of its table.
  int Count(int family) { return project.Data.Table(family).ListCount(); }
  // Serves as the test's changed mark: true while the first minor stamp still equals ResetTime.
  bool Unchanged() const { return project.Stamps.Minor[0] == project.Stamps.ResetTime; }

  // Holds the defaults the model copies from. Tests may push extra items into it before adding
  // them.
  DataSet standard;
  Project project;
  test::FakeClock clock;
  // Initialised in class from project and clock, both of which are already constructed by this
  // point.
  EditHistory history{project, clock};
  EditorModel model;
};

// Duplicate mode adds a suffixed copy when the slot is already listed. Replace mode resets the
// listed record in place, and a slot with no default changes nothing. The doubled space in the
// status comes from the label, which begins with a space.
TEST_F(EditorModelTest, AddDuplicateModeGivesSuffixedCopyAndReplaceResets) {
  EXPECT_FALSE(model.IsListedDefault(1, 2));
  auto first = model.AddFromDefault(1, 2, AddMode::Duplicate, " Light Cannon");
  EXPECT_TRUE(first.Changed);
  EXPECT_EQ(first.Position, 1);
  EXPECT_EQ(first.LastStatus(), "1|Added  Light Cannon");
  EXPECT_TRUE(model.IsListedDefault(1, 2));

  auto second = model.AddFromDefault(1, 2, AddMode::Duplicate, " Light Cannon");
  EXPECT_EQ(second.Position, 2);
  EXPECT_EQ(Listed(1, 2).ID, "Cannon1-2");
  EXPECT_GT(project.Stamps.Major[1], 0);

  // Moves parameter 21 from the standard's 40 to 99, so that Replace has something to put back.
  ASSERT_TRUE(model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 21, 0}, {99, ""}}));
  EXPECT_TRUE(model.AddFromDefault(1, 2, AddMode::Replace, " Light Cannon").Changed);
  EXPECT_EQ(Count(1), 2);
  EXPECT_EQ(Listed(1, 1).Parm(21), 40);
  // Slot 9 has no record in the tiny weapons table.
  EXPECT_FALSE(model.AddFromDefault(1, 9, AddMode::Replace, "x").Changed);
}

// The editors' Add and Reset take an item of the standard into the
// project: a value the project file cannot hold is clamped, and the status
// bar says which field of which item.
TEST(EditorModelGate, AddAndResetClampAndTellWhichField) {
  // The copy is changed before the project is made from it, so the standard itself holds a cost
  // too large for the 16-bit field.
  DataSet standard = test::TinyStandard();
  standard.Table(1).Items[2].SetParm(2, 70000);
  Project project;
  test::FakeClock clock;
  EditHistory history{project, clock};
  EditorModel model(project, standard, clock, nullptr, &history);
  NewProject(project, standard, "Tiny.sdb", clock);
  history.Clear();
  // The expected gate message. Its stored value 32767 is the top of the signed 16-bit range it
  // names.
  const std::string said =
      "4|weapon Cannon1: cost 70000 is outside what a project file keeps (-32768 to 32767); stored as 32767";

  // Keep mode adds the record, which passes through the gate. The add status comes first, then the
  // clamp message, so LastStatus reports the clamp.
  const FlowResult added = model.AddFromDefault(1, 2, AddMode::Keep, " Light Cannon");
  ASSERT_TRUE(added.Changed);
  EXPECT_EQ(project.Data.Table(1).Items[2].Parm(2), 32767);
  ASSERT_EQ(added.Statuses.size(), 2u);
  EXPECT_EQ(added.Statuses[0], "1|Added  Light Cannon");
  EXPECT_EQ(added.Statuses[1], said);

  // Moves the cost away from the clamped value, so the reset has something to restore.
  ASSERT_TRUE(model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 2, 0}, {5, ""}}));
  const FlowResult reset = model.ResetItemQuietly(1, 1);
  ASSERT_TRUE(reset.Changed);
  EXPECT_EQ(project.Data.Table(1).Items[2].Parm(2), 32767);
  EXPECT_EQ(reset.LastStatus(), said) << "the clamp is the status left on show";

  // Three undos take back the reset, the edit and the add, in that order. The list ends empty and
  // the slot holds the unclamped 70000 again.
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ(project.Data.Table(1).ListCount(), 0);
  EXPECT_EQ(project.Data.Table(1).Items[2].Parm(2), 70000) << "undo gives back the standard's record";
}

// An edit of several fields (a data line, a special of an editor) passes
// the gate for what it brings in: clamped and said, or refused and said.
TEST_F(EditorModelTest, ItemEditsAreHeldToWhatTheFileKeeps) {
  // SayGate receives each gate message, so the test can count them.
  std::vector<std::string> said;
  model.SayGate = [&said](const std::string& s) { said.push_back(s); };
  model.AddFromDefault(1, 2, AddMode::Keep, "x");
  // Both fields change in one edit. Only parameter 2 is out of range, so exactly one message is
  // said.
  ASSERT_TRUE(model.EditItem(1, 1, "Data Line", [](ItemRecord& r) {
    r.SetParm(2, 70000);
    r.SetParm(21, 50);
  }));
  EXPECT_EQ(Listed(1, 1).Parm(2), 32767);
  EXPECT_EQ(Listed(1, 1).Parm(21), 50);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "4|weapon Cannon1: cost 70000 is outside what a project file keeps (-32768 to 32767); stored as 32767");

  // Snapshot for checking that a refused edit leaves the whole record untouched, including the
  // in-range parameter 21 change made in the same lambda.
  const ItemRecord before = Listed(1, 1);
  EXPECT_FALSE(model.EditItem(1, 1, "Data Line", [](ItemRecord& r) {
    r.Name = "Light\nCannon";
    r.SetParm(21, 60);
  }));
  EXPECT_EQ(Listed(1, 1), before) << "a refused edit changes nothing";
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[1].find("holds a line break"), std::string::npos) << said[1];

  // A single field is held to its range whoever stores it.
  ASSERT_TRUE(model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 34, 0}, {500, ""}}));
  // Apply also passes the gate: 500 in parameter 34 is stored as 255.
  EXPECT_EQ(Listed(1, 1).Parm(34), 255);
}

// Slots 1, 2 and 3 are listed at positions 1 to 3. Removing the last one selects the row before
// it. Removing the first keeps position 1 selected, and Cannon1 moves up into it.
TEST_F(EditorModelTest, RemoveSelectsPreviousRow) {
  for (int slot : {1, 2, 3}) model.AddFromDefault(1, slot, AddMode::Duplicate, "x");
  auto r = model.Remove(1, 3);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Position, 2);
  ASSERT_EQ(r.Statuses.size(), 2u);
  // Removal reports two statuses: a progress line first, then the result.
  EXPECT_EQ(r.Statuses[0], "3|Removing Flashlight...");
  EXPECT_EQ(r.Statuses[1], "1|Removed Flashlight");
  auto first = model.Remove(1, 1);
  EXPECT_EQ(first.Position, 1);
  EXPECT_EQ(Listed(1, 1).ID, "Cannon1");
  // Position 5 is beyond the two remaining rows.
  EXPECT_FALSE(model.Remove(1, 5).Changed);
}

// With the default source, Duplicate copies the standard's record under the next free suffix. The
// suffix is applied to both the ID and the name.
TEST_F(EditorModelTest, DuplicateOnlyItemsTheStandardHas) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  auto d = model.Duplicate(1, 1);
  EXPECT_TRUE(d.Changed);
  EXPECT_EQ(Listed(1, d.Position).ID, "Cannon1-2");
  EXPECT_EQ(Listed(1, d.Position).Name, "Light Cannon-2") << "the name gets the suffix the ID got";
  EXPECT_EQ(Listed(1, 1).Name, "Light Cannon");
  EXPECT_EQ(history.UndoText(), "Duplicate Light Cannon");
  // A project-only item cannot be duplicated.
  EXPECT_FALSE(model.Duplicate(1, d.Position).Changed);
  EXPECT_EQ(Count(1), 2);
}

// The copy of the project's own item keeps what the user did to it: the
// customised values, an item only the project has, the excluded mark.
TEST_F(EditorModelTest, DuplicateFromTheProjectKeepsCustomisationsAndTheExcludedMark) {
  // Customises parameter 21 and sets the excluded mark, so the test can see that both carry into
  // the copy.
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 21, 0}, {77, ""}});
  model.Apply(ItemEdit{1, 1, {FieldPart::Excluded, 0, 0}, {kByteTrue, ""}});
  const DataSet before = project.Data;
  auto d = model.Duplicate(1, 1, DuplicateSource::Project);
  ASSERT_TRUE(d.Changed);
  EXPECT_EQ(Listed(1, d.Position).ID, "Cannon1-2");
  EXPECT_EQ(Listed(1, d.Position).Name, "Light Cannon-2");
  EXPECT_EQ(Listed(1, d.Position).Parm(21), 77);
  EXPECT_EQ(Listed(1, d.Position).Excluded, kByteTrue);
  EXPECT_EQ(Listed(1, 1).Excluded, kByteTrue);
  EXPECT_EQ(Listed(1, 1).ID, "Cannon1");
  EXPECT_EQ(history.UndoText(), "Duplicate Light Cannon");
  // A project-only item is copied too, under the next free suffix.
  auto again = model.Duplicate(1, d.Position, DuplicateSource::Project);
  ASSERT_TRUE(again.Changed);
  EXPECT_EQ(Listed(1, again.Position).ID, "Cannon1-2-2");
  EXPECT_EQ(Listed(1, again.Position).Name, "Light Cannon-2-2");
  EXPECT_EQ(Listed(1, again.Position).Parm(21), 77);
  // Two undos remove both copies, and the data compares equal to the snapshot taken before them.
  history.Undo();
  history.Undo();
  EXPECT_TRUE(project.Data == before);
  EXPECT_FALSE(model.Duplicate(1, 9, DuplicateSource::Project).Changed);
}

// An empty name gets no suffix, and the copy plus its name cost a single history step.
TEST_F(EditorModelTest, DuplicateKeepsAnEmptyNameEmpty) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  model.Apply(ItemEdit{1, 1, {FieldPart::Name, 0, 0}, {0, ""}});
  const int steps = history.Count();
  auto d = model.Duplicate(1, 1, DuplicateSource::Project);
  ASSERT_TRUE(d.Changed);
  EXPECT_EQ(Listed(1, d.Position).Name, "");
  EXPECT_EQ(history.Count(), steps + 1) << "the copy and its name are one step";
}

// Reset restores the standard's name but keeps the list position. The undo text names the item as
// it was before the reset.
TEST_F(EditorModelTest, ResetRestoresDefaultOrSaysWhyNot) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  model.Apply(ItemEdit{1, 1, {FieldPart::Name, 0, 0}, {0, "Renamed"}});
  auto r = model.ResetItem(1, 1);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(Listed(1, 1).Name, "Light Cannon");
  EXPECT_EQ(Listed(1, 1).ListPos, 1);
  EXPECT_EQ(history.UndoText(), "Reset Renamed");

  // The duplicate's ID has no counterpart in the standard, so reset refuses it with the fixed
  // status.
  auto dup = model.Duplicate(1, 1);
  auto none = model.ResetItem(1, dup.Position);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(none.LastStatus(), "4|No default data available");
}

// One rename attempt: the typed text, whether the ID should change, the ID expected afterwards,
// and the last status expected ("" for none).
struct RenameCase {
  const char* typed;
  bool changed;
  const char* id;
  const char* status;
};

// The cases run in order on the same item, so each starts from the ID the previous case left. A
// comma is stored as a point ("1,5" becomes "1.5"). Laser1, already listed at position 2, is
// refused, as are "" and "0", each with the caller's status text. Renaming back to Cannon1 is
// accepted.
TEST_F(EditorModelTest, RenameRefusesTakenEmptyAndZeroIdsWithTheGivenText) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  model.AddFromDefault(1, 3, AddMode::Duplicate, "x");
  const RenameCase cases[] = {
      {"1,5", true, "1.5", ""},
      {"Laser1", false, "1.5", "4|No"},
      {"", false, "1.5", "4|No"},
      {"0", false, "1.5", "4|No"},
      {"Cannon1", true, "Cannon1", ""},
  };
  for (const auto& c : cases) {
    auto r = model.Rename(1, 1, c.typed, "4|No");
    EXPECT_EQ(r.Changed, c.changed) << c.typed;
    EXPECT_EQ(Listed(1, 1).ID, c.id) << c.typed;
    EXPECT_EQ(r.LastStatus(), c.status) << c.typed;
  }
  // Back under its standard ID, the item again has a default to reset to.
  EXPECT_TRUE(model.HasDefault(1, 1));
}

// Deletes only the weapons. The one listed commander stays, the caller's status is passed through,
// and undo brings the weapon back.
TEST_F(EditorModelTest, DeleteAllLeavesOtherFamilyAlone) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  model.AddFromDefault(6, 2, AddMode::Duplicate, "x");
  auto r = model.DeleteAll(1, "1|Deleted all customized weapons");
  EXPECT_EQ(r.LastStatus(), "1|Deleted all customized weapons");
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(6), 1);
  EXPECT_EQ(history.UndoText(), "Delete All Weapons");
  history.Undo();
  EXPECT_EQ(Count(1), 1);
}

// Checks the prompt wording, buttons, default answer and icon of each question, with the item
// names substituted into the texts.
TEST_F(EditorModelTest, QuestionsKeepTheirTextsAndButtons) {
  EXPECT_EQ(FamilyQuestions::AddExisting().Text,
            "This item already exists in your WEW.  Do you want to reset it to its default values?");
  EXPECT_EQ(FamilyQuestions::AddExisting().Buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(FamilyQuestions::AddExisting().Default, PromptAnswer::No);
  EXPECT_EQ(FamilyQuestions::Remove("Flashlight").Text, "Remove the Flashlight from your mod?");
  EXPECT_EQ(FamilyQuestions::Reset("Renamed").Text, "Reset Renamed to its default settings?");
  EXPECT_EQ(FamilyQuestions::NoDefaults().Title, "No Matching Internal ID");
  EXPECT_EQ(FamilyQuestions::DeleteAll("Q?").Default, PromptAnswer::No);
  EXPECT_EQ(FamilyQuestions::DeleteAll("Q?").Icon, PromptIcon::Warning);
}

// Field steps are named "<label> of <item name>". A second value typed into the same field merges
// into the open step, so undo goes back to the standard's 1152 rather than to 1280. SealTop closes
// the step, so the next edit starts a third one. An explicit label such as "Thermal" replaces the
// field's own label in the undo text.
TEST_F(EditorModelTest, FieldEditUndoRedoAndTexts) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  ASSERT_TRUE(model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 11, 0}, {1280, ""}}));
  EXPECT_EQ(history.UndoText(), "Long Range of Light Cannon");
  ASSERT_TRUE(model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 11, 0}, {1408, ""}}));
  EXPECT_EQ(history.Count(), 2);  // typed twice into one box: one step
  history.Undo();
  EXPECT_EQ(Listed(1, 1).Parm(11), 1152);
  history.Redo();
  EXPECT_EQ(Listed(1, 1).Parm(11), 1408);
  history.SealTop();
  model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 11, 0}, {1536, ""}});
  EXPECT_EQ(history.Count(), 3);
  model.Apply(ItemEdit{1, 1, {FieldPart::Flag, 0, 0x400}, {1, ""}}, "Thermal");
  EXPECT_EQ(history.UndoText(), "Thermal of Light Cannon");
  // Position 5 is not listed, so Apply returns false.
  EXPECT_FALSE(model.Apply(ItemEdit{1, 5, {FieldPart::Parm, 21, 0}, {1, ""}}));
}

// A save is simulated by stamping the project and marking the history clean. Undoing to that point
// restores the unchanged mark, and going past it in either direction clears the mark again.
TEST_F(EditorModelTest, UndoingBackToTheSavedStateClearsTheChangedMark) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  clock.Advance(5);
  MarkChanged(project, 0, -1, clock);  // saved
  history.SetClean();
  EXPECT_TRUE(Unchanged());
  clock.Advance(5);
  model.Apply(ItemEdit{1, 1, {FieldPart::Parm, 21, 0}, {77, ""}});
  EXPECT_FALSE(Unchanged());
  history.Undo();
  EXPECT_TRUE(Unchanged());
  history.Undo();  // before the save: changed again
  EXPECT_FALSE(Unchanged());
  history.Redo();
  EXPECT_TRUE(Unchanged());
  history.Redo();
  EXPECT_FALSE(Unchanged());
}

// The project's row differs from the standard but is not marked custom. The first cell edit copies
// the standard's row in, which puts value 4 back to the standard's, marks the row custom, and
// stamps the warheads area with the clock's 7200 seconds.
TEST_F(EditorModelTest, WarheadCellCopiesTheStandardsRowOnceAsOneStep) {
  // The project's row differs from the standard's but is not custom: the
  // standard's row is in force and the edit starts from it.
  project.Data.Warheads.Rows[2].Values[4] = 1;
  clock.seconds = 7200;
  ASSERT_TRUE(model.SetWarheadCell(2, 5, 150));
  const WarheadRow& row = project.Data.Warheads.Rows[2];
  EXPECT_TRUE(row.Customised);
  EXPECT_EQ(row.Values[5], 150);
  EXPECT_EQ(row.Values[4], standard.Warheads.Rows[2].Values[4]);
  EXPECT_EQ(project.Stamps.Minor[kAreaWarheads], 7200);
  // Typing on into the same cell merges into the open step, so the count stays at 1.
  ASSERT_TRUE(model.SetWarheadCell(2, 5, 160));  // typing on: same step
  EXPECT_EQ(history.Count(), 1);
  history.Undo();
  EXPECT_FALSE(project.Data.Warheads.Rows[2].Customised);
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[4], 1);
  history.Redo();
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[5], 160);
  // Row 7 and column 14 are out of range, so both calls return false.
  EXPECT_FALSE(model.SetWarheadCell(7, 5, 1));
  EXPECT_FALSE(model.SetWarheadCell(1, 14, 1));
}

// Resetting a row restores both its values and its custom flag, as one step that leaves the other
// rows alone.
TEST_F(EditorModelTest, SingleWarheadResetsItsRowAsOneStep) {
  ASSERT_TRUE(model.SetWarheadCell(2, 5, 150));
  ASSERT_TRUE(model.SetWarheadCell(2, 7, 30));
  ASSERT_TRUE(model.SetWarheadCell(3, 5, 90));
  const int steps = history.Count();
  ASSERT_TRUE(model.ResetWarheadRow(2));
  EXPECT_EQ(history.Count(), steps + 1);
  EXPECT_EQ(project.Data.Warheads.Rows[2], standard.Warheads.Rows[2]) << "values and custom flag";
  EXPECT_EQ(project.Data.Warheads.Rows[3].Values[5], 90) << "other rows stay";
  history.Undo();
  EXPECT_TRUE(project.Data.Warheads.Rows[2].Customised);
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[7], 30);
  history.Redo();
  // Nothing left to reset: no step.
  ASSERT_TRUE(model.ResetWarheadRow(2));
  EXPECT_EQ(history.Count(), steps + 1);
  EXPECT_FALSE(model.ResetWarheadRow(0));
  EXPECT_FALSE(model.ResetWarheadRow(7));
}

// Resetting a column rewrites that column in every custom row, as one step. The rows stay custom
// and their other columns keep their values.
TEST_F(EditorModelTest, SingleTargetResetsItsColumnInEveryCustomRowAsOneStep) {
  ASSERT_TRUE(model.SetWarheadCell(1, 4, 11));
  ASSERT_TRUE(model.SetWarheadCell(1, 6, 12));
  ASSERT_TRUE(model.SetWarheadCell(5, 4, 13));
  // A default row keeps what it holds: the standard's values are in force.
  project.Data.Warheads.Rows[6].Values[4] = 99;
  const int steps = history.Count();
  ASSERT_TRUE(model.ResetWarheadColumn(4));
  EXPECT_EQ(history.Count(), steps + 1);
  EXPECT_EQ(project.Data.Warheads.Rows[1].Values[4], standard.Warheads.Rows[1].Values[4]);
  EXPECT_EQ(project.Data.Warheads.Rows[5].Values[4], standard.Warheads.Rows[5].Values[4]);
  EXPECT_TRUE(project.Data.Warheads.Rows[1].Customised) << "the row stays custom";
  EXPECT_EQ(project.Data.Warheads.Rows[1].Values[6], 12) << "other targets stay";
  EXPECT_EQ(project.Data.Warheads.Rows[6].Values[4], 99);
  history.Undo();
  EXPECT_EQ(project.Data.Warheads.Rows[1].Values[4], 11);
  EXPECT_EQ(project.Data.Warheads.Rows[5].Values[4], 13);
  history.Redo();
  ASSERT_TRUE(model.ResetWarheadColumn(4));
  EXPECT_EQ(history.Count(), steps + 1) << "nothing to reset: no step";
  // Columns 0 and 14 fall outside the chart, so both calls return false.
  EXPECT_FALSE(model.ResetWarheadColumn(0));
  EXPECT_FALSE(model.ResetWarheadColumn(14));
}

// A terrain cell edit marks its row custom, and its step is named after the column and row labels.
// After both undos, the project data compares equal to the standard again.
TEST_F(EditorModelTest, TerrainCellAndDefaultSystemsUndo) {
  ASSERT_TRUE(model.SetTerrainCell(0, 0, 99));
  EXPECT_TRUE(project.Data.Terrain.Rows[0].Customised);
  EXPECT_EQ(history.UndoText(), "Speed of LEGS");
  ASSERT_TRUE(model.SetDefaultSystem(0, "ZNULLSENSOR"));
  EXPECT_EQ(project.Data.DefaultSystems[0], "ZNULLSENSOR");
  EXPECT_EQ(history.UndoText(), "Default Sensor");
  history.Undo();
  history.Undo();
  EXPECT_EQ(project.Data, standard);
  // Terrain row 9 and default-system index 3 are out of range, so both calls return false.
  EXPECT_FALSE(model.SetTerrainCell(9, 0, 1));
  EXPECT_FALSE(model.SetDefaultSystem(3, "x"));
}

// The topic is pushed into both the standard and the project, so it can be added as a default.
// Inserting twice at triple 1 puts the later triple first. Inserting at triple 4 of a two-triple
// list is refused, and a removed triple cannot be removed twice. Four undos take back the three
// inserts and the one remove.
TEST_F(EditorModelTest, TriplesInsertAndRemoveAsOneStepEach) {
  ItemRecord topic = test::MakeItem(12, "R-1", "Topic");
  standard.Table(12).Items.push_back(topic);
  project.Data.Table(12).Items.push_back(topic);
  model.AddFromDefault(12, 1, AddMode::Duplicate, "x");
  ASSERT_TRUE(model.InsertTriple(12, 1, TripleList::Refs, 0, 1, {"1", "Cannon1", "0"}));
  ASSERT_TRUE(model.InsertTriple(12, 1, TripleList::Refs, 0, 1, {"1", "Laser1", "0"}));
  ASSERT_TRUE(model.InsertTriple(12, 1, TripleList::Stris, 7, 1, {"0", "R-2", ""}));
  EXPECT_EQ(Listed(12, 1).Refs, (std::vector<std::string>{"1", "Laser1", "0", "1", "Cannon1", "0"}));
  // The second value of the triple inserted into the list that starts at 7 is read back as
  // Stri(8).
  EXPECT_EQ(Listed(12, 1).Stri(8), "R-2");
  EXPECT_FALSE(model.InsertTriple(12, 1, TripleList::Refs, 0, 4, {"1", "x", "0"}));
  ASSERT_TRUE(model.RemoveTriple(12, 1, TripleList::Refs, 0, 2));
  EXPECT_EQ(Listed(12, 1).Refs, (std::vector<std::string>{"1", "Laser1", "0"}));
  EXPECT_FALSE(model.RemoveTriple(12, 1, TripleList::Refs, 0, 2));
  for (int i = 0; i < 4; ++i) history.Undo();
  EXPECT_EQ(Listed(12, 1).Refs, topic.Refs);
  EXPECT_EQ(Listed(12, 1).Stris, topic.Stris);
}

// The research editor names its link steps; undoing each puts the record
// back exactly, the single empty entry of an emptied result list included.
TEST_F(EditorModelTest, NamedTripleStepsUndoToTheSameRecord) {
  // The result list starts as a single empty entry. After one add and one remove it must come back
  // to exactly that, not to an empty vector.
  ItemRecord topic = test::MakeItem(12, "R-1", "Topic");
  topic.Refs = {""};
  standard.Table(12).Items.push_back(topic);
  project.Data.Table(12).Items.push_back(topic);
  model.AddFromDefault(12, 1, AddMode::Duplicate, "x");
  const ItemRecord before = Listed(12, 1);
  struct Step {
    TripleList list;
    int first;
    bool insert;
    const char* text;
    const char* undo;
  };
  const Step steps[] = {{TripleList::Stris, 7, true, "Add Prerequisite", "Add Prerequisite of Topic"},
                        {TripleList::Refs, 0, true, "Add Result", "Add Result of Topic"},
                        {TripleList::Refs, 0, false, "Remove Result", "Remove Result of Topic"},
                        {TripleList::Stris, 7, false, "Remove Prerequisite", "Remove Prerequisite of Topic"}};
  for (const Step& s : steps) {
    // The optional last argument names the step, and the undo text becomes "<name> of Topic".
    ASSERT_TRUE(s.insert ? model.InsertTriple(12, 1, s.list, s.first, 1, {"0", "0", ""}, s.text)
                         : model.RemoveTriple(12, 1, s.list, s.first, 1, s.text))
        << s.text;
    EXPECT_EQ(history.UndoText(), s.undo);
  }
  EXPECT_EQ(Listed(12, 1).Refs, std::vector<std::string>{""});
  for (int i = 0; i < 4; ++i) history.Undo();
  EXPECT_EQ(Listed(12, 1), before);
}

// EditItem records any number of field changes as one named step. An edit that changes nothing
// still returns true but adds no step.
TEST_F(EditorModelTest, EditItemChangesSeveralFieldsInOneStep) {
  model.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  const int steps = history.Count();
  ASSERT_TRUE(model.EditItem(1, 1, "Salvo Fire", [](ItemRecord& r) {
    r.SetParm(18, 2);
    r.SetParm(20, 50);
  }));
  EXPECT_EQ(history.Count(), steps + 1);
  EXPECT_EQ(history.UndoText(), "Salvo Fire of Light Cannon");
  history.Undo();
  EXPECT_EQ(Listed(1, 1).Parm(18), 0);
  EXPECT_EQ(Listed(1, 1).Parm(20), 0);
  // An edit that changes nothing makes no step.
  EXPECT_TRUE(model.EditItem(1, 1, "Nothing", [](ItemRecord&) {}));
  EXPECT_EQ(history.Count(), steps + 1);
}

// Record wraps arbitrary direct changes to the project as one named step that undoes and redoes as
// a whole. A body that changes nothing returns false.
TEST_F(EditorModelTest, RecordMakesAnyChangeOneStep) {
  const DataSet before = project.Data;
  EXPECT_TRUE(model.Record("Import", [&] {
    AddToProject(project, standard, 1, standard, "Laser1", AddMode::Keep);
    AddToProject(project, standard, 6, standard, "Brain1", AddMode::Keep);
    project.Data.Warheads.Rows[1].Customised = true;
    project.Data.DefaultSystems[2] = "Fix";
  }));
  EXPECT_EQ(history.UndoText(), "Import");
  const DataSet after = project.Data;
  history.Undo();
  EXPECT_EQ(project.Data, before);
  history.Redo();
  EXPECT_EQ(project.Data, after);
  EXPECT_FALSE(model.Record("Nothing", [] {}));
}

// A second history is wired to an event hub. Adding an item announces a list change, and a field
// edit announces its slot and field. A warhead cell announces a table change, and undoing that
// cell announces its row again.
TEST_F(EditorModelTest, EveryChangeIsAnnounced) {
  ProjectEvents events;
  EditHistory told(project, clock, nullptr, &events);
  EditorModel m(project, standard, clock, nullptr, &told);
  std::vector<ProjectChange> seen;
  auto connection = events.Connect([&](const ProjectChange& c) { seen.push_back(c); });
  m.AddFromDefault(1, 2, AddMode::Duplicate, "x");
  m.Apply(ItemEdit{1, 1, {FieldPart::Parm, 21, 0}, {77, ""}});
  m.SetWarheadCell(3, 1, 5);
  told.Undo();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Scope, ChangeScope::List);
  EXPECT_EQ(seen[0].Family, 1);
  EXPECT_EQ(seen[1].Scope, ChangeScope::Field);
  EXPECT_EQ(seen[1].Slot, 2);
  EXPECT_EQ(seen[1].Field, (FieldRef{FieldPart::Parm, 21, 0}));
  // Touches matches on family and slot: the edit of slot 2 does not touch slot 3.
  EXPECT_TRUE(seen[1].Touches(1, 2));
  EXPECT_FALSE(seen[1].Touches(1, 3));
  EXPECT_EQ(seen[2].Scope, ChangeScope::Table);
  EXPECT_EQ(seen[2].Area, kAreaWarheads);
  EXPECT_EQ(seen[3].Row, 3);
}

}  // namespace
}  // namespace qlmw
