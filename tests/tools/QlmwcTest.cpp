/*
 * Runs the qlmwc command-line tool against a project in a scratch program folder and checks exit
 * codes, printed text and the project bytes left behind. Most tests use QlmwcTest, whose SetUp
 * creates p.wew with "new"; the warning tests build their own project and then damage a sample
 * standard file. Refusals are checked the same way throughout: exit code 1, a named message on
 * stderr, and the project's bytes compared with a copy read before the command. Has is a substring
 * search, so an expected message need only be part of the output. The encoding tests pair UTF-8
 * command-line input with the Windows-1252 text that project files keep.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "ToolFixture.h"
#include "projectfiles/ProjectFormat.h"
#include "shell/UserConfig.h"
#include "base/AtomicFile.h"
#include "base/Bytes.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"

namespace qlmw::tooltest {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Writes the first bytes of a mod archive as the wizard reads them.
void WriteHeader(const fs::path& p, const std::string& signature, std::string name, std::int32_t priority) {
  ByteWriter w;
  w.Raw(signature);
  w.U32(1);
  name.resize(16, '\0');
  w.Raw(name);
  w.I32(priority);
  ASSERT_TRUE(WriteFileAtomic(p, w.Data()));
}

class QlmwcTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("p.wew");
    RunResult r = Qlmwc({"new", project});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  std::string project;
};

// "--help" prints text starting with "Usage: qlmwc <command>" and exits 0; no arguments or an
// unknown command exits 2; a missing project argument or file exits 1.
TEST_F(QlmwcTest, HelpForEveryCommandAndUsageErrors) {
  for (const char* cmd : {"new", "info", "set", "get", "options", "convert", "validate", "compile", "config"}) {
    RunResult r = Qlmwc({cmd, "--help"});
    EXPECT_EQ(r.code, 0) << cmd;
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the usage line.
    EXPECT_EQ(r.out.rfind(std::string("Usage: qlmwc ") + cmd, 0), 0u) << r.out;
  }
  EXPECT_EQ(Qlmwc({"--help"}).code, 0);
  EXPECT_EQ(Qlmwc({}).code, 2);
  EXPECT_EQ(Qlmwc({"bogus"}).code, 2);
  EXPECT_EQ(Qlmwc({"info"}).code, 1);
  EXPECT_EQ(Qlmwc({"info", Path("missing.wew")}).code, 1);
}

// After "--" every argument is a name, also one that looks like an option:
// each command reads the file "-h.wew" (or "--yes.wew") it is given.
TEST_F(QlmwcTest, NamesAfterDoubleDashAreNeverOptions) {
  // Relative names such as "-h" resolve in the work folder. The steps use only EXPECT, so the old
  // folder is always restored at the end.
  const fs::path before = fs::current_path();
  fs::current_path(work);
  struct Step {
    std::vector<std::string> args;
    const char* says;  // in the output
  } steps[] = {
      {{"new", "--", "-h"}, "Created -h.wew"},
      {{"new", "--", "--yes.wew"}, "Created --yes.wew"},
      {{"info", "--", "-h.wew"}, "-h.wew"},
      {{"list", "--defaults", "--", "-h.wew", "weapons"}, "\t"},
      {{"options", "--internal-name", "Dash", "--", "--yes.wew"}, "Dash"},
      {{"convert", "--", "-h.wew", "--strict.wew"}, "Converted -h.wew"},
      {{"dump", "--", "--strict.wew", "-d.json"}, "Dumped --strict.wew to -d.json"},
      {{"validate", "--", "-h.wew"}, ""},
  };
  for (const Step& step : steps) {
    RunResult r = Qlmwc(step.args);
    EXPECT_EQ(r.code, 0) << step.args[0] << ": " << r.err;
    EXPECT_TRUE(Has(r.out, step.says)) << step.args[0] << ": " << r.out;
  }
  EXPECT_TRUE(fs::exists(work / "-h.wew"));
  EXPECT_TRUE(fs::exists(work / "--yes.wew"));
  EXPECT_TRUE(fs::exists(work / "--strict.wew"));
  EXPECT_TRUE(fs::exists(work / "-d.json"));
  // Without "--" the same word is the option.
  RunResult help = Qlmwc({"new", "-h"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(Has(help.out, "Usage: qlmwc new"));
  fs::current_path(before);
}

// Questions come from the core in Windows-1252; the terminal gets them in
// UTF-8 like the rest of the output, title and continuation lines included.
TEST(CliPrompterTest, QuestionsArePrintedAsUtf8) {
  const struct {
    const char* text;   // Windows-1252
    const char* title;  // Windows-1252
    const char* printed;
  } cases[] = {
      {"\"-Caf\xE9 mod.wew\" does not contain any customized data.", "No data to load",
       "message (No data to load): \"-Caf\xC3\xA9 mod.wew\" does not contain any customized data.\n  -> answered OK\n"},
      {"Cost: 5 \x80", "Stra\xDF" "e", "message (Stra\xC3\x9F" "e): Cost: 5 \xE2\x82\xAC\n  -> answered OK\n"},
      {"Line one\r\nNo\xEBl", "", "message: Line one\n  No\xC3\xABl\n  -> answered OK\n"},
      {"plain", "", "message: plain\n  -> answered OK\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    CliPrompter prompter(err, false);
    // The prompt is answered with the default OK, and Ask must return that answer.
    EXPECT_EQ(prompter.Ask(c.text, c.title, PromptButtons::OkCancel, PromptIcon::Question, PromptAnswer::Ok),
              PromptAnswer::Ok);
    EXPECT_EQ(err.str(), c.printed) << c.text;
  }
}

// The same through a command: a project named outside ASCII that holds no
// data of its own.
TEST_F(QlmwcTest, AQuestionNamingAFileIsPrintedAsUtf8) {
  const std::string name = Path("-Caf\xC3\xA9 mod.wew");
  ASSERT_EQ(Qlmwc({"new", "--", name}).code, 0);
  RunResult r = Qlmwc({"info", "--", name});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.err, "-Caf\xC3\xA9 mod.wew\" does not contain any customized data.")) << r.err;
  // No lone Windows-1252 byte may reach stderr, so the name was converted rather than passed
  // through.
  EXPECT_EQ(r.err.find('\xE9'), std::string::npos) << r.err;
}

TEST_F(QlmwcTest, VersionIsTheOneWrittenIntoProjects) {
  RunResult r = Qlmwc({"--version"});
  EXPECT_EQ(r.code, 0);
  // --version prints the same kCreatorVersion constant that is written into projects.
  EXPECT_EQ(r.out, "qlmwc (Quarsel Modwright) " + std::string(kCreatorVersion) + "\n");
}

// The configuration a script sets is the one the program and the compile
// read back; a refused value leaves the file as it was.
TEST_F(QlmwcTest, ConfigCreatesSetsAndRefuses) {
  // With the configuration file removed, a bare "config" must create it and say "(created)".
  fs::remove(folder / kUserConfigFileName);
  RunResult r = Qlmwc({"config"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("(created)"), std::string::npos) << r.out;
  // One call sets all four values; the result is then parsed as the program parses it.
  ASSERT_EQ(Qlmwc({"config", "--game-folder", "/games/q", "--autosave", "0", "--max-files", "4", "--keep-log", "1"}).code, 0);
  const std::string set = ReadAll(folder / kUserConfigFileName);
  UserConfig config;
  SessionSettings session;
  ASSERT_TRUE(ParseUserConfig(set, config, session));
  EXPECT_EQ(config.gamePath, "/games/q");
  EXPECT_EQ(config.autoSave, 0.0f);
  EXPECT_EQ(config.maxFiles, 4);
  EXPECT_TRUE(config.keepLog);
  // The refused cases are an out-of-range count, a negative autosave, a non-0/1 keep-log, an
  // option with no value, and a stray argument; each must leave the file's bytes unchanged.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"config", "--max-files", "10"}, {"config", "--autosave", "-1"},
        {"config", "--keep-log", "yes"}, {"config", "--game-folder"}, {"config", "extra"}}) {
    EXPECT_EQ(Qlmwc(bad).code, 1) << bad.back();
    EXPECT_EQ(ReadAll(folder / kUserConfigFileName), set) << bad.back();
  }
}

TEST_F(QlmwcTest, NewProjectShowsItsStandardAndNothingListed) {
  RunResult r = Qlmwc({"info", project});
  ASSERT_EQ(r.code, 0) << r.err;
  // A new project names its standard, lists no weapons, and shows the standard's own required core
  // mod at priority 0.
  EXPECT_TRUE(Has(r.out, "Standard:      Sample.sdb")) << r.out;
  EXPECT_TRUE(Has(r.out, "  Weapons (Wp): 0"));
  EXPECT_TRUE(Has(r.out, "QuarselCore #0  (standard)"));
  // "new" never overwrites an existing project, and a --standard value that reaches up through
  // ".." is refused.
  EXPECT_EQ(Qlmwc({"new", project}).code, 1);  // no silent overwrite
  EXPECT_EQ(Qlmwc({"new", Path("q.wew"), "--standard", "../Sample.sdb"}).code, 1);
}

TEST_F(QlmwcTest, SetAddsOrReplacesAndGetPrintsTheLine) {
  RunResult got = Qlmwc({"get", project, "weapons", "QW-Gatling"});
  ASSERT_EQ(got.code, 0) << got.err;
  // get prints one stats line ending in a newline; this drops the newline.
  std::string line = got.out.substr(0, got.out.size() - 1);
  ASSERT_EQ(line.rfind("QW-Gatling,", 0), 0u) << line;

  // Replace a default weapon: a new long range (column 18).
  std::string changed = line;
  // Columns count from 1: reaching column N skips N-1 commas. In "a,b,c", column 2 starts at index
  // 2 and is replaced up to the next comma.
  auto setColumn = [&](std::string& text, int column, const std::string& value) {
    std::size_t at = 0;
    for (int i = 1; i < column; ++i) at = text.find(',', at) + 1;
    text.replace(at, text.find(',', at) - at, value);
  };
  auto column = [](const std::string& text, int column) {
    std::size_t at = 0;
    for (int i = 1; i < column; ++i) at = text.find(',', at) + 1;
    return text.substr(at, text.find(',', at) - at);
  };
  setColumn(changed, 18, "999");
  RunResult set = Qlmwc({"set", project, "Wp", "--stats-line", changed});
  ASSERT_EQ(set.code, 0) << set.err;
  // A change that keeps the standard's system points prints no note about them.
  EXPECT_FALSE(Has(set.out, "system points")) << set.out;
  EXPECT_EQ(Qlmwc({"get", project, "wp", "QW-Gatling"}).out, changed + "\n");

  // System points (column 7) are not kept in project files: the standard's
  // value comes back, and set says so.
  const std::string standardPoints = column(line, 7);
  std::string otherPoints = changed;
  setColumn(otherPoints, 7, "77");
  set = Qlmwc({"set", project, "Wp", "--stats-line", otherPoints});
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_TRUE(Has(set.out, "Note: system points (column 7) are not kept in project files; QW-Gatling will have " +
                               standardPoints + " (the standard's value) instead of 77.")) << set.out;
  // After the note, get returns the line with the standard's points, which is the same as the
  // earlier change.
  EXPECT_EQ(Qlmwc({"get", project, "wp", "QW-Gatling"}).out, changed + "\n");

  // Add a weapon the standard lacks: its system points read back as 0.
  std::string added = "QW-Custom" + changed.substr(changed.find(','));
  setColumn(added, 7, "0");
  ASSERT_EQ(Qlmwc({"set", project, "weapons", "--stats-line", added}).code, 0);
  EXPECT_EQ(Qlmwc({"get", project, "weapons", "QW-Custom"}).out, added + "\n");
  // A value the project file cannot hold is refused by name, never clamped
  // behind the user's back (cost, column 3, is 16 bits in the file).
  std::string tooDear = changed;
  setColumn(tooDear, 3, "70000");
  // The bytes are saved first so the refusal can be shown to write nothing.
  const std::string kept = ReadAll(project);
  set = Qlmwc({"set", project, "Wp", "--stats-line", tooDear});
  EXPECT_EQ(set.code, 1);
  EXPECT_TRUE(Has(set.err, "qlmwc: weapon QW-Gatling: cost 70000 is outside what a project file keeps (-32768 to 32767)"))
      << set.err;
  EXPECT_TRUE(Has(set.err, "nothing was changed")) << set.err;
  EXPECT_EQ(ReadAll(project), kept);

  RunResult info = Qlmwc({"info", project});
  // The count is 2 because replacing QW-Gatling did not add an item; only QW-Custom did.
  EXPECT_TRUE(Has(info.out, "  Weapons (Wp): 2")) << info.out;
  EXPECT_TRUE(Has(info.out, "    QW-Gatling  Rotary Slug Gun"));
  EXPECT_TRUE(Has(info.out, "    QW-Custom"));
}

// Each case fails with exit 1 and a family-specific message, and leaves the project
// byte-identical.
TEST_F(QlmwcTest, RefusedStatsLinesAndFamiliesChangeNothing) {
  std::string before = ReadAll(project);
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"set", project, "weapons", "--stats-line", "QW-Bad,Level One,notanumber"}, "cannot be read"},
      {{"set", project, "weapons", "--stats-line", ",x"}, "names no item"},
      {{"set", project, "sensors", "--stats-line", "S1,x"}, "cannot be read (error 9)"},
      {{"set", project, "Armour", "--stats-line", "S1,x"}, "unknown family"},
      {{"set", project, "unittemplates", "--stats-line", "QU-Scout,101"}, "Unit templates cannot be set from one"},
      {{"set", project, "structures", "--stats-line", "QX-HQ,HQ"}, "Structures cannot be set from one"},
      {{"set", project, "Fc", "--stats-line", "Teleporter,QF-X,1"}, "names no function type"},
      {{"get", project, "unittemplates", "X"}, "no item X in Unit templates"},
      {{"get", project, "researchmessages", "X"}, "Research messages have no one-line stats form"},
      {{"get", project, "weapons", "QW-Nothing"}, "no item QW-Nothing"},
  };
  for (const auto& c : cases) {
    RunResult r = Qlmwc(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    EXPECT_EQ(ReadAll(project), before) << c.message;
  }
}

TEST_F(QlmwcTest, OptionsRefusalsLeaveTheProjectAlone) {
  // Three archive headers for the corequisite refusals: a foreign signature, a UTF-8 file name
  // that Windows-1252 cannot hold, and a WDG4 header with an empty name that counts as the game's
  // own archive.
  WriteHeader(work / "notmod.wdg", "PK\x03\x04", "x", 1);
  WriteHeader(work / PathFromUtf8("\xD0\x9C\xD0\xBE\xD0\xB4.wdg"), "WDG5", "Cyr", 5);
  WriteHeader(work / "game.wdg", "WDG4", "", 0);
  std::string before = ReadAll(project);
  struct {
    std::vector<std::string> extra;
    const char* message;
  } cases[] = {
      {{"--file-name", "../up.wdg"}, "plain file name"},
      {{"--file-name", "AVeryLongModFileNameOfMoreThan32.wdg"}, "at most 32"},
      {{"--file-name", "mod.zip"}, ".wdg"},
      {{"--internal-name", "Two Words"}, "without blanks"},
      {{"--internal-name", "FourteenChars1"}, "at most 13"},
      {{"--priority", "ten"}, "whole number"},
      {{"--priority", "0"},
       "You must assign a higher priority value (at least 1) before you can compile a WDG from your project data."},
      {{"--add-coreq", Path("notmod.wdg")}, "not a Quarsel mod archive"},
      {{"--add-coreq", Path("game.wdg")}, "game's own archive"},
      {{"--add-coreq", Path("absent.wdg")}, "Cannot open"},
      {{"--add-coreq", work.string()}, "it is a folder, not a file"},
      {{"--add-coreq", "/dev/zero"}, "not a regular file"},
      {{"--add-pie", "..\\outside.pie"}, "inside the MakeWDG folder"},
      {{"--flag", "autocomplete=1"}, "This option applies only to research-containing QLMW mods."},
      {{"--flag", "turbo=1"}, "--flag takes"},
      {{"--internal-name", "Fine", "--file-name", "bad/name.wdg"}, "plain file name"},
      // The project keeps names as Windows-1252 text: a letter it lacks is
      // refused rather than stored as "?" or as bytes of another encoding.
      {{"--file-name", "\xD0\x9C\xD0\xBE\xD0\xB4.wdg"}, "--file-name \"\xD0\x9C\xD0\xBE\xD0\xB4.wdg\": the name holds letters"},
      {{"--file-name", "Caf\xE9.wdg"}, "--file-name \"Caf\xE9.wdg\": the name holds letters"},  // not UTF-8
      {{"--internal-name", "Fine", "--file-name", "\xE4\xB8\xAD.wdg"}, "--file-name"},
      {{"--add-coreq", Path("\xD0\x9C\xD0\xBE\xD0\xB4.wdg")}, "--add-coreq"},
  };
  // Each case is appended to "options <project>"; any refused option means nothing is changed,
  // even when an earlier option in the same call was valid.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"options", project};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RunResult r = Qlmwc(args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    EXPECT_TRUE(Has(r.err, "Nothing was changed.")) << r.err;
    EXPECT_EQ(ReadAll(project), before) << c.message;
  }
}

TEST_F(QlmwcTest, OptionsAreSetPrintedAndKept) {
  WriteHeader(work / "Tanks.wdg", "WDG5", "Tanks", 35);
  WriteHeader(work / "core.wdg", "WDG5", "QuarselCore", 0);
  // Setting everything in one call: the core.wdg header matches the core mod the standard already
  // requires, so it is reported rather than added.
  RunResult r = Qlmwc({"options", project, "--file-name", "MyTanks.qlw", "--internal-name", "MyTanks", "--priority",
                       "20", "--add-coreq", Path("Tanks.wdg"), "--add-coreq", Path("core.wdg"), "--add-pie",
                       "*.pie"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "already required by the standard"));
  RunResult info = Qlmwc({"options", project});
  ASSERT_EQ(info.code, 0);
  // The .qlw name is accepted but reported as inactive, unlike the .wdg names shown as active
  // elsewhere.
  EXPECT_TRUE(Has(info.out, "File name:     MyTanks.qlw (inactive)")) << info.out;
  EXPECT_TRUE(Has(info.out, "Internal name: MyTanks"));
  EXPECT_TRUE(Has(info.out, "Priority:      40"));  // raised past the corequisite's 35
  EXPECT_TRUE(Has(info.out, "  Tanks.wdg  Tanks #35"));
  // The pattern is compared after lower-casing the output, since the file keeps model names in
  // capitals.
  EXPECT_TRUE(Has(ToLowerAscii(info.out), "pie files:\n  *.pie\n"));  // the file keeps model names in capitals
  // The same archive again, or the mod itself, is refused.
  WriteHeader(work / "Mine.wdg", "WDG5", "MyTanks", 10);
  for (const auto& [file, message] : {std::pair<std::string, std::string>{"Tanks.wdg", "already a corequisite"},
                                      {"Mine.wdg", "a mod cannot require itself"}}) {
    RunResult again = Qlmwc({"options", project, "--add-coreq", Path(file)});
    EXPECT_EQ(again.code, 1) << file;
    EXPECT_TRUE(Has(again.err, message)) << again.err;
  }
  // The register flag is accepted while MakeWDG/ShellWDG exists in the program folder, and refused
  // once it is removed.
  EXPECT_EQ(Qlmwc({"options", project, "--flag", "register=1"}).code, 0);
  fs::remove(folder / "MakeWDG" / "ShellWDG");
  EXPECT_EQ(Qlmwc({"options", project, "--flag", "register=1"}).code, 1);
}

// File names are typed as UTF-8 and kept as Windows-1252, as the compile
// wizard keeps them; a name an older qlmwc stored as UTF-8 still reads with
// its letters.
TEST_F(QlmwcTest, FileNamesAreKeptAsProjectTextAndPrintedAsUtf8) {
  // The archive is created under its UTF-8 path, so both the file system and the header have to be
  // read correctly.
  WriteHeader(work / PathFromUtf8("Stra\xC3\x9F" "e.wdg"), "WDG5", "Strasse", 35);
  RunResult r = Qlmwc({"options", project, "--file-name", "Caf\xC3\xA9 Mod.wdg", "--add-coreq",
                       Path("Stra\xC3\x9F" "e.wdg")});
  ASSERT_EQ(r.code, 0) << r.err;
  Project p;
  // Loading the project directly shows the bytes really stored: single Windows-1252 bytes where
  // the command line gave two-byte UTF-8.
  ASSERT_TRUE(LoadWithQlmwc(PathFromUtf8(project), p));
  EXPECT_EQ(p.ModOptions.FileName, "Caf\xE9 Mod.wdg");
  ASSERT_EQ(p.ModOptions.Corequisites.size(), 1u);
  EXPECT_EQ(p.ModOptions.Corequisites[0].FileName, "Stra\xDF" "e.wdg");
  RunResult info = Qlmwc({"info", project});
  ASSERT_EQ(info.code, 0) << info.err;
  EXPECT_TRUE(Has(info.out, "File name:     Caf\xC3\xA9 Mod.wdg (active)")) << info.out;
  EXPECT_TRUE(Has(info.out, "  Stra\xC3\x9F" "e.wdg  Strasse #35")) << info.out;

  // A project an older qlmwc wrote: the names as the UTF-8 of its command line.
  p.ModOptions.FileName = "\xD0\x9C\xD0\xBE\xD0\xB4.wdg";
  p.ModOptions.Corequisites[0].FileName = "Stra\xC3\x9F" "e.wdg";
  ASSERT_TRUE(SaveWithQlmwc(p, PathFromUtf8(project)));
  info = Qlmwc({"info", project});
  ASSERT_EQ(info.code, 0) << info.err;
  EXPECT_TRUE(Has(info.out, "File name:     \xD0\x9C\xD0\xBE\xD0\xB4.wdg (active)")) << info.out;
  EXPECT_TRUE(Has(info.out, "  Stra\xC3\x9F" "e.wdg  Strasse #35")) << info.out;
}

TEST_F(QlmwcTest, ConvertSavesALoadableCopy) {
  ASSERT_EQ(Qlmwc({"options", project, "--internal-name", "Conv"}).code, 0);
  // The target has no extension, and convert adds ".wew", as the following info on copy.wew shows.
  RunResult r = Qlmwc({"convert", project, Path("copy")});
  ASSERT_EQ(r.code, 0) << r.err;
  RunResult info = Qlmwc({"info", Path("copy.wew")});
  ASSERT_EQ(info.code, 0) << info.err;
  EXPECT_TRUE(Has(info.out, "Internal name: Conv"));
  // convert refuses an existing target, and a source that is not a project leaves no output file.
  EXPECT_EQ(Qlmwc({"convert", project, Path("copy.wew")}).code, 1);  // exists
  std::ofstream(work / "junk.wew") << "not a project";
  EXPECT_EQ(Qlmwc({"convert", Path("junk.wew"), Path("out.wew")}).code, 1);
  EXPECT_FALSE(fs::exists(work / "out.wew"));
}

// One warning case: whether the graphics file is damaged, the command with placeholders, the
// expected exit code, whether the load warning appears, and whether out.wew is created.
struct WarningCase {
  const char* name;
  bool damaged;   // the sample's graphics section loses its End line
  std::vector<std::string> args;  // "OUT" stands for a fresh project path
  int code;
  bool warns;     // stderr carries the load's warning
  bool written;   // the new project file exists afterwards
  // PrintTo makes failure output show the case name instead of raw struct bytes.
  friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class QlmwcWarningTest : public ProgramFolderTest, public testing::WithParamInterface<WarningCase> {};

// A damaged standard is reported on stderr; --strict refuses to go on with it.
TEST_P(QlmwcWarningTest, LoadWarningsGoToStderr) {
  const WarningCase& c = GetParam();
  const std::string project = Path("p.wew");
  // The project is created before any damage, so only the command under test loads the damaged
  // standard.
  ASSERT_EQ(Qlmwc({"new", project}).code, 0);
  if (c.damaged) {
    std::string bytes = ReadAll(folder / "SampleGraphics.dtb");
    const std::size_t at = bytes.find("End.Graphix\r\n");
    ASSERT_NE(at, std::string::npos);
    // 13 is the length of "End.Graphix\r\n", 11 characters plus CR and LF.
    bytes.erase(at, 13);
    std::ofstream(folder / "SampleGraphics.dtb", std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> args = c.args;
  for (auto& a : args) {
    if (a == "OUT") a = Path("out.wew");
    if (a == "PROJECT") a = project;
  }
  // --strict is accepted both before and after the command name; with a warning it gives exit 3
  // and no output file, and without --strict the command goes on with exit 0.
  RunResult r = Qlmwc(args);
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_EQ(Has(r.err, "qlmwc: warning: SampleGraphics.dtb line 121 [Graphix]: New.SoundFX at line 121 begins inside "
                       "New.Graphix.201"),
            c.warns)
      << r.err;
  EXPECT_EQ(fs::exists(work / "out.wew"), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QlmwcWarningTest,
    testing::Values(WarningCase{"IntactStandard", false, {"new", "OUT", "--strict"}, 0, false, true},
                    WarningCase{"DamagedNew", true, {"new", "OUT"}, 0, true, true},
                    WarningCase{"DamagedNewStrict", true, {"new", "OUT", "--strict"}, 3, true, false},
                    WarningCase{"DamagedInfo", true, {"info", "PROJECT"}, 0, true, false},
                    WarningCase{"DamagedInfoStrict", true, {"--strict", "info", "PROJECT"}, 3, true, false},
                    WarningCase{"DamagedConvertStrict", true, {"convert", "PROJECT", "OUT", "--strict"}, 3, true, false},
                    WarningCase{"DamagedValidate", true, {"validate", "PROJECT"}, 0, true, false},
                    WarningCase{"DamagedValidateStrict", true, {"validate", "PROJECT", "--strict"}, 3, true, false},
                    WarningCase{"DamagedListStrict", true, {"--strict", "list", "PROJECT", "weapons"}, 3, true, false},
                    WarningCase{"DamagedAddStrict", true, {"add", "PROJECT", "weapons", "QW-Mortar", "--strict"}, 3, true,
                                false}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// A damaged record's warning names file, line, section and ID, in UTF-8
// like everything qlmwc prints.
TEST_F(QlmwcTest, LoadWarningsNameTheRecordInUtf8) {
  std::string bytes = ReadAll(folder / "SampleWeapons.dtb");
  // The replacement drops the cost value "110," and puts a non-ASCII byte in the ID, so the record
  // has 55 values instead of 56.
  const std::string mortar = "\"QW-Mortar\",\"Arc Mortar\",1,110,";  // its cost goes
  const std::size_t at = bytes.find(mortar);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, mortar.size(), "\"QW-Mort\xE9r\",\"Arc Mortar\",1,");
  std::ofstream(folder / "SampleWeapons.dtb", std::ios::binary | std::ios::trunc) << bytes;
  RunResult r = Qlmwc({"new", Path("out.wew")});
  EXPECT_EQ(r.code, 0) << r.err;
  // The warning gives the file, line, section and ID, with the ID's byte converted to UTF-8.
  EXPECT_TRUE(Has(r.err, "qlmwc: warning: SampleWeapons.dtb line 13 [Weps] QW-Mort\xC3\xA9r: expected 56 values, found 55"))
      << r.err;
}

}  // namespace
}  // namespace qlmw::tooltest
