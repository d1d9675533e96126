/*
 * Tests the standard-file helpers: listing *.sdb files in a folder, writing user.dtb so that it
 * loads a chosen standard, and resolving a standard's name to its path in the program folder. Both
 * writing and resolving refuse any name that is not a plain file name.
 */
#include "shell/StandardChoice.h"

#include <fstream>

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/TextFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

// Creates or truncates a file so it holds one byte.
void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

TEST(StandardChoice, ListsSdbFilesSorted) {
  TempDir dir;
  // The extension matches in any letter case. A bare "sdb", a ".sdb.bak" and a folder named
  // folder.sdb are not listed, and the result is sorted by name.
  for (const char* n : {"b.sdb", "A.sdb", "notes.txt", "c.SDB", "sdb", ".sdb.bak"}) Touch(dir.path() / n);
  std::filesystem::create_directory(dir.path() / "folder.sdb");
  EXPECT_EQ(ListStandardFiles(dir.path()), (std::vector<std::string>{"A.sdb", "b.sdb", "c.SDB"}));
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(ListStandardFiles(dir.path() / "missing").empty());
}

TEST(StandardChoice, WritesUserDtbExactly) {
  TempDir dir;
  Touch(dir.path() / "user.dtb");
  // An existing user.dtb is replaced whole by the two CR LF lines.
  ASSERT_TRUE(WriteDefaultStandard(dir.path(), "Sample.sdb"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.path() / "user.dtb", bytes));
  EXPECT_EQ(bytes, "QLMW 2.0\r\nload Sample.sdb\r\n");
}

TEST(StandardChoice, RefusesNamesWithFolders) {
  TempDir dir;
  // The bad names are: empty, a parent reference, relative paths with either separator, an
  // absolute path, a drive-relative name, and a name with a line break that would add a second
  // load line.
  for (const char* bad : {"", "..", "../x.sdb", "sub\\x.sdb", "/etc/x.sdb", "C:x.sdb", "a\nload b.sdb"}) {
    std::string error;
    EXPECT_FALSE(WriteDefaultStandard(dir.path(), bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StandardPathInProgramFolder(dir.path(), bad).has_value()) << bad;
  }
  // The refusal is a message like any other: the UTF-8 name in Windows-1252.
  std::string error;
  // The error converts the UTF-8 name to Windows-1252, and no user.dtb is created.
  EXPECT_FALSE(WriteDefaultStandard(dir.path(), "sub/Caf\xC3\xA9.sdb", &error));
  EXPECT_EQ(error, "not a plain file name: sub/Caf\xE9.sdb");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "user.dtb"));
  // A plain name resolves directly under the program folder.
  EXPECT_EQ(StandardPathInProgramFolder(dir.path(), "Sample.sdb"), dir.path() / "Sample.sdb");
}

// A project names its standard as the loader reads it: UTF-8, letters and all.
TEST(StandardChoice, AStandardNamedWithLettersIsTheFileOnDisk) {
  TempDir dir;
  const char* name = "St\xC3\xA4ndard \xD0\xBF.sdb";
  // Created through PathFromUtf8 so the file on disk has the same letters the resolver must find.
  ASSERT_TRUE(WriteTextFile(dir.path() / PathFromUtf8(name), {"id=x"}));
  const auto path = StandardPathInProgramFolder(dir.path(), name);
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(std::filesystem::is_regular_file(*path)) << Utf8Path(*path);
}

}  // namespace
}  // namespace qlmw
