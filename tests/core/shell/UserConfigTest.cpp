/*
 * Exercises the user.cfg settings layer: UserConfigText renders a UserConfig, a SessionSettings
 * and a separate LoadWindow value as CRLF lines under a "[QLMW 2.0]" header, ParseUserConfig reads
 * that text and an older sectioned layout back, and ReadUserConfig and WriteUserConfig move it to
 * and from a folder, asking the user through a FakePrompter. The recent-file helpers keep the
 * session list newest first. Tests that touch the disk work inside a TempDir.
 */
#include "shell/UserConfig.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "base/AtomicFile.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

// Returns a file's bytes as one string so tests can compare whole files.
std::string Read(const std::filesystem::path& p) {
  std::string s;
  ReadFileBytes(p, s);
  return s;
}

// The defaults give AutoSave 300 and MaxFiles 9, with no [Advanced] section and no File lines
// while the session list is empty.
TEST(UserConfig, DefaultsLayout) {
  UserConfig c;
  SessionSettings s;
  EXPECT_EQ(UserConfigText(c, 0, s),
            "[QLMW 2.0]\r\n[Options]\r\nAutoSave=300\r\nShowNull=0\r\nKeepLog=0\r\nQuarsel=\r\n"
            "WDGExplorer=\r\nPieSlicer=\r\nLoadWindow=0\r\nLastWindow=0\r\nMaxFiles=9\r\n");
}

// The LoadWindow line takes the second argument, 50, rather than c.loadWindow of 3, and LastWindow
// comes from the session; [Advanced] sits between the header and [Options].
TEST(UserConfig, FullLayoutInKeyOrder) {
  UserConfig c;
  c.advanced = true;
  c.autoSave = 7.5f;
  c.showNull = true;
  c.keepLog = true;
  c.gamePath = "/games/quarsel";
  c.wdgExplorerPath = "/opt/wdgx";
  c.pieSlicerPath = "/opt/pie";
  c.maxFiles = 4;
  c.loadWindow = 3;  // the record's own value is not what gets written
  SessionSettings s;
  s.lastWindow = 6;
  s.recentFiles = {"/p/a.wew", "/p/b.wew"};
  EXPECT_EQ(UserConfigText(c, 50, s),
            "[QLMW 2.0]\r\n[Advanced]\r\n[Options]\r\nAutoSave=7.5\r\nShowNull=1\r\nKeepLog=1\r\n"
            "Quarsel=/games/quarsel\r\nWDGExplorer=/opt/wdgx\r\nPieSlicer=/opt/pie\r\n"
            "LoadWindow=50\r\nLastWindow=6\r\nMaxFiles=4\r\nFile1=/p/a.wew\r\nFile2=/p/b.wew\r\n");
}

// [Advanced] is also written when only the session's debugFunctions is set, and reading it back
// sets the config's advanced flag.
TEST(UserConfig, DebugFunctionsWriteAdvanced) {
  UserConfig c;
  SessionSettings s;
  s.debugFunctions = true;
  std::string text = UserConfigText(c, 0, s);
  EXPECT_NE(text.find("[Advanced]\r\n"), std::string::npos);
  UserConfig back;
  SessionSettings backS;
  ASSERT_TRUE(ParseUserConfig(text, back, backS));
  EXPECT_TRUE(back.advanced);
}

TEST(UserConfig, RoundTrip) {
  UserConfig c;
  c.advanced = true;
  c.autoSave = 120;
  c.keepLog = true;
  c.gamePath = "/g/Quarsel Game";
  c.maxFiles = 3;
  c.loadWindow = 50;
  SessionSettings s;
  s.lastWindow = 3;
  // Four files against maxFiles 3: the fourth is dropped on write, and the comma inside the first
  // path is kept because each file has its own line.
  s.recentFiles = {"/a, b.wew", "/c.wew", "/d.wew", "/e.wew"};
  UserConfig back;
  SessionSettings backS;
  ASSERT_TRUE(ParseUserConfig(UserConfigText(c, c.loadWindow, s), back, backS));
  EXPECT_EQ(back.advanced, true);
  EXPECT_EQ(back.autoSave, 120);
  EXPECT_TRUE(back.keepLog);
  EXPECT_FALSE(back.showNull);
  EXPECT_EQ(back.gamePath, c.gamePath);
  EXPECT_EQ(back.loadWindow, 50);
  EXPECT_EQ(backS.lastWindow, 3);
  // Only the three files the user wants to see are stored, and the choice
  // of three survives.
  EXPECT_EQ(backS.recentFiles, (std::vector<std::string>{"/a, b.wew", "/c.wew", "/d.wew"}));
  EXPECT_EQ(back.maxFiles, 3);
  EXPECT_EQ(VisibleRecentFiles(back, backS).size(), 3u);
}

