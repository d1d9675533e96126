/*
 * Drives CompileDriver against a fake file system, launcher, clock and prompter, checking what a
 * compile stages, lists and packs, and how it fails. The fixture routes the environment's status,
 * busy, editor and sleep callbacks into fields it records. Its Sleep advances the fake clock and
 * ticks the launcher, so a scripted packer's timing unfolds only while the driver waits. Each test
 * sets up files, settings, project or launcher behaviour, calls Run, and then reads the result,
 * leftover files, prompts, checklist text and captured log. Parameterised suites cover packer
 * failures, copying to the game folder, research value files and refused names.
 */
#include <gtest/gtest.h>

#include "base/CaptureLogSink.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "compile/CompileDriver.h"
#include "compile/PackerCommand.h"
#include "compile/TextChecklist.h"
#include "compile/WdgArchive.h"
#include "compile/WdgOptionFlags.h"
#include "CompileFakes.h"
#include "CompileTestData.h"
#include "support/FakeRoot.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;
using test::FakeFileSystem;
using test::PackerBehaviour;

// The staging folder, its stats folder, the output archive and its backup all derive from
// kProgram. A test that changes ProgramFolder must build its own paths, as the relative-folder
// test does.
const fs::path kProgram = test::FakeAbsolute("/prog");
const fs::path kStaging = kProgram / "MakeWDG";
const fs::path kStats = kStaging / "stats";
const fs::path kOutput = kProgram / "WeaponMod.wdg";
const fs::path kBackup = kProgram / "WeaponMod_old.wdg";
const fs::path kGame = test::FakeAbsolute("/games/quarsel");
// The packers' file names (".exe" on Windows).
const std::string kMakeWdg = MakeWdgProgramName();
const std::string kShellWdg = ShellWdgProgramName();

class CompileDriverTest : public testing::Test {
 protected:
  // Two listed weapons and one customised warhead row make a default compile stage the weapon and
  // modifier files. usedWrfs gives one fixed list and one template whose name holds a placeholder.
  CompileDriverTest() {
    files.AddFolder(kProgram);
    // One customised warhead row and one customised weapon.
    project.Data.Warheads.Rows[3].Customised = true;
    test::List(project, Family::Weapons, 2);
    input.project = &project;
    input.standardData = &standard;
    input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
    input.usedWrfs = {{"Stats", "stats.wrf", {"FOLDER:stats", "SMOD:StructureModifier.txt", "WMOD:WeaponModifier.txt",
                                               "NAMES:Names.txt"}},
                      {"CamTech", "cam?T.wrf", {"*T:1", "TEXT:cam1.txt"}}};
    env.SetStatus = [this](std::string_view s) { statuses.emplace_back(s); };
    env.SetBusy = [this](bool b) { busy.push_back(b); };
    env.SetEditorsEnabled = [this](bool e) { editorsEnabled = e; };
    // Sleep is the only way time passes during a compile: it moves the fake clock, lets the
    // launcher advance its scripted packer to that time, and counts the calls.
    env.Sleep = [this](int ms) {
      clock.AdvanceMs(ms);
      launcher.Tick(clock.ms);
      ++sleeps;
    };
    // The launcher starts at the clock's time, so its scripted delays are measured from the same
    // origin as the driver's waits.
    launcher.now = clock.ms;
    settings.ProgramFolder = kProgram;
    settings.GameFolder = kGame;
  }

  // A new driver is made per call, so a test that runs twice carries over only what the fakes and
  // files hold.
  CompileResult Run() {
    CompileDriver driver(env, settings);
    return driver.Run(input);
  }

  // True when the exact text was ever set as a status, not only the last one.
  bool Status(std::string_view s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }

  FakeFileSystem files;
  // The launcher reads and writes through files, which must therefore be declared above it.
  test::FakeLauncher launcher{files};
  test::FakeClock clock = test::CompileClock();
  test::RecordingPrompter prompter;
  TextChecklist checklist;
  // Built from the members declared above it, so they must stay first. The trailing callbacks
  // start empty and the constructor body fills in the status, busy, editor and sleep ones.
  CompileEnvironment env{files, launcher, clock, prompter, checklist, {}, {}, {}, {}, {}};
  CompileSettings settings;
  DataSet standard = test::SmallStandard();
  Project project = test::ProjectOn(standard);
  CompileInput input;
  std::vector<std::string> statuses;
  std::vector<bool> busy;
  bool editorsEnabled = true;
  int sleeps = 0;
  CaptureLogSink log;
};

