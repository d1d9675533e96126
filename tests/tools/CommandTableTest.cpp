// The command table is the one list of qlmwc's commands: every row must
// dispatch, describe itself the same way everywhere (usage, help, man page)
// and give the exit statuses it names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "ToolFixture.h"

namespace qlmw::tooltest {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Names in table order; they feed the parameterised suite and the uniqueness check.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const CommandEntry& command : CommandTable()) names.emplace_back(command.name);
  return names;
}

// Test names may hold only letters, digits and underscores, so a name such as "save-db" becomes
// "save_db".
std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

class CommandTableTest : public ProgramFolderTest, public testing::WithParamInterface<std::string> {
 protected:
  // Every parameter comes from CommandTable, so the lookup is expected to find its row.
  const CommandEntry& Command() const { return *LookUpCommand(GetParam()); }
};

TEST_P(CommandTableTest, DescribesItselfAlikeInHelpUsageAndManPage) {
  const CommandEntry& command = Command();
  // rfind at position 0 returning 0 is a starts-with test: "list" help must begin "Usage: qlmwc
  // list " with the trailing space.
  EXPECT_EQ(command.help.rfind("Usage: qlmwc " + GetParam() + " ", 0), 0u) << command.help;
  // ASSERT ends the test here, before any output is compared, when the help lacks its final
  // newline.
  ASSERT_TRUE(command.help.ends_with("\n"));
  const std::string help = CommandHelp(command);

  // Both "NAME --help" and "help NAME" must succeed and print exactly CommandHelp's text.
  RunResult asked = Qlmwc({GetParam(), "--help"});
  EXPECT_EQ(asked.code, 0);
  EXPECT_EQ(asked.out, help);
  RunResult viaHelp = Qlmwc({"help", GetParam()});
  EXPECT_EQ(viaHelp.code, 0);
  EXPECT_EQ(viaHelp.out, help);

  const std::string usage = Qlmwc({"--help"}).out;
  // In the general usage each command starts a line indented by two spaces and is followed by a
  // space.
  EXPECT_TRUE(Has(usage, "\n  " + GetParam() + " ")) << usage;
  const std::string page = ManPage();
  // The man page gives each command a .SS subsection whose no-fill block opens with the same usage
  // line.
  EXPECT_TRUE(Has(page, ".SS " + GetParam() + "\n.nf\nUsage: qlmwc " + GetParam() + " ")) << GetParam();
}

TEST_P(CommandTableTest, ItsOwnExitStatusesIncludeSuccessAndItsFailure) {
  const CommandEntry& command = Command();
  // A command naming no exit statuses must use 1 as its failure status.
  if (command.exits.empty()) {
    EXPECT_EQ(command.failure, 1);
    return;
  }
  auto has = [&](int code) {
    for (const ExitStatus& e : command.exits) {
      if (e.code == code) return true;
    }
    return false;
  };
  // Otherwise its list must name 0 and its own failure code, and its help must print the exit
  // status line starting with 0.
  EXPECT_TRUE(has(0));
  EXPECT_TRUE(has(command.failure));
  EXPECT_TRUE(Has(CommandHelp(command), "Exit status: 0 "));
}

// A wrong option reaches the command itself, which refuses it with its
// failure status; the dispatch never calls it an unknown command.
TEST_P(CommandTableTest, DispatchesToTheCommand) {
  RunResult r = Qlmwc({GetParam(), "--no-such-option"});
  EXPECT_EQ(r.code, Command().failure) << r.err;
  // The error starts with the "qlmwc: " prefix and names either the command or the bad option.
  EXPECT_EQ(r.err.rfind("qlmwc: ", 0), 0u) << r.err;
  EXPECT_FALSE(Has(r.err, "unknown command \"" + GetParam() + "\"")) << r.err;
  EXPECT_TRUE(Has(r.err, GetParam()) || Has(r.err, "--no-such-option")) << r.err;
}

