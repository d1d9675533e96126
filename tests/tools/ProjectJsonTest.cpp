// qlmwc dump, undump and diff: the JSON form of a project loses nothing the
// project file keeps, and diff names what differs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolFixture.h"
#include "model/Family.h"

namespace qlmw::tooltest {
namespace {

// Fixture that builds one rich project before each test, so the dump holds data in every family
// and a non-empty mod section; tests that need a different project use ProgramFolderTest directly.
class ProjectJsonTest : public ProgramFolderTest {
 protected:
  // A project with every default item of every family listed and mod
  // options set, saved by the program.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("p.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    // Families are numbered from 1 to kFamilyCount inclusive, and each one's keyCode is what the
    // commands take as the family argument.
    for (int f = 1; f <= kFamilyCount; ++f) {
      const std::string family(GetFamilyInfo(f)->keyCode);
      // With --defaults, list prints one line per default item of the standard, the ID first and
      // then a tab; only the ID is kept for add.
      RunResult listed = Qlmwc({"list", project, family, "--defaults"});
      ASSERT_EQ(listed.code, 0) << family << listed.err;
      std::vector<std::string> args{"add", project, family};
      std::istringstream lines(listed.out);
      for (std::string line; std::getline(lines, line);) {
        // A line with no tab gives find() == npos, and substr(0, npos) keeps the whole line as the
        // ID.
        if (!line.empty()) args.push_back(line.substr(0, line.find('\t')));
      }
      // args starts with three entries ("add", project, family), so more than three means the
      // family has at least one default to add; families with none are skipped.
      if (args.size() > 3) {
        ASSERT_EQ(Qlmwc(args).code, 0) << family;
      }
    }
    // These options make the mod section distinctive, so the dump test can find the name and the
    // priority 777 in the JSON.
    ASSERT_EQ(Qlmwc({"options", project, "--internal-name", "JsonMod", "--priority", "777", "--add-pie", "tank*.pie"}).code, 0);
  }

