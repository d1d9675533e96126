/*
 * Drives the design-page edits of DesignEdits and EditorModel against a project built from a small
 * standard, checking both the stored values and the undo history after each call. The fixture
 * makes the standard and a new project, copies one chassis and one propulsion into it, then clears
 * the history and marks it clean. Propulsion graphics are triples of chassis ID, left file and
 * right file, which the Gfx calls add, change, purge and copy. Weight commits, the weakness chart,
 * Duplicate and ResetItemQuietly are checked the same way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editors/DesignEdits.h"
#include "editors/EditorModel.h"
#include "model/BodyFields.h"
#include "model/EffectiveTables.h"
#include "model/PropulsionGfx.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

using test::MakeItem;

ItemRecord Chassis(const std::string& id, const std::string& name, int weight, int engine) {
  ItemRecord c = MakeItem(8, id, name);
  c.SetParm(chassis_parm::kWeight, weight);
  c.SetParm(chassis_parm::kEngineOutput, engine);
  return c;
}

// The tiny standard with three chassis and a propulsion that has graphics
// for two of them.
DataSet DesignStandard() {
  DataSet d = test::TinyStandard();
  auto& b = d.Table(Family::Chassis).Items;
  b.push_back(MakeItem(8, "ZNULLBODY", "*Null Body*"));
  b.push_back(Chassis("Body1", "Viper", 1000, 600));
  b.push_back(Chassis("Body5REC", "Cobra", 2000, 900));
  auto& p = d.Table(Family::Propulsions).Items;
  p.push_back(MakeItem(9, "ZNULLPROP", "*Null Propulsion*"));
  ItemRecord wheels = MakeItem(9, "Wheels", "Wheels");
  wheels.SetParm(propulsion_parm::kType, 1);
  // AddGfxTriple returns the string index of the new triple's chassis ID, and the left and right
  // files sit in the next two strings. They are filled as L- and R- plus the ID so that copies can
  // be traced.
  for (const char* id : {"Body1", "Body5REC"}) {
    const int at = AddGfxTriple(wheels, id);
    wheels.Stris[static_cast<std::size_t>(at + 1)] = std::string("L-") + id;
    wheels.Stris[static_cast<std::size_t>(at + 2)] = std::string("R-") + id;
  }
  p.push_back(wheels);
  return d;
}

class DesignEditsTest : public ::testing::Test {
 protected:
  // Declaration order matters: project, clock and history are built before model takes their
  // references here. NewProject fills the project only after that.
  DesignEditsTest() : standard(DesignStandard()), model(project, standard, clock, nullptr, &history) {
    NewProject(project, standard, "Tiny.sdb", clock);
    model.AddFromDefault(8, 2, AddMode::Replace, " Viper");
    model.AddFromDefault(9, 2, AddMode::Replace, " Wheels");
    // Dropping the setup steps and marking the state clean makes history.Count() in each test
    // count only that test's own steps.
    history.Clear();
    history.SetClean();
  }
  const ItemRecord& Body() { return *model.ItemAt(8, 1); }
  const ItemRecord& Prop() { return *model.ItemAt(9, 1); }
  // Stores weight and engine in one edit and then clears the history, so a later commit is the
  // only step and undoing it returns to these values.
  void SetBody(int weight, int engine) {
    model.EditItem(8, 1, "setup", [&](ItemRecord& c) {
      c.SetParm(chassis_parm::kWeight, weight);
      c.SetParm(chassis_parm::kEngineOutput, engine);
    });
    history.Clear();
  }

  DataSet standard;
  Project project;
  test::FakeClock clock;
  EditHistory history{project, clock};
  EditorModel model;
};

struct WeightCase {
  const char* what;
  std::int32_t weight;  // stored
  std::int32_t engine;  // stored
  std::int32_t typed;
  bool lock;
  std::int32_t newEngine;
  const char* status;
};

class CommitWeightTest : public DesignEditsTest, public ::testing::WithParamInterface<WeightCase> {};

// In every case the typed weight is stored, and the engine changes only when it can be scaled; the
// status carries the failure. Both changes form one step, so a single undo restores the whole data
// set.
TEST_P(CommitWeightTest, WeightAndLockedEngineAreOneStep) {
  const WeightCase& c = GetParam();
  SetBody(c.weight, c.engine);
  const DataSet before = project.Data;
  const FlowResult r = DesignEdits::CommitWeight(model, 1, c.typed, c.lock);
  EXPECT_TRUE(r.Changed) << c.what;
  EXPECT_EQ(Body().Parm(chassis_parm::kWeight), c.typed) << c.what;
  EXPECT_EQ(Body().Parm(chassis_parm::kEngineOutput), c.newEngine) << c.what;
  EXPECT_EQ(r.LastStatus(), c.status) << c.what;
  ASSERT_EQ(history.Count(), 1) << c.what;
  history.Undo();
  EXPECT_TRUE(project.Data == before) << c.what;
}

// Expected engines are stored engine × typed ÷ stored weight, as in 600 × 2000 ÷ 1000 = 1200. A
// stored weight of 0 cannot be scaled, and 2,000,000,000 × 2 ÷ 1 does not fit, so both keep the
// engine and report.
INSTANTIATE_TEST_SUITE_P(
    Design, CommitWeightTest,
    ::testing::Values(
        WeightCase{"doubling keeps raw speed 60", 1000, 600, 2000, true, 1200, ""},
        WeightCase{"halving", 1000, 600, 500, true, 300, ""},
        WeightCase{"lock off leaves the engine", 1000, 600, 2000, false, 600, ""},
        WeightCase{"weight to 0", 1000, 600, 0, true, 0, ""},
        WeightCase{"stored weight 0 cannot scale", 0, 600, 2000, true, 600,
                   "4|Could not adjust engine power to match the change in weight"},
        // The engine does not fit its field: kept as it was, never clamped.
        WeightCase{"overflow keeps the engine", 1, 2000000000, 2, true, 2000000000,
                   "4|Could not adjust engine power to match the change in weight"},
        WeightCase{"negative stored weight gives engine 0", -1000, 600, 2000, true, 0, ""}));

// Committing the finished number once reads the stored values once: the
// half-typed values 2, 20 and 200 never reach the record.
TEST_F(DesignEditsTest, CommittedWeightDoesNotDrift) {
  // Committing the finished 2000 once scales the engine from the stored 1000 and 600.
  SetBody(1000, 600);
  DesignEdits::CommitWeight(model, 1, 2000, true);
  EXPECT_EQ(Body().Parm(chassis_parm::kEngineOutput), 1200);
  // Committing the same weight again changes nothing and adds no step.
  const FlowResult again = DesignEdits::CommitWeight(model, 1, 2000, true);
  EXPECT_FALSE(again.Changed);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(Body().Parm(chassis_parm::kEngineOutput), 1200);
}

TEST_F(DesignEditsTest, NoChassisNoEdit) {
  EXPECT_FALSE(DesignEdits::CommitWeight(model, 7, 2000, true).Changed);
  EXPECT_EQ(history.Count(), 0);
}

struct GfxChassisCase {
  const char* what;
  int triple;
  const char* chassis;
  const char* status;
  const char* stored;  // the triple's chassis afterwards
};

class GfxChassisTest : public DesignEditsTest, public ::testing::WithParamInterface<GfxChassisCase> {};

TEST_P(GfxChassisTest, AChassisHasOneTriple) {
  const GfxChassisCase& c = GetParam();
  // The wheels start with two triples, so AddGfx returns 3, and the new triple's chassis is "0".
  const int added = DesignEdits::AddGfx(model, 1);
  ASSERT_EQ(added, 3);
  const FlowResult r = DesignEdits::SetGfxChassis(model, 1, c.triple, c.chassis);
  EXPECT_EQ(r.LastStatus(), c.status) << c.what;
  EXPECT_EQ(Prop().Stri(GfxTripleIndex(c.triple)), c.stored) << c.what;
}

// IDs compare without case, so "body5rec" clashes with triple 2's Body5REC and is refused, leaving
// "0". Triple 1 may take "BODY1" because its only match is itself, and the ID is stored as typed.
INSTANTIATE_TEST_SUITE_P(
    Design, GfxChassisTest,
    ::testing::Values(GfxChassisCase{"a free chassis", 3, "ZNULLBODY", "", "ZNULLBODY"},
                      GfxChassisCase{"taken by triple 1", 3, "Body1", "4|This chassis already has graphics for this propulsion", "0"},
                      GfxChassisCase{"taken, other case", 3, "body5rec",
                                     "4|This chassis already has graphics for this propulsion", "0"},
                      GfxChassisCase{"its own chassis in other case", 1, "BODY1", "", "BODY1"}));

TEST_F(DesignEditsTest, SegmentBoxesStoreTrimmedAndEmptyAsZero) {
  // Names are trimmed before storing, and an empty or blank name stores "0". This test adds no
  // triple 3, so setting its file fails.
  ASSERT_TRUE(DesignEdits::SetGfxFile(model, 1, 2, GfxSide::Left, "  newleft.pie "));
  EXPECT_EQ(Prop().Stri(GfxTripleIndex(2) + 1), "newleft.pie");
  ASSERT_TRUE(DesignEdits::SetGfxFile(model, 1, 2, GfxSide::Right, ""));
  EXPECT_EQ(Prop().Stri(GfxTripleIndex(2) + 2), "0");
  ASSERT_TRUE(DesignEdits::SetGfxFile(model, 1, 1, GfxSide::Right, "   "));
  EXPECT_EQ(Prop().Stri(GfxTripleIndex(1) + 2), "0");
  EXPECT_FALSE(DesignEdits::SetGfxFile(model, 1, 3, GfxSide::Left, "x"));
}

TEST_F(DesignEditsTest, AddGfxTwiceLeavesOneNewTriple) {
  // The second call returns the same triple 3 without adding one or pushing a step. A propulsion
  // position with no record gives 0.
  EXPECT_EQ(DesignEdits::AddGfx(model, 1), 3);
  EXPECT_EQ(DesignEdits::AddGfx(model, 1), 3);
  EXPECT_EQ(GfxTripleCount(Prop()), 3);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(DesignEdits::AddGfx(model, 5), 0);
}

TEST_F(DesignEditsTest, RemoveGfxMovesLaterTriplesDown) {
  // Removing triple 1 moves Body5REC's triple down to strings 2 to 4. With one triple left, triple
  // 2 no longer exists and removal fails; undo puts Body1 back first.
  ASSERT_TRUE(DesignEdits::RemoveGfx(model, 1, 1));
  ASSERT_EQ(GfxTripleCount(Prop()), 1);
  EXPECT_EQ(Prop().Stri(2), "Body5REC");
  EXPECT_EQ(Prop().Stri(3), "L-Body5REC");
  EXPECT_FALSE(DesignEdits::RemoveGfx(model, 1, 2));
  history.Undo();
  EXPECT_EQ(GfxTripleCount(Prop()), 2);
  EXPECT_EQ(Prop().Stri(2), "Body1");
}

TEST_F(DesignEditsTest, EmptyGraphicsGoWhenThePropulsionIsShown) {
  // With nothing empty, the purge pushes no step. Once triple 1's files are blanked, one purge
  // removes it and the added triple 3 in a single step, leaving Body5REC; a missing propulsion
  // returns false.
  EXPECT_FALSE(DesignEdits::PurgeEmptyGfx(model, 1)) << "nothing empty: no step";
  EXPECT_EQ(history.Count(), 0);
  ASSERT_EQ(DesignEdits::AddGfx(model, 1), 3);
  ASSERT_TRUE(DesignEdits::SetGfxFile(model, 1, 1, GfxSide::Left, ""));
  ASSERT_TRUE(DesignEdits::SetGfxFile(model, 1, 1, GfxSide::Right, ""));
  const int steps = history.Count();
  EXPECT_TRUE(DesignEdits::PurgeEmptyGfx(model, 1));
  EXPECT_EQ(history.Count(), steps + 1);
  ASSERT_EQ(GfxTripleCount(Prop()), 1);
  EXPECT_EQ(Prop().Stri(GfxTripleIndex(1)), "Body5REC");
  history.Undo();
  EXPECT_EQ(GfxTripleCount(Prop()), 3);
  EXPECT_FALSE(DesignEdits::PurgeEmptyGfx(model, 9));
}

TEST_F(DesignEditsTest, DuplicatedChassisTakesTheSourcesPropulsionGraphicsInOneStep) {
  // Wheels is listed; a second propulsion with Viper graphics is not.
  ItemRecord tracks = MakeItem(9, "Tracks", "Tracks");
  const int at = AddGfxTriple(tracks, "Body1");
  tracks.Stris[static_cast<std::size_t>(at + 1)] = "L-T";
  tracks.Stris[static_cast<std::size_t>(at + 2)] = "R-T";
  standard.Table(Family::Propulsions).Items.push_back(tracks);
  project.Data.Table(Family::Propulsions).Items.push_back(tracks);
  EXPECT_EQ(DesignEdits::PropulsionsWithGfx(project.Data, "Body1"), 2);
  EXPECT_EQ(DesignEdits::PropulsionsWithGfx(project.Data, "body1"), 2) << "chassis IDs compare without case";
  EXPECT_EQ(DesignEdits::PropulsionsWithGfx(project.Data, "Body1-2"), 0);
  const Project before = project;

  // Returns how many propulsions got a triple for the new ID with the source's files, kept beside
  // the source's own triple, all in one step. Repeating the copy, copying onto itself or using an
  // unknown source returns 0 and pushes nothing.
  EXPECT_EQ(DesignEdits::CopyChassisGfx(model, "Body1", "Body1-2"), 2);
  EXPECT_EQ(history.Count(), 1);
  std::string left, right;
  ASSERT_NE(FindGfxTriple(Prop(), "Body1-2", left, right), 0);
  EXPECT_EQ(left, "L-Body1");
  EXPECT_EQ(right, "R-Body1");
  EXPECT_EQ(GfxTripleCount(Prop()), 3) << "the source's own triple stays";
  const int tracksPos = FindListed(9, project.Data, "Tracks");
  ASSERT_GT(tracksPos, 0) << "a propulsion that gets graphics is customised";
  ASSERT_NE(FindGfxTriple(*model.ItemAt(9, tracksPos), "Body1-2", left, right), 0);
  EXPECT_EQ(left, "L-T");

  // Again: the copy has its graphics already.
  EXPECT_EQ(DesignEdits::CopyChassisGfx(model, "Body1", "Body1-2"), 0);
  EXPECT_EQ(history.Count(), 1);
  history.Undo();
  EXPECT_TRUE(project.Data == before.Data);
  EXPECT_EQ(DesignEdits::CopyChassisGfx(model, "Body1", "Body1"), 0);
  EXPECT_EQ(DesignEdits::CopyChassisGfx(model, "Body9", "Body9-2"), 0);
}

// The weakness goes into the type's column of the chart; a row that is
// not custom is copied from the standard first, in the same step.
TEST_F(DesignEditsTest, WeaknessCopiesTheStandardRowInOneStep) {
  // The value goes into the column for the propulsion's type plus one, since wheels are type 1.
  // Because the row was not custom, its other columns are copied from the standard in the same
  // step. A negative value stores 0, and a missing propulsion or row 7 is refused.
  const DataSet before = project.Data;
  ASSERT_TRUE(DesignEdits::SetWeakness(model, 1, 3, 150));
  const WarheadRow& row = project.Data.Warheads.Rows[3];
  EXPECT_TRUE(row.Customised);
  EXPECT_EQ(row.Values[2], 150);                      // type 1 is column 2
  EXPECT_EQ(row.Values[1], standard.Warheads.Rows[3].Values[1]);  // copied
  EXPECT_EQ(EffectiveWarheadValue(project.Data, standard, 3, 2), 150);
  EXPECT_EQ(history.Count(), 1);
  ASSERT_TRUE(DesignEdits::SetWeakness(model, 1, 3, -5));
  EXPECT_EQ(project.Data.Warheads.Rows[3].Values[2], 0);
  EXPECT_FALSE(DesignEdits::SetWeakness(model, 9, 3, 100));
  EXPECT_FALSE(DesignEdits::SetWeakness(model, 1, 7, 100));
  history.Undo();
  history.Undo();
  EXPECT_TRUE(project.Data == before);
}

TEST_F(DesignEditsTest, DuplicateFromTheProjectKeepsCustomValues) {
  SetBody(1234, 777);
  // A project copy keeps the current values and appends "-2" to the ID, even when copying a
  // project-only item. Without a source, the copy takes the standard's weight of 1000.
  const FlowResult r = model.Duplicate(8, 1, DuplicateSource::Project);
  ASSERT_TRUE(r.Changed);
  const ItemRecord& copy = *model.ItemAt(8, r.Position);
  EXPECT_EQ(copy.ID, "Body1-2");
  EXPECT_EQ(copy.Parm(chassis_parm::kWeight), 1234);
  // A project-only item can be duplicated from the project too.
  const FlowResult again = model.Duplicate(8, r.Position, DuplicateSource::Project);
  ASSERT_TRUE(again.Changed);
  EXPECT_EQ(model.ItemAt(8, again.Position)->ID, "Body1-2-2");
  // From the standard the copy carries the standard's values.
  const FlowResult std = model.Duplicate(8, 1);
  ASSERT_TRUE(std.Changed);
  EXPECT_EQ(model.ItemAt(8, std.Position)->Parm(chassis_parm::kWeight), 1000);
}

TEST_F(DesignEditsTest, QuietResetReportsOnTheStatusBar) {
  SetBody(1234, 777);
  // Reset restores the standard values and reports in the status. A project-only copy has no
  // default, so it reports and leaves the data unchanged.
  const FlowResult r = model.ResetItemQuietly(8, 1);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.LastStatus(), "1|Reset \"Viper\" to its default values");
  EXPECT_EQ(Body().Parm(chassis_parm::kWeight), 1000);
  const FlowResult d = model.Duplicate(8, 1, DuplicateSource::Project);
  const DataSet before = project.Data;
  const FlowResult none = model.ResetItemQuietly(8, d.Position);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(none.LastStatus(), "3|No default values exist for this item");
  EXPECT_TRUE(project.Data == before);
}

}  // namespace
}  // namespace qlmw
