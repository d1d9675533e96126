// qlmwc find and used-by against the sample standard: the lines and JSON
// they print, and their exit codes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolFixture.h"

namespace qlmw::tooltest {
namespace {

// Each test starts from a new project that lists the howitzer and the mortar, so those two show
// "yes" in the listed column.
class FindCommandTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("p.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    ASSERT_EQ(Qlmwc({"add", project, "Wp", "QW-Howitzer", "QW-Mortar"}).code, 0);
  }
  std::string project;
};

// For exit status 2, out is a fragment that must appear in stderr while stdout stays empty.
// Otherwise out must equal the whole of stdout.
struct CommandCase {
  std::vector<std::string> args;  // after the project
  int code;
  std::string out;  // the whole output; for errors a part of stderr
};

TEST_F(FindCommandTest, PrintsOneItemALineAndExitsByTheResult) {
  // Each output line is family, ID, name, the field that matched, and whether the item is listed.
  // Status is 0 with hits, 1 with none, and 2 for a bad query or bad usage.
  const std::vector<CommandCase> cases = {
      {{"find", "uses:Wp:QW-Mortar"},
       0,
       "Unit templates\tQU-Mortar\tArc Mortar Bastion\tturret\tno\n"
       "Research topics\tQRS-Mortar\tArc Mortar\tresult\tno\n"},
      // Several arguments make one query; listed items come first.
      {{"find", "family:weapons", "longrange>1500", "listed:yes"},
       0,
       "Weapons\tQW-Howitzer\tSiege Howitzer\tlong range\tyes\n"
       "Weapons\tQW-Mortar\tArc Mortar\tlong range\tyes\n"},
      {{"find", "family:weapons name~MORTAR"}, 0, "Weapons\tQW-Mortar\tArc Mortar\t-\tyes\n"},
      {{"find", "name~nothing-is-called-this"}, 1, ""},
      {{"find", "longrang>1500"}, 2, "unknown field \"longrang\"; did you mean longrange"},
      {{"find", ""}, 2, "the query is empty"},
      {{"find"}, 2, "find needs PROJECT.wew and a QUERY"},
      {{"find", "mortar", "--jsn"}, 2, "unknown option --jsn"},
      // The topic names the mortar twice: as a result and as the item it shows.
      {{"used-by", "weapons", "QW-Mortar"},
       0,
       "Unit templates\tQU-Mortar\tArc Mortar Bastion\tturret\tno\n"
       "Research topics\tQRS-Mortar\tArc Mortar\tresult\tno\n"
       "Research topics\tQRS-Mortar\tArc Mortar\tshown item\tno\n"},
      {{"used-by", "Wp", "qw-mortar"}, 1, ""},
      {{"used-by", "boats", "QW-Mortar"}, 2, "unknown family \"boats\""},
      {{"used-by", "Wp"}, 2, "used-by needs PROJECT.wew, FAMILY and ID"},
  };
  for (const CommandCase& c : cases) {
    std::vector<std::string> args = c.args;
    // The project goes right after the command name, since the cases list their arguments without
    // it.
    args.insert(args.begin() + 1, project);
    RunResult r = Qlmwc(args);
    // The command plus its first argument labels any failing case.
    std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(r.code, c.code) << what << "\n" << r.err;
    if (c.code == 2) {
      EXPECT_NE(r.err.find(c.out), std::string::npos) << what << ": " << r.err;
      EXPECT_EQ(r.out, "") << what;
    } else {
      EXPECT_EQ(r.out, c.out) << what;
    }
  }
}

TEST_F(FindCommandTest, JsonListsTheSameHits) {
  RunResult r = Qlmwc({"find", project, "family:weapons longrange>1500", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_TRUE(j.is_array());
  // The JSON holds 8 hits. The first two are the listed weapons and the third is unlisted, which
  // matches the listed-first order.
  ASSERT_EQ(j.size(), 8u) << r.out;
  EXPECT_EQ(j[0], (nlohmann::json{{"family", "Weapons"},
                                  {"keyCode", "Wp"},
                                  {"id", "QW-Howitzer"},
                                  {"name", "Siege Howitzer"},
                                  {"field", "long range"},
                                  {"listed", true}}));
  EXPECT_EQ(j[1]["id"], "QW-Mortar");
  EXPECT_EQ(j[2]["listed"], false);

  // No hits prints an empty JSON array and exits 1.
  RunResult none = Qlmwc({"used-by", project, "Wp", "QW-Unknown", "--json"});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(nlohmann::json::parse(none.out), nlohmann::json::array());
}

TEST_F(FindCommandTest, AnUnreadableProjectIsAnError) {
  std::ofstream(Path("bad.wew")) << "not a project";
  // A missing project and an unparsable one both exit 2 for either command.
  for (const std::string& file : {Path("missing.wew"), Path("bad.wew")}) {
    EXPECT_EQ(Qlmwc({"find", file, "mortar"}).code, 2) << file;
    EXPECT_EQ(Qlmwc({"used-by", file, "Wp", "QW-Mortar"}).code, 2) << file;
  }
}

TEST_F(FindCommandTest, HelpDescribesBothCommands) {
  RunResult usage = Qlmwc({"--help"});
  // The global help shows each command's synopsis indented by two spaces; each command's own help
  // shows an example query or the exit statuses.
  EXPECT_NE(usage.out.find("  find PROJECT.wew QUERY"), std::string::npos);
  EXPECT_NE(usage.out.find("  used-by PROJECT.wew FAMILY ID"), std::string::npos);
  EXPECT_NE(Qlmwc({"find", "--help"}).out.find("uses:Wp:QW-Mortar"), std::string::npos);
  EXPECT_NE(Qlmwc({"used-by", "--help"}).out.find("Exit status"), std::string::npos);
}

}  // namespace
}  // namespace qlmw::tooltest
