// The ID index of the project loader against a plain map, and the slots a
// load gives items on a standard with gaps and repeated IDs.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "PfTestData.h"
#include "projectfiles/IdIndex.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

using namespace pftest;

// Numbers stand for IDs through a table the test changes only after erasing.
struct Keys {
  // Entry 0 is a default placeholder, so the first pushed ID gets number 1. IDs are only ever
  // appended, so a number the index holds keeps naming the same ID for the rest of the test.
  std::vector<std::string> ids = std::vector<std::string>(1);
  // The index is handed this callable to turn the numbers it stores back into IDs; it reads by
  // position.
  const std::string& operator()(int n) const { return ids[static_cast<std::size_t>(n)]; }
};

// One randomized run: the seed for the generator, the number of operations, and the size of the ID
// pool drawn from.
struct RandomCase {
  unsigned seed;
  int operations;
  int distinctIds;  // few IDs: many repeats and erasures
};

class IdIndexRandom : public ::testing::TestWithParam<RandomCase> {};

// Each step draws an ID and one of four operations with equal odds: insert, assign, erase or find.
// It mirrors the step on a std::map, then compares results and sizes.
TEST_P(IdIndexRandom, AgreesWithAMapThroughInsertsAssignsAndErasures) {
  const RandomCase c = GetParam();
  std::mt19937 rng(c.seed);
  Keys keys;
  IdIndex index;
  std::map<std::string, int> model;
  for (int op = 0; op < c.operations; ++op) {
    // With distinctIds 5, the IDs drawn are ID0 to ID4.
    const std::string id = "ID" + std::to_string(rng() % static_cast<unsigned>(c.distinctIds));
    const int kind = static_cast<int>(rng() % 4);
    if (kind == 0 || kind == 1) {
      // Insert and assign both append the ID first, so its number n is the new last position and
      // is never reused.
      keys.ids.push_back(id);
      const int n = static_cast<int>(keys.ids.size()) - 1;
      if (kind == 0) {
        // For an ID already present, Insert keeps the old number, and emplace also leaves the map
        // alone and points at the existing entry. The result is therefore compared with
        // it->second, not with n.
        const int got = index.Insert(id, n, keys);
        auto [it, added] = model.emplace(id, n);
        EXPECT_EQ(got, it->second);
      } else {
        // Assign replaces the number whether or not the ID is present, like the map's operator[].
        index.Assign(id, n, keys);
        model[id] = n;
      }
    } else if (kind == 2) {
      auto it = model.find(id);
      // Erasing with the wrong number keeps the entry.
      const int n = it == model.end() ? 1 : (rng() % 2 ? it->second : it->second + 1);
      const bool erased = index.EraseIf(id, n, keys);
      const bool expected = it != model.end() && it->second == n;
      EXPECT_EQ(erased, expected) << id;
      if (expected) model.erase(it);
    } else {
      auto it = model.find(id);
      EXPECT_EQ(index.Find(id, keys), it == model.end() ? IdIndex::kNone : it->second) << id;
    }
    // ASSERT ends the run at the first size disagreement, since every later comparison would
    // follow from it.
    ASSERT_EQ(index.Size(), model.size());
  }
  // The final sweep checks every ID of the pool, including any that were never drawn.
  for (int i = 0; i < c.distinctIds; ++i) {
    const std::string id = "ID" + std::to_string(i);
    auto it = model.find(id);
    EXPECT_EQ(index.Find(id, keys), it == model.end() ? IdIndex::kNone : it->second) << id;
  }
}

// The cases run from few operations over five IDs, with many repeats, to 20000 operations over
// 20000 IDs, mostly distinct.
INSTANTIATE_TEST_SUITE_P(Cases, IdIndexRandom,
                         ::testing::Values(RandomCase{1, 200, 5}, RandomCase{2, 5000, 40}, RandomCase{3, 20000, 3000},
                                           RandomCase{4, 20000, 20000}));

