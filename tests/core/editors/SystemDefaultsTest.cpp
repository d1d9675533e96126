// The project's default internal systems as the systems editor sets them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/SystemDefaults.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// One row per item type: stored is the default-system value that ticking produces, or nullopt when
// the tick stores nothing.
struct TickCase {
  const char* what;
  int type;
  bool ticked;
  std::optional<std::string> stored;
};

class DefaultTypeTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(DefaultTypeTickTest, OnlyInternalSystemsBecomeDefaults) {
  const TickCase& c = GetParam();
  ItemRecord item = test::MakeItem(3, "Jam1", "Jammer");
  // Parm 1 holds the system type, and only type 0 counts as internal in these cases.
  item.SetParm(1, c.type);
  EXPECT_EQ(SystemDefaults::TickedValue(item, c.ticked), c.stored) << c.what;
}

// Ticking an internal system stores its ID, and unticking stores an empty string. Any other type,
// such as 1 or 4, yields nullopt whether ticked or not.
INSTANTIATE_TEST_SUITE_P(Ticks, DefaultTypeTickTest,
                         ::testing::Values(TickCase{"internal ticked", 0, true, "Jam1"},
                                           TickCase{"internal unticked", 0, false, ""},
                                           TickCase{"turret ticked", 1, true, std::nullopt},
                                           TickCase{"turret unticked", 1, false, std::nullopt},
                                           TickCase{"sensor turret type 4", 4, true, std::nullopt}));

TEST(SystemDefaultsTest, EntriesOfTheFamilies) {
  // Families 2, 3 and 4 map to default slots 0, 1 and 2, and back again.
  const std::pair<int, int> pairs[] = {{2, 0}, {3, 1}, {4, 2}};
  for (const auto& [family, index] : pairs) {
    EXPECT_EQ(SystemDefaults::IndexOf(family), index);
    EXPECT_EQ(SystemDefaults::FamilyOf(index), family);
  }
  // Other families have no slot (-1), and slots outside 0 to 2 map back to family 0.
  EXPECT_EQ(SystemDefaults::IndexOf(5), -1);
  EXPECT_EQ(SystemDefaults::IndexOf(1), -1);
  EXPECT_EQ(SystemDefaults::FamilyOf(3), 0);
  EXPECT_EQ(SystemDefaults::FamilyOf(-1), 0);
}

TEST(SystemDefaultsTest, DefaultIsAnExactMatch) {
  DataSet d;
  // The comparison is case-sensitive, and an empty name is never a default, even against an empty
  // slot.
  d.DefaultSystems = {"Eye1", "", "Fix1"};
  EXPECT_TRUE(SystemDefaults::IsDefault(d, 2, "Eye1"));
  EXPECT_FALSE(SystemDefaults::IsDefault(d, 2, "eye1"));
  EXPECT_FALSE(SystemDefaults::IsDefault(d, 3, ""));
  EXPECT_TRUE(SystemDefaults::IsDefault(d, 4, "Fix1"));
  EXPECT_FALSE(SystemDefaults::IsDefault(d, 5, "Fix1"));
}

TEST(SystemDefaultsTest, PickerIsModifiedWhenTheProjectDiffersFromTheStandard) {
  DataSet standard;
  standard.DefaultSystems = {"Eye1", "ZNULLECM", "Fix1"};
  // The project starts as a copy of the standard. A change of case alone in slot 0 still counts as
  // modified, and so does clearing slot 2.
  DataSet project = standard;
  project.DefaultSystems[0] = "eye1";
  project.DefaultSystems[2] = "";
  EXPECT_EQ(SystemDefaults::PickerState(project, standard, 0), FieldState::Modified);
  EXPECT_EQ(SystemDefaults::PickerState(project, standard, 1), FieldState::Default);
  EXPECT_EQ(SystemDefaults::PickerState(project, standard, 2), FieldState::Modified);
}

// A change of default system marks the project changed as a value change of
// the system's family, as one step that undo takes back completely.
TEST(SystemDefaultsTest, ChangingADefaultMarksItsFamilyChangedInOneStep) {
  const DataSet standard = test::TinyStandard();
  Project project;
  test::FakeClock clock;
  NewProject(project, standard, "Tiny.sdb", clock);
  // History and model share the project and clock. SetClean marks this state as the one that the
  // three undos must restore.
  EditHistory history{project, clock};
  EditorModel model(project, standard, clock, nullptr, &history);
  history.SetClean();
  const ChangeStamps clean = project.Stamps;
  for (int index = 0; index < 3; ++index) {
    // Advancing 60 seconds per step means a stamp equals the clock only if this step wrote it.
    clock.Advance(60);
    const int family = SystemDefaults::FamilyOf(index);
    const std::uint64_t counter = project.ChangeCounter;
    // Each call must add one history entry and set the minor stamps of both the family and area 0
    // to the clock. It must leave the family's major stamp alone and change the change counter.
    ASSERT_TRUE(model.SetDefaultSystem(index, "X" + std::to_string(index)));
    EXPECT_EQ(history.Count(), index + 1);
    EXPECT_EQ(project.Stamps.Minor[static_cast<std::size_t>(family)], clock.seconds) << "family " << family;
    EXPECT_EQ(project.Stamps.Minor[0], clock.seconds);
    EXPECT_EQ(project.Stamps.Major[static_cast<std::size_t>(family)], clean.Major[static_cast<std::size_t>(family)]);
    EXPECT_NE(project.ChangeCounter, counter);
  }
  // Only the three system families were marked.
  for (int area = 1; area < kChangeAreas; ++area) {
    // Areas 2 to 4 are the system families, and area 0 is checked inside the loop above.
    if (area < 2 || area > 4) {
      EXPECT_EQ(project.Stamps.Minor[static_cast<std::size_t>(area)], clean.Minor[static_cast<std::size_t>(area)])
          << area;
    }
  }
  // Three undos, one per change, must bring back the standard defaults, the clean mark and the
  // original stamps.
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ(project.Data.DefaultSystems, standard.DefaultSystems);
  EXPECT_TRUE(history.IsClean());
  EXPECT_EQ(project.Stamps, clean);
}

}  // namespace
}  // namespace qlmw
