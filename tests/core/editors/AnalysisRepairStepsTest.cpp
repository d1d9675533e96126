// The analysis' repairs are one step of the edit history: undone and redone
// together, and the change counter moves with them.

#include <gtest/gtest.h>

#include "core/compile/validation/ValidationFixture.h"
#include "editors/AnalysisRepairSteps.h"
#include "editors/EditHistory.h"
#include "editors/ItemSwapCommand.h"
#include "support/FakeClock.h"

namespace qlmw::test {
namespace {

// Sets up two faults on customised items: a salvo size of 1 on Gun and a limit of 9 on Factory.
// Analyse repairs both in the project itself, which is why the repaired copy is taken after it.
TEST(AnalysisRepairSteps, RepairsUndoAndRedoAsOneStep) {
  Project p = CleanProject();
  ItemOf(p, Family::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  ItemOf(p, Family::Structures, "Factory").SetParm(structure_parm::kLimit, 9);
  Customise(p, Family::Weapons, "Gun");
  Customise(p, Family::Structures, "Factory");
  FakeClock clock;
  EditHistory history(p, clock);
  const DataSet faulty = p.Data;

  ValidationResult r = Analyse(p);
  ASSERT_EQ(r.Repairs.size(), 2u);
  const DataSet repaired = p.Data;
  // Record only adds the step, without applying the repairs again: the data stays as Analyse left
  // it.
  AnalysisRepairSteps::Record(history, r);
  EXPECT_EQ(p.Data, repaired);
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history.UndoText(), AnalysisRepairSteps::kText);
  // Recording stamps the weapons family with the fake clock's time.
  EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(Family::Weapons)], clock.seconds);

  std::uint64_t counter = p.ChangeCounter;
  history.Undo();
  EXPECT_EQ(p.Data, faulty);
  EXPECT_NE(p.ChangeCounter, counter) << "an analysis made before the undo is stale";
  counter = p.ChangeCounter;
  history.Redo();
  EXPECT_EQ(p.Data, repaired);
  EXPECT_NE(p.ChangeCounter, counter);
}

// An analysis with nothing to repair leaves the history empty.
TEST(AnalysisRepairSteps, NoRepairsNoStep) {
  Project p = CleanProject();
  FakeClock clock;
  EditHistory history(p, clock);
  AnalysisRepairSteps::Record(history, Analyse(p));
  EXPECT_EQ(history.Count(), 0);
}

// Undoing back to the saved state must still change the counter, so that an analysis made before
// the undo counts as stale.
TEST(EditHistory, UndoBackToTheSavedStateStillMovesTheChangeCounter) {
  Project p = CleanProject();
  FakeClock clock;
  EditHistory history(p, clock);
  history.SetClean();
  Customise(p, Family::Weapons, "Gun");
  ItemRecord changed = ItemOf(p, Family::Weapons, "Gun");
  changed.SetParm(weapon_parm::kLongRange, 999);
  history.Push(std::make_unique<ItemSwapCommand>("Long Range of Gun", 1, SlotOf(p, Family::Weapons, "Gun"), changed));
  std::uint64_t counter = p.ChangeCounter;
  history.Undo();
  EXPECT_TRUE(history.IsClean());
  EXPECT_NE(p.ChangeCounter, counter);
}

}  // namespace
}  // namespace qlmw::test