TEST_F(CompileDriverTest, CompilesStagesTheCustomisedFamiliesAndRunsThePacker) {
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.Archive, kOutput);
  // The default systems script is written at every compile.
  EXPECT_EQ(r.Staged, (std::vector<std::string>{"Weapons.txt", "WeaponSounds.txt", "Defaults.slo", "defaults.vlo",
                                                "StructureModifier.txt",
                                                "WeaponModifier.txt", "Names.txt"}));
  EXPECT_TRUE(files.Has(kStats / "Names.txt"));
  EXPECT_FALSE(files.Has(kStats / "Structures.txt"));
  // The research-only lists are not written for a project without topics.
  EXPECT_EQ(r.WrfLists, (std::vector<std::string>{"stats.wrf"}));
  // After a leading blank line, each CRLF-ended line is either the FOLDER entry as "directory"
  // with the quoted name, or a tagged entry as "file", its tag and the quoted file name.
  EXPECT_EQ(files.Get(kStaging / "stats.wrf"),
            "\r\ndirectory\t\"stats\"\r\nfile\tSMOD\t\"StructureModifier.txt\"\r\n"
            "file\tWMOD\t\"WeaponModifier.txt\"\r\nfile\tNAMES\t\"Names.txt\"\r\n");
  // The messages folders exist after a compile even though this project puts nothing into them.
  for (const char* f : {"messages", "messages/strings"}) EXPECT_TRUE(files.Exists(kStaging / f)) << f;

  EXPECT_EQ(launcher.program, kStaging / kMakeWdg);
  EXPECT_EQ(launcher.workDir, kStaging);
  // The output path follows "-o" and the mod name follows "-x" "500". The base archive entry
  // supplies "QuarselCore" after "-s" "0". "-w" is given the wildcard for every list.
  EXPECT_EQ(launcher.args, (std::vector<std::string>{"-o", kOutput.string(), "-x", "500", "MyMod", "-s", "0",
                                                     "QuarselCore", "-w", "*.wrf"}));
  EXPECT_TRUE(Status(kCompiledStatus));
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_FALSE(checklist.IsOpen());
  EXPECT_TRUE(editorsEnabled);
  ASSERT_FALSE(busy.empty());
  EXPECT_FALSE(busy.back());
  // The default run returns exactly one packer warning.
  EXPECT_EQ(r.PackerWarnings.size(), 1u);
  const std::string& text = checklist.Text();
  // Steps without a writer say nothing when the project has nothing for them.
  EXPECT_EQ(checklist.Text().find("not yet available"), std::string::npos) << checklist.Text();
  for (const char* step : {"Compiling warhead data......\r\ndone!",
                           "Compiling component names...", "Creating WRF lists", "Compiling main WDG file...\r\ndone!",
                           "Cleaning up..."}) {
    EXPECT_NE(text.find(step), std::string::npos) << step << " in\n" << text;
  }
  // No copy step appears, since the project's flags do not ask for a copy to the game.
  EXPECT_EQ(text.find("Copying"), std::string::npos);
  // The log opens with the routine's name and a bracket and closes with the matching bracket, here
  // on success and in the failure tests too.
  EXPECT_EQ(log.lines.front(), "modMakeWDG.CompileWDG[");
  EXPECT_EQ(log.lines.back(), "]");
}

// waitsFullTime is whether the failed run spends at least 11000 fake milliseconds, as opposed to
// the driver noticing at once that the packer ended or never started.
struct PackerFailureCase {
  PackerBehaviour behaviour;
  int error;
  bool waitsFullTime;
};

class PackerFailureTest : public CompileDriverTest, public testing::WithParamInterface<PackerFailureCase> {};

// An archive and a backup both exist before the run. The failed run must leave the previous
// archive as the backup and no output file.
TEST_P(PackerFailureTest, IsAFailureThatKeepsThePreviousArchiveInTheBackup) {
  files.Put(kOutput, "PREVIOUS");
  files.Put(kBackup, "OLDER");
  launcher.behaviour = GetParam().behaviour;
  std::int64_t start = clock.ms;
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Number, GetParam().error);
  EXPECT_FALSE(Status(kCompiledStatus));
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back().substr(0, 2), "5|");
  EXPECT_FALSE(files.Has(kOutput));  // an archive this run produced is deleted, nothing else
  // The previous archive was moved into the backup before the packer ran, so OLDER is replaced and
  // PREVIOUS survives the failure.
  EXPECT_EQ(files.Get(kBackup), "PREVIOUS");
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Internal Error #" + std::to_string(GetParam().error) +
                                        " in CompileWDG: Running MakeWDG\r\n\r\n -- could not compile project data "
                                        "into a WDG. Sorry!");
  EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(log.Contains("{\\cf12 Error # " + std::to_string(GetParam().error) +
                           " during CompileWDG: Running MakeWDG portion of makeWDG routine}"));
  EXPECT_FALSE(log.Contains("Compiled all data into a WDG"));
  EXPECT_NE(checklist.Text().find("failed!"), std::string::npos);
  EXPECT_EQ(checklist.Text().find("Compiling main WDG file...\r\ndone!"), std::string::npos);
  EXPECT_FALSE(checklist.IsOpen());
  EXPECT_TRUE(editorsEnabled);
  // Packers that never write, write an empty archive, or pack forever are waited out. Those that
  // report failure, cannot start, or exit are caught at once.
  EXPECT_EQ(clock.ms - start >= 11000, GetParam().waitsFullTime);
  EXPECT_EQ(log.lines.back(), "]");
}

// ReportsFailure and FailsAndExits give kErrInvalidArgument; every other behaviour gives
// kErrFileNotFound.
INSTANTIATE_TEST_SUITE_P(Behaviours, PackerFailureTest,
                         testing::Values(PackerFailureCase{PackerBehaviour::NeverWrites, kErrFileNotFound, true},
                                         PackerFailureCase{PackerBehaviour::WritesEmptyArchive, kErrFileNotFound, true},
                                         PackerFailureCase{PackerBehaviour::ReportsFailure, kErrInvalidArgument, false},
                                         PackerFailureCase{PackerBehaviour::CannotStart, kErrFileNotFound, false},
                                         PackerFailureCase{PackerBehaviour::PacksForever, kErrFileNotFound, true},
                                         PackerFailureCase{PackerBehaviour::DiesWhilePacking, kErrFileNotFound, false},
                                         PackerFailureCase{PackerBehaviour::ExitsAtOnce, kErrFileNotFound, false},
                                         PackerFailureCase{PackerBehaviour::FailsAndExits, kErrInvalidArgument, false}));

