/*
 * Covers two guards on names that come from outside. IsBareFileName accepts one path component
 * without separators, drive colons or control characters. ResolveInside joins a relative path,
 * written with either slash, to a base folder. It refuses any ".." step, rooted or drive paths,
 * empty or "." paths, and links that lead outside.
 */
#include "base/SafePath.h"

#include <gtest/gtest.h>

#include "base/TempDir.h"

namespace qlmw {
namespace {

TEST(SafePath, IsBareFileName) {
  struct Case {
    std::string name;
    bool bare;
  };
  const Case cases[] = {
      {"user.cfg", true},  {"My Mod.wdg", true}, {"..x", true},      {"", false},
      {".", false},        {"..", false},        {"a/b", false},     {"a\\b", false},
      {"C:x", false},      {"a\rb", false},      {"a\nb", false},    {std::string("a\0b", 3), false},
      {"tab\there", false}, {"\xE9t\xE9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBareFileName(c.name), c.bare) << c.name;
}

TEST(SafePath, ResolveInsideTable) {
  TempDir dir;
  struct Case {
    const char* relative;
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"splash\\intro.dtb", "splash/intro.dtb"},
      {"splash/intro.dtb", "splash/intro.dtb"},
      {"a.txt", "a.txt"},
      {".\\a.txt", "a.txt"},
      {"MakeWDG\\stats\\", "MakeWDG/stats"},
      {"", nullptr},
      {"..\\secret", nullptr},
      {"a\\..\\..\\b", nullptr},
      {"a\\..\\b", nullptr},
      {"/etc/passwd", nullptr},
      {"\\etc", nullptr},
      {"C:\\Windows", nullptr},
      {".", nullptr},
  };
  for (const auto& c : cases) {
    auto r = ResolveInside(dir.path(), c.relative);
    if (c.expected) {
      ASSERT_TRUE(r.has_value()) << c.relative;
      EXPECT_EQ(*r, dir.path() / c.expected) << c.relative;
    } else {
      EXPECT_FALSE(r.has_value()) << c.relative;
    }
  }
}

TEST(SafePath, RefusesLinkLeadingOutside) {
  TempDir inside;
  TempDir outside;
  std::error_code ec;
  std::filesystem::create_directory_symlink(outside.path(), inside.path() / "link", ec);
  // Making links can need extra rights, so the test is skipped rather than failed.
  if (ec) GTEST_SKIP() << "this user may not make links: " << ec.message();
  EXPECT_FALSE(ResolveInside(inside.path(), "link\\file.txt").has_value());
}

}  // namespace
}  // namespace qlmw
