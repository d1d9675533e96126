// Saving: target naming, the questions asked, and that every refusal or
// failure leaves the target byte for byte as it was.

#include <gtest/gtest.h>
#include "base/Platform.h"

#include <fstream>
#include <sstream>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "base/TempDir.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

// Reads the whole file as binary, so bytes come back unchanged.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Opening truncates, so the file holds exactly the given bytes afterwards.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Counts directory entries whose name contains ".tmp". The bool from the comparison adds 0 or 1.
int TempFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp") != std::string::npos;
  return n;
}

struct SaveFixture : ::testing::Test {
  TempDir dir;
  DataSet standard = SmallStandard();
  Project project = EmptyProject(standard);
  ScriptedPrompter prompter;
  // Every test starts with one listed weapon, "MG1".
  void SetUp() override { List(project, Rec(1, "MG1", 3)); }
};

TEST_F(SaveFixture, AppendsWewAndWritesALoadableFile) {
  // ".wew" is appended to "mymod". The return value 1 means the save happened.
  EXPECT_EQ(SaveProject(project, dir.path() / "mymod", prompter), 1);
  const fs::path saved = dir.path() / "mymod.wew";
  ASSERT_TRUE(fs::exists(saved));
  // A successful save records the path it wrote in the project, along with the format version 264
  // and the weapon section version 270.
  EXPECT_EQ(project.FilePath, saved.string());
  EXPECT_EQ(project.FormatVersion, 264);
  EXPECT_EQ(project.SectionVersions[1], 270);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(TempFiles(dir.path()), 0);
  // The first 17 bytes are the two header strings written back to back.
  EXPECT_EQ(ReadAll(saved).substr(0, 17), "QLMW 2.6.4.Binary");

  Project back;
  StandardAccess access = AccessTo(standard);
  EXPECT_GE(ReadProjectBytes(ReadAll(saved), "mymod.wew", back, access, prompter, {}), 0);
  EXPECT_EQ(back.Data.Table(1).ListCount(), 1);
}

TEST_F(SaveFixture, TextCutTo63CharactersIsLogged) {
  CaptureLogSink log;
  ItemRecord longName = Rec(1, "Long");
  longName.Name = std::string(70, 'n');
  List(project, longName);
  EXPECT_EQ(SaveProject(project, dir.path() / "cut.wew", prompter), 1);
  // The log quotes the full 70-character name, not the 63 characters kept.
  EXPECT_TRUE(log.Contains("text cut to 63 characters: {\\cf2 " + std::string(70, 'n') + "}"));
}

// An empty path is refused with -53 before any file is touched.
TEST_F(SaveFixture, EmptyPathIsRefused) { EXPECT_EQ(SaveProject(project, "", prompter), -53); }

// Rewriting a file in the current format asks nothing, even though it already exists.
TEST_F(SaveFixture, CurrentFormatTargetIsReplacedWithoutAsking) {
  const fs::path target = dir.path() / "p.wew";
  ASSERT_EQ(SaveProject(project, target, prompter), 1);
  List(project, Rec(1, "MG2", 4));
  EXPECT_EQ(SaveProject(project, target, prompter), 1);
  EXPECT_TRUE(prompter.asked.empty());
}

// One case: what the target held before, the answer given, the expected return value, and the text
// that follows the path in the question.
struct Refusal {
  const char* name;
  std::string oldBytes;
  PromptAnswer answer;
  int expected;
  std::string question;  // after the target's path; "" for none
};

class SaveRefusal : public SaveFixture, public ::testing::WithParamInterface<Refusal> {};

// A refusal must leave the old bytes and no temporary file behind, after exactly one Yes/No
// confirmation.
TEST_P(SaveRefusal, TargetStaysByteIdentical) {
  const Refusal& c = GetParam();
  const fs::path target = dir.path() / "old.wew";
  WriteAll(target, c.oldBytes);
  prompter.otherwise = c.answer;
  EXPECT_EQ(SaveProject(project, target, prompter), c.expected);
  EXPECT_EQ(ReadAll(target), c.oldBytes);
  EXPECT_EQ(TempFiles(dir.path()), 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, target.string() + c.question);
  EXPECT_EQ(prompter.asked[0].title, "QLMW Confirmation");
  EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
}

const char kOlder[] =
    " was saved in an older version of QLMW.  Are you sure you want to overwrite the older file?  (Older versions "
    "of QLMW will no longer be able to read it)";