// The archive is named by the mod's file name as the project holds it:
// Windows-1252 bytes, or UTF-8 as older qlmwc versions stored it. Either way
// the archive, its copy in the game folder and the backup of the last one
// name files with the same letters on every system.
TEST(CompileDriverNames, TheArchiveTakesTheModsFileNameWithItsLetters) {
  struct Case {
    const char* stored;
    const char* archive;  // UTF-8
  };
  // The second stored name is not valid UTF-8, so it is read as Windows-1252 and converted, ending
  // up equal to the third. The third and fourth already hold valid UTF-8 and pass unchanged.
  const Case cases[] = {
      {"Plain Mod.wdg", "Plain Mod.wdg"},
      {"Caf\xE9 Mod.wdg", "Caf\xC3\xA9 Mod.wdg"},
      {"Caf\xC3\xA9 Mod.wdg", "Caf\xC3\xA9 Mod.wdg"},
      {"\xD0\x9C\xD0\xBE\xD0\xB4.wdg", "\xD0\x9C\xD0\xBE\xD0\xB4.wdg"},
  };
  // Each case builds its own fakes, so no file from one name can satisfy another case's checks.
  for (const Case& c : cases) {
    FakeFileSystem files;
    files.AddFolder(kProgram);
    files.AddFolder(kGame);
    files.Put(kGame / "quarsel.wdg", "GAME");
    // A last archive stored under the converted name must become the backup, which shows that the
    // previous archive is found by that same name.
    files.Put(kProgram / PathFromUtf8(c.archive), "LAST");
    test::FakeLauncher launcher{files};
    test::FakeClock clock = test::CompileClock();
    test::RecordingPrompter prompter;
    TextChecklist checklist;
    CompileEnvironment env{files, launcher, clock, prompter, checklist, {}, {}, {}, {}, {}};
    env.Sleep = [&](int ms) {
      clock.AdvanceMs(ms);
      launcher.Tick(clock.ms);
    };
    launcher.now = clock.ms;
    CompileSettings settings;
    settings.ProgramFolder = kProgram;
    settings.GameFolder = kGame;
    DataSet standard = test::SmallStandard();
    Project project = test::ProjectOn(standard);
    test::List(project, Family::Weapons, 2);
    project.ModOptions.FileName = c.stored;
    project.ModOptions.Flags |= kWdgFlagCopyToGame;
    CompileInput input;
    input.project = &project;
    input.standardData = &standard;
    input.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
    CaptureLogSink log;
    CompileResult r = CompileDriver(env, settings).Run(input);
    ASSERT_TRUE(r.Ok) << c.stored << ": " << r.Message;
    EXPECT_EQ(Utf8Path(r.Archive.filename()), c.archive) << c.stored;
    EXPECT_TRUE(files.Has(kProgram / PathFromUtf8(c.archive))) << c.stored;
    EXPECT_NE(files.Get(kProgram / PathFromUtf8(c.archive)), "LAST") << c.stored;
    // The backup keeps its fixed name whatever the mod's file name is.
    EXPECT_EQ(files.Get(kBackup), "LAST") << c.stored;
    EXPECT_TRUE(r.Copied) << c.stored;
    EXPECT_TRUE(files.Has(kGame / PathFromUtf8(c.archive))) << c.stored;
    // Nothing is named by the raw stored bytes.
    if (!kWindows && std::string(c.stored) != c.archive) {
      EXPECT_FALSE(files.Has(kProgram / PathFromUtf8(c.stored))) << c.stored;
      EXPECT_FALSE(files.Has(kGame / PathFromUtf8(c.stored))) << c.stored;
    }
  }
}

// A packer that has ended without an archive is reported at once, with how
// it ended and the end of its report, not after the whole wait.
TEST_F(CompileDriverTest, APackerThatDiedIsReportedAtOnceWithItsStatusAndReport) {
  struct {
    PackerBehaviour behaviour;
    std::string says;
  } cases[] = {
      {PackerBehaviour::DiesWhilePacking,
       kMakeWdg + " was ended by signal 11 and left no archive; MakeWDG.log ends: result: packing"},
      {PackerBehaviour::ExitsAtOnce, kMakeWdg + " ended with exit status 2 and left no archive (no MakeWDG.log)"},
      {PackerBehaviour::FailsAndExits,
       "MakeWDG: error: bad.wrf line 2: refused path (" + kMakeWdg + " ended with exit status 1)"},
  };
  for (const auto& c : cases) {
    // The fixture's files persist across iterations, so the previous case's log is removed first;
    // otherwise a stale MakeWDG.log would appear in the next description.
    files.Remove(kStaging / "MakeWDG.log", nullptr);
    launcher.behaviour = c.behaviour;
    std::int64_t start = clock.ms;
    CompileResult r = Run();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.Description, c.says);
    // Under one second of fake time shows that the driver noticed the end instead of sitting
    // through the wait.
    EXPECT_LT(clock.ms - start, 1000) << c.says;
  }
}

