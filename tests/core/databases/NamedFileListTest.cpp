/*
 * Checks NamedFileList, a list of (kind, name, file) entries counted from 1, and
 * GraphicKindFromWord. The first test shows Find matching names in any case, giving 0 when nothing
 * matches, and dropping its remembered last look-up after Insert or Clear. The second shows Insert
 * appending when the index lies outside the list, and Replace refusing an index past the end. The
 * parameterized suite maps kind words to numbers, and a longer or empty word gives 0.
 */
#include <gtest/gtest.h>

#include "databases/NamedFileList.h"

namespace qlmw {
namespace {

TEST(NamedFileListTest, FindsAnyCaseAndForgetsTheLastLookUpOnChange) {
  NamedFileList list;
  list.Append({1, "Alpha", "a.pie"});
  list.Append({2, "Beta", "b.pie"});
  EXPECT_EQ(list.Find("BETA"), 2);
  // The same name is asked for twice, so the second call takes the remembered look-up, and it must
  // still give 2.
  EXPECT_EQ(list.Find("BETA"), 2);  // answered from the remembered look-up
  // An insert moves Beta; the remembered index must not be used.
  list.Insert(1, {3, "Gamma", "g.pie"});
  // Gamma now sits at 2, so Beta has moved from 2 to 3; a stale remembered index would still
  // answer 2.
  EXPECT_EQ(list.Find("BETA"), 3);
  EXPECT_EQ(list.At(3).File, "b.pie");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // After Clear the remembered slot no longer exists, so Find has to search again and report 0.
  EXPECT_EQ(list.Find("BETA"), 0);
  list.Append({0, "Other", "o.pie"});
  EXPECT_EQ(list.Find("BETA"), 0);
  EXPECT_EQ(list.Find(""), 0);
}

TEST(NamedFileListTest, InsertOutsideTheListAppendsAndReplaceChecksIndex) {
  NamedFileList list;
  // Index 5 on an empty list lies outside it, so the entry is appended and Insert returns its
  // position, 1.
  EXPECT_EQ(list.Insert(5, {0, "A", "a"}), 1);
  // Index 0 is also outside the 1-based range, so B goes to the end at 2 rather than to the front.
  EXPECT_EQ(list.Insert(0, {0, "B", "b"}), 2);
  // Only two entries exist, so Replace(3) fails; Replace(2) then overwrites B, which is why "b" is
  // no longer found.
  EXPECT_FALSE(list.Replace(3, {0, "C", "c"}));
  EXPECT_TRUE(list.Replace(2, {0, "C", "c"}));
  EXPECT_EQ(list.Find("b"), 0);
  EXPECT_EQ(list.Find("c"), 2);
  EXPECT_THROW(list.At(0), std::out_of_range);
}

struct KindCase {
  const char* word;
  std::int32_t kind;
};

class GraphicKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(GraphicKindTest, MapsKindWords) { EXPECT_EQ(GraphicKindFromWord(GetParam().word), GetParam().kind); }

// Matching ignores case ("muzzl", "Flash") but needs the whole word, so "MOUNTS" and the empty
// word map to 0.
INSTANTIATE_TEST_SUITE_P(Words, GraphicKindTest,
                         ::testing::Values(KindCase{"MOUNT", 1}, KindCase{"muzzl", 2}, KindCase{"Flash", 3},
                                           KindCase{"BULLT", 4}, KindCase{"EXPLO", 5}, KindCase{"BODY", 6},
                                           KindCase{"TRAIL", 7}, KindCase{"PROPL", 8}, KindCase{"STRUX", 9},
                                           KindCase{"MAT", 10}, KindCase{"FEATUR", 11}, KindCase{"ICON", 12},
                                           KindCase{"MOUNTS", 0}, KindCase{"", 0}));

}  // namespace
}  // namespace qlmw
