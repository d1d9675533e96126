// The project dialogs open where the user's projects are.

#include "shell/DialogFolder.h"

#include <gtest/gtest.h>

#include "base/NativePath.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

struct DialogFolderTest : ::testing::Test {
  void SetUp() override {
    for (const char* f : {"program", "open", "chosen", "recent"}) std::filesystem::create_directories(dir.path() / f);
  }
  std::string File(const char* folder, const char* name) const { return Utf8Path(dir.path() / folder / name); }
  std::filesystem::path Folder(const char* name) const { return dir.path() / name; }
  TempDir dir;
};

TEST_F(DialogFolderTest, OpenProjectFirstThenLastChosenThenRecentThenProgram) {
  const std::vector<std::string> recent = {File("gone", "a.wew"), File("recent", "b.wew")};
  EXPECT_EQ(ProjectDialogFolder(File("open", "m.wew"), Folder("chosen"), recent, Folder("program")), Folder("open"));
  EXPECT_EQ(ProjectDialogFolder("", Folder("chosen"), recent, Folder("program")), Folder("chosen"));
  // A recent file whose folder is gone is passed over.
  EXPECT_EQ(ProjectDialogFolder("", {}, recent, Folder("program")), Folder("recent"));
  EXPECT_EQ(ProjectDialogFolder("", Folder("gone"), {}, Folder("program")), Folder("program"));
  // A project whose folder was removed: the next choice.
  EXPECT_EQ(ProjectDialogFolder(File("gone", "m.wew"), Folder("chosen"), {}, Folder("program")), Folder("chosen"));
}

}  // namespace
}  // namespace qlmw
