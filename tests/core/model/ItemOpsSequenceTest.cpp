// A scripted project session: every step is followed by a check of the
// invariants that tie the project's data set to the standard.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "ModelTestData.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

using testdata::MakeDefaults;
using testdata::Rec;

// Family numbers for the two tables the scripts use.
constexpr int kWp = 1;
constexpr int kSr = 2;

// Checks every rule that must hold between a project and its standard.
void CheckInvariants(const Project& project, const DataSet& defaults, const std::string& where) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    SCOPED_TRACE(where + ", family " + std::to_string(f));
    const FamilyTable& t = project.Data.Table(f);
    const FamilyTable& d = defaults.Table(f);
    const int dCount = d.SlotCount();
    ASSERT_GE(t.SlotCount(), dCount);
    std::set<int> listedSlots;
    std::set<std::string> listedIds;
    for (int p = 1; p <= t.ListCount(); ++p) {
      const int s = t.IndexList[static_cast<std::size_t>(p)];
      ASSERT_GE(s, 1) << "position " << p;
      ASSERT_LE(s, t.SlotCount()) << "position " << p;
      const ItemRecord& item = t.Items[static_cast<std::size_t>(s)];
      EXPECT_EQ(item.ListPos, p) << item.ID;
      EXPECT_FALSE(item.ID.empty()) << "position " << p;
      EXPECT_TRUE(listedIds.insert(item.ID).second) << "duplicate listed ID " << item.ID;
      EXPECT_TRUE(listedSlots.insert(s).second) << "slot listed twice " << s;
    }
    std::set<std::string> slotIds;
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const std::string& id = t.Items[static_cast<std::size_t>(s)].ID;
      EXPECT_TRUE(id.empty() || slotIds.insert(id).second) << "ID in two slots: " << id;
      const bool listed = listedSlots.count(s) != 0;
      if (s <= dCount && !listed) {
        EXPECT_EQ(t.Items[static_cast<std::size_t>(s)], d.Items[static_cast<std::size_t>(s)]) << "slot " << s;
      }
      if (s > dCount) {
        EXPECT_TRUE(listed) << "unlisted slot above the defaults: " << s;
      }
    }
  }
}

// Follows IndexList from each position to its slot and collects the IDs in list order.
std::vector<std::string> ListedIds(const Project& project, int family) {
  std::vector<std::string> ids;
  const FamilyTable& t = project.Data.Table(family);
  for (int p = 1; p <= t.ListCount(); ++p) ids.push_back(t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(p)])].ID);
  return ids;
}

enum class Op { Add, AddFromProject, Remove, Rename, Reset, Rebase };

// The meaning of expected depends on the operation. An add gives the list position, or -1 for an
// ID not found. A remove gives 0, or -1 for a bad position. A rename gives the slot the item ends
// in, 0 when the ID is refused, or -1 for position 0.
struct Step {
  Op op;
  int family;
  std::string id;  // item to add, or new ID for a rename
  int position;    // position for remove / rename
  AddMode mode;
  PromptAnswer answer;
  int expected;    // result of the operation (slot, position, 0/-1)
  std::vector<std::string> weapons;
  std::vector<std::string> sensors;
};

// Weapons fill slots 1 to 5 in this order, and the two sensors fill slots 1 and 2.
DataSet StandardA() {
  DataSet d = MakeDefaults(kWp, {"MG1Mk1", "MG2Mk1", "Cannon1", "Rocket1", "Laser1"});
  for (const char* id : {"Sens1", "Sens2"}) d.Table(kSr).Items.push_back(Rec(kSr, id, 7));
  return d;
}

// Standard B puts the same weapon IDs in different slots (Cannon1 first, MG1Mk1 second), adds
// Howitzer1 and lacks MG2Mk1, Rocket1, Laser1 and Sens1.
DataSet StandardB() {
  DataSet d = MakeDefaults(kWp, {"Cannon1", "MG1Mk1", "Howitzer1"});
  d.Table(kSr).Items.push_back(Rec(kSr, "Sens2", 9));
  return d;
}

