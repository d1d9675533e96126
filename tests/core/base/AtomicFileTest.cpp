// Crash-safe writes: the target is the old or the new content, and the
// temporary files of a write that was killed are removed by the next write of
// the same target, never those of a writer still at work.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, TempNamesAreTheTargetsOwn) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {".a.wew.tmpAb3XyZ", true},   {".a.wew.tmp000000", true}, {".a.wew.tmpAb3Xy", false},
      {".a.wew.tmpAb3XyZ1", false}, {".b.wew.tmpAb3XyZ", false}, {"a.wew.tmpAb3XyZ", false},
      {".a.wew.tmpAb3X.Z", false},  {"$1A2B3C.tmp", false},      {".a.wew", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTempNameOf(fs::path("/x/a.wew"), c.name), c.ours) << c.name;
}

TEST(AtomicFileTest, AKilledWritesLeftoversGoWithTheNextWriteAndNothingElse) {
  TempDir dir;
  const fs::path target = dir.path() / "a.wew";
  Put(target, "old");
  // What a write killed before its rename leaves: unlocked temporary files.
  Put(dir.path() / ".a.wew.tmpAAAAAA", "half");
  Put(dir.path() / ".a.wew.tmpBBBBBB", "");
  // Files that only look alike, and another target's leftover.
  Put(dir.path() / ".a.wew.tmpCCCCC", "keep");
  Put(dir.path() / ".b.wew.tmpDDDDDD", "keep");
  Put(dir.path() / "a.wew.bak", "keep");

  std::string error;
  ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error;
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{".a.wew.tmpCCCCC", ".b.wew.tmpDDDDDD", "a.wew", "a.wew.bak"}));
}

TEST(AtomicFileTest, ALiveWritersTempFileIsLeftAlone) {
  TempDir dir;
  const fs::path target = dir.path() / "cfg";
  AtomicWriter slow(target);
  ASSERT_TRUE(slow.Open());
  ASSERT_TRUE(slow.Write("second"));
  const fs::path held = slow.TempPath();
  ASSERT_TRUE(IsTempNameOf(target, held.filename().string()));

  EXPECT_EQ(RemoveStaleTemps(target), 0);
  ASSERT_TRUE(WriteFileAtomic(target, "first"));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_EQ(ReadAll(target), "first");

  ASSERT_TRUE(slow.Commit());
  EXPECT_EQ(ReadAll(target), "second");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"cfg"});
}

TEST(AtomicFileTest, AnAbandonedOrFailedWriteLeavesTheTargetAndNoTempFile) {
  TempDir dir;
  const fs::path target = dir.path() / "t.txt";
  Put(target, "old");
  {
    AtomicWriter w(target);
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Write("never"));
  }  // dropped without a commit
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"t.txt"});

  // A folder where the target should be: the rename fails, nothing is left.
  fs::create_directory(dir.path() / "d");
  Put(dir.path() / "d" / "inside", "x");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir.path() / "d", "bytes", &error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"d", "t.txt"}));
}

TEST(AtomicFileTest, TheNewFileGetsTheBitsAskedFor) {
  TempDir dir;
  const fs::path target = dir.path() / "m";
  AtomicWriter w(target);
  ASSERT_TRUE(w.Open());
  ASSERT_TRUE(w.Write(std::string(3u << 20, 'x')));  // several pieces
  ASSERT_TRUE(w.Sync(0640));
  ASSERT_TRUE(w.Commit());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(fs::file_size(target), 3u << 20);
}

}  // namespace
}  // namespace qlmw
