#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"

namespace qlmw {
namespace {

using test::FixedClock;
using test::ScriptedPrompter;

class EditorModelTest : public ::testing::Test {
 protected:
  EditorModelTest() : standard(test::TinyStandard()), model(project, standard, prompter, clock) {
    NewProject(project, standard, "Tiny.sdb", clock);
  }
  const ItemRecord& Listed(int family, int pos) {
    return project.Data.Table(family).Items[static_cast<std::size_t>(model.SlotOf(family, pos))];
  }
  int Count(int family) { return project.Data.Table(family).ListCount(); }

  DataSet standard;
  Project project;
  ScriptedPrompter prompter;
  FixedClock clock;
  EditorModel model;
};

TEST_F(EditorModelTest, AddTwiceAnsweringNoAddsSuffixedCopy) {
  auto first = model.AddFromDefault(1, 2, " Light Cannon");
  EXPECT_TRUE(first.Changed);
  EXPECT_EQ(first.Position, 1);
  EXPECT_EQ(first.LastStatus(), "1|Added  Light Cannon");
  EXPECT_TRUE(prompter.asked.empty());

  prompter.answers = {PromptAnswer::No};
  auto second = model.AddFromDefault(1, 2, " Light Cannon");
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0], "This item already exists in your WEW.  Do you want to reset it to its default values?");
  EXPECT_EQ(second.Position, 2);
  EXPECT_EQ(Listed(1, 2).ID, "Cannon1-2");
  EXPECT_GT(project.Stamps.Major[1], 0);
}

TEST_F(EditorModelTest, AddAgainAnsweringYesResetsAndCancelDoesNothing) {
  model.AddFromDefault(1, 2, " Light Cannon");
  ItemEdit e{1, 1, {FieldKind::Parm, 21, 0}, {99, ""}};
  ASSERT_TRUE(model.Apply(e));
  EXPECT_EQ(Listed(1, 1).Parm(21), 99);

  prompter.answers = {PromptAnswer::Cancel};
  EXPECT_FALSE(model.AddFromDefault(1, 2, " Light Cannon").Changed);
  EXPECT_EQ(Listed(1, 1).Parm(21), 99);
  EXPECT_EQ(Count(1), 1);

  prompter.answers = {PromptAnswer::Yes};
  EXPECT_TRUE(model.AddFromDefault(1, 2, " Light Cannon").Changed);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Listed(1, 1).Parm(21), 40);
}

TEST_F(EditorModelTest, RemoveAsksAndSelectsPreviousRow) {
  for (int slot : {1, 2, 3}) model.AddFromDefault(1, slot, "x");
  prompter.answers = {PromptAnswer::No};
  EXPECT_FALSE(model.Remove(1, 3, false).Changed);
  EXPECT_EQ(prompter.asked.back(), "Remove the Flashlight from your mod?");
  EXPECT_EQ(Count(1), 3);

  prompter.answers = {PromptAnswer::Yes};
  auto r = model.Remove(1, 3, false);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Position, 2);
  ASSERT_EQ(r.Statuses.size(), 2u);
  EXPECT_EQ(r.Statuses[0], "3|Removing Flashlight...");
  EXPECT_EQ(r.Statuses[1], "1|Removed Flashlight");

  const size_t asked = prompter.asked.size();
  auto first = model.Remove(1, 1, true);  // while loading: no question
  EXPECT_EQ(prompter.asked.size(), asked);
  EXPECT_EQ(first.Position, 1);
  EXPECT_EQ(Listed(1, 1).ID, "Cannon1");
}

TEST_F(EditorModelTest, DuplicateOnlyItemsTheStandardHas) {
  model.AddFromDefault(1, 2, "x");
  auto d = model.Duplicate(1, 1);
  EXPECT_TRUE(d.Changed);
  EXPECT_EQ(Listed(1, d.Position).ID, "Cannon1-2");
  // A project-only item cannot be duplicated.
  EXPECT_FALSE(model.Duplicate(1, d.Position).Changed);
  EXPECT_EQ(Count(1), 2);
}

