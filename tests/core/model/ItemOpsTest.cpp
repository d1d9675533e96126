/*
 * Unit tests for the item operations: sizing fresh records, finding items by ID with a search
 * hint, and adding, removing, renaming and replacing listed items against a standard data set.
 * They also cover rebasing onto another standard, stamping changes and arming autosave, and
 * reading names, tech levels and production times. MakeDefaults fills slots from 1 in the order
 * given, with first parameters 10, 20, 30 and so on, which is where expected values such as 20
 * come from. Project tests call NewProject first, so the project's data starts as a copy of the
 * defaults with nothing listed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ModelTestData.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

using testdata::FakeAutosave;
using testdata::FakeClock;
using testdata::MakeDefaults;

// Family number used by every table these tests fill.
constexpr int kWp = 1;

// Each array is one longer than the family's maximum index, so index 0 sits unused and reading
// starts at 1; Refs starts with one element and the ID empty.
TEST(NewRecord, DimensionsArraysPerFamily) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const ItemRecord r = NewRecord(f);
    const FamilyInfo* info = GetFamilyInfo(f);
    EXPECT_EQ(r.Family, f);
    EXPECT_EQ(r.Parms.size(), static_cast<std::size_t>(info->parmsMax + 1)) << f;
    EXPECT_EQ(r.Stris.size(), static_cast<std::size_t>(info->strisMax + 1)) << f;
    EXPECT_EQ(r.Refs.size(), 1u);
    EXPECT_TRUE(r.ID.empty());
  }
  // Family numbers outside 1..kFamilyCount give a family-0 record with one-element arrays instead
  // of failing.
  for (int f : {0, 15, -3}) {
    const ItemRecord r = NewRecord(f);
    EXPECT_EQ(r.Family, 0);
    EXPECT_EQ(r.Parms.size(), 1u);
    EXPECT_EQ(r.Stris.size(), 1u);
  }
}

struct FindCase {
  const char* name;
  int family;
  std::string id;
  int hintIn;
  int result;
  int hintOut;
};

class FindItemTest : public ::testing::TestWithParam<FindCase> {};

// Slots: 1 A, 2 B, 3 C (excluded), 4 "" (free), 5 D.
DataSet FindData() {
  DataSet d = MakeDefaults(kWp, {"A", "B", "C", "", "D"});
  // C stays in the table but is marked excluded, so FindItem must treat it as not found.
  d.Table(kWp).Items[3].Excluded = kByteTrue;
  return d;
}

TEST_P(FindItemTest, ReturnsSlotAndHint) {
  const FindCase& c = GetParam();
  const DataSet d = FindData();
  int hint = c.hintIn;
  EXPECT_EQ(FindItem(c.family, d, c.id, hint), c.result);
  EXPECT_EQ(hint, c.hintOut);
}

// The search starts at the hint and wraps: hint 4 still finds A in slot 1, and hint 99 still finds
// B. An excluded match returns 0 but leaves its slot (3) in the hint. An empty or "0" ID, or
// family 0 or 15, returns -1 and resets the hint to 0. A hint of -1 also asks for a free slot: an
// absent ID then yields the slot with an empty ID (4) instead of 0, but an existing ID still wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindItemTest,
    ::testing::Values(FindCase{"plain", kWp, "B", 0, 2, 2},
                      FindCase{"emptyId", kWp, "", 3, -1, 0},
                      FindCase{"zeroId", kWp, "0", 3, -1, 0},
                      FindCase{"badFamily", 15, "A", 3, -1, 0},
                      FindCase{"familyZero", 0, "A", 3, -1, 0},
                      FindCase{"excluded", kWp, "C", 0, 0, 3},
                      FindCase{"absent", kWp, "Z", 2, 0, 0},
                      FindCase{"wrapsBeforeHint", kWp, "A", 4, 1, 1},
                      FindCase{"atHint", kWp, "D", 5, 5, 5},
                      FindCase{"hintBeyondLast", kWp, "B", 99, 2, 2},
                      FindCase{"freeSlot", kWp, "nothing", -1, 4, 4},
                      FindCase{"freeSlotFindsIdFirst", kWp, "B", -1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// FindListed returns a list position, not a slot; C is added first, so B is at position 2. An
// unlisted ID gives 0 and family 0 gives -1.
TEST(FindListed, FindsOnlyListedItems) {
  const DataSet defaults = MakeDefaults(kWp, {"A", "B", "C"});
  Project p;
  FakeClock clock;
  NewProject(p, defaults, "S.sdb", clock);
  EXPECT_EQ(FindListed(kWp, p.Data, "B"), 0);
  ASSERT_EQ(AddToProject(p, defaults, kWp, defaults, "C", AddMode::Keep), 1);
  ASSERT_EQ(AddToProject(p, defaults, kWp, defaults, "B", AddMode::Keep), 2);
  EXPECT_EQ(FindListed(kWp, p.Data, "B"), 2);
  EXPECT_EQ(FindListed(kWp, p.Data, "A"), 0);
  EXPECT_EQ(FindListed(0, p.Data, "B"), -1);
  // A broken list entry is skipped, not read.
  p.Data.Table(kWp).IndexList.push_back(77);
  EXPECT_EQ(FindListed(kWp, p.Data, "Q"), 0);
}

// For an empty or "0" ID, an absent ID and the excluded C, GetItem returns a record equal to
// NewRecord(kWp) and overwrites the -5 with slot 0.
TEST(GetItem, CopiesOrGivesFreshRecord) {
  const DataSet d = FindData();
  int slot = -5;
  EXPECT_EQ(GetItem(kWp, d, "B", &slot).ID, "B");
  EXPECT_EQ(slot, 2);
  for (const char* id : {"", "0", "Z", "C"}) {
    const ItemRecord r = GetItem(kWp, d, id, &slot);
    EXPECT_EQ(r, NewRecord(kWp)) << id;
    EXPECT_EQ(slot, 0) << id;
  }
}

// Standard: MG1Mk1 in slot 1, MG2Mk1 in slot 2 (AutoEnable set) and Cannon1 in slot 3, with first
// parameters 10, 20 and 30.
class ProjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = MakeDefaults(kWp, {"MG1Mk1", "MG2Mk1", "Cannon1"});
    defaults.Table(kWp).Items[2].AutoEnable = kByteTrue;
    NewProject(project, defaults, "Std.sdb", clock);
  }
  // Maps a list position to its record through IndexList; the position must already be in the
  // list.
  ItemRecord& Listed(int position) {
    auto& t = project.Data.Table(kWp);
    return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(position)])];
  }
  DataSet defaults;
  Project project;
  FakeClock clock;
};

// Each Duplicate appends a slot after the three standard ones and counts the suffix up, so -2
// lands in slot 4 and -3 in slot 5.
TEST_F(ProjectFixture, DuplicatingTwiceCountsUp) {
  EXPECT_EQ(AddToProject(project, defaults, kWp, defaults, "MG1Mk1", AddMode::Keep), 1);
  EXPECT_EQ(AddToProject(project, defaults, kWp, defaults, "MG1Mk1", AddMode::Duplicate), 2);
  EXPECT_EQ(AddToProject(project, defaults, kWp, defaults, "MG1Mk1", AddMode::Duplicate), 3);
  EXPECT_EQ(Listed(2).ID, "MG1Mk1-2");
  EXPECT_EQ(Listed(3).ID, "MG1Mk1-3");
  EXPECT_EQ(project.Data.Table(kWp).IndexList[3], 5);
}

// Keep on a listed item returns its position and keeps the edit 999. Replace copies the standard
// record back (20), keeping position 1 and a single entry.
TEST_F(ProjectFixture, KeepCopiesNothingReplaceOverwrites) {
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Keep), 1);
  Listed(1).SetParm(1, 999);
  EXPECT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Keep), 1);
  EXPECT_EQ(Listed(1).Parm(1), 999);
  EXPECT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Replace), 1);
  EXPECT_EQ(Listed(1).Parm(1), 20);
  EXPECT_EQ(Listed(1).ListPos, 1);
  EXPECT_EQ(project.Data.Table(kWp).ListCount(), 1);
}

// Excluded source item, missing ID and family 0 each return -1, and the project data stays equal
// to the saved copy.
TEST_F(ProjectFixture, AddingAnExcludedOrMissingSourceItemChangesNothing) {
  DataSet source = defaults;
  source.Table(kWp).Items[1].Excluded = kByteTrue;
  const Project before = project;
  EXPECT_EQ(AddToProject(project, defaults, kWp, source, "MG1Mk1", AddMode::Keep), -1);
  EXPECT_EQ(AddToProject(project, defaults, kWp, source, "Nope", AddMode::Duplicate), -1);
  EXPECT_EQ(AddToProject(project, defaults, 0, source, "MG2Mk1", AddMode::Keep), -1);
  EXPECT_EQ(project.Data, before.Data);
}

// Laser9 is second in the imported set, so it carries 20; the standard has no slot for it, so it
// goes to slot 4.
TEST_F(ProjectFixture, AddingAnImportedItemTheStandardLacksAppendsASlot) {
  DataSet imported = MakeDefaults(kWp, {"Other", "Laser9"});
  EXPECT_EQ(AddToProject(project, defaults, kWp, imported, "Laser9", AddMode::Keep), 1);
  EXPECT_EQ(project.Data.Table(kWp).IndexList[1], 4);
  EXPECT_EQ(Listed(1).Parm(1), 20);
}

// Removing the edited copy writes back the standard's slot 2 record in full; removing again, or in
// family 99, returns -1.
TEST_F(ProjectFixture, RemovingACustomisedDefaultRestoresItExactly) {
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Keep), 1);
  Listed(1).Excluded = kByteTrue;
  Listed(1).AutoEnable = 0;
  Listed(1).Name = "Changed";
  ASSERT_EQ(RemoveFromProject(project, defaults, kWp, 1), 0);
  EXPECT_EQ(project.Data.Table(kWp).Items[2], defaults.Table(kWp).Items[2]);
  EXPECT_EQ(project.Data.Table(kWp).ListCount(), 0);
  EXPECT_EQ(RemoveFromProject(project, defaults, kWp, 1), -1);
  EXPECT_EQ(RemoveFromProject(project, defaults, 99, 1), -1);
}

// ChangeID returns the new slot 4, which holds the renamed record with its edit and list position
// 1; slot 3 reverts to the standard's Cannon1.
TEST_F(ProjectFixture, RenamingACustomisedDefaultLeavesTheDefault) {
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "Cannon1", AddMode::Keep), 1);
  Listed(1).SetParm(1, 555);
  EXPECT_EQ(ChangeID(project, defaults, kWp, 1, "BigCannon"), 4);
  EXPECT_EQ(project.Data.Table(kWp).Items[3], defaults.Table(kWp).Items[3]);
  EXPECT_EQ(Listed(1).ID, "BigCannon");
  EXPECT_EQ(Listed(1).Parm(1), 555);
  EXPECT_EQ(Listed(1).ListPos, 1);
}

// Position 1's MG2Mk1 is in the standard, so its default is slot 2. The duplicate at position 2
// (slot 4) is not, so its default is the record itself. Out-of-list positions, slot 5 and family 0
// give fresh records.
TEST_F(ProjectFixture, DefaultOfPositionAndSlot) {
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Keep), 1);
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Duplicate), 2);
  Listed(1).SetParm(1, 1);
  Listed(2).SetParm(1, 2);
  EXPECT_EQ(DefaultOfPosition(project, defaults, kWp, 1), defaults.Table(kWp).Items[2]);
  EXPECT_EQ(DefaultOfPosition(project, defaults, kWp, 2), Listed(2));
  EXPECT_EQ(DefaultOfPosition(project, defaults, kWp, 0), NewRecord(kWp));
  EXPECT_EQ(DefaultOfPosition(project, defaults, kWp, 3), NewRecord(kWp));
  EXPECT_EQ(DefaultOfSlot(project, defaults, kWp, 3), defaults.Table(kWp).Items[3]);
  EXPECT_EQ(DefaultOfSlot(project, defaults, kWp, 4), Listed(2));
  EXPECT_EQ(DefaultOfSlot(project, defaults, kWp, 5), NewRecord(kWp));
  EXPECT_EQ(DefaultOfSlot(project, defaults, 0, 1), NewRecord(0));
}

// ReplaceFamily refuses families 0 and 15 without touching the data; for kWp the project table
// becomes the standard's, dropping the duplicate.
TEST_F(ProjectFixture, ReplacingAFamilyTakesTheStandardsTable) {
  ASSERT_EQ(AddToProject(project, defaults, kWp, defaults, "MG2Mk1", AddMode::Duplicate), 1);
  EXPECT_EQ(ResetFamilyQuestion(5), "Delete all customized Truck items?  (Other data in this project will remain intact)");
  EXPECT_EQ(ResetFamilyQuestion(0), "");
  const Project before = project;
  EXPECT_FALSE(ReplaceFamily(project, defaults, 0));
  EXPECT_FALSE(ReplaceFamily(project, defaults, 15));
  EXPECT_EQ(project.Data, before.Data);
  EXPECT_TRUE(ReplaceFamily(project, defaults, kWp));
  EXPECT_EQ(project.Data.Table(kWp), defaults.Table(kWp));
}

TEST_F(ProjectFixture, RebaseReportsProgressAndKeepsCustomisedTables) {
  for (const char* id : {"MG1Mk1", "MG2Mk1", "Cannon1"}) {
    ASSERT_GT(AddToProject(project, defaults, kWp, defaults, id, AddMode::Duplicate), 0);
  }
  DataSet other = MakeDefaults(kWp, {"Cannon1"});
  other.Warheads.Rows[1].Values[1] = 50;
  other.Warheads.Rows[2].Values[1] = 60;
  other.Terrain.Rows[0].Values[0] = 70;
  other.Terrain.Rows[3].Values[0] = 80;
  other.DefaultSystems = {"S", "E", "R"};
  project.Data.DefaultSystems = {"MySensor", "", "MyRepair"};
  other.Warheads.Columns[3].Label = "NEW";
  // Rows marked Customised keep the project's values through the rebase; the other rows take the
  // new standard's.
  project.Data.Warheads.Rows[2].Customised = true;
  project.Data.Warheads.Rows[2].Values[1] = 5;
  project.Data.Terrain.Rows[3].Customised = true;
  project.Data.Terrain.Rows[3].Values[0] = 8;

  std::vector<std::string> texts;
  RebaseProject(project, other, [&](const std::string& t) { texts.push_back(t); });
  EXPECT_EQ(texts, (std::vector<std::string>{"Reviewing the data (0%)...", "Reviewing the data (33%)...",
                                             "Reviewing the data (66%)..."}));
  EXPECT_EQ(project.Data.Warheads.Rows[1].Values[1], 50);
  EXPECT_EQ(project.Data.Warheads.Rows[2].Values[1], 5);
  EXPECT_EQ(project.Data.Terrain.Rows[0].Values[0], 70);
  EXPECT_EQ(project.Data.Terrain.Rows[3].Values[0], 8);
  // The default systems are the project's own: a rebase must not wipe them.
  EXPECT_EQ(project.Data.DefaultSystems, (std::array<std::string, 3>{"MySensor", "", "MyRepair"}));
  // The chart's column labels are the standard's names of its targets.
  EXPECT_EQ(project.Data.Warheads.Columns[3].Label, "NEW");
  const auto& t = project.Data.Table(kWp);
  // Afterwards the table has three slots, and the list holds three entries after its leading 0,
  // pointing at slots 2, 3 and 1.
  EXPECT_EQ(t.SlotCount(), 3);
  EXPECT_EQ(t.IndexList, (std::vector<std::int16_t>{0, 2, 3, 1}));
}

// minorSet and majorSet are the areas whose stamps must equal the clock; left and leftAfter are
// the autosave's remaining time before and after the call.
struct MarkCase {
  const char* name;
  int area;
  int kind;
  bool running;
  double left;
  std::vector<int> minorSet;  // areas whose minor time becomes "now"
  std::vector<int> majorSet;
  int starts;
  double leftAfter;
};

class MarkChangedTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkChangedTest, StampsAndArms) {
  const MarkCase& c = GetParam();
  Project p;
  FakeClock clock;
  clock.seconds = 1234;
  FakeAutosave autosave;
  autosave.running = c.running;
  autosave.left = c.left;
  MarkChanged(p, c.area, c.kind, clock, &autosave);
  for (int a = 0; a < kChangeAreas; ++a) {
    const bool minor = std::find(c.minorSet.begin(), c.minorSet.end(), a) != c.minorSet.end();
    const bool major = std::find(c.majorSet.begin(), c.majorSet.end(), a) != c.majorSet.end();
    EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(a)], minor ? 1234 : 0) << a;
    EXPECT_EQ(p.Stamps.Major[static_cast<std::size_t>(a)], major ? 1234 : 0) << a;
  }
  EXPECT_EQ(autosave.starts, c.starts);
  EXPECT_EQ(autosave.left, c.leftAfter);
}

// Kind 1 stamps the minor time of area 0 and the given area; kind 2 also stamps their major time.
// A stopped autosave is started once with 300 left. A running one with 4 left is raised to 10, and
// one with 120 left is untouched. Kind 0, kind -1 outside area 0, and area 17 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkChangedTest,
    ::testing::Values(MarkCase{"minorStartsTimer", 3, 1, false, 0, {0, 3}, {}, 1, 300},
                      MarkCase{"majorSetsBoth", 15, 2, false, 0, {0, 15}, {0, 15}, 1, 300},
                      MarkCase{"runningNearEndRaised", 16, 1, true, 4, {0, 16}, {}, 0, 10},
                      MarkCase{"runningLongLeftUntouched", 1, 2, true, 120, {0, 1}, {0, 1}, 0, 120},
                      MarkCase{"kindZeroIgnored", 3, 0, false, 0, {}, {}, 0, 0},
                      MarkCase{"resetOnlyForAreaZero", 3, -1, false, 0, {}, {}, 0, 0},
                      MarkCase{"areaOutOfRange", 17, 1, false, 0, {}, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Kind -1 in area 0 is a reset: the reset time and every stamp take 777, and autosave is not
// started.
TEST(MarkChanged, ResetSetsEveryStampAndLeavesTheTimer) {
  Project p;
  FakeClock clock;
  clock.seconds = 777;
  FakeAutosave autosave;
  MarkChanged(p, 0, -1, clock, &autosave);
  EXPECT_EQ(p.Stamps.ResetTime, 777);
  for (int a = 0; a < kChangeAreas; ++a) {
    EXPECT_EQ(p.Stamps.Minor[static_cast<std::size_t>(a)], 777);
    EXPECT_EQ(p.Stamps.Major[static_cast<std::size_t>(a)], 777);
  }
  EXPECT_EQ(autosave.starts, 0);
}

// The excluded B still yields its name. In families 10 and 13 the ID itself is the name, except
// "0"; family 0 gives nothing.
TEST(ItemName, NamesAndIdsPerFamily) {
  DataSet d = MakeDefaults(kWp, {"A", "B"});
  d.Table(kWp).Items[2].Excluded = kByteTrue;
  EXPECT_EQ(ItemName(d, kWp, "A"), "Name of A");
  EXPECT_EQ(ItemName(d, kWp, "B"), "Name of B");
  EXPECT_EQ(ItemName(d, kWp, "C"), "");
  EXPECT_EQ(ItemName(d, kWp, "0"), "");
  EXPECT_EQ(ItemName(d, kWp, ""), "");
  EXPECT_EQ(ItemName(d, 10, "Power Upgrade"), "Power Upgrade");
  EXPECT_EQ(ItemName(d, 13, "RES_MSG"), "RES_MSG");
  EXPECT_EQ(ItemName(d, 13, "0"), "");
  EXPECT_EQ(ItemName(d, 0, "A"), "");
}

// Only the low three bits pick the text; the designable flag and 0x100 are set in every case and
// change nothing. Bits 0 and 7 share "Level All" in long form but differ in short form.
TEST(TechLevel, TextsBothWays) {
  const char* longForms[8] = {"Level All",     "Level One",       "Level Two",       "Level One-Two",
                              "Level Three",   "Level One-Three", "Level Two-Three", "Level All"};
  const char* shortForms[8] = {"", "1", "2", "12", "3", "13", "23", "All"};
  for (std::uint32_t bits = 0; bits < 8; ++bits) {
    const std::uint32_t flags = bits | kFlagDesignable | 0x100;
    EXPECT_EQ(TechLevelText(flags, TechForm::Long), longForms[bits]);
    EXPECT_EQ(TechLevelText(flags, TechForm::Short), shortForms[bits]);
    // Long texts read back as written, except that "Level All" stands for 0 and 7.
    EXPECT_EQ(ParseTechLevel(longForms[bits]), bits == 0 ? 7u : bits);
  }
  // "ThreeOne" reads as 5 and "Allied" as 7, while lowercase "one" reads as 0.
  const std::vector<std::pair<std::string, std::uint32_t>> reads = {
      {"Level Two-Three", 6}, {"All", 7}, {"Level One-Two-Three", 7}, {"one", 0},
      {"", 0},                {"ThreeOne", 5}, {"Allied", 7}};
  for (const auto& [text, bits] : reads) EXPECT_EQ(ParseTechLevel(text), bits) << text;
}

TEST(ProductionTime, PerFamily) {
  struct Case {
    int family;
    std::int32_t p2, p3;
    double rate;
    double expected;
  };
  // Family 1 fits p2/50 + p3/rate: 100 and 300 at rate 10 give 2 + 30. Family 12 ignores p2. It
  // fits p3/32, rounded half to even (1.5 and 2.5 both give 2) and capped at 450, then /50, plus
  // p3/rate. Families 10, 13, 14 and 0, negative inputs and rates of 0 or below give -1.
  const std::vector<Case> cases = {
      {1, 100, 300, 10, 100 / 50.0 + 30},
      {1, 0, 0, 1, 0},
      {1, -1, 300, 10, -1},
      {1, 100, -300, 10, -1},
      {1, 100, 300, 0, -1},
      {12, 0, 3200, 16, 100 / 50.0 + 200},
      {12, 0, 48, 1, 2 / 50.0 + 48},       // 1.5 rounds to 2
      {12, 0, 80, 1, 2 / 50.0 + 80},       // 2.5 rounds to 2
      {12, 0, 100000, 100, 450 / 50.0 + 1000},
      {12, 0, -5, 1, -1},
      {2, 5, 5, 1, 0},
      {11, 5, 5, 1, 0},
      {10, 5, 5, 1, -1},
      {13, 5, 5, 1, -1},
      {14, 5, 5, 1, -1},
      {0, 5, 5, 1, -1},
      {2, 5, 5, -1, -1},
  };
  for (const auto& c : cases) {
    ItemRecord r = NewRecord(c.family);
    r.Family = static_cast<std::uint8_t>(c.family);
    r.SetParm(2, c.p2);
    r.SetParm(3, c.p3);
    EXPECT_DOUBLE_EQ(ProductionTime(r, c.rate), c.expected) << c.family << " " << c.p3 << " " << c.rate;
  }
}

// NewProject clears path, versions and section versions. It resets the mod options to a default
// WdgOptions and copies the defaults as data.
TEST(NewProject, ResetsEverything) {
  const DataSet defaults = MakeDefaults(kWp, {"A"});
  Project p;
  p.FilePath = "/x/y.wew";
  p.NameCoding = 5;
  p.FormatVersion = 264;
  p.CreatorVersion = "2.0.123";
  p.CreatorRevision = 123;
  p.ModOptions.ModName = "Other";
  p.ModOptions.Corequisites.push_back({"a.wdg", "A", 1});
  p.SectionVersions.fill(3);
  p.LoadFlags = kLoadFlagWeaponsRead;
  FakeClock clock;
  clock.seconds = 42;
  NewProject(p, defaults, "Sample.sdb", clock);
  EXPECT_TRUE(p.FilePath.empty());
  EXPECT_EQ(p.NameCoding, 0);
  EXPECT_EQ(p.FormatVersion, 0);
  EXPECT_TRUE(p.CreatorVersion.empty());
  EXPECT_EQ(p.CreatorRevision, 0);
  EXPECT_EQ(p.StandardName, "Sample.sdb");
  EXPECT_EQ(p.ModOptions, WdgOptions{});
  EXPECT_EQ(p.ModOptions.FileName, "WeaponMod.wdg");
  EXPECT_EQ(p.ModOptions.ModName, "MyMod");
  EXPECT_EQ(p.ModOptions.Number, 500);
  for (auto v : p.SectionVersions) EXPECT_EQ(v, 0);
  EXPECT_EQ(p.Data, defaults);
  EXPECT_EQ(p.Stamps.ResetTime, 42);
  EXPECT_EQ(p.Stamps.Major[9], 42);
}

}  // namespace
}  // namespace qlmw
