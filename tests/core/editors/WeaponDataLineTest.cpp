// "Apply" of the weapon data line: the weapon read from the line replaces
// the listed weapon, as one undo step, without giving two weapons one ID
// and without bringing in what the project file would not keep.

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/WeaponDataLine.h"
#include "editors/WeaponFieldTable.h"
#include "model/WeaponFields.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;

class WeaponDataLineTest : public ::testing::Test {
 protected:
  WeaponDataLineTest() : standard(test::TinyStandard()), model(project, standard, clock, nullptr, &history) {
    NewProject(project, standard, "Tiny.sdb", clock);
    model.AddFromDefault(1, 2, AddMode::Duplicate, "Cannon1");  // position 1
    model.AddFromDefault(1, 3, AddMode::Duplicate, "Laser1");   // position 2
    history.Clear();
  }
  const ItemRecord& Listed(int pos) {
    return project.Data.Table(1).Items[static_cast<std::size_t>(model.SlotOf(1, pos))];
  }

  DataSet standard;
  Project project;
  test::FakeClock clock;
  EditHistory history{project, clock};
  EditorModel model;
};

TEST_F(WeaponDataLineTest, AnotherListedWeaponsIdIsRefusedByName) {
  ItemRecord read = Listed(1);
  read.ID = "Laser1";
  read.SetParm(wp::kFirepower, 77);
  const FlowResult r = ApplyWeaponDataLine(model, 1, read);
  EXPECT_FALSE(r.Changed);
  EXPECT_EQ(r.LastStatus(), "4|The data line was not applied: \"Laser1\" is the ID of another weapon of this project");
  EXPECT_EQ(Listed(1).ID, "Cannon1");
  EXPECT_EQ(Listed(1).Parm(wp::kFirepower), 40);
  EXPECT_FALSE(history.CanUndo());
}

// A new ID renames the weapon as the ID box does: an unlisted default of
// that ID is where the weapon goes, and one undo takes it all back.
TEST_F(WeaponDataLineTest, ANewIdRenamesInOneStep) {
  ASSERT_EQ(model.Remove(1, 2).Changed, true);  // Laser1 is an unlisted default again
  const ItemRecord before = Listed(1);
  ItemRecord read = before;
  read.ID = "Laser1";
  read.SetParm(wp::kFirepower, 77);
  const FlowResult r = ApplyWeaponDataLine(model, 1, read);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(Listed(1).ID, "Laser1");
  EXPECT_EQ(model.SlotOf(1, 1), 3);  // the slot of the standard's Laser1
  EXPECT_EQ(Listed(1).Parm(wp::kFirepower), 77);
  int laser = 0;
  for (const ItemRecord& w : project.Data.Table(1).Items) laser += w.ID == "Laser1";
  EXPECT_EQ(laser, 1);
  history.Undo();
  EXPECT_EQ(Listed(1), before);
}

// Values the boxes refuse keep the weapon's own; the status names why.
TEST_F(WeaponDataLineTest, ValuesAProjectFileCannotKeepAreNotTaken) {
  ItemRecord read = Listed(1);
  read.SetParm(wp::kSystemPoints, 12);
  read.SetParm(wp::kVtolRuns, -4);
  read.SetParm(wp::kFirepower, 55);
  const FlowResult r = ApplyWeaponDataLine(model, 1, read);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(Listed(1).Parm(wp::kFirepower), 55);
  EXPECT_EQ(Listed(1).Parm(wp::kSystemPoints), 0);
  EXPECT_EQ(Listed(1).Parm(wp::kVtolRuns), 0);
  EXPECT_EQ(r.LastStatus(), "4|Data line applied; " + std::string(kWeaponNegativePayloadNotKept) + "; " +
                                std::string(kWeaponSystemPointsNotKept));
}

}  // namespace
}  // namespace qlmw
