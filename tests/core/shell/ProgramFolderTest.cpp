#include "shell/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

void MakeData(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "splash");
  WriteFileAtomic(folder / "splash" / "intro.dtb", "intro");
  WriteFileAtomic(folder / "user.dtb", "std");
}

TEST(ProgramFolder, QlmwHomeWins) {
  TempDir home, exe;
  MakeData(exe.path());
  ProgramFolderInputs in;
  in.qlmwHome = home.path().string();
  in.executableFolder = exe.path();
  EXPECT_EQ(ResolveProgramFolder(in), home.path());
  in.qlmwHome = (home.path() / "missing").string();
  std::string error;
  EXPECT_FALSE(ResolveProgramFolder(in, &error).has_value());
  EXPECT_NE(error.find("QLMW_HOME"), std::string::npos);
}

TEST(ProgramFolder, ExecutableFolderWithDataIsUsed) {
  TempDir exe, xdg;
  MakeData(exe.path());
  ProgramFolderInputs in;
  in.executableFolder = exe.path();
  in.xdgDataHome = xdg.path().string();
  EXPECT_EQ(ResolveProgramFolder(in), exe.path());
}

TEST(ProgramFolder, WithoutDataFallsBackToSeededUserFolder) {
  TempDir exe, installed, xdg;
  MakeData(installed.path());
  ProgramFolderInputs in;
  in.executableFolder = exe.path();  // no data here
  in.installedData = installed.path();
  in.xdgDataHome = xdg.path().string();
  auto folder = ResolveProgramFolder(in);
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, xdg.path() / "qlmw");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(*folder / "splash" / "intro.dtb", bytes));
  EXPECT_EQ(bytes, "intro");
  // The user's own files are not overwritten on later runs.
  WriteFileAtomic(*folder / "user.dtb", "mine");
  ASSERT_TRUE(ResolveProgramFolder(in).has_value());
  ReadFileBytes(*folder / "user.dtb", bytes);
  EXPECT_EQ(bytes, "mine");
}

TEST(ProgramFolder, ReadOnlyExecutableFolderIsSeededFrom) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempDir exe, home;
  MakeData(exe.path());
  ::chmod(exe.path().c_str(), 0555);
  ProgramFolderInputs in;
  in.executableFolder = exe.path();
  in.home = home.path().string();
  auto folder = ResolveProgramFolder(in);
  ::chmod(exe.path().c_str(), 0755);
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, home.path() / ".local" / "share" / "qlmw");
  EXPECT_TRUE(std::filesystem::exists(*folder / "user.dtb"));
}

}  // namespace
}  // namespace qlmw