TEST_F(EditorModelTest, ResetRestoresDefaultOrExplainsWhyNot) {
  model.AddFromDefault(1, 2, "x");
  model.Apply(ItemEdit{1, 1, {FieldKind::Name, 0, 0}, {0, "Renamed"}});
  prompter.answers = {PromptAnswer::Yes};
  auto r = model.ResetItem(1, 1);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(prompter.asked.back(), "Reset Renamed to its default settings?");
  EXPECT_EQ(Listed(1, 1).Name, "Light Cannon");
  EXPECT_EQ(Listed(1, 1).ListPos, 1);

  auto dup = model.Duplicate(1, 1);
  auto none = model.ResetItem(1, dup.Position);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(prompter.asked.back(), "This item has no defaults to which it can be reset.");
  EXPECT_EQ(none.LastStatus(), "4|No default data available");
}

struct RenameCase {
  const char* typed;
  bool changed;
  const char* id;
  const char* status;
};

TEST_F(EditorModelTest, RenameRefusesTakenEmptyAndZeroIds) {
  model.AddFromDefault(1, 2, "x");
  model.AddFromDefault(1, 3, "x");
  const RenameCase cases[] = {
      {"1,5", true, "1.5", ""},
      {"Laser1", false, "1.5", "4| Cannot assign this ID to the item"},
      {"", false, "1.5", "4| Cannot assign this ID to the item"},
      {"0", false, "1.5", "4| Cannot assign this ID to the item"},
      {"Cannon1", true, "Cannon1", ""},
  };
  for (const auto& c : cases) {
    auto r = model.Rename(1, 1, c.typed);
    EXPECT_EQ(r.Changed, c.changed) << c.typed;
    EXPECT_EQ(Listed(1, 1).ID, c.id) << c.typed;
    EXPECT_EQ(r.LastStatus(), c.status) << c.typed;
  }
  EXPECT_TRUE(model.HasDefault(1, 1));
}

TEST_F(EditorModelTest, DeleteAllLeavesOtherFamilyAlone) {
  model.AddFromDefault(1, 2, "x");
  model.AddFromDefault(6, 2, "x");
  prompter.answers = {PromptAnswer::No};
  EXPECT_FALSE(model.DeleteAll(1, "Delete all customized weapons?", "1|Deleted all customized weapons").Changed);
  EXPECT_EQ(Count(1), 1);
  prompter.answers = {PromptAnswer::Yes};
  auto r = model.DeleteAll(1, "Delete all customized weapons?", "1|Deleted all customized weapons");
  EXPECT_EQ(r.LastStatus(), "1|Deleted all customized weapons");
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(6), 1);
}

TEST_F(EditorModelTest, EveryChangePassesTheTwoOperations) {
  std::vector<FieldValue> befores;
  int listChanges = 0;
  model.OnEdit = [&](const ItemEdit&, const FieldValue& before) { befores.push_back(before); };
  model.OnListChange = [&](const ListChange&, int) { ++listChanges; };
  model.AddFromDefault(1, 2, "x");
  model.Apply(ItemEdit{1, 1, {FieldKind::Parm, 21, 0}, {77, ""}});
  model.Apply(ItemEdit{1, 1, {FieldKind::Flag, 0, 0x400}, {1, ""}});
  model.Rename(1, 1, "NewId");
  ASSERT_EQ(befores.size(), 2u);
  EXPECT_EQ(befores[0].Number, 40);
  EXPECT_EQ(befores[1].Number, 0);
  EXPECT_EQ(listChanges, 2);
  EXPECT_FALSE(model.Apply(ItemEdit{1, 5, {FieldKind::Parm, 21, 0}, {1, ""}}));
}

TEST_F(EditorModelTest, WarheadCellStoresNonNegativeAndMarksRow) {
  clock.seconds = 7200;
  ASSERT_TRUE(model.Apply(ItemEdit{0, 2, {FieldKind::WarheadCell, 5, 0}, {150, ""}}));
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[5], 150);
  EXPECT_TRUE(project.Data.Warheads.Rows[2].Customised);
  EXPECT_EQ(project.Stamps.Minor[kAreaWarheads], 7200);
  model.Apply(ItemEdit{0, 2, {FieldKind::WarheadCell, 5, 0}, {-20, ""}});
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[5], 0);
  EXPECT_FALSE(model.Apply(ItemEdit{0, 7, {FieldKind::WarheadCell, 5, 0}, {1, ""}}));
  EXPECT_FALSE(model.Apply(ItemEdit{0, 1, {FieldKind::WarheadCell, 14, 0}, {1, ""}}));
}

}  // namespace
}  // namespace qlmw