// With seven files and limits 0, 4 and 9, the stored counts are 0, 4 and 7, and the key numbered
// one past the last stored file never appears.
TEST(UserConfig, StoresNoMoreRecentFilesThanShown) {
  UserConfig c;
  SessionSettings s;
  for (int i = 1; i <= 7; ++i) s.recentFiles.push_back("/f" + std::to_string(i) + ".wew");
  for (int max : {0, 4, 9}) {
    c.maxFiles = static_cast<std::int16_t>(max);
    const std::string text = UserConfigText(c, 0, s);
    UserConfig back;
    SessionSettings backS;
    ASSERT_TRUE(ParseUserConfig(text, back, backS));
    EXPECT_EQ(backS.recentFiles.size(), static_cast<std::size_t>(std::min(max, 7))) << max;
    EXPECT_EQ(text.find("File" + std::to_string(std::min(max, 7) + 1) + "="), std::string::npos) << max;
  }
}

TEST(UserConfig, OptionValuesTable) {
  struct Case {
    const char* line;
    float autoSave;
    std::int16_t maxFiles;
    bool keepLog;
  };
  // AutoSave 7.5 reads as 8 and 6.5 as 6, so halves go to the even neighbour; text that is not a
  // number, or MaxFiles 42, leaves the default 300 or 9; KeepLog accepts both 1 and true.
  const Case cases[] = {
      {"AutoSave=7.5", 8, 9, false},     {"AutoSave=6.5", 6, 9, false},
      {"AutoSave=abc", 300, 9, false},   {"AutoSave=0", 0, 9, false},
      {"MaxFiles=5", 300, 5, false},     {"MaxFiles=x", 300, 9, false},
      {"MaxFiles=42", 300, 9, false},    {"KeepLog=1", 300, 9, true},
      {"KeepLog=true", 300, 9, true},    {"KeepLog=0", 300, 9, false},
      {"keeplog=1", 300, 9, false},  // keys have exact case
  };
  for (const auto& c : cases) {
    UserConfig cfg;
    SessionSettings s;
    // Each line is wrapped in the header and the [Options] section it needs in order to be read.
    ASSERT_TRUE(ParseUserConfig(std::string("[QLMW 2.0]\r\n[Options]\r\n") + c.line + "\r\n", cfg, s));
    EXPECT_EQ(cfg.autoSave, c.autoSave) << c.line;
    EXPECT_EQ(cfg.maxFiles, c.maxFiles) << c.line;
    EXPECT_EQ(cfg.keepLog, c.keepLog) << c.line;
  }
}

// Lines end in bare LF here, which the parser accepts too. The second File9 key is ignored and the
// first is kept. Adding a file to the full list of nine leaves eight: the new path first, then /f1
// to /f7, so /f8 and /f9 drop off.
TEST(UserConfig, NineFilesReadThenAddingLeavesEight) {
  std::string text = "[QLMW 2.0]\n[Options]\nMaxFiles=9\n";
  for (int i = 1; i <= 9; ++i) text += "File" + std::to_string(i) + "=/f" + std::to_string(i) + ".wew\n";
  text += "File9=/tenth.wew\n";
  UserConfig cfg;
  SessionSettings s;
  ASSERT_TRUE(ParseUserConfig(text, cfg, s));
  ASSERT_EQ(s.recentFiles.size(), 9u);
  EXPECT_EQ(s.recentFiles[8], "/f9.wew");
  ASSERT_TRUE(AddRecentFile(s, "/new.wew"));
  EXPECT_EQ(s.recentFiles.size(), 8u);
  EXPECT_EQ(s.recentFiles[0], "/new.wew");
  EXPECT_EQ(s.recentFiles[7], "/f7.wew");
}