TEST_F(CompileDriverTest, APackerStillPackingGetsLongerThanTheUsualWait) {
  // This packer outlasts the waits of the failure cases, yet the driver keeps waiting while it
  // runs and collects its archive.
  launcher.behaviour = PackerBehaviour::PacksFor20Seconds;
  std::int64_t start = clock.ms;
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(files.Get(kOutput), launcher.Pack(kStaging));
  EXPECT_GE(clock.ms - start, 20000);
}

TEST_F(CompileDriverTest, APackerThatNeverFinishesIsGivenUpAfterThePackingLimit) {
  launcher.behaviour = PackerBehaviour::PacksForever;
  // PackingSeconds caps the wait: a value of 60 gives up between 60000 and 61000 fake
  // milliseconds.
  settings.PackingSeconds = 60;
  std::int64_t start = clock.ms;
  EXPECT_FALSE(Run().Ok);
  EXPECT_GE(clock.ms - start, 60000);
  EXPECT_LT(clock.ms - start, 61000);
}

TEST_F(CompileDriverTest, SuccessReplacesTheBackupWithThePreviousArchive) {
  // The output present before the run becomes the backup, replacing OLDER, and the newly packed
  // archive takes the output name.
  files.Put(kOutput, "PREVIOUS");
  files.Put(kBackup, "OLDER");
  ASSERT_TRUE(Run().Ok);
  EXPECT_EQ(files.Get(kBackup), "PREVIOUS");
  EXPECT_EQ(files.Get(kOutput), launcher.Pack(kStaging));
}

// A compile that was killed while packing leaves the previous archive only
// as the backup. The next compile must not delete it before it has an
// archive to put in its place: if that compile fails too, the user's last
// good archive is gone.
TEST_F(CompileDriverTest, WithoutAnArchiveTheBackupIsKeptThroughAFailureAndASuccess) {
  files.Put(kBackup, "PREVIOUS");
  launcher.behaviour = PackerBehaviour::ReportsFailure;
  EXPECT_FALSE(Run().Ok);
  EXPECT_EQ(files.Get(kBackup), "PREVIOUS");
  // After success, with no earlier output to move, the backup is left holding the archive from
  // before both runs.
  launcher.behaviour = PackerBehaviour::WritesArchive;
  ASSERT_TRUE(Run().Ok);
  EXPECT_EQ(files.Get(kBackup), "PREVIOUS");
  EXPECT_EQ(files.Get(kOutput), launcher.Pack(kStaging));
}

// A failure while staging comes before the backup move, so the archive and backup keep their
// contents and the packer never starts.
TEST_F(CompileDriverTest, AnErrorBeforeThePackerLeavesThePreviousArchiveAlone) {
  files.Put(kOutput, "PREVIOUS");
  files.Put(kBackup, "OLDER");
  // Writing Names.txt fails in the fake file system.
  files.failWrites.insert("Names.txt");
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Number, kErrFileAccess);
  EXPECT_EQ(files.Get(kOutput), "PREVIOUS");
  EXPECT_EQ(files.Get(kBackup), "OLDER");
  EXPECT_EQ(launcher.starts, 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  // The prompt's title names the file that could not be written.
  EXPECT_NE(prompter.asked[0].title.find("Names.txt"), std::string::npos);
}

TEST_F(CompileDriverTest, AWeaponOutsideItsTablesFailsTheCompileNamingTheWeapon) {
  files.Put(kOutput, "PREVIOUS");
  project.Data.Table(Family::Weapons).Items[3].SetParm(1, 17);  // no subclass 17
  // Listing three weapons brings the spoiled item into the compile.
  test::List(project, Family::Weapons, 3);
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Number, kErrOutOfRange);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Internal Error #9 in CompileWDG: Weapon (Cannon1)\r\n\r\n -- could not compile project data into a WDG. "
            "Sorry!");
  EXPECT_TRUE(log.Contains("{\\cf12 Error # 9 during CompileWDG: Weapon (Cannon1) portion of makeWDG routine}"));
  // The weapon writer fails before Weapons.txt is written, so no partial file is staged.
  EXPECT_FALSE(files.Has(kStats / "Weapons.txt"));
  EXPECT_EQ(launcher.starts, 0);
  EXPECT_EQ(files.Get(kOutput), "PREVIOUS");
}

TEST_F(CompileDriverTest, ARelativeProgramFolderIsHandedToThePackerAsAFullPath) {
  // The packer runs in the staging folder, so a path relative to this
  // process's folder would point somewhere else for it.
  const fs::path full = fs::absolute("relprog");
  files.AddFolder(full.parent_path());
  files.AddFolder(full);
  settings.ProgramFolder = "relprog";
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  // The program, working folder and output argument are all resolved against the absolute folder.
  EXPECT_EQ(launcher.program, full / "MakeWDG" / kMakeWdg);
  EXPECT_EQ(launcher.workDir, full / "MakeWDG");
  ASSERT_GE(launcher.args.size(), 2u);
  EXPECT_EQ(launcher.args[1], (full / "WeaponMod.wdg").string());
  EXPECT_TRUE(files.Has(full / "WeaponMod.wdg"));
}

