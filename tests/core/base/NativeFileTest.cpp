/*
 * Exercises NativeFile on real temporary folders. It covers unique temporary files moved over a
 * target by ReplaceFileAtomically, and OpenRegular refusing folders and missing paths. It also
 * covers reads, writes and truncation at offsets on a file from OpenOrCreate. Names with blanks,
 * non-ASCII letters and a leading dash pass through PathFromUtf8, so path conversion is tested
 * along the way.
 */
#include "base/NativeFile.h"

#include <gtest/gtest.h>

#include <set>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

// The result of ReadFileBytes is ignored here, so the comparisons in the callers are what catch a
// failed read.
std::string Read(const fs::path& p) {
  std::string bytes;
  ReadFileBytes(p, bytes);
  return bytes;
}

// Names with blanks and letters outside ASCII and outside the Windows code
// page, in every folder the tests use.
const char* const kNames[] = {"plain.wew", "with blank.wew", "caf\xC3\xA9.wew", "\xD0\xBF\xD1\x80\xD0\xBE.wew",
                              "-dash.wew"};

TEST(NativeFile, ReplaceTakesTheNewContentWhetherOrNotTheTargetExists) {
  for (const char* name : kNames) {
    TempDir dir;
    const fs::path target = dir.path() / PathFromUtf8(name);
    for (const char* content : {"first", "second"}) {
      fs::path tmp;
      std::string error;
      // The temporary is made in the target's own folder, with a dot, the name and ".tmp" as its
      // prefix. The second pass of the content loop replaces a target that already exists.
      NativeFile f = NativeFile::CreateUnique(dir.path(), "." + std::string(name) + ".tmp", "", &tmp, &error);
      ASSERT_TRUE(f.IsOpen()) << error;
      ASSERT_TRUE(f.Write(content));
      ASSERT_TRUE(f.Close());
      std::error_code ec;
      ASSERT_TRUE(ReplaceFileAtomically(tmp, target, ec)) << name << ": " << ec.message();
      EXPECT_EQ(Read(target), content) << name;
      // A successful replace uses up the temporary, which is why the folder ends with a single
      // entry.
      EXPECT_FALSE(fs::exists(tmp)) << name;
    }
    // Only the target is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << name;
  }
}

TEST(NativeFile, UniqueFilesNeverReuseAName) {
  TempDir dir;
  std::set<fs::path> made;
  // All files stay open in the vector, so a name held by an open file is still taken when the next
  // one is made.
  std::vector<NativeFile> open;
  for (int i = 0; i < 40; ++i) {
    fs::path p;
    std::string error;
    open.push_back(NativeFile::CreateUnique(dir.path(), "$", ".tmp", &p, &error));
    ASSERT_TRUE(open.back().IsOpen()) << error;
    EXPECT_EQ(p.parent_path(), dir.path());
    EXPECT_EQ(p.extension(), ".tmp");
    EXPECT_TRUE(made.insert(p).second) << Utf8Path(p);
  }
}

TEST(NativeFile, OpenRegularRefusesFoldersAndMissingFiles) {
  TempDir dir;
  std::string error;
  bool notRegular = false;
  // notRegular tells "exists but is not a file" apart from an open failure such as a missing path.
  EXPECT_FALSE(NativeFile::OpenRegular(dir.path(), &error, &notRegular).IsOpen());
  EXPECT_TRUE(notRegular);
  EXPECT_EQ(error, "it is a folder, not a file");
  error.clear();
  EXPECT_FALSE(NativeFile::OpenRegular(dir.path() / "missing", &error, &notRegular).IsOpen());
  EXPECT_FALSE(notRegular);
  EXPECT_FALSE(error.empty());
}

TEST(NativeFile, WritesAndReadsAtOffsets) {
  TempDir dir;
  const fs::path p = dir.path() / PathFromUtf8("log caf\xC3\xA9.rtf");
  {
    NativeFile f = NativeFile::OpenOrCreate(p);
    ASSERT_TRUE(f.IsOpen()) << f.LastError().message();
    ASSERT_TRUE(f.WriteAt(0, "{abc}"));
    ASSERT_EQ(f.Size(), 5u);
  }
  NativeFile f = NativeFile::OpenOrCreate(p);  // existing content is kept
  char last = 0;
  std::size_t got = 0;
  ASSERT_TRUE(f.ReadAt(4, &last, 1, &got));
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(last, '}');
  ASSERT_TRUE(f.ReadAt(5, &last, 1, &got));
  EXPECT_EQ(got, 0u) << "reading at the end reads nothing";
  ASSERT_TRUE(f.WriteAt(4, "de}"));
  // Writing "de}" at offset 4 gives "{abcde}" (7 bytes), and truncating to 6 drops the closing
  // brace, leaving "{abcde".
  ASSERT_TRUE(f.Truncate(6));
  EXPECT_EQ(f.Size(), 6u);
  f.Close();
  EXPECT_EQ(Read(p), "{abcde");
}

}  // namespace
}  // namespace qlmw