// In the older layout the number after [Paths] picks how many path lines follow (2 means three),
// the line after [Environment] is AutoSave, the number after [Files] becomes MaxFiles with the
// following lines as recent files, and a bare [Advanced] sets the flag.
TEST(UserConfig, OldLayoutIsRead) {
  const char* text =
      "[QLMW 2.0]\r\n"
      "[Paths]2\r\n"
      "/games/q\r\n"
      "/opt/wdgx\r\n"
      "/opt/pie\r\n"
      "[Environment]\r\n"
      "61\r\n"
      "[Files]4\r\n"
      "/p/one.wew\r\n"
      "/p/two, comma.wew\r\n"
      "[Advanced]\r\n";
  UserConfig cfg;
  SessionSettings s;
  ASSERT_TRUE(ParseUserConfig(text, cfg, s));
  EXPECT_EQ(cfg.gamePath, "/games/q");
  EXPECT_EQ(cfg.wdgExplorerPath, "/opt/wdgx");
  EXPECT_EQ(cfg.pieSlicerPath, "/opt/pie");
  EXPECT_EQ(cfg.autoSave, 61);
  EXPECT_EQ(cfg.maxFiles, 4);
  EXPECT_EQ(s.recentFiles, (std::vector<std::string>{"/p/one.wew", "/p/two, comma.wew"}));
  EXPECT_TRUE(cfg.advanced);
}

// Paths are stored as native UTF-8; an entry an older file wrote in
// Windows-1252 is not valid UTF-8 and is read as that code page.
struct StoredPathCase {
  // stored is the byte string written after the key in the file; native is the UTF-8 expected
  // after reading.
  const char* name;
  std::string stored;
  std::string native;
};

class UserConfigStoredPaths : public ::testing::TestWithParam<StoredPathCase> {};

TEST_P(UserConfigStoredPaths, RecentFileAndGamePathReadNative) {
  const StoredPathCase& c = GetParam();
  // The same stored bytes go under both Quarsel= and File1=, so both the path reader and the
  // recent-file reader are checked.
  const std::string text = "[QLMW 2.0]\r\n[Options]\r\nQuarsel=" + c.stored + "\r\nFile1=" + c.stored + "\r\n";
  UserConfig cfg;
  SessionSettings s;
  ASSERT_TRUE(ParseUserConfig(text, cfg, s));
  EXPECT_EQ(cfg.gamePath, c.native);
  ASSERT_EQ(s.recentFiles.size(), 1u);
  EXPECT_EQ(s.recentFiles[0], c.native);
  // Written back as read: native from then on.
  EXPECT_NE(UserConfigText(cfg, 0, s).find("File1=" + c.native + "\r\n"), std::string::npos);
}

// The last argument names each instantiation after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Table, UserConfigStoredPaths,
    ::testing::Values(
        StoredPathCase{"Ascii", "/p/mod.wew", "/p/mod.wew"},
        StoredPathCase{"Utf8Accented", "/p/caf\xC3\xA9/m.wew", "/p/caf\xC3\xA9/m.wew"},
        StoredPathCase{"Utf8Cyrillic", "/\xD0\xBF\xD1\x80\xD0\xBE/m.wew", "/\xD0\xBF\xD1\x80\xD0\xBE/m.wew"},
        StoredPathCase{"Utf8Emoji", "/\xF0\x9F\x9A\x80/m.wew", "/\xF0\x9F\x9A\x80/m.wew"},
        StoredPathCase{"Cp1252Accented", "/p/caf\xE9/m.wew", "/p/caf\xC3\xA9/m.wew"},
        StoredPathCase{"Cp1252EuroAndQuote", "/p/\x80\x92.wew", "/p/\xE2\x82\xAC\xE2\x80\x99.wew"}),
    [](const ::testing::TestParamInfo<StoredPathCase>& info) { return std::string(info.param.name); });