const char kNewer[] = " was saved in a newer version of QLMW. Replace it?";
const char kNotProject[] = " is not a QLMW project file.  Are you sure you want to replace it?";

// "Older" is asked only of an older project file; a newer one and a file
// that is no project get questions that say so.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusal,
    ::testing::Values(Refusal{"older", "QLMW 2.5.0.Binary....", PromptAnswer::No, 0, kOlder},
                      Refusal{"newer", "QLMW 2.7.0.Binary....", PromptAnswer::No, 0, kNewer},
                      Refusal{"newer_revision", "QLMW 2.6.5.Binary....", PromptAnswer::No, 0, kNewer},
                      Refusal{"weapons1x", "Ver: 1.3.0\r\n5\r\n", PromptAnswer::No, 0, kNotProject},
                      Refusal{"text", "my notes about the mod", PromptAnswer::No, 0, kNotProject},
                      Refusal{"empty", "", PromptAnswer::No, 0, kNotProject}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveFixture, ANewerOrForeignTargetIsReplacedAfterYes) {
  // The same path is reused. The second pass replaces the file written by the first pass, after
  // another Yes.
  for (const char* old : {"QLMW 2.7.0.Binary", "not a project"}) {
    const fs::path target = dir.path() / "t.wew";
    WriteAll(target, old);
    prompter.otherwise = PromptAnswer::Yes;
    EXPECT_EQ(SaveProject(project, target, prompter), 1) << old;
    EXPECT_EQ(ReadAll(target).substr(0, 10), "QLMW 2.6.4") << old;
  }
}

// Saving through a link replaces the file it points to; the link stays a link.
TEST_F(SaveFixture, ALinkedTargetHasItsFileReplaced) {
  fs::create_directory(dir.path() / "real");
  const fs::path file = dir.path() / "real" / "p.wew";
  ASSERT_EQ(SaveProject(project, file, prompter), 1);
  const fs::path link = dir.path() / "link.wew";
  std::error_code ec;
  fs::create_symlink(file, link, ec);
  // Skipped where the platform refuses to create symbolic links, for example without the needed
  // rights.
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  List(project, Rec(1, "MG2", 4));
  // The link is saved through. The reread of the real file shows both weapons, so the new data
  // reached it.
  ASSERT_EQ(SaveProject(project, link, prompter), 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), file);
  Project back;
  StandardAccess access = AccessTo(standard);
  EXPECT_GE(ReadProjectBytes(ReadAll(file), "p.wew", back, access, prompter, {}), 0);
  EXPECT_EQ(back.Data.Table(1).ListCount(), 2);
  EXPECT_EQ(TempFiles(dir.path()), 0);
  // Neither the link's folder nor the real file's folder keeps a temporary file.
  EXPECT_EQ(TempFiles(dir.path() / "real"), 0);
}

TEST_F(SaveFixture, TheReplacementKeepsThePermissionBits) {
  if (kWindows) GTEST_SKIP() << "Windows files have no permission bits beyond read-only";
  const fs::path target = dir.path() / "p.wew";
  ASSERT_EQ(SaveProject(project, target, prompter), 1);
  // Read and write for owner and group, and nothing for others, so the test can see whether these
  // bits come through the replacement.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write;
  fs::permissions(target, shared);
  ASSERT_EQ(SaveProject(project, target, prompter), 1);
  // Compared under perms::mask so that only the permission bits count.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, shared);
}