// Without a program folder a command fails with its own failure status (2
// for those whose 1 means something else); help needs none.
TEST_P(CommandTableTest, NoProgramFolderGivesTheCommandsFailureStatus) {
  // QLMW_HOME is saved and put back before the checks run, so later tests see the environment as
  // it was.
  const char* before = std::getenv("QLMW_HOME");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  // Points QLMW_HOME at a path under the work folder that is never created.
  setenv("QLMW_HOME", (work / "no such folder").c_str(), 1);
  std::ostringstream out, err;
  // A program that lies where no program data is.
  QlmwcApp app(work / "qlmwc", out, err);
  // Runs the command in-process with only its name and captures both of its streams.
  const int code = app.Run({GetParam()});
  if (saved) {
    setenv("QLMW_HOME", saved->c_str(), 1);
  } else {
    unsetenv("QLMW_HOME");
  }
  // needsProgramFolder decides which outcome is expected; commands without that need must succeed
  // with 0.
  if (Command().needsProgramFolder) {
    EXPECT_EQ(code, Command().failure);
    EXPECT_TRUE(Has(err.str(), "cannot find the program folder")) << err.str();
  } else {
    EXPECT_EQ(code, 0) << err.str();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandTableTest, testing::ValuesIn(CommandNames()), TestName);

TEST(CommandTable, NamesAreUnique) {
  std::vector<std::string> names = CommandNames();
  // Sorting puts equal names side by side, so adjacent_find returns end only when no name repeats.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// The usage lines that scripts and the documents' checker read: a summary
// starts in column 41, on the next line when the arguments reach it, and
// continued arguments line up after the command.
TEST(CommandTable, UsageLinesKeepTheirColumns) {
  // Each piece begins with a newline, so it must start a line; the 40 spaces of indent put a
  // summary in column 41.
  const std::string usage = UsageText();
  for (const char* line : {
           "\n  list PROJECT.wew FAMILY [--defaults]  the listed (or the standard's) items: ID, tab, name\n",
           "\n  used-by PROJECT.wew FAMILY ID [--json]\n                                        every item that",
           "\n  options PROJECT.wew [--file-name NAME] [--internal-name NAME] [--priority N]\n"
           "          [--add-coreq ARCHIVE] [--add-pie PATTERN] [--flag NAME=0|1]\n"
           "                                        print the mod's options and set those given\n",
           "\n  find PROJECT.wew QUERY [--json]       items of any family matching a query (family:weapons\n"
           "                                        longrange>1500 name~mortar uses:QW-Mortar ...)\n",
       }) {
    EXPECT_TRUE(Has(usage, line)) << line;
  }
  // The usage must open with this exact header, followed by a blank line before "Commands:".
  EXPECT_EQ(usage.rfind("Usage: qlmwc COMMAND [ARGUMENTS] [--program-folder DIR] [--yes] [--strict]\n\nCommands:\n", 0),
            0u);
}

struct HelpCase {
  const char* label;
  std::vector<ExitStatus> exits;
  const char* exitLines;  // what follows the help text
};

class CommandHelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelpTest, ListsTheExitStatusesAfterTheHelp) {
  // A bare entry named "x" with no handler and the row's statuses; CommandHelp must append only
  // the exit lines.
  const CommandEntry command{"x", "", "", "Usage: qlmwc x\n", nullptr, GetParam().exits};
  EXPECT_EQ(CommandHelp(command), std::string("Usage: qlmwc x\n") + GetParam().exitLines);
}

// With no statuses nothing is appended; statuses are joined by ", " and end with "."; the third
// row breaks after a comma and continues at the start of the next line.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CommandHelpTest,
    testing::Values(HelpCase{"SuccessAndFailureOnly", {}, ""},
                    HelpCase{"OneLine", {{0, "found"}, {1, "nothing found"}}, "Exit status: 0 found, 1 nothing found.\n"},
                    HelpCase{"BreaksBetweenStatuses",
                             {{0, "no errors"},
                              {1, "errors found (or, with --fail-on-alerts, any alert shown)"},
                              {2, "the analysis could not run"}},
                             "Exit status: 0 no errors, 1 errors found (or, with --fail-on-alerts, any alert shown),\n"
                             "2 the analysis could not run.\n"}),
    [](const auto& info) { return std::string(info.param.label); });

using HelpCommandTest = ProgramFolderTest;