// Version 1 of [Paths] carries only two lines, so the slicer path stays empty.
TEST(UserConfig, OldPathsVersionOneHasNoSlicer) {
  UserConfig cfg;
  SessionSettings s;
  ASSERT_TRUE(ParseUserConfig("[QLMW 2.0]\r\n[Paths]1\r\n/g\r\n/w\r\n[Environment]\r\n5\r\n", cfg, s));
  EXPECT_EQ(cfg.gamePath, "/g");
  EXPECT_EQ(cfg.wdgExplorerPath, "/w");
  EXPECT_EQ(cfg.pieSlicerPath, "");
  EXPECT_EQ(cfg.autoSave, 5);
}

// With no user.cfg, one information prompt is shown, the passed-in settings are reset to defaults
// (keepLog off, the stale recent file gone) and the default text is written; the second call finds
// that file and reads it without asking again.
TEST(UserConfig, MissingFileWarnsOnceAndCreatesDefaults) {
  TempDir dir;
  FakePrompter prompter;
  UserConfig cfg;
  cfg.keepLog = true;
  SessionSettings s;
  s.recentFiles = {"stale"};
  EXPECT_EQ(ReadUserConfig(dir.path(), prompter, cfg, s), ConfigReadResult::CreatedNew);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].title, "One Time Warning");
  EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompter.asked[0].text.rfind("You are entering the new Quarsel Modwright!\r\n\r\n", 0), 0u);
  EXPECT_FALSE(cfg.keepLog);
  EXPECT_TRUE(s.recentFiles.empty());
  EXPECT_EQ(Read(dir.path() / "user.cfg"), UserConfigText(UserConfig{}, 0, SessionSettings{}));
  EXPECT_EQ(ReadUserConfig(dir.path(), prompter, cfg, s), ConfigReadResult::Read);
  EXPECT_EQ(prompter.asked.size(), 1u);
}

// A file whose first line is not the expected header counts as foreign: defaults are written over
// it with no prompt, and its KeepLog=1 is not taken.
TEST(UserConfig, ForeignFileIsReplacedSilently) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.path() / "user.cfg", "[Something else]\r\nKeepLog=1\r\n"));
  FakePrompter prompter;
  UserConfig cfg;
  SessionSettings s;
  EXPECT_EQ(ReadUserConfig(dir.path(), prompter, cfg, s), ConfigReadResult::ReplacedForeign);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_FALSE(cfg.keepLog);
  EXPECT_EQ(Read(dir.path() / "user.cfg"), UserConfigText(UserConfig{}, 0, SessionSettings{}));
}

// A file saved by an editor that puts a UTF-8 byte-order mark first keeps
// its settings.
TEST(UserConfig, ByteOrderMarkIsSkipped) {
  TempDir dir;
  UserConfig saved;
  saved.keepLog = true;
  saved.maxFiles = 7;
  SessionSettings savedSession;
  savedSession.recentFiles = {"/p/Caf\xC3\xA9.wew"};
  // The mark is three bytes put in front of normal settings text written with LoadWindow 2.
  const std::string text = "\xEF\xBB\xBF" + UserConfigText(saved, 2, savedSession);
  ASSERT_TRUE(WriteFileAtomic(dir.path() / "user.cfg", text));
  FakePrompter prompter;
  UserConfig cfg;
  SessionSettings s;
  EXPECT_EQ(ReadUserConfig(dir.path(), prompter, cfg, s), ConfigReadResult::Read);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_TRUE(cfg.keepLog);
  EXPECT_EQ(cfg.maxFiles, 7);
  EXPECT_EQ(cfg.loadWindow, 2);
  EXPECT_EQ(s.recentFiles, savedSession.recentFiles);
  // Reading a good file does not rewrite it, so the mark is still there afterwards.
  EXPECT_EQ(Read(dir.path() / "user.cfg"), text);  // left as it was
}

// Settings that cannot be written are told, not lost in silence.
TEST(UserConfig, FailureToWriteTheDefaultsIsTold) {
  TempDir dir;
  FakePrompter prompter;
  UserConfig cfg;
  SessionSettings s;
  const auto missing = dir.path() / "no such folder";
  // Writing into a folder that does not exist still yields CreatedNew, but after the one-time
  // warning a second, warning-icon prompt names the file and the folder.
  EXPECT_EQ(ReadUserConfig(missing, prompter, cfg, s), ConfigReadResult::CreatedNew);
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(prompter.asked[1].icon, PromptIcon::Warning);
  EXPECT_NE(prompter.asked[1].text.find("could not write its settings file user.cfg"), std::string::npos)
      << prompter.asked[1].text;
  EXPECT_NE(prompter.asked[1].text.find("no such folder"), std::string::npos) << prompter.asked[1].text;
}

