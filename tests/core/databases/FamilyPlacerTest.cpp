// The placer builds an Edit section's slot table in one pass; whatever the
// section holds, the list must come out as if every record had been placed
// on its own by the placement rule.

#include "databases/FamilyPlacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/CaptureLogSink.h"
#include "databases/ItemPlacement.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kWeapons = static_cast<int>(Family::Weapons);    // null item ZNULLWEAPON
constexpr int kFeatures = static_cast<int>(Family::Features);  // no null item

// One section record with the neighbour IDs it names, in the order PlaceRecord and
// FamilyPlacer::Place take them.
struct Placement {
  ItemRecord record;
  std::string before;
  std::string after;
};

// Every record starts from NewRecord for its family, so compared lists differ only in ID and mark.
ItemRecord Rec(int family, const std::string& id, int mark) {
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.SetParm(1, mark);  // tells records with one ID apart
  return r;
}

// Lists each slot as ID#mark, with an empty ID shown as <reserved>, so a failing comparison shows
// both orders side by side.
std::string Describe(const FamilyTable& t) {
  std::ostringstream o;
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& r = t.Items[static_cast<std::size_t>(slot)];
    o << (r.ID.empty() ? "<reserved>" : r.ID) << '#' << r.Parm(1) << ' ';
  }
  return o.str();
}

// Applies the placements record by record and with the placer; both lists
// must be equal.
void ExpectSameAsOneByOne(const DataSet& start, int family, SectionMode mode, const std::vector<Placement>& section,
                          const std::string& where) {
  // The reference result: each record placed by PlaceRecord on its own.
  DataSet oneByOne = start;
  for (const Placement& p : section) PlaceRecord(oneByOne, family, p.record, mode, p.before, p.after);
  DataSet batched = start;
  {
    // The braces end the placer's life before its table is compared.
    FamilyPlacer placer(batched, family, mode);
    for (const Placement& p : section) placer.Place(p.record, p.before, p.after);
  }
  // Whole Items vectors are compared, marks included, so a record with the right ID in the wrong
  // place or a stale twin still fails.
  ASSERT_EQ(batched.Table(family).Items, oneByOne.Table(family).Items)
      << where << "\n placer:     " << Describe(batched.Table(family))
      << "\n one by one: " << Describe(oneByOne.Table(family));
}

