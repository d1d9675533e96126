#include "base/SystemInterfaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

const std::filesystem::path kChild = PathFromUtf8(QLMW_TEST_CHILD);

// Waits (bounded) until the launcher sees the last process end.
std::optional<ProcessEnd> WaitForEnd(SystemProcessLauncher& launcher) {
  for (int i = 0; i < 3000; ++i) {
    if (auto end = launcher.Finished()) return end;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(SystemProcessLauncher, TellsHowTheLastProcessEnded) {
  struct {
    std::vector<std::string> args;
    int exitCode;
    int signal;
  } cases[] = {{{"exit", "0"}, 0, 0}, {{"exit", "7"}, 7, 0}, {{"signal", "9"}, 0, 9}};
  SystemProcessLauncher launcher;
  for (const auto& c : cases) {
    // Windows programs end with a status only; there are no signals.
    if (kWindows && c.signal != 0) continue;
    std::string error;
    ASSERT_TRUE(launcher.Start(kChild, c.args, {}, &error)) << error;
    std::optional<ProcessEnd> end = WaitForEnd(launcher);
    ASSERT_TRUE(end.has_value()) << c.args[1];
    EXPECT_EQ(end->ExitCode, c.exitCode) << c.args[1];
    EXPECT_EQ(end->Signal, c.signal) << c.args[1];
  }
}

TEST(SystemProcessLauncher, SaysNothingWhileTheProcessRuns) {
  TempDir dir;
  const std::filesystem::path go = dir.path() / "go";
  SystemProcessLauncher launcher;
  std::string error;
  // The process waits until it is let go, so it is surely still running.
  ASSERT_TRUE(launcher.Start(kChild, {"wait", Utf8Path(go)}, {}, &error)) << error;
  EXPECT_FALSE(launcher.Finished().has_value());
  ASSERT_TRUE(WriteFileAtomic(go, "go"));
  std::optional<ProcessEnd> first = WaitForEnd(launcher);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->ExitCode, 0);
  // A new start forgets how the previous process ended.
  ASSERT_TRUE(launcher.Start(kChild, {"exit", "4"}, {}, &error)) << error;
  std::optional<ProcessEnd> end = WaitForEnd(launcher);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->ExitCode, 4);
}

// Every argument reaches the program exactly as given: no shell, no
// splitting at blanks, no globbing, quotes and backslashes kept.
TEST(SystemProcessLauncher, ArgumentsArriveUnchanged) {
  TempDir dir;
  const std::filesystem::path work = dir.path() / PathFromUtf8("work folder \xC3\xA9");
  std::filesystem::create_directories(work);
  const std::vector<std::string> tricky = {
      "plain",
      "two words",
      "",
      "say \"hi\"",
      "ends in backslash\\",
      "C:\\dir with blank\\",
      "a\\\\\"b",
      "-o",
      "--",
      "*.wrf",
      "$HOME %PATH% & | ; > <",
      "caf\xC3\xA9 \xD0\xBF\xD1\x80\xD0\xBE",
  };
  std::vector<std::string> args = {"args", "out.txt"};
  args.insert(args.end(), tricky.begin(), tricky.end());
  SystemProcessLauncher launcher;
  std::string error;
  ASSERT_TRUE(launcher.Start(kChild, args, work, &error)) << error;
  std::optional<ProcessEnd> end = WaitForEnd(launcher);
  ASSERT_TRUE(end.has_value());
  ASSERT_EQ(end->ExitCode, 0);
  // out.txt is relative: it lands in the working folder.
  std::string got;
  ASSERT_TRUE(ReadFileBytes(work / "out.txt", got, &error)) << error;
  std::string want;
  for (const auto& a : tricky) want += a + "\n";
  EXPECT_EQ(got, want);
}

TEST(SystemProcessLauncher, AMissingProgramIsReported) {
  TempDir dir;
  SystemProcessLauncher launcher;
  std::string error;
  EXPECT_FALSE(launcher.Start(dir.path() / "no such program", {}, {}, &error));
  EXPECT_NE(error.find("Cannot start"), std::string::npos) << error;
}

}  // namespace
}  // namespace qlmw