// A user.cfg that is there but cannot be read is not replaced.
TEST(UserConfig, UnreadableFileIsLeftAlone) {
  TempDir dir;
  // Making user.cfg a folder means it exists but cannot be read; the result is Unreadable with a
  // single prompt, the settings fall back to defaults, and the folder's contents survive.
  std::filesystem::create_directory(dir.path() / "user.cfg");
  std::filesystem::path keep = dir.path() / "user.cfg" / "keep";
  ASSERT_TRUE(WriteFileAtomic(keep, "x"));
  FakePrompter prompter;
  UserConfig cfg;
  cfg.keepLog = true;
  SessionSettings s;
  EXPECT_EQ(ReadUserConfig(dir.path(), prompter, cfg, s), ConfigReadResult::Unreadable);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find("could not be read"), std::string::npos) << prompter.asked[0].text;
  EXPECT_FALSE(cfg.keepLog);
  EXPECT_TRUE(std::filesystem::exists(keep));
}

TEST(UserConfig, RecentFilesAddAndRemove) {
  SessionSettings s;
  // Empty paths and paths holding a line break or a NUL byte are refused and leave the list
  // unchanged.
  EXPECT_FALSE(AddRecentFile(s, ""));
  EXPECT_FALSE(AddRecentFile(s, "/a\r\nFile2=/evil"));
  EXPECT_FALSE(AddRecentFile(s, std::string("/a\0b", 4)));
  EXPECT_TRUE(s.recentFiles.empty());
  AddRecentFile(s, "/p/A.wew");
  AddRecentFile(s, "/p/B.wew");
  AddRecentFile(s, "/p/C.wew");
  // "/P/a.WEW" matches "/p/A.wew" regardless of case, so that entry is replaced by the new
  // spelling at the front instead of being added twice.
  AddRecentFile(s, "/P/a.WEW");
  EXPECT_EQ(s.recentFiles, (std::vector<std::string>{"/P/a.WEW", "/p/C.wew", "/p/B.wew"}));
  // The index counts from 1: 2 removes "/p/C.wew", the second entry, while 0 and 3 (past two
  // entries) change nothing.
  RemoveRecentFile(s, 2);
  EXPECT_EQ(s.recentFiles, (std::vector<std::string>{"/P/a.WEW", "/p/B.wew"}));
  RemoveRecentFile(s, 0);
  RemoveRecentFile(s, 3);
  EXPECT_EQ(s.recentFiles.size(), 2u);
}

// A game path with a line break is written as an empty Quarsel value, so its [Advanced] text never
// reaches the file, and a recent file with one is left out, so no File2 line exists.
TEST(UserConfig, PathsWithLineBreaksAreNotStored) {
  UserConfig c;
  c.gamePath = "/g\r\n[Advanced]";
  SessionSettings s;
  s.recentFiles = {"/ok.wew", "/bad\n.wew"};
  std::string text = UserConfigText(c, 0, s);
  EXPECT_NE(text.find("Quarsel=\r\n"), std::string::npos);
  EXPECT_EQ(text.find("[Advanced]"), std::string::npos);
  EXPECT_NE(text.find("File1=/ok.wew\r\n"), std::string::npos);
  EXPECT_EQ(text.find("File2"), std::string::npos);
}

// A good write leaves only user.cfg in the folder, with no temporary file beside it; writing into
// a missing folder returns false and fills the optional error string.
TEST(UserConfig, WriteIsAtomicAndLeavesNoTemporary) {
  TempDir dir;
  UserConfig c;
  SessionSettings s;
  ASSERT_TRUE(WriteUserConfig(dir.path(), c, 0, s));
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
  std::string error;
  EXPECT_FALSE(WriteUserConfig(dir.path() / "missing", c, 0, s, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qlmw