TEST_F(CompileDriverTest, AStagingFolderThatCannotBeMadeFailsInTheFolderStep) {
  // The program folder's parent does not exist, so the staging folder cannot be created and
  // nothing is written.
  settings.ProgramFolder = test::FakeAbsolute("/missing/prog");
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Number, kErrPathNotFound);
  ASSERT_EQ(prompter.asked.size(), 1u);
  // The prompt is compared by prefix only; the full step name is checked in the log below.
  EXPECT_EQ(prompter.asked[0].text.substr(0, 43), "Internal Error #76 in CompileWDG: Create fo");
  EXPECT_TRUE(log.Contains("{\\cf12 Error # 76 during CompileWDG: Create folders portion of makeWDG routine}"));
  EXPECT_TRUE(files.writes.empty());
  EXPECT_EQ(launcher.starts, 0);
  EXPECT_FALSE(checklist.IsOpen());
  EXPECT_TRUE(editorsEnabled);
  ASSERT_FALSE(busy.empty());
  EXPECT_FALSE(busy.back());
}

// gameFile is the base archive put into the game folder. The "QUARSEL.WDG" row shows its name is
// matched without regard to case. copied is the expected outcome.
struct CopyCase {
  bool flag;
  bool gameFolderSet;
  const char* gameFile;  // "" for none
  bool copied;
};

class CopyToGameTest : public CompileDriverTest, public testing::WithParamInterface<CopyCase> {};

// A copy needs the flag, a set game folder, and the base archive inside that folder; lacking any
// one of them leaves no copy.
TEST_P(CopyToGameTest, CopiesOnlyWhenAskedAndTheGameIsThere) {
  if (GetParam().flag) project.ModOptions.Flags |= kWdgFlagCopyToGame;
  if (!GetParam().gameFolderSet) settings.GameFolder.clear();
  files.AddFolder(kGame);
  if (*GetParam().gameFile) files.Put(kGame / GetParam().gameFile, "GAME");
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Copied, GetParam().copied);
  EXPECT_EQ(files.Has(kGame / "WeaponMod.wdg"), GetParam().copied);
  bool shown = checklist.Text().find("Copying to Quarsel directory...success!\r\n") != std::string::npos;
  EXPECT_EQ(shown, GetParam().copied);
  // Without a copy there is no copy message at all.
  EXPECT_EQ(checklist.Text().find("Copying") != std::string::npos, GetParam().copied) << checklist.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyToGameTest,
                         testing::Values(CopyCase{true, true, "quarsel.wdg", true},
                                         CopyCase{true, true, "QUARSEL.WDG", true},
                                         CopyCase{false, true, "quarsel.wdg", false},
                                         CopyCase{true, false, "quarsel.wdg", false},
                                         CopyCase{true, true, "", false}));

TEST_F(CompileDriverTest, FailedCopyIsShownButIsNoCompileFailure) {
  project.ModOptions.Flags |= kWdgFlagCopyToGame;
  files.Put(kGame / "quarsel.wdg", "GAME");
  // The game file stays but its folder record is removed, so creating the copy fails. The compile
  // still succeeds, and the failure is shown in the checklist.
  files.folders.erase(FakeFileSystem::Key(kGame));  // the copy cannot create its file
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok);
  EXPECT_FALSE(r.Copied);
  EXPECT_NE(checklist.Text().find("Copying to Quarsel directory...\r\n(copy failed - error 75)"), std::string::npos);
}

TEST_F(CompileDriverTest, RegisterUsesShellWdgOnlyWhenItIsThere) {
  // ShellWdg replaces MakeWDG only when the register flag is set and that program exists in
  // staging, and then "-reg" comes first.
  project.ModOptions.Flags |= kWdgFlagRegister;
  ASSERT_TRUE(Run().Ok);
  EXPECT_EQ(launcher.program, kStaging / kMakeWdg);
  files.Put(kStaging / kShellWdg, "program");
  ASSERT_TRUE(Run().Ok);
  EXPECT_EQ(launcher.program, kStaging / kShellWdg);
  EXPECT_EQ(launcher.args.front(), "-reg");
}

// An installed program keeps its packer in bin/ and a build tree in
// bin/MakeWDG/, while the staging folder lies in the user's data folder; a
// packer the user put into the staging folder still wins. The packer always
// runs in the staging folder.
TEST_F(CompileDriverTest, PackerIsFoundBesideTheProgramWhenTheStagingFolderHasNone) {
  struct Case {
    std::vector<fs::path> packers;
    fs::path expected;
  };
  const fs::path bin = test::FakeAbsolute("/usr/bin");
  // The cases are: a packer only in bin; only in bin/MakeWDG; one in both bin and staging, where
  // staging wins; and none anywhere, falling back to the staging path.
  for (const Case& c : {Case{{bin / kMakeWdg}, bin / kMakeWdg},
                        Case{{bin / "MakeWDG" / kMakeWdg}, bin / "MakeWDG" / kMakeWdg},
                        Case{{bin / kMakeWdg, kStaging / kMakeWdg}, kStaging / kMakeWdg},
                        Case{{}, kStaging / kMakeWdg}}) {
    // Both file and folder records are reset each round, so a packer from an earlier case cannot
    // decide the next.
    files.files.clear();
    files.folders.clear();
    files.AddFolder(kProgram);
    for (const auto& p : c.packers) files.Put(p, "program");
    settings.PackerFolder = bin;
    ASSERT_TRUE(Run().Ok) << c.expected;
    EXPECT_EQ(launcher.program, c.expected);
    EXPECT_EQ(launcher.workDir, kStaging) << c.expected;
  }
}