// "help" alone prints the usage with status 0, while an unknown name, or two names, give status 2.
TEST_F(HelpCommandTest, WithoutACommandPrintsTheUsageAndAnUnknownOneFails) {
  RunResult usage = Qlmwc({"help"});
  EXPECT_EQ(usage.code, 0);
  EXPECT_EQ(usage.out, UsageText());
  RunResult unknown = Qlmwc({"help", "bogus"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_TRUE(Has(unknown.err, "unknown command \"bogus\"")) << unknown.err;
  EXPECT_EQ(Qlmwc({"help", "list", "add"}).code, 2);
}

TEST(CommandTable, ManPageKeepsHelpOutOfRoffRequests) {
  const std::string page = ManPage();
  // The page must open with the .TH title line for manual section 1.
  EXPECT_EQ(page.rfind(".TH QLMWC 1 ", 0), 0u);
  // No help line may start a roff request.
  std::istringstream lines(page);
  std::string line;
  // inText is true from a ".nf" line to a ".fi" line; the ".nf" line itself is skipped, so only
  // help text is checked, since roff would read a line starting with "." or "'" as a request.
  bool inText = false;
  while (std::getline(lines, line)) {
    if (line == ".nf") inText = true;
    if (line == ".fi") inText = false;
    if (inText && line != ".nf") {
      EXPECT_FALSE(line.starts_with(".") || line.starts_with("'")) << line;
    }
  }
  // The exit statuses name every command that has statuses of its own.
  const std::size_t exits = page.find(".SH EXIT STATUS\n");
  ASSERT_NE(exits, std::string::npos);
  // The section runs from its heading to the next ".SH", or to the end of the page when none
  // follows, because substr clamps an oversized length.
  const std::string section = page.substr(exits, page.find(".SH", exits + 1) - exits);
  for (const CommandEntry& command : CommandTable()) {
    const std::string named = " " + std::string(command.name);
    // A command with statuses must appear as " name," or " name." at a line end, and one without
    // statuses in neither form.
    EXPECT_EQ(Has(section, named + ",") || Has(section, named + ".\n"), !command.exits.empty()) << command.name;
  }
}

// Every command that writes a file refuses to replace one that exists unless
// --yes is given, and leaves it as it was.
struct OverwriteCase {
  const char* label;
  std::vector<std::string> args;  // "@target" stands for the file that exists
  const char* target;             // under the work folder
};

class RefuseOverwriteTest : public ProgramFolderTest, public testing::WithParamInterface<OverwriteCase> {
 protected:
  // Each case first makes p.wew, its JSON dump p.json and a copy tables.dtb, so every writing
  // command has an input; a failure in this setup ends the test.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_EQ(Qlmwc({"new", Path("p.wew")}).code, 0);
    ASSERT_EQ(Qlmwc({"dump", Path("p.wew"), Path("p.json")}).code, 0);
    fs::copy_file(folder / "SampleTables.dtb", work / "tables.dtb");
  }
  // "@target" becomes the target path, "@work/p.wew" becomes Path("p.wew") once its 6-character
  // prefix is stripped, and "@folder/" (8 characters) names files in the program folder.
  std::vector<std::string> Args(bool yes) {
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args) {
      if (a == "@target") {
        args.push_back(Path(GetParam().target));
      } else if (a.starts_with("@work/")) {
        args.push_back(Path(a.substr(6)));
      } else if (a.starts_with("@folder/")) {
        args.push_back((folder / a.substr(8)).string());
      } else {
        args.push_back(a);
      }
    }
    if (yes) args.push_back("--yes");
    return args;
  }
};

TEST_P(RefuseOverwriteTest, OnlyWithYes) {
  // The parent folder is created so that nested targets such as "db/Weapons - Sample.dtb" can be
  // written.
  const fs::path target = work / GetParam().target;
  fs::create_directories(target.parent_path());
  { std::ofstream(target, std::ios::binary) << "keep\n"; }
  RunResult refused = Qlmwc(Args(false));
  EXPECT_NE(refused.code, 0);
  // The refusal must name the full target path and leave its contents untouched.
  EXPECT_TRUE(Has(refused.err, target.string() + " exists; give --yes to replace it")) << refused.err;
  EXPECT_EQ(ReadAll(target), "keep\n");
  RunResult replaced = Qlmwc(Args(true));
  EXPECT_EQ(replaced.code, 0) << replaced.err;
  // With --yes the command must succeed and replace the contents.
  EXPECT_NE(ReadAll(target), "keep\n");
}

// SaveDb is given the folder @work/db and writes a file of its own naming there, which is why its
// target is that file.
INSTANTIATE_TEST_SUITE_P(
    WritingCommands, RefuseOverwriteTest,
    testing::Values(OverwriteCase{"New", {"new", "@target"}, "new.wew"},
                    OverwriteCase{"Convert", {"convert", "@work/p.wew", "@target"}, "c.wew"},
                    OverwriteCase{"Export", {"export", "@work/p.wew", "@target"}, "e.txt"},
                    OverwriteCase{"Salvage", {"salvage", "@work/p.wew", "@target"}, "s.wew"},
                    OverwriteCase{"Undump", {"undump", "@work/p.json", "@target"}, "u.wew"},
                    OverwriteCase{"Compare",
                                  {"compare", "@folder/SampleTables.dtb", "@work/tables.dtb", "--out", "@target"},
                                  "compare.txt"},
                    OverwriteCase{"Compact",
                                  {"compact", "@folder/SampleTables.dtb", "--base", "@folder/SampleTables.dtb", "--out",
                                   "@target"},
                                  "compact.dtb"},
                    OverwriteCase{"SaveDb",
                                  {"save-db", "--family", "weapons", "--out", "@work/db"},
                                  "db/Weapons - Sample.dtb"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qlmw::tooltest