TEST(ItemOpsSequence, AddDuplicateRenameRemoveResetRebaseKeepInvariants) {
  using A = AddMode;
  const PromptAnswer Y = PromptAnswer::Yes;
  const PromptAnswer N = PromptAnswer::No;
  // Traced through the script: Keep on an ID already listed returns its position without adding it
  // again, and Duplicate appends "-2", "-3" and so on, even onto a copied ID ("MG1Mk1-3-2").
  // Renames to a listed ID, to "" or to "0" return 0 and change nothing. After the removals
  // MG1Mk1-3 sits in slot 6. MG1Custom gets slot 7, Laser1 takes its own standard slot 5, and MGX
  // then lands in 6, the slot MG1Mk1-3 left. Replace on a listed ID keeps its position 4.
  const std::vector<Step> steps = {
      {Op::Add, kWp, "MG1Mk1", 0, A::Keep, N, 1, {"MG1Mk1"}, {}},
      {Op::Add, kWp, "MG1Mk1", 0, A::Keep, N, 1, {"MG1Mk1"}, {}},
      {Op::Add, kWp, "MG1Mk1", 0, A::Duplicate, N, 2, {"MG1Mk1", "MG1Mk1-2"}, {}},
      {Op::Add, kWp, "MG1Mk1", 0, A::Duplicate, N, 3, {"MG1Mk1", "MG1Mk1-2", "MG1Mk1-3"}, {}},
      {Op::Add, kWp, "Cannon1", 0, A::Keep, N, 4, {"MG1Mk1", "MG1Mk1-2", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Add, kWp, "Missing", 0, A::Keep, N, -1, {"MG1Mk1", "MG1Mk1-2", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::AddFromProject, kWp, "MG1Mk1-3", 0, A::Duplicate, N, 5,
       {"MG1Mk1", "MG1Mk1-2", "MG1Mk1-3", "Cannon1", "MG1Mk1-3-2"}, {}},
      // An added item below other added items: the rest keep their records.
      {Op::Remove, kWp, "", 2, A::Keep, N, 0, {"MG1Mk1", "MG1Mk1-3", "Cannon1", "MG1Mk1-3-2"}, {}},
      {Op::Remove, kWp, "", 4, A::Keep, N, 0, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Remove, kWp, "", 9, A::Keep, N, -1, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Rename, kWp, "MG1Mk1-3", 1, A::Keep, N, 0, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Rename, kWp, "", 1, A::Keep, N, 0, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Rename, kWp, "0", 1, A::Keep, N, 0, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Rename, kWp, "X", 0, A::Keep, N, -1, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      {Op::Rename, kWp, "MG1Mk1", 1, A::Keep, N, 1, {"MG1Mk1", "MG1Mk1-3", "Cannon1"}, {}},
      // Renaming a customised default: the copy goes to a new slot.
      {Op::Rename, kWp, "MG1Custom", 1, A::Keep, N, 7, {"MG1Custom", "MG1Mk1-3", "Cannon1"}, {}},
      // An added item renamed to an untouched default's ID takes that slot.
      {Op::Rename, kWp, "Laser1", 2, A::Keep, N, 5, {"MG1Custom", "Laser1", "Cannon1"}, {}},
      {Op::Rename, kWp, "MGX", 1, A::Keep, N, 6, {"MGX", "Laser1", "Cannon1"}, {}},
      {Op::Add, kSr, "Sens2", 0, A::Keep, N, 1, {"MGX", "Laser1", "Cannon1"}, {"Sens2"}},
      {Op::Add, kWp, "Rocket1", 0, A::Replace, N, 4, {"MGX", "Laser1", "Cannon1", "Rocket1"}, {"Sens2"}},
      {Op::Add, kWp, "Rocket1", 0, A::Replace, N, 4, {"MGX", "Laser1", "Cannon1", "Rocket1"}, {"Sens2"}},
      // Standard B lacks Laser1 and Rocket1: they follow its items.
      {Op::Rebase, 0, "", 0, A::Keep, N, 0, {"MGX", "Laser1", "Cannon1", "Rocket1"}, {"Sens2"}},
      {Op::Remove, kWp, "", 3, A::Keep, N, 0, {"MGX", "Laser1", "Rocket1"}, {"Sens2"}},
      {Op::Add, kWp, "Howitzer1", 0, A::Duplicate, N, 4, {"MGX", "Laser1", "Rocket1", "Howitzer1"}, {"Sens2"}},
      {Op::Reset, kSr, "", 0, A::Keep, N, 0, {"MGX", "Laser1", "Rocket1", "Howitzer1"}, {"Sens2"}},
      {Op::Reset, kWp, "", 0, A::Keep, Y, 0, {}, {"Sens2"}},
  };

  const DataSet a = StandardA();
  const DataSet b = StandardB();
  // Points at the standard in force. Rebase switches it, and every later call and invariant check
  // uses the new one.
  const DataSet* current = &a;
  Project project;
  testdata::FakeClock clock;
  NewProject(project, a, "A.sdb", clock);
  CheckInvariants(project, *current, "new project");

  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& st = steps[i];
    const std::string where = "step " + std::to_string(i + 1);
    SCOPED_TRACE(where);
    int result = 0;
    switch (st.op) {
      case Op::Add:
        // A plain add copies from the standard; AddFromProject copies an item already in the
        // project's own data.
        result = AddToProject(project, *current, st.family, *current, st.id, st.mode);
        break;
      case Op::AddFromProject: {
        result = AddToProject(project, *current, st.family, project.Data, st.id, st.mode);
        break;
      }
      case Op::Remove:
        result = RemoveFromProject(project, *current, st.family, st.position);
        break;
      case Op::Rename:
        result = ChangeID(project, *current, st.family, st.position, st.id);
        break;
      case Op::Reset:
        // A reset goes through only when the scripted answer is Yes, so the sensor reset answered
        // No leaves Sens2 listed.
        if (st.answer == PromptAnswer::Yes) { EXPECT_TRUE(ReplaceFamily(project, *current, st.family)); }
        break;
      case Op::Rebase:
        RebaseProject(project, b);
        current = &b;
        break;
    }
    // Reset and Rebase leave result at 0, which is what their rows expect.
    EXPECT_EQ(result, st.expected);
    EXPECT_EQ(ListedIds(project, kWp), st.weapons);
    EXPECT_EQ(ListedIds(project, kSr), st.sensors);
    CheckInvariants(project, *current, where);
  }
}

// The content that travels with an item survives every move it makes.
TEST(ItemOpsSequence, ListedRecordsKeepTheirOwnValues) {
  // Each listed weapon is marked in parameter 5 by its list position, and the marks must follow
  // their items through a removal and a rebase.
  const DataSet a = StandardA();
  Project project;
  testdata::FakeClock clock;
  NewProject(project, a, "A.sdb", clock);
  auto& wp = project.Data.Table(kWp);
  // Duplicating an unlisted default takes that default's own slot (2, then Cannon1's 3); further
  // copies get new slots 6 and 7.
  ASSERT_EQ(AddToProject(project, a, kWp, a, "MG2Mk1", AddMode::Duplicate), 1);   // slot 2
  ASSERT_EQ(AddToProject(project, a, kWp, a, "MG2Mk1", AddMode::Duplicate), 2);   // slot 6
  ASSERT_EQ(AddToProject(project, a, kWp, a, "MG2Mk1", AddMode::Duplicate), 3);   // slot 7
  ASSERT_EQ(AddToProject(project, a, kWp, a, "Cannon1", AddMode::Duplicate), 4);  // slot 3
  auto listed = [&](int p) -> ItemRecord& {
    return wp.Items[static_cast<std::size_t>(wp.IndexList[static_cast<std::size_t>(p)])];
  };
  for (int p = 1; p <= 4; ++p) listed(p).SetParm(5, 100 + p);
  // Slot 6 is an added item below another added item.
  ASSERT_EQ(wp.IndexList[2], 6);
  ASSERT_EQ(RemoveFromProject(project, a, kWp, 2), 0);
  const std::vector<int> marks = {101, 103, 104};
  auto checkMarks = [&] {
    ASSERT_EQ(wp.ListCount(), 3);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(listed(p).Parm(5), marks[static_cast<std::size_t>(p - 1)]) << listed(p).ID;
  };
  checkMarks();
  RebaseProject(project, StandardB());
  checkMarks();
  CheckInvariants(project, StandardB(), "after rebase");
}

// A long seeded random walk over the same operations: whatever the order,
// the invariants hold after every step.
TEST(ItemOpsSequence, RandomWalkKeepsInvariants) {
  // A fixed seed makes the 3000-step walk repeat exactly. The pool holds IDs found in both
  // standards, in only one, in neither, a suffixed copy name, and "" and "0", which renames
  // refuse.
  const DataSet a = StandardA();
  const DataSet b = StandardB();
  const DataSet* current = &a;
  Project project;
  testdata::FakeClock clock;
  NewProject(project, a, "A.sdb", clock);
  const std::vector<std::string> pool = {"MG1Mk1", "MG2Mk1", "Cannon1", "Rocket1", "Laser1", "Howitzer1",
                                         "Sens1",  "Sens2",  "New1",    "New2",    "MG1Mk1-2", "", "0"};
  std::mt19937 rng(20261212);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int step = 1; step <= 3000; ++step) {
    const int family = pick(2) == 0 ? kWp : kSr;
    const std::string& id = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
    const int k = project.Data.Table(family).ListCount();
    // The range 0 to k + 1 includes the invalid positions 0 and one past the end.
    const int position = pick(k + 2);  // includes 0 and one past the end
    // Of ten outcomes, three add from the standard, one adds from the project, two remove, two
    // rename, one resets (only one time in 20) and one rebases (only one time in 5).
    switch (pick(10)) {
      case 0: case 1: case 2:
        AddToProject(project, *current, family, *current, id, static_cast<AddMode>(pick(3)));
        break;
      case 3:
        AddToProject(project, *current, family, project.Data, id, static_cast<AddMode>(pick(3)));
        break;
      case 4: case 5:
        RemoveFromProject(project, *current, family, position);
        break;
      case 6: case 7: {
        const int before = project.Data.Table(family).ListCount();
        ChangeID(project, *current, family, position, id);
        // A rename must never change the list length, whether it succeeds or is refused.
        EXPECT_EQ(project.Data.Table(family).ListCount(), before);
        break;
      }
      case 8:
        if (pick(20) == 0) ReplaceFamily(project, *current, family);
        break;
      default:
        if (pick(5) == 0) {
          current = current == &a ? &b : &a;
          const int listed = project.Data.Table(kWp).ListCount() + project.Data.Table(kSr).ListCount();
          RebaseProject(project, *current);
          // A rebase must keep every listed item, including those the new standard lacks.
          EXPECT_EQ(project.Data.Table(kWp).ListCount() + project.Data.Table(kSr).ListCount(), listed);
        }
        break;
    }
    CheckInvariants(project, *current, "random step " + std::to_string(step));
    // The walk stops at the first failure so that one broken invariant does not repeat over
    // thousands of steps.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace qlmw
