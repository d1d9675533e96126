// qlmwc list, add and remove against the sample standard.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "ToolFixture.h"

namespace qlmw::tooltest {
namespace {

// True when part occurs anywhere in text; an empty part always matches.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test starts from a new project that lists no items.
class ItemListCommandsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("p.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
  }
  std::string project;
};

TEST_F(ItemListCommandsTest, DefaultsAreListedInSlotOrderWithTheNullItemFirst) {
  RunResult r = Qlmwc({"list", project, "weapons", "--defaults"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Checks only the start of the output: the null item, then the first two weapons in slot order,
  // one tab-separated ID and name per line.
  EXPECT_EQ(r.out.rfind("ZNULLWEAPON\t*Null Weapon*\nQW-AutoCannon\tPulse Autocannon\nQW-Gatling\tRotary Slug Gun\n", 0),
            0u)
      << r.out;
  // The project lists nothing yet: no line at all, not even a header.
  RunResult listed = Qlmwc({"list", project, "Wp"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  EXPECT_EQ(listed.out, "");
}

TEST_F(ItemListCommandsTest, AddCopiesFromTheStandardAndRemoveTakesOff) {
  // Several IDs in one add are each reported in the order given, and list then shows them in that
  // order.
  RunResult add = Qlmwc({"add", project, "Wp", "QW-Mortar", "QW-Gatling"});
  ASSERT_EQ(add.code, 0) << add.err;
  EXPECT_EQ(add.out, "Added Weapons item QW-Mortar from the standard\nAdded Weapons item QW-Gatling from the standard\n");
  EXPECT_EQ(Qlmwc({"list", project, "weapons"}).out, "QW-Mortar\tArc Mortar\nQW-Gatling\tRotary Slug Gun\n");

  // Adding a listed item again keeps its customisation unless --replace
  // asks for the standard's values.
  std::string line = Qlmwc({"get", project, "weapons", "QW-Mortar"}).out;
  line.pop_back();
  std::string changed = line;
  ASSERT_NE(changed.find(",Level One,"), std::string::npos) << changed;
  // 11 is the length of ",Level One,", which is swapped for the equally long ",Level Two,".
  changed.replace(changed.find(",Level One,"), 11, ",Level Two,");
  ASSERT_EQ(Qlmwc({"set", project, "weapons", "--stats-line", changed}).code, 0);
  // Confirms the set really changed the stored line before testing add's refusal.
  ASSERT_NE(Qlmwc({"get", project, "weapons", "QW-Mortar"}).out, line + "\n");
  // A byte snapshot: the refused add must leave the project file identical.
  const std::string customised = ReadAll(project);
  RunResult refused = Qlmwc({"add", project, "weapons", "QW-Mortar"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(Has(refused.err, "Weapons item QW-Mortar is already listed in the project; give --replace")) << refused.err;
  EXPECT_EQ(ReadAll(project), customised);
  RunResult again = Qlmwc({"add", project, "weapons", "QW-Mortar", "--replace"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, "Replaced Weapons item QW-Mortar from the standard\n");
  // --replace brings back the standard's values, so get returns the original line again.
  EXPECT_EQ(Qlmwc({"get", project, "weapons", "QW-Mortar"}).out, line + "\n");

  RunResult remove = Qlmwc({"remove", project, "weapons", "QW-Mortar"});
  ASSERT_EQ(remove.code, 0) << remove.err;
  EXPECT_EQ(remove.out, "Removed Weapons item QW-Mortar\n");
  // Removing the mortar leaves the gatling as the only listed item.
  EXPECT_EQ(Qlmwc({"list", project, "weapons"}).out, "QW-Gatling\tRotary Slug Gun\n");
}

// One unknown ID anywhere in the list changes nothing at all.
TEST_F(ItemListCommandsTest, AnUnknownIdChangesNothing) {
  ASSERT_EQ(Qlmwc({"add", project, "weapons", "QW-Gatling"}).code, 0);
  // Every case must exit 1 with its message on stderr, nothing on stdout, and the project bytes
  // unchanged. A valid ID listed before a bad one is not applied either.
  std::string before = ReadAll(project);
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"add", project, "weapons", "QW-Mortar", "QW-Nothing"}, "has no Weapons item QW-Nothing"},
      {{"remove", project, "weapons", "QW-Gatling", "QW-Mortar"}, "Weapons item QW-Mortar is not listed"},
      {{"add", project, "armour", "QW-Mortar"}, "unknown family \"armour\""},
      {{"add", project, "weapons"}, "add needs PROJECT.wew FAMILY ID..."},
      {{"list", project, "weapons", "--all"}, "unknown option --all"},
      {{"add", project, "weapons", "QW-Mortar", "QW-Gatling"}, "Weapons item QW-Gatling is already listed"},
      {{"remove", project, "weapons", "QW-Gatling", "--replace"}, "unknown option --replace"},
  };
  for (const auto& c : cases) {
    RunResult r = Qlmwc(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(ReadAll(project), before) << c.message;
  }
}

// IDs and names go out as UTF-8, as find and dump print them, and IDs come
// in as UTF-8; the project keeps cp1252.
TEST_F(ItemListCommandsTest, TextsAreUtf8BothWays) {
  ASSERT_EQ(Qlmwc({"add", project, "Wp", "QW-Mortar"}).code, 0);
  // The project is dumped to JSON, its ID and name are rewritten with non-ASCII characters, and
  // the result is undumped into b.wew.
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  std::string json = ReadAll(Path("a.json"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"QW-Mortar\"", "\"QW-M\u00f6rser\""},
                                 {"\"Arc Mortar\"", "\"Arc M\u00f6rser \u20ac\""}}) {
    const std::size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    json.replace(at, from.size(), to);
  }
  // Renamed, the weapon is no longer the standard's: a project file gives
  // it no system points (undump refuses any other value).
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(json);
  // Index 0 is the project's only listed weapon, the mortar added above.
  j["families"]["weapons"][0]["parms"]["system points"] = 0;
  std::ofstream(Path("b.json")) << j.dump(2);
  ASSERT_EQ(Qlmwc({"undump", Path("b.json"), Path("b.wew")}).code, 0);

  struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"list", Path("b.wew"), "Wp"}, "QW-M\xC3\xB6rser\tArc M\xC3\xB6rser \xE2\x82\xAC\n"},
      {{"find", Path("b.wew"), "name~m\xC3\xB6rser"}, "Weapons\tQW-M\xC3\xB6rser\tArc M\xC3\xB6rser \xE2\x82\xAC\t-\tyes\n"},
      {{"remove", Path("b.wew"), "Wp", "QW-M\xC3\xB6rser"}, "Removed Weapons item QW-M\xC3\xB6rser\n"},
      {{"list", Path("b.wew"), "Wp"}, ""},
  };
  // The expected outputs are UTF-8 bytes. The find case also shows that name~ matches regardless
  // of case, and the remove case shows that a UTF-8 ID is accepted.
  for (const auto& c : cases) {
    RunResult r = Qlmwc(c.args);
    EXPECT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
}

// FAMILY is a key code in any case or a list title without blanks.
TEST_F(ItemListCommandsTest, FamiliesByKeyCodeOrTitle) {
  struct {
    const char* family;
    const char* title;
  } cases[] = {{"Wp", "ZNULLWEAPON"},     {"wp", "ZNULLWEAPON"},   {"weapons", "ZNULLWEAPON"},
               {"Sr", "ZNULLSENSOR"},     {"sensors", "ZNULLSENSOR"}, {"Ec", "ZNULLECM"},
               {"Rp", "ZNULLREPAIR"},     {"Cr", "ZNULLBRAIN"},    {"By", "ZNULLBODY"},
               {"Pr", "ZNULLPROP"}};
  // Each family, given by key code in either case or by title, must print its null item's ID and a
  // tab first.
  for (const auto& c : cases) {
    RunResult r = Qlmwc({"list", project, c.family, "--defaults"});
    EXPECT_EQ(r.code, 0) << c.family << r.err;
    EXPECT_EQ(r.out.rfind(std::string(c.title) + "\t", 0), 0u) << c.family << "\n" << r.out.substr(0, 80);
  }
  // These families are checked only for a zero exit status.
  for (const char* family : {"Tk", "Sx", "Fc", "Ut", "Rs", "Ms", "Ft", "unittemplates", "researchmessages"}) {
    EXPECT_EQ(Qlmwc({"list", project, family, "--defaults"}).code, 0) << family;
  }
}

TEST_F(ItemListCommandsTest, HelpAndUsage) {
  // Each command's own help exits 0 and begins with "Usage: qlmwc" and the command name.
  for (const char* cmd : {"list", "add", "remove"}) {
    RunResult r = Qlmwc({cmd, "--help"});
    EXPECT_EQ(r.code, 0) << cmd;
    EXPECT_EQ(r.out.rfind(std::string("Usage: qlmwc ") + cmd, 0), 0u) << r.out;
  }
  EXPECT_TRUE(Has(Qlmwc({"--help"}).out, "remove PROJECT.wew FAMILY ID..."));
}

}  // namespace
}  // namespace qlmw::tooltest