TEST(FamilyPlacerTest, RandomSectionsMatchThePlacementRuleRecordByRecord) {
  CaptureLogSink quiet;
  // A fixed seed makes every round repeat exactly when a failure is rerun.
  std::mt19937 rng(13013);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const std::vector<std::string> known = {"A", "B", "C", "D", "E", "F", "0"};
  const std::vector<std::string> fresh = {"N1", "N2", "N3", "N4", "N5", "N6"};
  for (int round = 0; round < 3000; ++round) {
    const int family = pick(2) == 0 ? kWeapons : kFeatures;
    const std::string nullId = family == kWeapons ? "ZNULLWEAPON" : "";
    // Remove comes up in 1 of 4 rounds, New in 3/4 × 1/6 = 1 in 8, and Edit in the remaining 5 of
    // 8.
    const SectionMode mode = pick(4) == 0 ? SectionMode::Remove : pick(6) == 0 ? SectionMode::New : SectionMode::Edit;
    int mark = 0;

    // The list before the section: empty, with a reserved or a null slot 1
    // or neither, and IDs that may repeat (New sections never check).
    DataSet start;
    FamilyTable& table = start.Table(family);
    // Case 0 puts a blank NewRecord in slot 1 as a reserved slot. Case 1 puts the null item there,
    // for weapons only. Otherwise slot 1 holds whatever comes first.
    switch (pick(4)) {
      case 0: table.Items.push_back(NewRecord(family)); break;
      case 1:
        if (!nullId.empty()) table.Items.push_back(Rec(family, nullId, ++mark));
        break;
      default: break;
    }
    const int initial = pick(12);
    // Up to 11 items drawn from known IDs, so repeats and the ID "0" occur.
    for (int i = 0; i < initial; ++i) table.Items.push_back(Rec(family, known[static_cast<std::size_t>(pick(7))], ++mark));

    std::vector<Placement> section;
    const int records = pick(25);
    // Used for record IDs and both neighbours. It mixes fresh IDs, empty or null IDs, IDs never
    // present, and known ones.
    auto anyId = [&]() -> std::string {
      switch (pick(5)) {
        case 0: return fresh[static_cast<std::size_t>(pick(6))];
        case 1: return nullId.empty() || pick(3) != 0 ? "" : nullId;
        case 2: return "X" + std::to_string(pick(3));  // never in the list
        default: return known[static_cast<std::size_t>(pick(7))];
      }
    };
    for (int i = 0; i < records; ++i) {
      std::string id = anyId();
      // A record never carries an empty ID; only its neighbour fields may be empty.
      if (id.empty()) id = fresh[static_cast<std::size_t>(pick(6))];
      section.push_back({Rec(family, id, 1000 + ++mark), anyId(), anyId()});
    }
    ExpectSameAsOneByOne(start, family, mode, section, "round " + std::to_string(round));
    // The first failing round stops the test, so the log shows that round alone.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

struct PlacerCase {
  const char* name;
  // The expected list is checked by slot from 1, but the start list may also put an empty ID in
  // slot 1.
  std::vector<std::string> start;  // "" is the reserved slot
  std::vector<std::vector<std::string>> section;  // id, before, after
  std::vector<std::string> expected;
  friend void PrintTo(const PlacerCase& c, std::ostream* os) { *os << c.name; }
};

class FamilyPlacerCaseTest : public ::testing::TestWithParam<PlacerCase> {};

TEST_P(FamilyPlacerCaseTest, PlacesLikeTheRule) {
  const PlacerCase& c = GetParam();
  DataSet data;
  int mark = 0;
  for (const auto& id : c.start) data.Table(kWeapons).Items.push_back(Rec(kWeapons, id, ++mark));
  std::vector<Placement> section;
  for (const auto& r : c.section) section.push_back({Rec(kWeapons, r[0], ++mark), r[1], r[2]});
  // The section is first checked against the one-by-one rule, then placed again to compare the IDs
  // with the hand-written result.
  ExpectSameAsOneByOne(data, kWeapons, SectionMode::Edit, section, c.name);
  {
    FamilyPlacer placer(data, kWeapons, SectionMode::Edit);
    for (const Placement& p : section) placer.Place(p.record, p.before, p.after);
  }
  std::vector<std::string> ids;
  for (int slot = 1; slot <= data.Table(kWeapons).SlotCount(); ++slot) {
    ids.push_back(data.Table(kWeapons).Items[static_cast<std::size_t>(slot)].ID);
  }
  EXPECT_EQ(ids, c.expected);
}

// ChainOfNewItems places each record against IDs placed just before it. The null item fills a
// reserved slot 1, or goes in front of a list that has none, whatever neighbour it names. Of two
// twins, the first is the one replaced and the one new records are placed against. A repeated new
// ID replaces its own earlier record.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyPlacerCaseTest,
    ::testing::Values(
        PlacerCase{"ChainOfNewItems", {"ZNULLWEAPON", "A", "B"},
                   {{"N1", "A", "B"}, {"N2", "N1", "B"}, {"N3", "", "N1"}},
                   {"ZNULLWEAPON", "A", "N3", "N1", "N2", "B"}},
        PlacerCase{"NullFillsTheReservedSlot", {"", "A"}, {{"ZNULLWEAPON", "", ""}, {"N1", "", "ZNULLWEAPON"}},
                   {"ZNULLWEAPON", "N1", "A"}},
        PlacerCase{"NullGoesInFrontOfAnUnreservedList", {"A", "B"}, {{"N1", "", "A"}, {"ZNULLWEAPON", "B", ""}},
                   {"ZNULLWEAPON", "N1", "A", "B"}},
        PlacerCase{"FirstOfTwinsIsReplaced", {"ZNULLWEAPON", "A", "A"}, {{"A", "", ""}, {"N1", "", "A"}},
                   {"ZNULLWEAPON", "N1", "A", "A"}},
        PlacerCase{"RecordsOfOneNewIdReplaceEachOther", {"ZNULLWEAPON"}, {{"N1", "", ""}, {"N1", "", ""}},
                   {"ZNULLWEAPON", "N1"}}),
    [](const ::testing::TestParamInfo<PlacerCase>& info) { return std::string(info.param.name); });

TEST(FamilyPlacerTest, AFullListDropsNewItemsButStillReplaces) {
  CaptureLogSink log;
  DataSet start;
  // kMaxSlots−1 items leave room for exactly one more.
  for (int i = 1; i < kMaxSlots; ++i) start.Table(kFeatures).Items.push_back(Rec(kFeatures, "F" + std::to_string(i), i));
  const std::vector<Placement> section = {{Rec(kFeatures, "N1", 1), "", "F1"},
                                          {Rec(kFeatures, "N2", 2), "", ""},
                                          {Rec(kFeatures, "F7", 3), "", ""}};
  ExpectSameAsOneByOne(start, kFeatures, SectionMode::Edit, section, "full list");
  DataSet data = start;
  {
    FamilyPlacer placer(data, kFeatures, SectionMode::Edit);
    // N1 takes the last free place, at slot 1 before F1. N2 then finds the list full and Place
    // returns false. F7 is a known ID, so it is still replaced.
    EXPECT_TRUE(placer.Place(section[0].record, "", "F1"));
    EXPECT_FALSE(placer.Place(section[1].record, "", ""));
    EXPECT_TRUE(placer.Place(section[2].record, "", ""));
  }
  const FamilyTable& t = data.Table(kFeatures);
  ASSERT_EQ(t.SlotCount(), kMaxSlots);
  EXPECT_EQ(t.Items[1].ID, "N1");
  // N1 shifted F7 from slot 7 to slot 8, where it now carries mark 3.
  EXPECT_EQ(t.Items[8].Parm(1), 3);
  EXPECT_TRUE(log.Contains("Too many items; N2 dropped"));
}

}  // namespace
}  // namespace qlmw
