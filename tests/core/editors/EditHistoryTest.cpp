#include <gtest/gtest.h>

#include <memory>

#include "editors/EditHistory.h"
#include "model/ItemOps.h"
#include "support/FakeAutosave.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Adds `amount` to a counter kept in the project's mod number; merges with
// the next step of the same key.
class CountCommand : public EditCommand {
 public:
  CountCommand(std::string text, int amount, int key = -1) : EditCommand(std::move(text), 1, 1), amount_(amount), key_(key) {}
  void Redo(EditContext& ctx) override { ctx.project.ModOptions.Number += amount_; }
  void Undo(EditContext& ctx) override { ctx.project.ModOptions.Number -= amount_; }
  bool MergeWith(const EditCommand& next) override {
    const auto* o = dynamic_cast<const CountCommand*>(&next);
    if (!o || key_ < 0 || o->key_ != key_) return false;
    amount_ += o->amount_;
    return true;
  }

 private:
  int amount_;
  int key_;
};

class EditHistoryTest : public ::testing::Test {
 protected:
  EditHistoryTest() {
    project.ModOptions.Number = 0;
    history.Clear();
  }
  void Push(const char* text, int amount, int key = -1) {
    history.Push(std::make_unique<CountCommand>(text, amount, key));
  }
  int Value() const { return project.ModOptions.Number; }

  Project project;
  test::FakeClock clock;
  test::FakeAutosave autosave;
  EditHistory history{project, clock, &autosave};
};

TEST_F(EditHistoryTest, PushRunsUndoRedoWalk) {
  int told = 0;
  auto c = history.Changed.Connect([&] { ++told; });
  Push("one", 1);
  Push("two", 10);
  EXPECT_EQ(Value(), 11);
  EXPECT_EQ(history.UndoText(), "two");
  EXPECT_FALSE(history.CanRedo());
  history.Undo();
  EXPECT_EQ(Value(), 1);
  EXPECT_EQ(history.RedoText(), "two");
  history.Undo();
  history.Undo();  // nothing left: no effect
  EXPECT_EQ(Value(), 0);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoText(), "");
  history.Redo();
  EXPECT_EQ(Value(), 1);
  // A new step after an undo drops the steps that could be redone.
  Push("three", 100);
  EXPECT_EQ(Value(), 101);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(told, 6);  // an undo with nothing to undo tells nobody
  EXPECT_TRUE(autosave.running);  // every step arms the auto-save
}

TEST_F(EditHistoryTest, MergingStopsAtASealOrTheSavedState) {
  Push("typing", 1, 7);
  Push("typing", 2, 7);
  EXPECT_EQ(history.Count(), 1);
  Push("other", 5, 8);
  EXPECT_EQ(history.Count(), 2);
  history.SealTop();
  Push("other", 5, 8);
  EXPECT_EQ(history.Count(), 3);
  history.SetClean();
  Push("other", 5, 8);
  EXPECT_EQ(history.Count(), 4);
  history.Undo();
  EXPECT_EQ(Value(), 13);
  // After an undo a new edit never merges into the step before it.
  Push("other", 1, 8);
  EXPECT_EQ(history.Count(), 4);
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ(Value(), 3);
}

TEST_F(EditHistoryTest, GroupsAreOneStepAndEmptyGroupsLeaveNone) {
  history.BeginGroup("Import");
  Push("a", 1);
  history.BeginGroup("inner");
  Push("b", 2);
  history.EndGroup();
  EXPECT_FALSE(history.CanUndo());  // no undo inside a group
  Push("c", 4);
  history.EndGroup();
  EXPECT_EQ(Value(), 7);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.UndoText(), "Import");
  history.Undo();
  EXPECT_EQ(Value(), 0);
  history.Redo();
  EXPECT_EQ(Value(), 7);
  history.BeginGroup("Nothing");
  history.EndGroup();
  EXPECT_EQ(history.Count(), 1);
  history.EndGroup();  // unmatched: ignored
  EXPECT_EQ(history.Count(), 1);
}

TEST_F(EditHistoryTest, CleanStateRestoresTheSavedStamps) {
  clock.seconds = 100;
  Push("a", 1);
  clock.seconds = 200;
  MarkChanged(project, 0, -1, clock);
  history.SetClean();
  const ChangeStamps saved = project.Stamps;
  clock.seconds = 300;
  Push("b", 1);
  EXPECT_EQ(project.Stamps.Minor[0], 300);
  history.Undo();
  EXPECT_EQ(project.Stamps, saved);
  EXPECT_TRUE(history.IsClean());
  clock.seconds = 400;
  history.Undo();
  EXPECT_EQ(project.Stamps.Minor[0], 400);
  EXPECT_FALSE(history.IsClean());
  // A new step where a redo would have led back to the saved state: the
  // saved state can no longer be reached.
  Push("c", 1);
  history.Undo();
  EXPECT_FALSE(history.IsClean());
  history.Clear();
  EXPECT_TRUE(history.IsClean());
  EXPECT_EQ(history.Count(), 0);
}

}  // namespace
}  // namespace qlmw
