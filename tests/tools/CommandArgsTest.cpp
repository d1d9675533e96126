// How every qlmwc command splits its arguments: flags, valued options,
// names after "--", and the errors a script sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandArgs.h"

namespace qlmw {
namespace {

// One row of the split table: the arguments given, then either the expected positional names and
// option names or the expected error text.
struct SplitCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> positional;
  std::vector<std::string> given;  // options and flags, by name, in order
  std::string error;
};

class CommandArgsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandArgsTest, SplitsAsAScriptExpects) {
  const SplitCase& c = GetParam();
  // Only "--out" takes a value and only "--json" and "--all" are flags, so in ValuedTakesNext
  // "--out" swallows "--json" as its value and "--json" is never counted as a flag.
  const Parsed p = ParseArgs(c.args, {"--out"}, {"--json", "--all"});
  EXPECT_EQ(p.error, c.error);
  // Rows that expect an error check nothing else, so they leave their positional and option lists
  // empty.
  if (!c.error.empty()) return;
  EXPECT_EQ(p.positional, c.positional);
  std::vector<std::string> given;
  for (const auto& o : p.options) given.push_back(o.first);
  EXPECT_EQ(given, c.given);
  // Has must agree with the options list, and "--never" is in neither set, so it must always be
  // false.
  for (const auto& name : c.given) EXPECT_TRUE(p.Has(name)) << name;
  EXPECT_FALSE(p.Has("--never"));
}

// The last argument names each generated test after its row, so a failure reads as, for example,
// ValueMissing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandArgsTest,
    ::testing::Values(
        SplitCase{"FlagsAnywhere", {"--json", "a.wew", "q", "--all"}, {"a.wew", "q"}, {"--json", "--all"}, ""},
        SplitCase{"ValuedTakesNext", {"a.wew", "--out", "--json"}, {"a.wew"}, {"--out"}, ""},
        SplitCase{"NamesAfterEnd", {"--", "--json", "-h"}, {"--json", "-h"}, {}, ""},
        SplitCase{"UnknownRefused", {"a.wew", "--jsn"}, {}, {}, "unknown option --jsn"},
        SplitCase{"ValueMissing", {"a.wew", "--out"}, {}, {}, "--out needs a value"},
        SplitCase{"SingleDashIsAName", {"-", "-x"}, {"-", "-x"}, {}, ""}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qlmw