TEST_F(CompileDriverTest, LeftoverFilesInAnySpellingAndOldListsAreDeleted) {
  // With no weapons to write, stale weapon files cannot be overwritten and must be deleted.
  project.Data.Table(Family::Weapons).IndexList.resize(1);  // no weapons this time
  files.Put(kStats / "weapons.TXT", "old weapons");
  files.Put(kStats / "WeaponSounds.txt", "old sounds");
  files.Put(kStats / "StructureModifier.txt", "old chart");
  files.Put(kStats / "Mine.txt", "the user's own file");
  files.Put(kStats / "ResMessages9.txt", "message file of an older compile");
  files.Put(kStats / "resmessagesOld.TXT", "message file of an older compile");
  // These lists differ from this compile's list names only in case, or come from the research
  // template, and are still removed; model.pie and Mine.txt are not ours and stay.
  files.Put(kStaging / "Stats.WRF", "directory\t\"..\"");
  files.Put(kStaging / "cam.wrf", "old research list");
  files.Put(kStaging / "model.pie", "kept");
  ASSERT_TRUE(Run().Ok);
  EXPECT_FALSE(files.Has(kStats / "weapons.TXT"));
  EXPECT_FALSE(files.Has(kStats / "WeaponSounds.txt"));
  EXPECT_NE(files.Get(kStats / "StructureModifier.txt"), "old chart");
  EXPECT_TRUE(files.Has(kStats / "Mine.txt"));
  EXPECT_FALSE(files.Has(kStats / "ResMessages9.txt"));
  EXPECT_FALSE(files.Has(kStats / "resmessagesOld.TXT"));
  EXPECT_FALSE(files.Has(kStaging / "Stats.WRF"));
  EXPECT_FALSE(files.Has(kStaging / "cam.wrf"));
  EXPECT_TRUE(files.Has(kStaging / "model.pie"));
}

TEST_F(CompileDriverTest, AnUnchangedChartDeletesTheModifierFilesOfAnEarlierCompile) {
  // With no customised row, the modifier files are not produced, so those from an earlier compile
  // are deleted and the warhead step is not shown.
  project.Data.Warheads.Rows[3].Customised = false;
  files.Put(kStats / "StructureModifier.txt", "old chart");
  files.Put(kStats / "WeaponModifier.txt", "old chart");
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_FALSE(files.Has(kStats / "StructureModifier.txt"));
  EXPECT_FALSE(files.Has(kStats / "WeaponModifier.txt"));
  EXPECT_EQ(r.Staged,
            (std::vector<std::string>{"Weapons.txt", "WeaponSounds.txt", "Defaults.slo", "defaults.vlo", "Names.txt"}));
  EXPECT_EQ(checklist.Text().find("Compiling warhead data"), std::string::npos);
}

TEST_F(CompileDriverTest, ResearchListsAreWrittenWhenTheProjectHasTopics) {
  // A topic makes the "cam?T.wrf" template yield cam.wrf, cam2.wrf and cam3.wrf. Only the first
  // carries the TEXT entry, and with no FOLDER entry each directory is empty.
  test::AddSlot(project.Data, Family::Research, test::Item(12, "R1", "Topic"));
  test::List(project, Family::Research, 1);
  // Only the lists are looked at here: no writer steps.
  CompileDriver driver(env, settings);
  // No writers run, so only list writing is exercised.
  driver.SetWriters({}, 0);
  CompileResult r = driver.Run(input);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.WrfLists, (std::vector<std::string>{"stats.wrf", "cam.wrf", "cam2.wrf", "cam3.wrf"}));
  EXPECT_EQ(files.Get(kStaging / "cam.wrf"), "\r\ndirectory\t\"\"\r\nfile\tTEXT\t\"cam1.txt\"\r\n");
  EXPECT_EQ(files.Get(kStaging / "cam2.wrf"), "\r\ndirectory\t\"\"\r\n");
}

// A step that is there but writes nothing, for tests about other steps
// whose projects customise a family without a writer yet.
class SilentWriter : public StatsWriter {
 public:
  explicit SilentWriter(std::string label) : label_(std::move(label)) {}
  std::string_view StepText() const override { return {}; }
  std::string_view Label() const override { return label_; }
  std::vector<std::string> OwnedFiles() const override { return {}; }
  CompileError Write(const CompileInput&, CompileProgress&, StatsOutput&) const override { return {}; }

 private:
  std::string label_;
};

// The standard writers with the step labelled label replaced by a silent one.
std::vector<std::unique_ptr<StatsWriter>> WritersWithout(std::string_view label) {
  // The writers are owned through unique_ptr and returned by value, so replacing entries here
  // touches no other driver's set.
  std::vector<std::unique_ptr<StatsWriter>> writers = CompileDriver::StandardWriters();
  for (auto& w : writers) {
    if (w->Label() == label) w = std::make_unique<SilentWriter>(std::string(label));
  }
  return writers;
}

struct JumperListCase {
  const char* name;
  std::vector<int> levels;  // one topic per entry, by auto-research level
  bool starting;            // the first topic is starting research
  std::vector<bool> packed;  // camtech1..3.wrf name their values file
};

