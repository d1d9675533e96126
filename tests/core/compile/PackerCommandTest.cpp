/*
 * Checks how PackerCommand::Build turns mod options, base packages and corequisites into a program
 * and argument list, and how Text() renders them as one quoted line.
 */
#include <gtest/gtest.h>

#include "compile/PackerCommand.h"
#include "compile/WdgOptionFlags.h"

namespace qlmw {
namespace {

// flags and coreqs go into the options, base and shellExists straight to Build; text omits the
// executable suffix.
struct CommandCase {
  std::int32_t flags;
  bool shellExists;
  std::vector<WdgRef> base;
  std::vector<WdgRef> coreqs;
  std::string text;
};

class PackerCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(PackerCommandTest, BuildsTheCommandLine) {
  WdgOptions o;
  o.ModName = "MyMod";
  o.Number = 20;
  o.Flags = GetParam().flags;
  o.Corequisites = GetParam().coreqs;
  PackerCommand c = PackerCommand::Build(o, GetParam().base, "/games/ql/My Mod.wdg", GetParam().shellExists);
  // The table gives the program without the ".exe" it has on Windows.
  std::string want = GetParam().text;
  // The suffix lands right before the first blank, that is just after the program name.
  want.insert(want.find(' '), kExeSuffix);
  EXPECT_EQ(c.Text(), want);
  // The output path travels as one argument, blanks and all.
  auto o_at = std::find(c.Args.begin(), c.Args.end(), "-o");
  ASSERT_NE(o_at, c.Args.end());
  EXPECT_EQ(*(o_at + 1), "/games/ql/My Mod.wdg");
}

const WdgRef kCore{"quarsel.wdg", "QuarselCore", 0};
const WdgRef kTanks{"Tanks.wdg", "Tanks", 35};

// ShellWDG with -reg appears only when the register flag is set and the shell exists, otherwise
// MakeWDG. Each base package, then each corequisite, adds -s with its number and name in the given
// order.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerCommandTest,
    testing::Values(
        CommandCase{0, false, {kCore}, {}, "MakeWDG -o \"/games/ql/My Mod.wdg\" -x 20 MyMod -s 0 QuarselCore -w *.wrf"},
        CommandCase{0, true, {}, {}, "MakeWDG -o \"/games/ql/My Mod.wdg\" -x 20 MyMod -w *.wrf"},
        CommandCase{kWdgFlagRegister, false, {kCore}, {},
                    "MakeWDG -o \"/games/ql/My Mod.wdg\" -x 20 MyMod -s 0 QuarselCore -w *.wrf"},
        CommandCase{kWdgFlagRegister, true, {kCore}, {kTanks},
                    "ShellWDG -reg -o \"/games/ql/My Mod.wdg\" -x 20 MyMod -s 0 QuarselCore -s 35 Tanks -w *.wrf"},
        CommandCase{kWdgFlagCopyToGame, true, {}, {kTanks, kCore},
                    "MakeWDG -o \"/games/ql/My Mod.wdg\" -x 20 MyMod -s 35 Tanks -s 0 QuarselCore -w *.wrf"}));

// The sign is kept, and with no packages no -s appears.
TEST(PackerCommandTest, NegativeNumbersAreWrittenPlain) {
  WdgOptions o;
  o.ModName = "M";
  o.Number = -1234567;
  PackerCommand c = PackerCommand::Build(o, {}, "out.wdg", false);
  EXPECT_EQ(c.Program, "MakeWDG" + std::string(kExeSuffix));
  EXPECT_EQ(c.Args, (std::vector<std::string>{"-o", "out.wdg", "-x", "-1234567", "M", "-w", "*.wrf"}));
}

}  // namespace
}  // namespace qlmw
