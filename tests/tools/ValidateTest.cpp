// qlmwc validate and the validation gate of qlmwc compile, in-process and
// through the real packer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolFixture.h"

namespace qlmw::tooltest {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Replaces column n (1-based) of a comma-separated line.
std::string WithColumn(const std::string& line, int n, const std::string& value) {
  // Splits on every comma, empty fields included, then puts the line back together, so only the
  // chosen field changes. For example, "a,,c" with n = 2 and "x" gives "a,x,c".
  std::vector<std::string> cols;
  std::size_t start = 0;
  while (true) {
    std::size_t cut = line.find(',', start);
    // When no comma is left, the substr count is npos, so the last field runs to the end of the
    // line. A trailing comma yields an empty last field, which keeps the column count intact.
    cols.push_back(line.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  // at() throws std::out_of_range when n is 0 or greater than the number of fields, so a wrong
  // column constant fails the test instead of writing past the vector.
  cols.at(static_cast<std::size_t>(n - 1)) = value;
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + cols[i];
  return out;
}

// Weapons.txt columns used below.
constexpr int kShotReloadCol = 21;
constexpr int kSalvoSizeCol = 23;
constexpr int kSalvoReloadCol = 24;
constexpr int kFlightPathCol = 39;
constexpr int kVtolRunsCol = 51;

// Each test starts from a new sky.wew that holds QW-SkyMortar. That weapon carries both an invalid
// flight path and invalid salvo settings, which the tests below expect to see reported.
class ValidateTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("sky.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    std::string mortar = Qlmwc({"get", project, "weapons", "QW-Mortar"}).out;
    // The get output ends in a newline, which would otherwise end up inside the last column.
    mortar.pop_back();
    // A mortar for aircraft that keeps its indirect flight path, firing
    // salvos of three shots without a pause between them.
    std::string line = "QW-SkyMortar" + mortar.substr(mortar.find(','));
    line = WithColumn(line, kVtolRunsCol, "2");
    line = WithColumn(line, kShotReloadCol, "40");
    line = WithColumn(line, kSalvoSizeCol, "3");
    line = WithColumn(line, kSalvoReloadCol, "20");
    // WithColumn returns the same line only if column 39 already reads INDIRECT. This proves the
    // flight path was copied unchanged from QW-Mortar.
    ASSERT_EQ(WithColumn(line, kFlightPathCol, "INDIRECT"), line);
    RunResult set = Qlmwc({"set", project, "weapons", "--stats-line", line});
    ASSERT_EQ(set.code, 0) << set.err;
    // As the project keeps it.
    sky = Qlmwc({"get", project, "weapons", "QW-SkyMortar"}).out;
    sky.pop_back();
    // Checks that set stored the salvo size as written, with no repair applied on the way in.
    ASSERT_EQ(WithColumn(sky, kSalvoSizeCol, "3"), sky);
  }

  // Rewrites the stored line with a DIRECT flight path. This clears the flight path error (code
  // 28) but leaves the salvo alert (code 27) in place.
  void FixFlightPath() {
    RunResult set = Qlmwc({"set", project, "weapons", "--stats-line", WithColumn(sky, kFlightPathCol, "DIRECT")});
    ASSERT_EQ(set.code, 0) << set.err;
  }

  // Searches the compiled Weapons.txt for the first "id," and cuts the line at its carriage
  // return. If no carriage return follows, substr takes the rest of the file. An absent id gives
  // an empty string.
  std::string WeaponsLine(const std::string& id) {
    std::string weapons = ReadAll(folder / "MakeWDG" / "stats" / "Weapons.txt");
    std::size_t at = weapons.find(id + ",");
    if (at == std::string::npos) return {};
    return weapons.substr(at, weapons.find('\r', at) - at);
  }

  std::string project;
  std::string sky;
};

// Text output puts the message code, heading and message on one line, separated by tabs. Any error
// makes the exit code 1.
TEST_F(ValidateTest, ErrorsExitOneAndShowOneLinePerMessage) {
  RunResult r = Qlmwc({"validate", project});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_TRUE(Has(r.out, "Errors (1)\n  28\tWeapon: QW-SkyMortar\tInvalid flight path for weapon\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "  27\tWeapon: QW-SkyMortar\tInvalid salvo-fire settings\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "Research Tree\n    31 research topics (0 custom, 0 disabled)\n")) << r.out;
  // The sample's ECM research result concerns no customised item: shown only with --all.
  EXPECT_FALSE(Has(r.out, "Invalid New Tech"));
  // --all also lists messages about items the project did not customise. Here that is the sample's
  // research topic.
  EXPECT_TRUE(Has(Qlmwc({"validate", project, "--all"}).out, "16\tResearch: Veil Jamming\tInvalid New Tech"));
}

TEST_F(ValidateTest, JsonHoldsTheSameForTools) {
  RunResult r = Qlmwc({"validate", project, "--json"});
  EXPECT_EQ(r.code, 1);
  nlohmann::json doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["ok"], false);
  EXPECT_EQ(doc["filter"], "project");
  ASSERT_EQ(doc["errors"].size(), 1u);
  EXPECT_EQ(doc["errors"][0]["code"], 28);
  EXPECT_EQ(doc["errors"][0]["heading"], "Weapon: QW-SkyMortar");
  EXPECT_EQ(doc["errors"][0]["detail"], "This weapon uses an indirect flight path.");
  EXPECT_EQ(doc["errors"][0]["relevance"], 2);
  ASSERT_EQ(doc["alerts"].size(), 1u);
  EXPECT_EQ(doc["alerts"][0]["code"], 27);
  EXPECT_EQ(doc["alerts"][0]["kind"], 3);
  ASSERT_EQ(doc["repairs"].size(), 1u);
  EXPECT_EQ(doc["repairs"][0]["id"], "QW-SkyMortar");
  EXPECT_EQ(doc["repairs"][0]["listed"], true);
  EXPECT_EQ(doc["notes"][0]["text"], "7 total sensors (0 custom, 0 disabled)");
  // With --all, the research alert (code 16) joins the salvo alert, so the count rises from 1 to
  // 2.
  EXPECT_EQ(nlohmann::json::parse(Qlmwc({"validate", project, "--json", "--all"}).out)["alerts"].size(), 2u);
}

TEST_F(ValidateTest, JsonNamesEachItemByFamilyAndId) {
  nlohmann::json doc = nlohmann::json::parse(Qlmwc({"validate", project, "--json", "--all"}).out);
  ASSERT_EQ(doc["errors"].size(), 1u);
  EXPECT_EQ(doc["errors"][0]["family"], "Weapons");
  EXPECT_EQ(doc["errors"][0]["id"], "QW-SkyMortar");
  bool research = false;
  for (const auto& alert : doc["alerts"]) {
    if (alert["code"] != 16) continue;
    research = true;
    EXPECT_EQ(alert["family"], "Research topics");
    EXPECT_FALSE(alert["id"].get<std::string>().empty());
  }
  EXPECT_TRUE(research) << doc.dump(1);
}

TEST_F(ValidateTest, MessagesAboutNoItemHaveNoFamilyOrId) {
  // Adds a PIE file that does not exist, which raises alert 43. That alert concerns no weapon or
  // topic.
  ASSERT_EQ(Qlmwc({"options", project, "--add-pie", "gone.pie"}).code, 0);
  nlohmann::json doc = nlohmann::json::parse(Qlmwc({"validate", project, "--json"}).out);
  bool pie = false;
  for (const auto& alert : doc["alerts"]) {
    if (alert["code"] != 43) continue;
    pie = true;
    EXPECT_TRUE(alert["family"].is_null());
    EXPECT_TRUE(alert["id"].is_null());
  }
  EXPECT_TRUE(pie) << doc.dump(1);
}

TEST_F(ValidateTest, TextNamesComeOutInUtf8) {
  // The UTF-8 bytes of "Café" must come back in the report unchanged.
  ASSERT_EQ(Qlmwc({"options", project, "--add-pie", "Caf\xC3\xA9.pie"}).code, 0);
  RunResult r = Qlmwc({"validate", project});
  EXPECT_TRUE(Has(r.out, "43\tFilespec: Caf\xC3\xA9.pie\tPIE Files Not Found\n")) << r.out;
}

TEST_F(ValidateTest, FailOnAlertsCountsTheAlertsShown) {
  FixFlightPath();
  // The salvo alert stays: validate never writes the project.
  EXPECT_EQ(Qlmwc({"validate", project}).code, 0);
  EXPECT_EQ(Qlmwc({"validate", project, "--fail-on-alerts"}).code, 1);
  EXPECT_EQ(Qlmwc({"validate", project, "--json", "--fail-on-alerts"}).code, 1);
}

TEST_F(ValidateTest, FailOnAlertsPassesAProjectWithoutAlertsAboutIt) {
  const std::string calm = Path("calm.wew");
  ASSERT_EQ(Qlmwc({"new", calm}).code, 0);
  // The standard's own alerts concern no customised item: not shown, not counted.
  EXPECT_EQ(Qlmwc({"validate", calm, "--fail-on-alerts"}).code, 0);
  // The new project's alerts count only once --all makes them shown.
  EXPECT_EQ(Qlmwc({"validate", calm, "--all", "--fail-on-alerts"}).code, 1);
}

// Exit code 2 covers each way the command cannot run: no project, a missing file, an unknown
// option, and a second project argument.
TEST_F(ValidateTest, CannotRunExitsTwo) {
  EXPECT_EQ(Qlmwc({"validate"}).code, 2);
  EXPECT_EQ(Qlmwc({"validate", Path("missing.wew")}).code, 2);
  EXPECT_EQ(Qlmwc({"validate", project, "--bogus"}).code, 2);
  EXPECT_EQ(Qlmwc({"validate", project, Path("other.wew")}).code, 2);
  RunResult help = Qlmwc({"validate", "--help"});
  EXPECT_EQ(help.code, 0);
  // rfind with position 0 tests for a prefix, so the usage text must open the output.
  EXPECT_EQ(help.out.rfind("Usage: qlmwc validate", 0), 0u);
}

TEST_F(ValidateTest, ValidateLeavesTheProjectFileAlone) {
  std::string before = ReadAll(project);
  Qlmwc({"validate", project});
  Qlmwc({"validate", project, "--json"});
  EXPECT_EQ(ReadAll(project), before);
}

TEST_F(ValidateTest, CompileRefusesErrorsUnlessForcedThenCompilesTheRepairedWeapon) {
  // Spawn runs the real executable. A refused compile must leave neither the packed file nor the
  // staged Weapons.txt behind.
  RunResult refused = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(Has(refused.err, "1 error(s) found in the mod data")) << refused.err;
  EXPECT_FALSE(fs::exists(folder / "WeaponMod.wdg"));
  EXPECT_FALSE(fs::exists(folder / "MakeWDG" / "stats" / "Weapons.txt"));

  RunResult forced = Spawn(QLMWC_EXE, {"compile", project, "--force", "--program-folder", folder.string()});
  EXPECT_EQ(forced.code, 0) << forced.out << forced.err;
  EXPECT_TRUE(fs::exists(folder / "WeaponMod.wdg"));
  // Removing the forced output makes the later existence check prove that the second compile wrote
  // it.
  fs::remove(folder / "WeaponMod.wdg");

  FixFlightPath();
  EXPECT_EQ(Qlmwc({"validate", project}).code, 0);
  RunResult compiled = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  ASSERT_EQ(compiled.code, 0) << compiled.out << compiled.err;
  EXPECT_TRUE(fs::exists(folder / "WeaponMod.wdg"));
  // Single fire from now on; the three shots of a salvo became attack runs.
  std::string expected = WithColumn(sky, kFlightPathCol, "DIRECT");
  expected = WithColumn(expected, kVtolRunsCol, "6");
  expected = WithColumn(expected, kSalvoSizeCol, "0");
  expected = WithColumn(expected, kSalvoReloadCol, "0");
  EXPECT_EQ(WeaponsLine("QW-SkyMortar"), expected);
  // The project file keeps what the user wrote.
  EXPECT_EQ(Qlmwc({"get", project, "weapons", "QW-SkyMortar"}).out,
            WithColumn(sky, kFlightPathCol, "DIRECT") + "\n");
}

}  // namespace
}  // namespace qlmw::tooltest