TEST(IdIndex, ReservedIndexFindsWhatItHolds) {
  Keys keys;
  IdIndex index;
  // Reserving space must not make an empty index report any ID.
  index.Reserve(1000);
  EXPECT_EQ(index.Find("none", keys), IdIndex::kNone);
  for (int i = 1; i <= 1000; ++i) {
    keys.ids.push_back("W" + std::to_string(i));
    // W1 to W1000 sit at numbers 1 to 1000 of keys, so each first insert returns its own number.
    EXPECT_EQ(index.Insert(keys.ids.back(), i, keys), i);
  }
  for (int i = 1; i <= 1000; ++i) EXPECT_EQ(index.Find("W" + std::to_string(i), keys), i);
  EXPECT_EQ(index.Find("W0", keys), IdIndex::kNone);
}

// A standard whose weapons have a gap (an empty slot 2) and a repeated ID.
DataSet GappedStandard() {
  DataSet d;
  // One weapon record is pushed per ID, in this order.
  for (const char* id : {"A", "", "B", "A", "C"}) d.Table(1).Items.push_back(Rec(1, id));
  return d;
}

// name becomes the test's suffix. fileIds are the weapon sections written, in order. listedSlots
// is the expected IndexList without its entry 0.
struct SlotCase {
  const char* name;
  std::vector<std::string> fileIds;
  std::vector<int> listedSlots;
};

class LoadSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(LoadSlots, ItemsTakeTheFirstFreeSlotOrTheirOwn) {
  const SlotCase& c = GetParam();
  const DataSet standard = GappedStandard();
  WewWriter w;
  w.Fixed("QLMW 2.6.4");
  w.Fixed(".Binary");
  std::size_t m = w.BeginSection("[Info]", 266);
  w.Plain("2.64.270");
  w.Plain(kStdName);
  w.Coded("");
  w.Coded("");
  w.I32(0);
  w.I16(1);
  w.Fixed("{E}");
  w.EndSection(m);
  // One weapon section per ID, each named "From the file", so the checks can tell loaded items
  // from the standard's.
  for (const std::string& id : c.fileIds) {
    ItemRecord r = NewRecord(1);
    r.ID = id;
    r.Name = "From the file";
    m = w.BeginSection("[Wepn]", 270);
    WriteWeaponPayload(w, r, 0);
    w.EndSection(m);
  }
  ScriptedPrompter prompter;
  Project target;
  StandardAccess access = AccessTo(standard);
  // A negative result means the load failed; the ASSERT keeps the table from being read then.
  ASSERT_GE(ReadProjectBytes(w.Data(), "x.wew", target, access, prompter, ReadOptions{}), 0);
  const FamilyTable& t = target.Data.Table(1);
  std::vector<int> slots(t.IndexList.begin() + 1, t.IndexList.end());
  EXPECT_EQ(slots, c.listedSlots);
  // Every listed slot must hold a loaded item, and that item must record its own list position.
  for (std::size_t pos = 1; pos < t.IndexList.size(); ++pos) {
    const ItemRecord& item = t.Items[static_cast<std::size_t>(t.IndexList[pos])];
    EXPECT_EQ(item.Name, "From the file");
    EXPECT_EQ(item.ListPos, static_cast<int>(pos));
  }
}

// For example, two sections for A give one list entry at slot 1. D and E take slot 2 and then slot
// 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSlots,
    ::testing::Values(SlotCase{"DefaultMovesIntoAnEarlierGap", {"B"}, {2}},
                      SlotCase{"RepeatedIdTakesItsLowestSlot", {"A"}, {1}},
                      SlotCase{"ListedTwiceKeepsOnePosition", {"A", "A"}, {1}},
                      SlotCase{"NewItemsFillTheGapThenFollow", {"D", "E"}, {2, 6}},
                      SlotCase{"OnlyTheFirstTakesTheGap", {"C", "B"}, {2, 3}},
                      SlotCase{"MovedDefaultListedAgainStays", {"B", "B", "D"}, {2, 6}},
                      SlotCase{"Mixed", {"A", "B", "C", "D"}, {1, 2, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw
