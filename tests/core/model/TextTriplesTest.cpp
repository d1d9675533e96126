/*
 * Tests InsertTriple, RemoveTriple and TripleCount, which treat a list of strings as `first` fixed
 * leading entries followed by groups of three. Each parameterised case edits a copy of its list
 * and checks both the success flag and the resulting list. The cases show several rules. A list
 * holding only an empty entry counts as having no triples. An incomplete tail is dropped on
 * insert. A short list is padded up to `first`. Removing the last triple leaves a single empty
 * entry.
 */
#include "model/TextTriples.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

using V = std::vector<std::string>;

// first is the count of fixed entries before the triples, n the 1-based triple position, and after
// the list expected once the call returns, whether or not it succeeded.
struct TripleCase {
  const char* name;
  V texts;
  int first;
  int n;
  bool insert;  // else remove
  bool ok;
  V after;
};

class TextTriplesTest : public ::testing::TestWithParam<TripleCase> {};

TEST_P(TextTriplesTest, EditsTheList) {
  const auto& c = GetParam();
  V texts = c.texts;
  // Every insert uses the same triple, so the expected lists can spell out x, y, z directly.
  const bool ok = c.insert ? InsertTriple(texts, c.first, c.n, {"x", "y", "z"}) : RemoveTriple(texts, c.first, c.n);
  EXPECT_EQ(ok, c.ok) << c.name;
  EXPECT_EQ(texts, c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTriplesTest,
    ::testing::Values(
        TripleCase{"into empty results", {""}, 0, 1, true, true, {"x", "y", "z"}},
        TripleCase{"in front", {"a", "b", "c"}, 0, 1, true, true, {"x", "y", "z", "a", "b", "c"}},
        TripleCase{"at the end drops a tail", {"a", "b", "c", "d"}, 0, 2, true, true, {"a", "b", "c", "x", "y", "z"}},
        TripleCase{"past the end", {"a", "b", "c"}, 0, 3, true, false, {"a", "b", "c"}},
        TripleCase{"after fixed fields", {"", "s1", "s2"}, 2, 1, true, true, {"", "s1", "x", "y", "z"}},
        TripleCase{"pads a short array", {""}, 2, 1, true, true, {"", "", "x", "y", "z"}},
        TripleCase{"remove middle", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 0, 2, false, true,
                   {"a", "b", "c", "g", "h", "i"}},
        TripleCase{"remove last result keeps index 0", {"a", "b", "c"}, 0, 1, false, true, {""}},
        TripleCase{"remove none", {"a", "b"}, 0, 1, false, false, {"a", "b"}},
        TripleCase{"remove zero", {"a", "b", "c"}, 0, 0, false, false, {"a", "b", "c"}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so any other character becomes
      // '_'; "into empty results" becomes "into_empty_results".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(TextTriples, CountsOnlyCompleteTriples) {
  EXPECT_EQ(TripleCount({""}, 0), 0);
  // The lone "d" after the first triple is not a complete group, so the count is 1.
  EXPECT_EQ(TripleCount({"a", "b", "c", "d"}, 0), 1);
  // With first = 2, the entries "" and "m" are fixed fields and only a, b, c form a triple.
  EXPECT_EQ(TripleCount({"", "m", "a", "b", "c"}, 2), 1);
  EXPECT_EQ(TripleCount({"", "m"}, 2), 0);
}

}  // namespace
}  // namespace qlmw
