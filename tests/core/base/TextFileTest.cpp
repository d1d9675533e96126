/*
 * Tests line splitting and the file helpers. SplitLines accepts CRLF or LF line ends, and
 * WriteTextFile ends every line with CRLF. WriteFileAtomic replaces a file without leaving
 * temporaries. ReadFileBytes refuses folders, devices, pipes and missing paths with a message
 * naming the path and keeps its output; ReadFileHead and ReadTextFile refuse the same inputs.
 */
#include "base/TextFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>  // mkfifo
#endif

#include "base/AtomicFile.h"
#include "base/Platform.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

TEST(TextFile, SplitLinesTable) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A final line end adds no empty line, so "" gives no lines while "\r\n\r\n" gives two empty
  // ones. NUL bytes stay inside their line.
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
  // Every line, the last included, ends in CRLF, and the line bytes are written unchanged.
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
  // A failed read leaves the caller's vector exactly as it was.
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
  // A single entry proves the temporary of each replace was removed.
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(AtomicFile, FailsInMissingFolderWithMessage) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir.path() / "no" / "such" / "f.txt", "x", &error));
  EXPECT_FALSE(error.empty());
}

// A folder, a device or a pipe where a file is expected is refused with a
// message instead of aborting the program or reading without end.
struct NotAFileCase {
  const char* name;
  // make builds the non-file inside the test's folder and returns its path; says is text the error
  // message must contain.
  std::filesystem::path (*make)(const std::filesystem::path& dir);
  const char* says;
};

class ReadNotAFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(ReadNotAFile, IsRefusedWithAMessage) {
  TempDir dir;
  std::filesystem::path p = GetParam().make(dir.path());
  std::string bytes = "kept", error;
  EXPECT_FALSE(ReadFileBytes(p, bytes, &error));
  EXPECT_EQ(bytes, "kept");
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  // Both the kind of refusal and the path itself must appear in the message.
  EXPECT_NE(error.find(p.string()), std::string::npos) << error;
  error.clear();
  // Even a read of a few bytes must be refused, not started, on a pipe or device.
  EXPECT_FALSE(ReadFileHead(p, 10, bytes, &error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadTextFile(p, lines, &error));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadNotAFile,
    testing::Values(
        NotAFileCase{"folder",
                     [](const std::filesystem::path& d) {
                       std::filesystem::create_directory(d / "sub");
                       return d / "sub";
                     },
                     "folder"},
        NotAFileCase{"device",
                     [](const std::filesystem::path&) {
                       // A device such as /dev/zero never reaches an end, so the refusal has to
                       // come before any reading.
                       return std::filesystem::path(kWindows ? "NUL" : "/dev/zero");
                     },
                     "not a regular file"},
#ifndef _WIN32
        // Windows keeps its named pipes out of the folders.
        NotAFileCase{"pipe",
                     [](const std::filesystem::path& d) {
                       ::mkfifo((d / "fifo").c_str(), 0600);
                       return d / "fifo";
                     },
                     "not a regular file"},
#endif
        NotAFileCase{"missing", [](const std::filesystem::path& d) { return d / "none"; }, "Cannot open"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, ReadFileHeadReadsOnlyTheLeadingBytes) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.path() / "f", "0123456789abcdef"));
  std::string head;
  ASSERT_TRUE(ReadFileHead(dir.path() / "f", 10, head));
  EXPECT_EQ(head, "0123456789");
  // A limit larger than the file returns the whole file rather than failing.
  ASSERT_TRUE(ReadFileHead(dir.path() / "f", 100, head));
  EXPECT_EQ(head, "0123456789abcdef");
}

}  // namespace
}  // namespace qlmw