// In the debug mode a failed step is offered again.
TEST_F(SaveFixture, DebugModeOffersRetryForAFailedStep) {
  const fs::path target = dir.path() / "p.wew";
  ItemRecord big = Rec(1, "Big");
  big.SetParm(34, 500);
  List(project, big);
  SaveOptions options;
  options.debugMode = true;
  // Retry runs the failing step again, and it fails the same way. Cancel then ends the save with
  // that step's code, -6.
  prompter.answers = {PromptAnswer::Retry, PromptAnswer::Cancel};
  EXPECT_EQ(SaveProject(project, target, prompter, nullptr, options), -6);
  ASSERT_EQ(prompter.asked.size(), 2u);
  for (const auto& a : prompter.asked) {
    EXPECT_EQ(a.buttons, PromptButtons::RetryCancel);
    EXPECT_EQ(a.text, "Internal Error #6 in SaveWeps (Big): explosion size 500 (a project file keeps 0 to 255)\n\n -- Unable to save this WEW to disk. Sorry!");
  }
  // The target was never written, because the value check fails before anything reaches disk.
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(SaveFixture, OlderTargetIsReplacedAfterYes) {
  const fs::path target = dir.path() / "old.wew";
  WriteAll(target, "QLMW 2.5.0.Binary");
  prompter.otherwise = PromptAnswer::Yes;
  EXPECT_EQ(SaveProject(project, target, prompter), 1);
  EXPECT_EQ(ReadAll(target).substr(0, 10), "QLMW 2.6.4");
}

TEST_F(SaveFixture, ReadOnlyTargetIsRefused) {
  const fs::path target = dir.path() / "ro.wew";
  WriteAll(target, "QLMW 2.6.4.Binary-old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The path "ro" gets ".wew" appended, so the read-only file "ro.wew" is the one refused. The
  // question's title is its full path.
  EXPECT_EQ(SaveProject(project, dir.path() / "ro", prompter), -1);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Cannot save to this file: it is marked as read-only.");
  EXPECT_EQ(prompter.asked[0].title, target.string());
  EXPECT_EQ(ReadAll(target), "QLMW 2.6.4.Binary-old");
}

TEST_F(SaveFixture, ValueOutOfRangeFailsBeforeTouchingTheTarget) {
  const fs::path target = dir.path() / "p.wew";
  WriteAll(target, "QLMW 2.6.4.Binary-old");
  ItemRecord big = Rec(1, "Big");
  // Index 34 is the value the error text calls explosion size. 500 is outside the 0 to 255 the
  // file keeps.
  big.SetParm(34, 500);  // explosion size above a byte
  List(project, big);
  int rc = SaveProject(project, target, prompter);
  EXPECT_EQ(rc, -6);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Internal Error #6 in SaveWeps (Big): explosion size 500 (a project file keeps 0 to 255)\n\n -- Unable to save this WEW to disk. Sorry!");
  EXPECT_EQ(ReadAll(target), "QLMW 2.6.4.Binary-old");
  EXPECT_EQ(TempFiles(dir.path()), 0);
}

TEST_F(SaveFixture, FailedReplaceLeavesTheTarget) {
  // A folder in the target's place cannot be replaced by a file.
  const fs::path target = dir.path() / "p.wew";
  // A folder with content stands where the file would go, so the final replace must fail.
  fs::create_directory(target);
  WriteAll(target / "inside", "x");
  int rc = SaveProject(project, target, prompter);
  EXPECT_LT(rc, 0);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadAll(target / "inside"), "x");
  ASSERT_FALSE(prompter.asked.empty());
  EXPECT_NE(prompter.asked.back().text.find("Could not save p.wew back to disk."), std::string::npos);
  // The project was never saved before, so a failed save leaves FilePath empty.
  EXPECT_TRUE(project.FilePath.empty());
  EXPECT_EQ(TempFiles(dir.path()), 0);  // nothing is left behind
}

TEST_F(SaveFixture, UnwritableFolderFailsCleanly) {
  // A missing folder is not created, and the save fails.
  EXPECT_LT(SaveProject(project, dir.path() / "missing" / "p.wew", prompter), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

// What a save killed before its rename leaves is removed by the next save of
// the same project; another project's leftover is not its business.
TEST_F(SaveFixture, TheNextSaveRemovesAKilledSavesTemporaryFile) {
  const fs::path target = dir.path() / "mymod.wew";
  ASSERT_EQ(SaveProject(project, target, prompter), 1);
  const std::string before = ReadAll(target);
  // Half of a real file under the name a killed save of "mymod.wew" would have left.
  WriteAll(dir.path() / ".mymod.wew.tmp000000", before.substr(0, before.size() / 2));
  // A leftover with the same pattern but for another file name.
  WriteAll(dir.path() / ".other.wew.tmpAb12Cd", "x");
  List(project, Rec(1, "MG2", 4));
  ASSERT_EQ(SaveProject(project, target, prompter), 1);
  EXPECT_NE(ReadAll(target), before);
  EXPECT_FALSE(fs::exists(dir.path() / ".mymod.wew.tmp000000"));
  EXPECT_TRUE(fs::exists(dir.path() / ".other.wew.tmpAb12Cd"));
  // Only the other project's leftover remains.
  EXPECT_EQ(TempFiles(dir.path()), 1);
}

}  // namespace
}  // namespace qlmw
