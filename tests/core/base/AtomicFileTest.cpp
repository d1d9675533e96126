// Crash-safe writes: the target is the old or the new content, and the
// temporary files of a write that was killed are removed by the next write of
// the same target, never those of a writer still at work.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/Platform.h"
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
  // What writes killed before their rename leave: unheld temporary files
  // under the target's fixed names (a later name while an earlier one was
  // busy).
  Put(dir.path() / ".a.wew.tmp000000", "half");
  Put(dir.path() / ".a.wew.tmp000001", "");
  Put(dir.path() / ".a.wew.tmp000003", "half");
  // Files that only look alike, and another target's leftover.
  Put(dir.path() / ".a.wew.tmpCCCCC", "keep");
  Put(dir.path() / ".b.wew.tmp000000", "keep");
  Put(dir.path() / "a.wew.bak", "keep");

  std::string error;
  ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error;
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{".a.wew.tmpCCCCC", ".b.wew.tmp000000", "a.wew", "a.wew.bak"}));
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
  EXPECT_EQ(ReadAll(held), "second");
  EXPECT_EQ(ReadAll(target), "first");

  ASSERT_TRUE(slow.Commit());
  EXPECT_EQ(ReadAll(target), "second");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"cfg"});
}

// More live writers of one target than it has fixed names: each still gets
// a file of its own, and the one that must take a unique name also clears a
// killed write's leftover under such a name.
TEST(AtomicFileTest, ManyWritersOfOneTargetEachGetTheirOwnFile) {
  TempDir dir;
  const fs::path target = dir.path() / "t";
  Put(dir.path() / ".t.tmpZZZZZZ", "half");
  std::vector<std::unique_ptr<AtomicWriter>> writers;
  std::set<fs::path> temps;
  for (int i = 0; i < 6; ++i) {
    writers.push_back(std::make_unique<AtomicWriter>(target));
    std::string error;
    ASSERT_TRUE(writers.back()->Open(&error)) << i << ": " << error;
    ASSERT_TRUE(writers.back()->Write("writer " + std::to_string(i)));
    EXPECT_TRUE(IsTempNameOf(target, writers.back()->TempPath().filename().string()));
    EXPECT_TRUE(temps.insert(writers.back()->TempPath()).second) << "two writers share a file";
  }
  EXPECT_FALSE(fs::exists(dir.path() / ".t.tmpZZZZZZ"));
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(writers[i]->Commit());
    EXPECT_EQ(ReadAll(target), "writer " + std::to_string(i));
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"t"});
}

// Something else under a fixed temporary name (a link, a second name of
// another file) is never written through nor removed; the write goes on
// under the next name.
TEST(AtomicFileTest, ALinkUnderATempNameIsNeverWrittenThrough) {
  struct Case {
    const char* what;
    bool hard;
  };
  for (const Case& c : {Case{"symbolic link", false}, Case{"hard link", true}}) {
    TempDir dir;
    const fs::path target = dir.path() / "a.wew";
    const fs::path precious = dir.path() / "precious";
    Put(precious, "keep");
    std::error_code ec;
    if (c.hard) {
      fs::create_hard_link(precious, dir.path() / ".a.wew.tmp000000", ec);
    } else {
      fs::create_symlink(precious, dir.path() / ".a.wew.tmp000000", ec);
    }
    if (ec) {
      std::cout << "skipped " << c.what << ": " << ec.message() << "\n";
      continue;
    }
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << c.what << ": " << error;
    EXPECT_EQ(ReadAll(target), "new") << c.what;
    EXPECT_EQ(ReadAll(precious), "keep") << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / ".a.wew.tmp000000"))) << c.what;
  }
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
  EXPECT_EQ(fs::file_size(target), 3u << 20);
  if (kWindows) GTEST_SKIP() << "Windows files have no permission bits";
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

// A write that cannot even take its temporary file keeps the system's
// reason, for messages that name the real cause (a folder one may not
// write says "Permission denied"; one that is gone says so).
TEST(AtomicFileTest, AWriteThatCannotStartKeepsTheReason) {
  TempDir dir;
  const std::filesystem::path target = dir.path() / "gone" / "x.wew";
  AtomicWriter writer(target);
  std::string error;
  EXPECT_FALSE(writer.Open(&error));
  ASSERT_TRUE(writer.LastError());
#ifndef _WIN32
  // Windows names a missing folder with an error of its own ("path not
  // found"); what matters there too is that its text reaches the message.
  EXPECT_EQ(writer.LastError(), std::make_error_code(std::errc::no_such_file_or_directory));
#endif
  EXPECT_NE(error.find(writer.LastError().message()), std::string::npos) << error;
  EXPECT_NE(error.find("gone"), std::string::npos) << error;
  std::string why;
  EXPECT_FALSE(WriteFileAtomic(target, "x", &why));
  EXPECT_NE(why.find(writer.LastError().message()), std::string::npos) << why;
}

}  // namespace
}  // namespace qlmw
