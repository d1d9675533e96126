/*
 * Tests ResolveProgramFolder, which picks the folder holding the program's data from
 * ProgramFolderInputs. A qlmwHome value wins outright, and a missing one is an error rather than a
 * fallthrough. Next comes the executable's folder, if it holds the data and is writable. Otherwise
 * a per-user folder under APPDATA, XDG_DATA_HOME or home's .local/share is seeded from
 * installedData or the executable folder, and files already in it are left alone. MakeData lays
 * down the files the checks look for.
 */
#include "shell/ProgramFolder.h"

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

// The minimal data set: one splash script and a user.dtb, each with recognisable contents.
void MakeData(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "splash");
  WriteFileAtomic(folder / "splash" / "intro.dtb", "intro");
  WriteFileAtomic(folder / "user.dtb", "std");
}

TEST(ProgramFolder, QlmwHomeWins) {
  TempDir home, exe;
  MakeData(exe.path());
  ProgramFolderInputs in;
  in.qlmwHome = Utf8Path(home.path());
  in.executableFolder = exe.path();
  // The home folder wins even though it holds no data and the executable folder does.
  EXPECT_EQ(ResolveProgramFolder(in), home.path());
  // A home folder that does not exist fails the call with an error naming the variable. It does
  // not fall back to the executable folder.
  in.qlmwHome = Utf8Path(home.path() / "missing");
  std::string error;
  EXPECT_FALSE(ResolveProgramFolder(in, &error).has_value());
  EXPECT_NE(error.find("QLMW_HOME"), std::string::npos);
}

TEST(ProgramFolder, ExecutableFolderWithDataIsUsed) {
  TempDir exe, xdg;
  MakeData(exe.path());
  ProgramFolderInputs in;
  in.executableFolder = exe.path();
  in.xdgDataHome = Utf8Path(xdg.path());
  // With data beside the executable, the XDG folder is not used.
  EXPECT_EQ(ResolveProgramFolder(in), exe.path());
}

TEST(ProgramFolder, WithoutDataFallsBackToSeededUserFolder) {
  TempDir exe, installed, xdg;
  MakeData(installed.path());
  ProgramFolderInputs in;
  in.executableFolder = exe.path();  // no data here
  in.installedData = installed.path();
  in.xdgDataHome = Utf8Path(xdg.path());
  auto folder = ResolveProgramFolder(in);
  ASSERT_TRUE(folder.has_value());
  // The seeded folder is a "qlmw" subfolder of the XDG data home, filled from installedData.
  EXPECT_EQ(*folder, xdg.path() / "qlmw");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(*folder / "splash" / "intro.dtb", bytes));
  EXPECT_EQ(bytes, "intro");
  // The user's own files are not overwritten on later runs.
  WriteFileAtomic(*folder / "user.dtb", "mine");
  // Resolving again over an existing seeded folder must keep the edited user.dtb.
  ASSERT_TRUE(ResolveProgramFolder(in).has_value());
  ReadFileBytes(*folder / "user.dtb", bytes);
  EXPECT_EQ(bytes, "mine");
}

TEST(ProgramFolder, ReadOnlyExecutableFolderIsSeededFrom) {
  TempDir exe, home;
  MakeData(exe.path());
  namespace fs = std::filesystem;
  // Removes every write bit so the executable folder counts as read-only.
  fs::permissions(exe.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Root writes anywhere, and Windows folders are closed by access rules,
  // not by these bits.
  if (IsWritableFolder(exe.path())) {
    // Write access is restored before skipping so the temporary folder can be deleted.
    fs::permissions(exe.path(), fs::perms::owner_write, fs::perm_options::add);
    GTEST_SKIP() << "the folder stays writable for this user";
  }
  ProgramFolderInputs in;
  in.executableFolder = exe.path();
  in.home = Utf8Path(home.path());
  auto folder = ResolveProgramFolder(in);
  // Restored before the asserts, because a failing ASSERT returns at once and would leave the
  // folder read-only.
  fs::permissions(exe.path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(folder.has_value());
  // With no XDG variable, the fallback is .local/share/qlmw under home, seeded from the read-only
  // executable folder.
  EXPECT_EQ(*folder, home.path() / ".local" / "share" / "qlmw");
  EXPECT_TRUE(std::filesystem::exists(*folder / "user.dtb"));
}

// On Windows the per-user folder is QLMW under APPDATA, seeded from the
// data beside the program; APPDATA wins over the POSIX variables.
TEST(ProgramFolder, AppDataFolderIsSeededFromTheProgramsData) {
  TempDir exe, appData, xdg;
  MakeData(exe.path());
  // A non-ASCII folder name checks that the UTF-8 APPDATA value and the native path agree.
  const std::filesystem::path roaming = appData.path() / PathFromUtf8("Roaming caf\xC3\xA9");
  std::filesystem::create_directories(roaming);
  ProgramFolderInputs in;
  // This folder holds no data, so the seed must come from installedData.
  in.executableFolder = appData.path() / "no data here";
  in.installedData = exe.path();
  in.appData = Utf8Path(roaming);
  in.xdgDataHome = Utf8Path(xdg.path());
  auto folder = ResolveProgramFolder(in);
  ASSERT_TRUE(folder.has_value());
  // The APPDATA subfolder is "QLMW" in capitals, unlike the POSIX "qlmw". It wins although
  // xdgDataHome is set too.
  EXPECT_EQ(*folder, roaming / "QLMW");
  EXPECT_TRUE(std::filesystem::exists(*folder / "splash" / "intro.dtb"));
  // A relative APPDATA is refused with an error naming the variable instead of being skipped.
  in.appData = "relative";
  std::string error;
  EXPECT_FALSE(ResolveProgramFolder(in, &error).has_value());
  EXPECT_NE(error.find("APPDATA"), std::string::npos);
}

}  // namespace
}  // namespace qlmw
