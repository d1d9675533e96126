/*
 * Tests FindInsideAnyCase against one folder that is built once for the whole suite. An exact name
 * wins, and otherwise each part of the path matches in any case, with backslashes or slashes. A
 * name that matches nothing gives the exact requested path, even if no file is there. Parent
 * references, absolute paths and empty names give nothing. A link leading out of the folder is not
 * followed.
 */
#include "base/FindInsideAnyCase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "base/Platform.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

struct AnyCaseCase {
  const char* name;
  const char* relative;
  const char* expected;  // relative to the folder; nullptr: refused
  bool exists;           // whether the result names an existing file
  // Marks a case that is skipped where the file system ignores case.
  bool needsTwins = false;  // two names differing only in case (not on Windows)
  bool needsLink = false;   // a link in the folder (a privilege on Windows)
  friend void PrintTo(const AnyCaseCase& c, std::ostream* os) { *os << c.name; }
};

class FindInsideAnyCaseTest : public ::testing::TestWithParam<AnyCaseCase> {
 protected:
  // Static because gtest calls suite setup without an instance; the TempDir pointers are deleted
  // in TearDownTestSuite, which removes both folders.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    outside_ = new TempDir;
    const fs::path& d = dir_->path();
    fs::create_directories(d / "Sub");
    // Where case is ignored, "ab.TXT" opens the file "AB.txt" again instead of adding a second
    // one.
    for (const char* f : {"Sample.sdb", "Sub/Data.DTB", "AB.txt", "ab.TXT", "Zz.dtb"}) std::ofstream(d / f) << "x";
    std::ofstream(outside_->path() / "secret.dtb") << "x";
    std::error_code ec;
    // A failure to make the link is only recorded, so the cases that need it can be skipped.
    fs::create_directory_symlink(outside_->path(), d / "Out", ec);
    links_ = !ec;
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete outside_;
  }
  static TempDir* dir_;
  static TempDir* outside_;
  static bool links_;
};

TempDir* FindInsideAnyCaseTest::dir_ = nullptr;
TempDir* FindInsideAnyCaseTest::outside_ = nullptr;
bool FindInsideAnyCaseTest::links_ = false;

TEST_P(FindInsideAnyCaseTest, ExactNameFirstThenAnyCase) {
  const AnyCaseCase& c = GetParam();
  if (c.needsTwins && kCaseInsensitiveFiles) GTEST_SKIP() << "this file system holds no names that differ only in case";
  if (c.needsLink && !links_) GTEST_SKIP() << "this user may not make links";
  // The relative names use either separator, while the expected paths use slashes only.
  const std::optional<fs::path> found = FindInsideAnyCase(dir_->path(), c.relative);
  if (c.expected == nullptr) {
    EXPECT_FALSE(found.has_value()) << c.relative;
    return;
  }
  ASSERT_TRUE(found.has_value()) << c.relative;
  EXPECT_EQ(*found, dir_->path() / c.expected);
  // Tells a real match from the fallback to the exact path, which names no file.
  EXPECT_EQ(fs::exists(*found), c.exists);
}

// The last argument names each instance after its case, so a failing case is reported by name.
INSTANTIATE_TEST_SUITE_P(
    Names, FindInsideAnyCaseTest,
    ::testing::Values(AnyCaseCase{"Exact", "Sample.sdb", "Sample.sdb", true},
                      AnyCaseCase{"OtherCase", "SAMPLE.SDB", "Sample.sdb", true},
                      AnyCaseCase{"EveryPartInAnyCase", "sub\\data.dtb", "Sub/Data.DTB", true},
                      AnyCaseCase{"ForwardSlashes", "SUB/data.Dtb", "Sub/Data.DTB", true},
                      // Two entries that differ only in case: the exact one, else the first by name.
                      AnyCaseCase{"ExactAmongTwins", "ab.TXT", "ab.TXT", true, true},
                      AnyCaseCase{"FirstOfTwins", "Ab.Txt", "AB.txt", true},
                      AnyCaseCase{"MissingGivesTheExactPath", "missing.dtb", "missing.dtb", false},
                      AnyCaseCase{"MissingFolderGivesTheExactPath", "nope\\zz.dtb", "nope/zz.dtb", false},
                      AnyCaseCase{"LinkOutOfTheFolderIsNotFollowed", "out\\secret.dtb", "out/secret.dtb", false, false, true},
                      AnyCaseCase{"ParentRefused", "..\\Sample.sdb", nullptr, false},
                      AnyCaseCase{"AbsoluteRefused", "/etc/passwd", nullptr, false},
                      AnyCaseCase{"EmptyRefused", "", nullptr, false}),
    [](const ::testing::TestParamInfo<AnyCaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw
