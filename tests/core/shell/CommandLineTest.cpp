/*
 * Checks BuildCommandLine and ParseCommandLine. BuildCommandLine joins arguments with blanks. It
 * quotes the path of a -file: argument, whose prefix is matched ignoring case, unless the path is
 * already quoted. It leaves other arguments bare even when they hold blanks. ParseCommandLine
 * reads a script name, a project path, a test script and a debug switch, and gets file existence
 * through the callback it is given.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

namespace qlmw {
namespace {

TEST(CommandLine, BuildFromArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The -file: prefix keeps its own letter case when quoted. A bare path with a blank is passed
  // through unquoted.
  const Case cases[] = {
      {{}, ""},
      {{"-script:intro.dtb"}, "-script:intro.dtb"},
      {{"-script:intro.dtb", "-file:/home/u/My Mod.wew"}, "-script:intro.dtb -file:\"/home/u/My Mod.wew\""},
      {{"-FILE:/a.wew"}, "-FILE:\"/a.wew\""},
      {{"-file:\"/q.wew\""}, "-file:\"/q.wew\""},
      {{"/home/u/my project.wew"}, "/home/u/my project.wew"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildCommandLine(c.args), c.line);
}

TEST(CommandLine, ParseTable) {
  const std::set<std::string> files = {"/p/My Mod.wew", "/p/data.txt", "c:\\x\\y.wew",
                                       "/home/me/\xD0\xBF\xD1\x80\xD0\xBE/m.wew"};
  auto exists = [&](const std::filesystem::path& p) { return files.count(p.string()) > 0; };
  struct Case {
    std::string line;
    bool testScript;
    std::string testName;
    std::string script;
    std::string project;
    bool debug;
  };
  // Switch names are matched ignoring case, except the debug switch, which must be all lower case.
  // A bare line becomes the project only when it names an existing .wew file or is quoted, so the
  // existing data.txt is refused. An unterminated quote gives no project. A test-script name may
  // follow a colon or a blank.
  const Case cases[] = {
      {"", false, "", "", "", false},
      {"-script:intro.dtb -file:\"c:\\x\\y.wew\"", false, "", "intro.dtb", "c:\\x\\y.wew", false},
      {"-SCRIPT:Intro.dtb", false, "", "Intro.dtb", "", false},
      {"/p/My Mod.wew", false, "", "", "/p/My Mod.wew", false},
      {"/p/data.txt", false, "", "", "", false},
      {"\"/p/none.wew\"", false, "", "", "/p/none.wew", false},
      {"-file:\"/Case/Kept.WEW\" -x", false, "", "", "/Case/Kept.WEW", false},
      {"-file:\"/unterminated.wew", false, "", "", "", false},
      {"-testscript", true, "", "", "", false},
      {"-testscript:boot.dtb more", true, "boot.dtb", "", "", false},
      {"-TestScript boot.dtb", true, "boot.dtb", "", "", false},
      {"-unlockdebugmenusquickly", false, "", "", "", true},
      {"-UnlockDebugMenusQuickly", false, "", "", "", false},
      {"-script:a.dtb -unlockdebugmenusquickly", false, "", "a.dtb", "", true},
      // Native bytes pass through untouched.
      {"/home/me/\xD0\xBF\xD1\x80\xD0\xBE/m.wew", false, "", "", "/home/me/\xD0\xBF\xD1\x80\xD0\xBE/m.wew", false},
      {"-file:\"/caf\xC3\xA9/\xF0\x9F\x9A\x80.wew\"", false, "", "", "/caf\xC3\xA9/\xF0\x9F\x9A\x80.wew", false},
      {"-script:\xC3\xA9t\xC3\xA9.dtb", false, "", "\xC3\xA9t\xC3\xA9.dtb", "", false},
  };
  for (const auto& c : cases) {
    CommandLineOptions o = ParseCommandLine(c.line, exists);
    EXPECT_EQ(o.testScript, c.testScript) << c.line;
    EXPECT_EQ(o.testScriptName, c.testName) << c.line;
    EXPECT_EQ(o.scriptName, c.script) << c.line;
    EXPECT_EQ(o.projectPath.string(), c.project) << c.line;
    EXPECT_EQ(o.debugFunctions, c.debug) << c.line;
  }
}

TEST(CommandLine, ShellStrippedFileQuotesSurviveTheRoundTrip) {
  // The path with a blank must come back whole even though the callback reports no file existing:
  // the quotes BuildCommandLine added carry it.
  std::string line = BuildCommandLine({"-file:/home/u/two words.wew", "-script:s.dtb"});
  CommandLineOptions o = ParseCommandLine(line, [](const std::filesystem::path&) { return false; });
  EXPECT_EQ(o.projectPath.string(), "/home/u/two words.wew");
  EXPECT_EQ(o.scriptName, "s.dtb");
}

}  // namespace
}  // namespace qlmw