  std::string project;
};

// Byte equality of the rebuilt project shows the JSON form drops nothing the project file keeps;
// the second dump then shows the JSON text itself is stable.
TEST_F(ProjectJsonTest, DumpThenUndumpGivesTheSameBytes) {
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  RunResult r = Qlmwc({"undump", Path("a.json"), Path("back.wew")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(Path("back.wew")), ReadAll(project));
  // And the text is stable: the rebuilt project dumps to the same text.
  ASSERT_EQ(Qlmwc({"dump", Path("back.wew"), Path("b.json")}).code, 0);
  EXPECT_EQ(ReadAll(Path("b.json")), ReadAll(Path("a.json")));

  // Plain json is enough here because only keyed lookups follow and order does not matter.
  nlohmann::json j = nlohmann::json::parse(ReadAll(Path("a.json")));
  EXPECT_EQ(j["mod"]["internalName"], "JsonMod");
  EXPECT_EQ(j["mod"]["priority"], 777);
  // The dump has one key per family, empty ones included, so the count must equal kFamilyCount.
  EXPECT_EQ(j["families"].size(), static_cast<std::size_t>(kFamilyCount));
  EXPECT_FALSE(j["families"]["weapons"].empty());
  // On failure this prints the first 200 characters of the families object to show which keys were
  // dumped.
  EXPECT_FALSE(j["families"]["researchtopics"].empty()) << j["families"].dump().substr(0, 200);
}

// A propulsion keeps its model entries for the standard's chassis that the
// project does not list: undump used to drop them.
TEST_F(ProgramFolderTest, UndumpKeepsModelEntriesForChassisOfTheStandard) {
  // The project lists only one propulsion and one body, so any model entries for other chassis can
  // only come from the standard.
  const std::string wew = Path("prop.wew");
  ASSERT_EQ(Qlmwc({"new", wew}).code, 0);
  ASSERT_EQ(Qlmwc({"add", wew, "Pr", "QP-Wheels"}).code, 0);
  ASSERT_EQ(Qlmwc({"add", wew, "By", "QB-Skiff"}).code, 0);
  ASSERT_EQ(Qlmwc({"dump", wew, Path("prop.json")}).code, 0);
  // QB-Leviathan is not listed in the project, yet the dump must carry the propulsion's model
  // entry for it.
  ASSERT_NE(ReadAll(Path("prop.json")).find("QB-Leviathan"), std::string::npos);
  RunResult r = Qlmwc({"undump", Path("prop.json"), Path("back.wew")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(Path("back.wew")), ReadAll(wew));
  // Exit code 0 from diff means it found no difference between the two projects.
  EXPECT_EQ(Qlmwc({"diff", wew, Path("back.wew")}).code, 0);
}

// Exit codes of diff: 0 when equal, 1 when they differ, 2 when an input is missing or an argument
// is absent; either side may be a project or its JSON.
TEST_F(ProjectJsonTest, DiffNamesTheChangedFieldAndExitsByTheResult) {
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  RunResult same = Qlmwc({"diff", project, Path("a.json")});
  EXPECT_EQ(same.code, 0) << same.out << same.err;
  // Equal inputs print nothing at all, not even a header.
  EXPECT_EQ(same.out, "");

  // Change one value in the JSON and one item's name.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(ReadAll(Path("a.json")));
  auto& weapons = j["families"]["weapons"];
  ASSERT_FALSE(weapons.empty());
  auto& first = weapons[0];
  const std::string id = first["id"];
  auto field = first["parms"].begin();
  const std::string fieldName = field.key();
  // The first parms field must hold an integer; the change adds 5 to it, so with 10 the expected
  // diff line ends "\t10\t15\n".
  const int before = field.value();
  field.value() = before + 5;
  first["name"] = "Renamed";
  std::ofstream(Path("b.json")) << j.dump(2);

  RunResult r = Qlmwc({"diff", project, Path("b.json")});
  EXPECT_EQ(r.code, 1) << r.err;
  // A diff line has the form "<Family> <id>\t<field>\t<old>\t<new>\n"; the test checks the whole
  // line for the number change.
  EXPECT_NE(r.out.find("Weapons " + id + "\t" + fieldName + "\t" + std::to_string(before) + "\t" +
                       std::to_string(before + 5) + "\n"),
            std::string::npos)
      << r.out;
  // For the name only the prefix is checked, so the format of the quoted text values is left open.
  EXPECT_NE(r.out.find("Weapons " + id + "\tname\t"), std::string::npos) << r.out;

  // The changed JSON undumps to a project that diff also finds different.
  ASSERT_EQ(Qlmwc({"undump", Path("b.json"), Path("b.wew")}).code, 0);
  // The undumped project and the changed JSON compare equal, so undump kept both edits; the
  // original project still differs from it.
  EXPECT_EQ(Qlmwc({"diff", Path("b.wew"), Path("b.json")}).code, 0);
  EXPECT_EQ(Qlmwc({"diff", project, Path("b.wew")}).code, 1);

  // A missing second file and a missing second argument both count as errors (2), not as
  // differences (1).
  EXPECT_EQ(Qlmwc({"diff", project, Path("missing.wew")}).code, 2);
  EXPECT_EQ(Qlmwc({"diff", project}).code, 2);
}

// One refusal case: a test-name suffix, an edit made to a valid dump, and a piece of text expected
// on stderr.
struct BrokenDump {
  const char* name;
  void (*change)(nlohmann::ordered_json&);
  const char* message;
};

class UndumpRefusalTest : public ProjectJsonTest, public testing::WithParamInterface<BrokenDump> {};

// Every case must exit with 1, name the problem, and leave no output file at all, not even a
// partial one.
TEST_P(UndumpRefusalTest, NamesThePlaceAndWritesNothing) {
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(ReadAll(Path("a.json")));
  GetParam().change(j);
  std::ofstream(Path("bad.json")) << j.dump(2);
  RunResult r = Qlmwc({"undump", Path("bad.json"), Path("out.wew")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("out.wew")));
}

// Messages count warheads rows from 1 (index 2 gives "row 3") and terrain rows from 0 (index 2
// gives "row 2"), and item numbers from 1 ("weapons item 1" is index 0); the summary case counts
// two refused values in a single message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndumpRefusalTest,
    testing::Values(
        BrokenDump{"OtherFormat", [](nlohmann::ordered_json& j) { j["format"] = "something"; }, "not a project in JSON form"},
        BrokenDump{"UnknownFamily", [](nlohmann::ordered_json& j) { j["families"]["spaceships"] = nlohmann::ordered_json::array(); },
                   "unknown family \"spaceships\""},
        BrokenDump{"UnknownField",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"][0]["parms"]["warp speed"] = 1; },
                   "weapons item 1.parms: unknown field \"warp speed\""},
        BrokenDump{"RepeatedId",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"].push_back(j["families"]["weapons"][0]); },
                   "repeats the ID"},
        BrokenDump{"NumberTooLarge",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"][0]["parms"].begin().value() = 5000000000LL; },
                   "is out of range"},
        BrokenDump{"TextWhereANumberBelongs", [](nlohmann::ordered_json& j) { j["mod"]["priority"] = "high"; },
                   "mod.priority: is not a whole number"},
        // The file would name a standard nobody can open it on.
        BrokenDump{"StandardNotInstalled", [](nlohmann::ordered_json& j) { j["standard"] = "Sample.sdM"; },
                   "the standard \"Sample.sdM\" is not in the program folder"},
        BrokenDump{"ShortWarheadRow", [](nlohmann::ordered_json& j) { j["warheads"][2]["values"].erase(0); },
                   "warheads row 3: must hold 13 values"},
        // With no row of a table customised the file keeps none of its
        // values: changed ones would be lost.
        BrokenDump{"TerrainValuesNotCustomised",
                   [](nlohmann::ordered_json& j) { j["terrain"][2]["values"][4] = j["terrain"][2]["values"][4].get<int>() + 7; },
                   "the values of terrain row 2 differ from the standard's but are not customised"},
        BrokenDump{"WarheadValuesNotCustomised",
                   [](nlohmann::ordered_json& j) {
                     // Two tables are changed here, and the message must list both offending rows
                     // in one line, warheads first.
                     j["warheads"][0]["values"][0] = j["warheads"][0]["values"][0].get<int>() + 7;
                     j["terrain"][8]["values"][12] = j["terrain"][8]["values"][12].get<int>() + 7;
                   },
                   "the values of warheads row 1, terrain row 8 differ"},
        // Values a project file would give back changed: each is named.
        BrokenDump{"TextLongerThanTheFileKeeps",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"][0]["name"] = std::string(70, 'n'); },
                   "(70 characters) is longer than a project file keeps (63 characters)"},
        BrokenDump{"ElevationOver90",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"][0]["parms"]["elevation up"] = 95; },
                   ": elevation up 95 is outside what a project file keeps (0 to 90)"},
        BrokenDump{"NameWithALineBreak",
                   [](nlohmann::ordered_json& j) { j["families"]["weapons"][1]["name"] = "Heavy\nCannon"; },
                   "holds a line break; a project file keeps a text on one line"},
        BrokenDump{"FlagsTheSectionHasNoRoomFor",
                   [](nlohmann::ordered_json& j) { j["families"]["unittemplates"][0]["flags"] = 1; },
                   ": flags 0x1 holds bits a project file does not keep"},
        BrokenDump{"SystemPointsTheWeaponSectionDoesNotHold",
                   [](nlohmann::ordered_json& j) {
                     // Raising system points by 3 gives a value the project file would not give
                     // back, matching the note that set prints for the same column.
                     auto& points = j["families"]["weapons"][1]["parms"]["system points"];
                     points = points.get<int>() + 3;
                   },
                   "would come back from the project file as"},
        BrokenDump{"EveryChangedValueIsNamed",
                   [](nlohmann::ordered_json& j) {
                     // Two refused values give one summary with their count; both are listed
                     // before it, and nothing is written.
                     j["families"]["weapons"][0]["parms"]["cost"] = 70000;
                     j["families"]["weapons"][1]["parms"]["explosion size"] = 300;
                   },
                   "a project file cannot keep 2 values as the JSON gives them (listed above); nothing was written"}),
    [](const testing::TestParamInfo<BrokenDump>& info) { return info.param.name; });

// Values of a row the project does not customise survive when the file
// keeps the table, that is when another of its rows is customised.
TEST_F(ProjectJsonTest, TableRowsTheFileKeepsSurviveUndump) {
  // Marks one row of each table customised and also changes an uncustomised row, to show the file
  // keeps the whole table once any row is.
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(ReadAll(Path("a.json")));
  for (const char* table : {"warheads", "terrain"}) {
    // A fresh dump customises no row, so what follows starts from a known state.
    for (const auto& row : j[table]) ASSERT_FALSE(row["customised"].get<bool>()) << table;
    j[table][0]["customised"] = true;
    j[table][0]["values"][1] = j[table][0]["values"][1].get<int>() + 3;
    j[table][1]["values"][2] = j[table][1]["values"][2].get<int>() + 5;
  }
  // The trailing newline and two-space indent make this text byte-equal to what dump writes, which
  // the final comparison requires.
  std::ofstream(Path("c.json")) << j.dump(2) << "\n";
  RunResult r = Qlmwc({"undump", Path("c.json"), Path("c.wew")});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(Qlmwc({"dump", Path("c.wew"), Path("d.json")}).code, 0);
  EXPECT_EQ(ReadAll(Path("d.json")), ReadAll(Path("c.json")));
}

// Projects as the other commands leave them, each dumped and undumped: the
// rebuilt file has the same bytes. "P" stands for the project, "Q" for a
// second one.
struct ProjectRecipe {
  const char* name;
  std::vector<std::vector<std::string>> steps;
};

class DumpRoundTripTest : public ProgramFolderTest, public testing::WithParamInterface<ProjectRecipe> {};

TEST_P(DumpRoundTripTest, UndumpGivesTheSameBytes) {
  const std::string p = Path("p.wew"), q = Path("q.wew");
  // Each step is copied so replacing the placeholders does not change the shared test parameter.
  for (std::vector<std::string> step : GetParam().steps) {
    for (std::string& a : step) {
      if (a == "P") a = p;
      if (a == "Q") a = q;
    }
    RunResult r = Qlmwc(step);
    ASSERT_EQ(r.code, 0) << step[0] << ": " << r.err;
  }
  ASSERT_EQ(Qlmwc({"dump", p, Path("a.json")}).code, 0);
  RunResult r = Qlmwc({"undump", Path("a.json"), Path("back.wew")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(Path("back.wew")), ReadAll(p));
  ASSERT_EQ(Qlmwc({"dump", Path("back.wew"), Path("b.json")}).code, 0);
  EXPECT_EQ(ReadAll(Path("b.json")), ReadAll(Path("a.json")));
}

// Each recipe leaves the project in a state that other commands can produce: empty, listed in
// non-standard order, with imported duplicates, with full mod options, or with a non-ASCII file
// name.
INSTANTIATE_TEST_SUITE_P(
    Projects, DumpRoundTripTest,
    testing::Values(
        ProjectRecipe{"Empty", {{"new", "P"}}},
        ProjectRecipe{"ListedInAnOrderOfItsOwn",
                      {{"new", "P"},
                       {"add", "P", "Wp", "QW-Mortar", "QW-Gatling", "QW-Howitzer"},
                       {"add", "P", "Rs", "QRS-Mortar"},
                       {"add", "P", "Ut", "QU-Mortar"},
                       {"remove", "P", "Wp", "QW-Gatling"}}},
        // An imported copy under a new ID is an added item, beyond the
        // standard's slots.
        ProjectRecipe{"AddedCopies",
                      {{"new", "Q"},
                       {"add", "Q", "Wp", "QW-Mortar"},
                       {"add", "Q", "Sx", "A0ADemolishStructure"},
                       {"new", "P"},
                       {"add", "P", "Wp", "QW-Mortar"},
                       {"import", "P", "Q", "--on-conflict", "duplicate"}}},
        ProjectRecipe{"ModOptions",
                      {{"new", "P"},
                       {"add", "P", "Wp", "QW-Mortar"},
                       {"options", "P", "--file-name", "Round.wdg", "--internal-name", "RoundTrip", "--priority",
                        "4242", "--add-pie", "tank*.pie", "--add-pie", "gun.pie"}}},
        ProjectRecipe{"AccentedFileName", {{"new", "P"}, {"options", "P", "--file-name", "Caf\xC3\xA9 Mod.wdg"}}}),
    [](const testing::TestParamInfo<ProjectRecipe>& info) { return info.param.name; });

// A name an older qlmwc stored as UTF-8 (letters Windows-1252 lacks) is
// dumped with its letters and undumped to the same bytes.
TEST_F(ProjectJsonTest, AFileNameStoredAsUtf8KeepsItsLetters) {
  // The project is written through the library rather than the options command, since options
  // refuses names that Windows-1252 cannot hold.
  const std::string name = "\xD0\x9C\xD0\xBE\xD0\xB4.wdg";
  Project p;
  ASSERT_TRUE(LoadWithQlmwc(project, p));
  p.ModOptions.FileName = name;
  p.ModOptions.Corequisites = {{"Caf\xC3\xA9.wdg", "Cafe", 3}};
  ASSERT_TRUE(SaveWithQlmwc(p, project));
  ASSERT_EQ(Qlmwc({"dump", project, Path("a.json")}).code, 0);
  const nlohmann::json j = nlohmann::json::parse(ReadAll(Path("a.json")));
  // The dump gives both names as UTF-8, whichever way the project file stores them.
  EXPECT_EQ(j["mod"]["fileName"], name);
  EXPECT_EQ(j["mod"]["corequisites"][0]["fileName"], "Caf\xC3\xA9.wdg");
  ASSERT_EQ(Qlmwc({"undump", Path("a.json"), Path("back.wew")}).code, 0);
  Project back;
  ASSERT_TRUE(LoadWithQlmwc(Path("back.wew"), back));
  EXPECT_EQ(back.ModOptions.FileName, name);
  // The UTF-8 of a name Windows-1252 holds comes back as project text.
  ASSERT_EQ(back.ModOptions.Corequisites.size(), 1u);
  // The corequisite's two-byte UTF-8 letter comes back as its single Windows-1252 byte, while the
  // file name whose letters Windows-1252 lacks keeps its UTF-8 bytes.
  EXPECT_EQ(back.ModOptions.Corequisites[0].FileName, "Caf\xE9.wdg");
}

// undump refuses unreadable JSON with 1, but diff treats the same input as an error (2), not as a
// difference.
TEST_F(ProjectJsonTest, NotJsonIsRefused) {
  std::ofstream(Path("bad.json")) << "{ not json";
  RunResult r = Qlmwc({"undump", Path("bad.json"), Path("out.wew")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not valid JSON"), std::string::npos) << r.err;
  EXPECT_EQ(Qlmwc({"diff", Path("bad.json"), project}).code, 2);
}

}  // namespace
}  // namespace qlmw::tooltest
