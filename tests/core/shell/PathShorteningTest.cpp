/*
 * Tests ShortenPath, which leaves paths of at most 47 characters alone and shortens longer ones by
 * putting " ... " in place of the folder levels after the first separator. Also tests
 * RecentFileCaptions, which turns a file list into numbered menu captions.
 */
#include "shell/PathShortening.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

struct ShortenCase {
  const char* path;
  const char* expected;
};

class ShortenPathTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenPathTest, DropsFolderLevelsAfterTheDrive) {
  EXPECT_EQ(ShortenPath(GetParam().path), GetParam().expected);
}

// The first separator is reused around the ellipsis, so POSIX paths keep '/' and Windows paths
// keep '\'. A round can overshoot the 47-character limit, as in the 48-character case, which ends
// at 32 characters with two levels gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenPathTest,
    ::testing::Values(
        // Short paths stay.
        ShortenCase{"C:\\mods\\tanks.wew", "C:\\mods\\tanks.wew"},
        ShortenCase{"no separators at all but quite a long name indeed.wew",
                    "no separators at all but quite a long name indeed.wew"},
        // 47 characters stay, 48 are shortened.
        ShortenCase{"C:\\aaaaaaaaaa\\bbbbbbbbbb\\cccccccccc\\ddddddd.wew",
                    "C:\\aaaaaaaaaa\\bbbbbbbbbb\\cccccccccc\\ddddddd.wew"},
        ShortenCase{"C:\\aaaaaaaaaa\\bbbbbbbbbb\\cccccccccc\\dddddddd.wew",
                    "C:\\ ... \\cccccccccc\\dddddddd.wew"},
        // Several rounds, each removing one level.
        ShortenCase{"C:\\Program Files\\Quarsel Modwright\\Saved Projects\\The Big Campaign\\tanks.wew",
                    "C:\\ ... \\The Big Campaign\\tanks.wew"},
        // Stops when fewer than two separators follow the first.
        ShortenCase{"C:\\a very long folder name that goes on and on\\file.wew",
                    "C:\\a very long folder name that goes on and on\\file.wew"},
        ShortenCase{"/home/modder/projects/quarsel/campaign/final/tanks.wew",
                    "/ ... /quarsel/campaign/final/tanks.wew"}));

TEST(RecentFileCaptions, NumbersAndLimits) {
  std::vector<std::string> files{"C:\\a.wew", "C:\\b.wew", "C:\\c.wew"};
  // A caption is '&', a 1-based number, a space and the path. The count is the smaller of the list
  // size and the limit.
  EXPECT_EQ(RecentFileCaptions(files, 9),
            (std::vector<std::string>{"&1 C:\\a.wew", "&2 C:\\b.wew", "&3 C:\\c.wew"}));
  EXPECT_EQ(RecentFileCaptions(files, 2), (std::vector<std::string>{"&1 C:\\a.wew", "&2 C:\\b.wew"}));
  // A zero or negative limit yields no captions.
  EXPECT_TRUE(RecentFileCaptions(files, 0).empty());
  EXPECT_TRUE(RecentFileCaptions(files, -4).empty());
  EXPECT_TRUE(RecentFileCaptions({}, 9).empty());
  std::vector<std::string> many(12, "x.wew");
  // No more than 9 captions are made, whatever the limit.
  EXPECT_EQ(RecentFileCaptions(many, 40).size(), 9u);
}

}  // namespace
}  // namespace qlmw
