// The project's change counter: every change and every rebase gives it a
// value never seen before, whatever the clock says.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ModelTestData.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

using testdata::FakeClock;
using testdata::MakeDefaults;

// One operation applied to a project that has already seen a change; raises says whether the
// counter must then be higher than before.
struct CounterCase {
  const char* name;
  std::function<void(Project&, FakeClock&)> step;
  bool raises;
};

// The rows cover edits, a reset after a load or save, a rebase and a new project, all of which
// must raise the counter. A change kind of 0 must leave it alone, and so must area 17, which the
// row name marks as out of range, while areas 1, 12 and kAreaTerrain are accepted.
const CounterCase kSteps[] = {
    {"minor_edit", [](Project& p, FakeClock& c) { MarkChanged(p, 1, 1, c); }, true},
    {"major_edit", [](Project& p, FakeClock& c) { MarkChanged(p, 12, 2, c); }, true},
    {"table_edit", [](Project& p, FakeClock& c) { MarkChanged(p, kAreaTerrain, 1, c); }, true},
    {"reset_after_load_or_save", [](Project& p, FakeClock& c) { MarkChanged(p, 0, -1, c); }, true},
    {"rebase", [](Project& p, FakeClock&) { RebaseProject(p, MakeDefaults(1, {"A", "B"})); }, true},
    {"new_project", [](Project& p, FakeClock& c) { NewProject(p, MakeDefaults(1, {"A"}), "S.sdb", c); }, true},
    {"kind_zero_is_no_change", [](Project& p, FakeClock& c) { MarkChanged(p, 1, 0, c); }, false},
    {"area_out_of_range", [](Project& p, FakeClock& c) { MarkChanged(p, 17, 1, c); }, false},
};

class ChangeCounter : public testing::TestWithParam<CounterCase> {};

// The fake clock never advances, so every step happens in the same second and only the counter can
// tell the changes apart.
TEST_P(ChangeCounter, RaisedByEveryChangeEvenInTheSameSecond) {
  FakeClock clock;  // never moves: the stamps cannot tell these changes apart
  Project p;
  p.Data = MakeDefaults(1, {"A"});
  // Gives the project a counter value to compare against before the step runs.
  MarkChanged(p, 1, 1, clock);
  std::uint64_t before = p.ChangeCounter;
  GetParam().step(p, clock);
  if (GetParam().raises) {
    EXPECT_GT(p.ChangeCounter, before);
  } else {
    EXPECT_EQ(p.ChangeCounter, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ChangeCounter, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// A project read from a file starts its counter afresh, yet once it replaces the open project it
// must not repeat the value the open one had shown. A hundred new projects, each changed once,
// must all hold different values, so the counter cannot start from one fixed number for every
// project.
TEST(ChangeCounter, AProjectThatReplacesAnotherNeverRepeatsItsValue) {
  FakeClock clock;
  Project open;
  MarkChanged(open, 1, 1, clock);
  std::uint64_t seen = open.ChangeCounter;
  Project loaded;  // read from a file: its counter starts afresh
  MarkChanged(loaded, 0, -1, clock);
  // Assignment brings the loaded project's counter along, and that value must differ from the one
  // seen before.
  open = loaded;
  EXPECT_NE(open.ChangeCounter, seen);
  std::set<std::uint64_t> values;
  for (int i = 0; i < 100; ++i) {
    Project p;
    MarkChanged(p, 1, 1, clock);
    values.insert(p.ChangeCounter);
  }
  EXPECT_EQ(values.size(), 100u);
}

}  // namespace
}  // namespace qlmw
