#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestData.h"
#include "model/ResearchOrder.h"

namespace qlmw {
namespace {

constexpr int kRs = 12;

struct TopicCase {
  std::string id;  // "" a free slot
  std::int32_t key;
  bool excluded = false;
};

struct OrderCase {
  std::string name;
  std::vector<TopicCase> topics;  // slots 1, 2, ...
  std::vector<std::string> expected;
};

FamilyTable Topics(const std::vector<TopicCase>& cases) {
  FamilyTable t;
  for (const auto& s : cases) {
    ItemRecord r = testdata::Rec(kRs, s.id, s.key);
    if (s.excluded) r.Excluded = kByteTrue;
    t.Items.push_back(std::move(r));
  }
  return t;
}

std::vector<std::string> Ids(const FamilyTable& t, const std::vector<int>& slots) {
  std::vector<std::string> ids;
  for (int s : slots) ids.push_back(t.Items[static_cast<std::size_t>(s)].ID);
  return ids;
}

class ResearchOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ResearchOrderCases, SlotsInResearchOrder) {
  const OrderCase& c = GetParam();
  FamilyTable t = Topics(c.topics);
  EXPECT_EQ(Ids(t, ResearchOrder(t)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResearchOrderCases,
    ::testing::Values(
        OrderCase{"Empty", {}, {}},
        OrderCase{"AscendingKeys", {{"C", 30}, {"A", 10}, {"B", 20}}, {"A", "B", "C"}},
        OrderCase{"NegativeKeysFirst", {{"A", 0}, {"B", -5}}, {"B", "A"}},
        OrderCase{"EqualKeysLaterSlotFirst", {{"A", 10}, {"B", 10}, {"C", 5}, {"D", 10}}, {"C", "D", "B", "A"}},
        OrderCase{"ExcludedLeftOut", {{"A", 10}, {"B", 20, true}, {"C", 30}}, {"A", "C"}},
        OrderCase{"FreeSlotsLeftOut", {{"A", 10}, {"", 0}, {"0", 5}, {"B", 20}}, {"A", "B"}},
        OrderCase{"AllExcluded", {{"A", 10, true}, {"B", 20, true}}, {}}),
    [](const auto& info) { return info.param.name; });

// The order follows every edit at once: nothing of an earlier call is kept,
// so a key edit, an exclusion or a removal that keeps the count the same
// never writes a stale order.
TEST(ResearchOrder, FollowsEditsThatKeepTheCount) {
  FamilyTable t = Topics({{"A", 10}, {"B", 20}, {"C", 30}});
  EXPECT_EQ(Ids(t, ResearchOrder(t)), (std::vector<std::string>{"A", "B", "C"}));

  t.Items[1].SetParm(1, 40);  // key edit
  EXPECT_EQ(Ids(t, ResearchOrder(t)), (std::vector<std::string>{"B", "C", "A"}));

  t.Items[2].Excluded = kByteTrue;  // exclusion
  EXPECT_EQ(Ids(t, ResearchOrder(t)), (std::vector<std::string>{"C", "A"}));

  // Removal of C and a new topic D in its place: same count, no C twice.
  t.Items[3] = testdata::Rec(kRs, "D", 5);
  EXPECT_EQ(Ids(t, ResearchOrder(t)), (std::vector<std::string>{"D", "A"}));
}

}  // namespace
}  // namespace qlmw