class JumperListTest : public CompileDriverTest, public testing::WithParamInterface<JumperListCase> {};

// The research jumper's mask and the lists agree: a values file is packed
// exactly when it names a topic.
TEST_P(JumperListTest, PacksTheValuesFilesThatNameTopics) {
  const JumperListCase& c = GetParam();
  // For a single topic at level L, camtech t packs its values file when t is at least 4 minus L.
  // So level 1 packs only camtech3, level 2 packs camtech2 and camtech3, and level 3 packs all
  // three. A starting topic packs all three whatever its level.
  input.usedWrfs = {{"CamTech", "camtech*T.wrf",
                     {"FOLDER:stats", "*AC:1", "SCRIPTVAL(1):cam*TTech.vlo", "*AC:2", "SCRIPTVAL(2):cam*TTech.vlo",
                      "*AC:3", "SCRIPTVAL(3):cam*TTech.vlo", "*AC:"}}};
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    ItemRecord t = test::Item(12, "R" + std::to_string(i), "Topic");
    // Parameter 2 carries the auto-research level the case gives.
    t.SetParm(2, c.levels[i]);
    if (i == 0 && c.starting) t.AutoEnable = kByteTrue;
    test::List(project, Family::Research, test::AddSlot(project.Data, Family::Research, t));
  }
  CompileDriver driver(env, settings);
  // The real research writer is silenced, so only the jumper's values files and the lists are
  // compared.
  driver.SetWriters(WritersWithout("Research data"), 16);
  CompileResult r = driver.Run(input);
  ASSERT_TRUE(r.Ok) << r.Message;
  for (int tech = 1; tech <= 3; ++tech) {
    std::string list = files.Get(kStaging / ("camtech" + std::to_string(tech) + ".wrf"));
    std::string entry = "cam" + std::to_string(tech) + "Tech.vlo";
    EXPECT_EQ(list.find(entry) != std::string::npos, c.packed[static_cast<std::size_t>(tech - 1)])
        << entry << " in\n" << list;
    // All three values files are staged in every case; only their listing varies.
    EXPECT_TRUE(files.Has(kStats / entry));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, JumperListTest,
    testing::Values(JumperListCase{"OnlyLevelThree", {3}, false, {true, true, true}},
                    JumperListCase{"OnlyLevelOne", {1}, false, {false, false, true}},
                    JumperListCase{"OnlyLevelTwo", {2, 2}, false, {false, true, true}},
                    JumperListCase{"StartingWithoutLevel", {0}, true, {true, true, true}},
                    JumperListCase{"StartingAtLevelFour", {4}, true, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// spoil makes one name unsafe in the input or project; what is text the refusal prompt must
// contain.
struct RefusalCase {
  const char* what;
  void (*spoil)(CompileInput&, Project&);
};

class RefusalTest : public CompileDriverTest, public testing::WithParamInterface<RefusalCase> {};

// A refusal comes before any folder is made or file written, and no checklist is ever opened.
TEST_P(RefusalTest, RefusesBeforeWritingAnything) {
  files.Put(kOutput, "PREVIOUS");
  GetParam().spoil(input, project);
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(files.writes.empty());
  EXPECT_FALSE(files.Exists(kStaging));
  EXPECT_EQ(launcher.starts, 0);
  EXPECT_EQ(files.Get(kOutput), "PREVIOUS");
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find(GetParam().what), std::string::npos) << prompter.asked[0].text;
  EXPECT_EQ(checklist.OpenCount(), 0);
  EXPECT_FALSE(Status(kCompiledStatus));
}

// The refused cases are: a path climbing out, a non-.wdg extension, the backup's own name, a mod
// name with a blank or too long for the header, a quote in a corequisite, a model path climbing
// out, and an absolute list path.
INSTANTIATE_TEST_SUITE_P(
    UnsafeNames, RefusalTest,
    testing::Values(
        RefusalCase{"../escape.wdg", [](CompileInput&, Project& p) { p.ModOptions.FileName = "../escape.wdg"; }},
        RefusalCase{"mod.exe", [](CompileInput&, Project& p) { p.ModOptions.FileName = "mod.exe"; }},
        RefusalCase{"WeaponMod_old.wdg", [](CompileInput&, Project& p) { p.ModOptions.FileName = "WeaponMod_old.wdg"; }},
        RefusalCase{"a b", [](CompileInput&, Project& p) { p.ModOptions.ModName = "a b"; }},
        RefusalCase{"TooLongForTheHeader", [](CompileInput&, Project& p) { p.ModOptions.ModName = "TooLongForTheHeader"; }},
        RefusalCase{"x\"y", [](CompileInput&, Project& p) { p.ModOptions.Corequisites = {{"c.wdg", "x\"y", 5}}; }},
        RefusalCase{"..\\..\\secret.pie", [](CompileInput&, Project& p) { p.ModOptions.ModelFiles = {"..\\..\\secret.pie"}; }},
        RefusalCase{"/etc/x.wrf", [](CompileInput& in, Project&) { in.usedWrfs.push_back({"X", "/etc/x.wrf", {}}); }}));

TEST_F(CompileDriverTest, AFailedWriteNamesTheFileInTheStep) {
  files.failWrites.insert("Weapons.txt");
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  ASSERT_EQ(prompter.asked.size(), 1u);
  // The step name gives the file's path with a backslash separator on every system.
  EXPECT_EQ(prompter.asked[0].text.rfind("Internal Error #75 in CompileWDG: Writing stats\\Weapons.txt\r\n", 0), 0u)
      << prompter.asked[0].text;
  EXPECT_TRUE(log.Contains("during CompileWDG: Writing stats\\Weapons.txt portion"));
}

// The standard may name folders and files in capitals: the staged files are
// still listed, packed and checked.
TEST_F(CompileDriverTest, ListsNamingStagedFilesInAnotherCaseStillGetThemPacked) {
  // The folder and file names differ in case from the staged files, and NotStaged.txt is listed
  // but absent. The archive still holds the three staged files under their staged spelling and
  // skips the absent one.
  input.usedWrfs = {{"Stats", "stats.wrf", {"FOLDER:Stats", "SMOD:STRUCTUREMODIFIER.TXT", "WMOD:weaponmodifier.txt",
                                             "NAMES:Names.txt", "OTHER:NotStaged.txt"}}};
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  WdgArchive a;
  ASSERT_TRUE(a.Parse(files.Get(kOutput)));
  std::vector<std::string> paths;
  for (const auto& e : a.Entries) paths.push_back(e.Path);
  // Weapons.txt is staged but not listed here, so it is not packed.
  EXPECT_EQ(paths, (std::vector<std::string>{"stats/Names.txt", "stats/StructureModifier.txt",
                                             "stats/WeaponModifier.txt"}));
}

TEST_F(CompileDriverTest, AStagedAndListedFileMissingFromTheArchiveFailsNamingIt) {
  files.Put(kOutput, "PREVIOUS");
  // The fake packer leaves this file out of the archive. The driver checks the archive against
  // what was staged and listed, and names the file in its staged case.
  launcher.leaveOut.insert("stats/weaponmodifier.txt");
  CompileResult r = Run();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Description, "stats\\WeaponModifier.txt is staged and listed in stats.wrf, but the archive does "
                                 "not hold it");
  // The incomplete archive is deleted, and the previous one stays as the backup.
  EXPECT_FALSE(files.Has(kOutput));
  EXPECT_EQ(files.Get(kBackup), "PREVIOUS");
  EXPECT_FALSE(Status(kCompiledStatus));
}

// Only the lists the standard's templates name, and those an earlier compile
// wrote, are replaced; a list of the user's own is kept and packed.
TEST_F(CompileDriverTest, OnlyOurWrfListsAreDeletedAndTheUsersOwnIsReported) {
  files.Put(kStaging / "Mine.wrf", "file\tTEXT\t\"mine.txt\"\r\n");
  files.Put(kStaging / "mine.txt", "mine");
  files.Put(kStaging / "STATS.WRF", "an old spelling of ours");
  files.Put(kStaging / "fromoldstandard.wrf", "written by an earlier compile");
  // The record of an earlier compile's lists names one of ours and a path outside staging. Only
  // the former is deleted, so /etc/passwd survives.
  files.Put(kStaging / std::string(kWrfRecordName), "fromoldstandard.wrf\r\n../../etc/passwd\r\n");
  files.Put(test::FakeAbsolute("/etc/passwd"), "root");
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_TRUE(files.Has(kStaging / "Mine.wrf"));
  EXPECT_FALSE(files.Has(kStaging / "STATS.WRF"));
  EXPECT_FALSE(files.Has(kStaging / "fromoldstandard.wrf"));
  EXPECT_TRUE(files.Has(test::FakeAbsolute("/etc/passwd")));
  // Mine.wrf is named by no template and no record, so it is kept, reported as the user's list and
  // packed.
  EXPECT_EQ(r.UserWrfLists, (std::vector<std::string>{"Mine.wrf"}));
  EXPECT_NE(checklist.Text().find("Also packing Mine.wrf"), std::string::npos) << checklist.Text();
  // The record is rewritten to name only this compile's lists.
  EXPECT_EQ(files.Get(kStaging / std::string(kWrfRecordName)), "stats.wrf\r\n");
  // The next compile knows this one's lists.
  input.usedWrfs = {{"Other", "other.wrf", {"NAMES:Names.txt"}}};
  ASSERT_TRUE(Run().Ok);
  EXPECT_FALSE(files.Has(kStaging / "stats.wrf"));
  EXPECT_TRUE(files.Has(kStaging / "Mine.wrf"));
}

// Model entries are looked up under staging with backslash separators. An absent file and a
// pattern matching nothing are both reported, yet the compile still succeeds.
TEST_F(CompileDriverTest, MissingModelFilesAreNamed) {
  files.Put(kStaging / "models" / "Gun.pie", "pie");
  project.ModOptions.ModelFiles = {"models\\Gun.pie", "models\\Absent.pie", "nothing*.pie"};
  CompileResult r = Run();
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.MissingModelFiles, (std::vector<std::string>{"models\\Absent.pie", "nothing*.pie"}));
  EXPECT_NE(checklist.Text().find("Model file not found: models\\Absent.pie"), std::string::npos) << checklist.Text();
  EXPECT_TRUE(log.Contains("Model file not found: nothing*.pie}"));
}

}  // namespace
}  // namespace qlmw
