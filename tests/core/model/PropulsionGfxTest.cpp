/*
 * Tests for the body graphics list of propulsion records. It is kept in Stris from index 2 as
 * triples: a body ID, then left and right models. Adding, finding, counting and purging work on
 * whole triples only; records of other families report no triples and are not changed.
 */
#include <gtest/gtest.h>

#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

constexpr int kPr = 9;

ItemRecord Propulsion(std::vector<std::string> triples) {
  ItemRecord r = NewRecord(kPr);
  r.Stris[1] = "prop.pie";
  for (auto& s : triples) r.Stris.push_back(std::move(s));
  return r;
}

// Stris[1] is the record's own model, so the first triple starts at 2; a new triple gets "0" for
// both models, and a same ID in other case returns the existing triple.
TEST(PropulsionGfx, AddToEmptyListMakesOneBlankTriple) {
  ItemRecord r = NewRecord(kPr);
  ASSERT_EQ(r.Stris.size(), 2u);
  EXPECT_EQ(GfxTripleCount(r), 0);
  EXPECT_EQ(AddGfxTriple(r, "Body5REC"), 2);
  EXPECT_EQ(r.Stris, (std::vector<std::string>{"", "", "Body5REC", "0", "0"}));
  EXPECT_EQ(GfxTripleCount(r), 1);
  EXPECT_EQ(AddGfxTriple(r, "BODY5rec"), 2);
  EXPECT_EQ(AddGfxTriple(r, "Body1"), 5);
  EXPECT_EQ(GfxTripleCount(r), 2);
}

TEST(PropulsionGfx, FindIgnoresCase) {
  const ItemRecord r = Propulsion({"Body1", "l1.pie", "r1.pie", "Body5REC", "l5.pie", "0"});
  std::string left = "x";
  std::string right = "y";
  EXPECT_EQ(FindGfxTriple(r, "body5rec", left, right), 5);
  EXPECT_EQ(left, "l5.pie");
  EXPECT_EQ(right, "0");
  EXPECT_EQ(FindGfxTriple(r, "Body9", left, right), 0);
  EXPECT_EQ(left, "");
  EXPECT_EQ(right, "");
}

// The two trailing strings form no full triple. Adding Body2 overwrites them, so the new triple
// starts at 5 and Stri(6) becomes "0".
TEST(PropulsionGfx, IncompleteTripleIsNeverRead) {
  ItemRecord r = Propulsion({"Body1", "l1.pie", "r1.pie", "Body2", "l2.pie"});
  std::string left;
  std::string right;
  EXPECT_EQ(GfxTripleCount(r), 1);
  EXPECT_EQ(FindGfxTriple(r, "Body2", left, right), 0);
  EXPECT_EQ(AddGfxTriple(r, "Body2"), 5);
  EXPECT_EQ(r.Stris.size(), 8u);
  EXPECT_EQ(r.Stri(6), "0");
}

// Triples whose models are both "0" are removed, three here; a second purge finds none.
TEST(PropulsionGfx, PurgeRemovesConsecutiveEmptyTriples) {
  ItemRecord r = Propulsion({"A", "0", "0", "B", "0", "0", "C", "c.pie", "0", "D", "0", "0"});
  EXPECT_EQ(PurgeGfxTriples(r), 3);
  EXPECT_EQ(r.Stris, (std::vector<std::string>{"", "prop.pie", "C", "c.pie", "0"}));
  EXPECT_EQ(PurgeGfxTriples(r), 0);
}

TEST(PropulsionGfx, OtherFamiliesHaveNoTriples) {
  ItemRecord body = NewRecord(8);
  body.Stris = {"", "a", "Body1", "0", "0"};
  std::string left;
  std::string right;
  EXPECT_EQ(GfxTripleCount(body), 0);
  EXPECT_EQ(FindGfxTriple(body, "Body1", left, right), 0);
  EXPECT_EQ(AddGfxTriple(body, "Body2"), 0);
  EXPECT_EQ(PurgeGfxTriples(body), 0);
  EXPECT_EQ(body.Stris.size(), 5u);
}

}  // namespace
}  // namespace qlmw
