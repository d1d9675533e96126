// A seeded random walk of every kind of edit, list change and compound
// action; after each step the data set is remembered, then the whole walk
// is undone and redone, every intermediate state compared.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Extends the tiny standard so the walk has more items to pick from. It adds six family-1 items,
// Gun4 to Gun9, each with parm 21 set to i times 7 (Gun4 gets 28, Gun9 gets 63). It also adds
// three family-6 items, Brain3 to Brain5.
DataSet WalkStandard() {
  DataSet d = test::TinyStandard();
  for (int i = 4; i <= 9; ++i) {
    ItemRecord w = test::MakeItem(1, "Gun" + std::to_string(i), "Gun number " + std::to_string(i));
    w.SetParm(21, i * 7);
    d.Table(1).Items.push_back(w);
  }
  for (int i = 3; i <= 5; ++i) d.Table(6).Items.push_back(test::MakeItem(6, "Brain" + std::to_string(i), "Boss"));
  return d;
}

class UndoWalk : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoWalk, EveryStateComesBackInBothDirections) {
  const DataSet standard = WalkStandard();
  Project project;
  test::FakeClock clock;
  NewProject(project, standard, "Walk.sdb", clock);
  EditHistory history(project, clock);
  EditorModel model(project, standard, clock, nullptr, &history);
  std::mt19937 rng(GetParam());
  // Returns a value in [0, n) from the seeded generator. For n of zero or less it returns 0
  // without drawing, so an empty list still yields a usable argument.
  auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); };

  // states[i] is the data expected at history index i, and states[0] is the freshly created
  // project. The checks below keep states.size() equal to Index() + 1.
  std::vector<DataSet> states{project.Data};
  for (int step = 0; step < 300; ++step) {
    // One draw in three works on family 6; the rest work on family 1.
    const int family = pick(3) == 0 ? 6 : 1;
    const int count = project.Data.Table(family).ListCount();
    // pos is a 1-based list position. With an empty list, pick(1) gives 0, so pos is 1.
    const int pos = 1 + pick(std::max(count, 1));
    // The index before the step tells whether the step added a history entry, merged into the top
    // entry or did nothing.
    const int before = history.Index();
    switch (pick(12)) {
      case 0:
      case 1: model.AddFromDefault(family, 1 + pick(standard.Table(family).SlotCount()),
                                   pick(2) ? AddMode::Duplicate : AddMode::Replace, "x"); break;
      case 2: model.Remove(family, pos); break;
      case 3: model.Rename(family, pos, "Id" + std::to_string(pick(6)), kRefuseIdStatus); break;
      case 4: model.Duplicate(family, pos); break;
      case 5: model.ResetItem(family, pos); break;
      // DeleteAll runs only when a second one-in-six draw also comes up 0.
      case 6: if (pick(6) == 0) model.DeleteAll(family, "done"); break;
      case 7:
        model.Apply(ItemEdit{family, pos, {FieldPart::Parm, 1 + pick(3), 0}, {pick(1000), ""}});
        // Half of the parm edits seal the top entry. An unsealed one may have the next edit merged
        // into it, which the bookkeeping after the switch handles.
        if (pick(2)) history.SealTop();
        break;
      case 8: model.Apply(ItemEdit{family, pos, {FieldPart::Name, 0, 0}, {0, "N" + std::to_string(pick(9))}}); break;
      case 9:
        if (pick(2)) model.SetWarheadCell(1 + pick(6), 1 + pick(13), static_cast<std::int16_t>(pick(300)));
        else model.SetTerrainCell(pick(9), pick(13), static_cast<std::int16_t>(pick(300)));
        break;
      case 10:
        model.EditItem(family, pos, "Several", [&](ItemRecord& r) {
          r.SetParm(2, pick(50));
          r.Flags ^= 0x400;
        });
        break;
      case 11:
        // Record wraps direct changes to project data, an add and a default-system change, as one
        // history step named "Import".
        model.Record("Import", [&] {
          AddToProject(project, standard, 1, standard, "Gun" + std::to_string(4 + pick(6)), AddMode::Replace);
          project.Data.DefaultSystems[static_cast<std::size_t>(pick(3))] = "S" + std::to_string(pick(4));
        });
        break;
    }
    // Now and then go back a few steps and carry on from there.
    if (pick(25) == 0) {
      // Capping by Index() keeps Undo from being asked to go below index 0.
      const int back = std::min(history.Index(), 1 + pick(4));
      for (int i = 0; i < back; ++i) history.Undo();
      // Trimming to Index() + 1 drops the undone states, so later steps append from the state
      // undone to.
      states.resize(static_cast<std::size_t>(history.Index()) + 1);
      ASSERT_EQ(project.Data, states.back()) << "seed " << GetParam() << " step " << step;
      continue;
    }
    // A step that raised the index appends a state. Otherwise, while the index still points at the
    // last state, that state is overwritten. This covers an edit merged into the top entry as well
    // as a step that changed nothing.
    if (history.Index() > before) states.push_back(project.Data);
    else if (history.Index() == static_cast<int>(states.size()) - 1) states.back() = project.Data;  // merged
    ASSERT_EQ(static_cast<int>(states.size()), history.Index() + 1) << "step " << step;
  }
  // Walks back to index 0, checking every intermediate data set on the way.
  for (int i = history.Index(); i > 0; --i) {
    history.Undo();
    ASSERT_EQ(project.Data, states[static_cast<std::size_t>(i - 1)]) << "undo to " << i - 1;
  }
  // With everything undone, the data must equal the standard the project was created from.
  EXPECT_EQ(project.Data, standard);
  // Redoes every stored step in order and compares against the same states.
  for (int i = 1; i < static_cast<int>(states.size()); ++i) {
    history.Redo();
    ASSERT_EQ(project.Data, states[static_cast<std::size_t>(i)]) << "redo to " << i;
  }
}

// Each seed drives a different 300-step walk.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoWalk, ::testing::Values(1u, 7u, 42u, 2026u));

}  // namespace
}  // namespace qlmw
