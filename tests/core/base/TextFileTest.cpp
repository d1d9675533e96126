#include "base/TextFile.h"

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

TEST(TextFile, SplitLinesTable) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"\r\n\r\n", {"", ""}},
      {"x\r\r\ny", {"x\r", "y"}},  // only the CR right before LF belongs to the line end
      {std::string("n\0ul\r\n", 6), {std::string("n\0ul", 4)}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, WritesCrlfAndReadsBack) {
  TempDir dir;
  auto path = dir.path() / "t.txt";
  std::vector<std::string> lines = {"first", "", "\xE9t\xE9"};
  ASSERT_TRUE(WriteTextFile(path, lines));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "first\r\n\r\n\xE9t\xE9\r\n");
  std::vector<std::string> back;
  ASSERT_TRUE(ReadTextFile(path, back));
  EXPECT_EQ(back, lines);
}

TEST(TextFile, MissingFileReportsError) {
  TempDir dir;
  std::vector<std::string> lines = {"keep"};
  std::string error;
  EXPECT_FALSE(ReadTextFile(dir.path() / "none.txt", lines, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(lines, std::vector<std::string>{"keep"});
}

TEST(AtomicFile, ReplacesTargetAndLeavesNoTemporaries) {
  TempDir dir;
  auto path = dir.path() / "data.bin";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, std::string("new\0bytes", 9));
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(AtomicFile, FailsInMissingFolderWithMessage) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir.path() / "no" / "such" / "f.txt", "x", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qlmw
