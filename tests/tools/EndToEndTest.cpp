#include <gtest/gtest.h>

#include <algorithm>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "ToolFixture.h"
#include "base/NativePath.h"
#include "base/Utf8.h"

namespace qlmw::tooltest {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class EndToEndTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("tanks.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    // Two weapons: a changed default and a new one.
    std::string line = Qlmwc({"get", project, "weapons", "QW-Mortar"}).out;
    line.pop_back();
    line.replace(line.find(",Level One,"), 11, ",Level Two,");
    ASSERT_EQ(Qlmwc({"set", project, "weapons", "--stats-line", line}).code, 0);
    std::string added = "QW-Trebuchet" + line.substr(line.find(','));
    ASSERT_EQ(Qlmwc({"set", project, "weapons", "--stats-line", added}).code, 0);
    // One warhead row, through the core (the command line has no chart editor).
    Project p;
    ASSERT_TRUE(LoadWithQlmwc(project, p));
    p.Data.Warheads.Rows[2].Customised = true;
    p.Data.Warheads.Rows[2].Values[4] = 321;
    ASSERT_TRUE(SaveWithQlmwc(p, project));
  }

  std::vector<std::string> StagedFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder / "MakeWDG" / "stats")) {
      if (e.is_regular_file()) names.push_back("stats/" + e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string project;
};

TEST_F(EndToEndTest, QlmwcCompilesAnArchiveHoldingExactlyTheStagedFiles) {
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  for (const char* step : {"WDG Compilation Checklist", "Compiling weapon data", "Compiling warhead data",
                           "Compiling component names...", "Creating WRF lists",
                           "Compiling main WDG file...", "Cleaning up...", "Compiled all data into a WDG"}) {
    EXPECT_NE(r.out.find(step), std::string::npos) << step << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("not yet available"), std::string::npos) << r.out;
  fs::path archive = folder / "WeaponMod.wdg";
  ASSERT_TRUE(fs::exists(archive));

  std::vector<std::string> expected = {"stats/Defaults.slo",         "stats/Names.txt",
                                       "stats/StructureModifier.txt", "stats/WeaponModifier.txt",
                                       "stats/WeaponSounds.txt",      "stats/Weapons.txt",
                                       "stats/defaults.vlo"};
  EXPECT_EQ(StagedFiles(), expected);
  RunResult list = Spawn(MAKEWDG_EXE, {"--list", archive.string()});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_EQ(Lines(list.out), expected);

  fs::path unpacked = work / "unpacked";
  ASSERT_EQ(Spawn(MAKEWDG_EXE, {"--extract", archive.string(), unpacked.string()}).code, 0);
  for (const auto& f : expected) {
    EXPECT_EQ(ReadAll(unpacked / f), ReadAll(folder / "MakeWDG" / f)) << f;
  }
  std::string weapons = ReadAll(unpacked / "stats/Weapons.txt");
  EXPECT_EQ(weapons.rfind("ZNULLWEAPON,", 0), 0u);
  EXPECT_NE(weapons.find("QW-Trebuchet,Level Two,"), std::string::npos);
  EXPECT_NE(weapons.find("QW-Mortar,Level Two,"), std::string::npos);
  EXPECT_NE(ReadAll(unpacked / "stats/WeaponModifier.txt").find(",321\r\n"), std::string::npos);

  // A second compile keeps the first archive as the backup.
  std::string first = ReadAll(archive);
  ASSERT_EQ(Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()}).code, 0);
  EXPECT_EQ(ReadAll(folder / "WeaponMod_old.wdg"), first);
  EXPECT_EQ(ReadAll(archive), first);  // the same data packs to the same bytes
}

// The archive carries the mod's file name with its letters, whether the
// project holds it as Windows-1252 (as qlmwc and the wizard store it) or as
// UTF-8 (as older qlmwc versions did): both name the same file, and no file
// name is left in raw bytes that are not UTF-8.
TEST_F(EndToEndTest, AnAccentedFileNameNamesTheArchiveInEitherStoredForm) {
  const fs::path archive = folder / PathFromUtf8("Caf\xC3\xA9 Mod.wdg");
  ASSERT_EQ(Qlmwc({"options", project, "--file-name", "Caf\xC3\xA9 Mod.wdg"}).code, 0);
  Project p;
  ASSERT_TRUE(LoadWithQlmwc(project, p));
  ASSERT_EQ(p.ModOptions.FileName, "Caf\xE9 Mod.wdg");
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ASSERT_TRUE(fs::exists(archive));
  const std::string first = ReadAll(archive);
  fs::remove(archive);

  p.ModOptions.FileName = "Caf\xC3\xA9 Mod.wdg";
  ASSERT_TRUE(SaveWithQlmwc(p, project));
  r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(ReadAll(archive), first);
  for (const auto& e : fs::directory_iterator(folder)) {
    EXPECT_TRUE(IsValidUtf8(Utf8Path(e.path().filename()))) << e.path();
  }
}

// A packer in the staging folder is the one used, even when it cannot be
// started: the one beside the program is only for a folder that has none.
TEST_F(EndToEndTest, APackerThatCannotRunIsAFailure) {
  fs::path packer = folder / "MakeWDG" / "MakeWDG";
  fs::remove(packer);
  std::ofstream(packer) << "not a program";
  fs::permissions(packer, fs::perms::owner_read | fs::perms::owner_write);
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.find("Compiled all data into a WDG"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Internal Error #53 in CompileWDG: Running MakeWDG"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(folder / "WeaponMod.wdg"));
}

// A packer that ends without an archive is reported with how it ended and
// what its report says, instead of being waited for.
TEST_F(EndToEndTest, APackerThatDiesIsReportedWithItsExitStatus) {
  fs::path packer = folder / "MakeWDG" / "MakeWDG";
  fs::remove(packer);
  std::ofstream(packer) << "#!/bin/sh\necho 'result: packing' > MakeWDG.log\nexit 3\n";
  fs::permissions(packer, fs::perms::owner_all);
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("MakeWDG ended with exit status 3 and left no archive; MakeWDG.log ends: result: packing"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("within"), std::string::npos) << r.err;
}

// A folder or a device where an archive is expected gets a message, not an
// abort or an endless read.
TEST_F(EndToEndTest, ThePackerRefusesToReadAFolderOrADevice) {
  for (const std::string& what : {work.string(), std::string("/dev/zero")}) {
    for (const char* mode : {"--list", "--extract"}) {
      std::vector<std::string> args = {mode, what};
      if (std::string(mode) == "--extract") args.push_back((work / "out").string());
      RunResult r = Spawn(MAKEWDG_EXE, args);
      EXPECT_EQ(r.code, 1) << mode << " " << what << r.err;
      EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(what == work.string() ? "it is a folder" : "not a regular file"), std::string::npos)
          << r.err;
    }
  }
}

TEST_F(EndToEndTest, AUserCfgThatIsAFolderIsReportedAndTheCompileGoesOn) {
  fs::create_directory(folder / "user.cfg");
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.err.find("user.cfg: it is a folder, not a file"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qlmw::tooltest
