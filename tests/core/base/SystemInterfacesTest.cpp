#include "base/SystemInterfaces.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace qlmw {
namespace {

// Waits (bounded) until the launcher sees the last process end.
std::optional<ProcessEnd> WaitForEnd(PosixProcessLauncher& launcher) {
  for (int i = 0; i < 1000; ++i) {
    if (auto end = launcher.Finished()) return end;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(PosixProcessLauncher, TellsHowTheLastProcessEnded) {
  struct {
    const char* script;
    int exitCode;
    int signal;
  } cases[] = {{"exit 0", 0, 0}, {"exit 7", 7, 0}, {"kill -9 $$", 0, 9}};
  PosixProcessLauncher launcher;
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(launcher.Start("/bin/sh", {"-c", c.script}, {}, &error)) << error;
    std::optional<ProcessEnd> end = WaitForEnd(launcher);
    ASSERT_TRUE(end.has_value()) << c.script;
    EXPECT_EQ(end->ExitCode, c.exitCode) << c.script;
    EXPECT_EQ(end->Signal, c.signal) << c.script;
  }
}

TEST(PosixProcessLauncher, SaysNothingWhileTheProcessRuns) {
  TempDir dir;
  const std::filesystem::path go = dir.path() / "go";
  PosixProcessLauncher launcher;
  std::string error;
  // The process waits until it is let go, so it is surely still running.
  ASSERT_TRUE(launcher.Start("/bin/sh", {"-c", "while [ ! -e '" + go.string() + "' ]; do sleep 0.05; done"}, {},
                             &error))
      << error;
  EXPECT_FALSE(launcher.Finished().has_value());
  std::ofstream(go) << "go";
  std::optional<ProcessEnd> first = WaitForEnd(launcher);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->ExitCode, 0);
  // A new start forgets how the previous process ended.
  ASSERT_TRUE(launcher.Start("/bin/sh", {"-c", "exit 4"}, {}, &error)) << error;
  std::optional<ProcessEnd> end = WaitForEnd(launcher);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->ExitCode, 4);
}

}  // namespace
}  // namespace qlmw
