// A project that customises an item of every family with a one-line stats
// file is set up through qlmwc get/set (and the core where the command line
// has no editor), compiled with qlmwc and unpacked with MakeWDG: every stats
// file is in the archive, with the rows and special columns the game needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "ToolFixture.h"
#include "model/ItemOps.h"

namespace qlmw::tooltest {
namespace {

std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> Cols(const std::string& line) {
  std::vector<std::string> cols;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    cols.push_back(line.substr(start, comma - start));
  }
  cols.push_back(line.substr(start));
  return cols;
}

std::string Join(const std::vector<std::string>& cols) {
  std::string s;
  for (std::size_t i = 0; i < cols.size(); ++i) s += (i ? "," : "") + cols[i];
  return s;
}

// The line of a file whose first column is id; empty when none.
std::string LineOf(const std::vector<std::string>& lines, const std::string& id) {
  for (const auto& l : lines) {
    if (Cols(l)[0] == id) return l;
  }
  return {};
}

class StatsFilesEndToEndTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    project = Path("everything.wew");
    ASSERT_EQ(Qlmwc({"new", project}).code, 0);
    // Through the command line: one changed column per family.
    ASSERT_EQ(Qlmwc({"set", project, "commanders", "--stats-line",
                     "QC-Overseer,Level Two,150,-10,3,0,0,QW-Command,0"}).code, 0);
    Change("ecms", "QE-Veil", 11, "77");  // an ECM alone: no sensor is customised
    Change("Rp", "QR-Mender", 11, "333");
    Change("Tk", "QT-Fabricator", 10, "9");
    Change("chassis", "QB-Skiff", 3, "0");  // a chassis that costs nothing
    Change("propulsions", "QP-Lift", 10, "999");
    Change("features", "QM-Crate", 4, "6");
    Change("Fc", "QF-WallSegment", 2, "QX-Gate");
    ASSERT_EQ(Qlmwc({"set", project, "Fc", "--stats-line", "Wall Function,QF-WallTwo,QX-Wall,77"}).code, 0);

    // Through the core: an excluded chassis, a template, a structure, a terrain row.
    const Standard* standard = nullptr;
    ASSERT_TRUE(LoadWithQlmwc(project, p, &standard));
    auto customise = [&](Family f, const char* id) -> ItemRecord& {
      int pos = AddToProject(p, standard->Data, static_cast<int>(f), standard->Data, id, AddMode::Keep);
      EXPECT_GT(pos, 0) << id;
      FamilyTable& t = p.Data.Table(f);
      return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
    };
    customise(Family::Chassis, "QB-Colossus").Excluded = kByteTrue;
    customise(Family::Templates, "QU-Overseer").SetParm(2, 6);
    customise(Family::Structures, "QX-Hardpoint").SetParm(3, 0);
    p.Data.Terrain.Rows[2].Customised = true;
    p.Data.Terrain.Rows[2].Values[7] = 444;
    ASSERT_TRUE(SaveWithQlmwc(p, project));
  }

  // Gets the item's line, changes one column (from 0) and sets it back.
  void Change(const std::string& family, const std::string& id, std::size_t column, const std::string& value) {
    RunResult got = Qlmwc({"get", project, family, id});
    ASSERT_EQ(got.code, 0) << got.err;
    std::vector<std::string> cols = Cols(got.out.substr(0, got.out.size() - 1));
    ASSERT_LT(column, cols.size()) << got.out;
    cols[column] = value;
    RunResult set = Qlmwc({"set", project, family, "--stats-line", Join(cols)});
    ASSERT_EQ(set.code, 0) << set.err;
  }

  // Compiles and unpacks; the unpacked stats files by name.
  std::map<std::string, std::vector<std::string>> CompileAndUnpack() {
    std::map<std::string, std::vector<std::string>> files;
    // The excluded chassis leaves two templates without theirs (error 37):
    // compiled anyway, to see what the writers make of it.
    RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--force", "--program-folder", folder.string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    fs::path unpacked = work / "unpacked";
    EXPECT_EQ(Spawn(MAKEWDG_EXE, {"--extract", (folder / "WeaponMod.wdg").string(), unpacked.string()}).code, 0);
    if (!fs::exists(unpacked / "stats")) return files;
    for (const auto& e : fs::directory_iterator(unpacked / "stats")) {
      files[e.path().filename().string()] = CrlfLines(ReadAll(e.path()));
    }
    return files;
  }

  // Items of the family the compile writes: not excluded.
  std::size_t Written(Family f) const {
    const FamilyTable& t = p.Data.Table(f);
    return static_cast<std::size_t>(std::count_if(t.Items.begin() + 1, t.Items.end(),
                                                  [](const ItemRecord& r) { return !r.IsExcluded(); }));
  }

  std::string project;
  Project p;
};

TEST_F(StatsFilesEndToEndTest, EveryFileIsPackedWithItsRowsAndSpecialColumns) {
  auto files = CompileAndUnpack();
  for (const char* name : {"Brain.txt", "Sensor.txt", "ECM.txt", "Repair.txt", "Construction.txt", "Body.txt",
                           "Propulsion.txt", "BodyPropulsionIMD.txt", "Templates.txt", "AssignWeapons.txt",
                           "Structures.txt", "StructureWeapons.txt", "StructureFunctions.txt", "Features.txt",
                           "PropulsionType.txt", "TerrainTable.txt", "Functions.txt"}) {
    EXPECT_EQ(files.count(name), 1u) << name;
  }
  EXPECT_EQ(files.count("Upgrades.txt"), 0u);  // only with "Sorted Functions Data"

  // Row counts: every item not excluded; the null chassis whatever it says.
  const std::pair<const char*, Family> rows[] = {
      {"Brain.txt", Family::Commanders},  {"Sensor.txt", Family::Sensors},   {"ECM.txt", Family::ECMs},
      {"Repair.txt", Family::Repairs},    {"Construction.txt", Family::Trucks}, {"Body.txt", Family::Chassis},
      {"Propulsion.txt", Family::Propulsions}, {"Templates.txt", Family::Templates},
      {"Structures.txt", Family::Structures}, {"Features.txt", Family::Features}, {"Functions.txt", Family::Functions}};
  for (auto [name, family] : rows) EXPECT_EQ(files[name].size(), Written(family)) << name;

  // Brain.txt: the fixed null line; differences from the commander's weapon.
  EXPECT_EQ(files["Brain.txt"][0], "ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0");
  EXPECT_EQ(LineOf(files["Brain.txt"], "QC-Overseer"), "QC-Overseer,Level Two,150,-10,3,0,0,QW-Command,0");
  EXPECT_EQ(Cols(LineOf(files["ECM.txt"], "QE-Veil"))[11], "77");

  // Body.txt: the null chassis, the free one at 1, the excluded one gone.
  EXPECT_EQ(Cols(files["Body.txt"][0])[0], "ZNULLBODY");
  EXPECT_EQ(Cols(LineOf(files["Body.txt"], "QB-Skiff"))[3], "1");
  EXPECT_EQ(LineOf(files["Body.txt"], "QB-Colossus"), "");
  // Model entries: none for the excluded chassis, numbered without gaps.
  const auto& models = files["BodyPropulsionIMD.txt"];
  ASSERT_FALSE(models.empty());
  for (std::size_t i = 0; i < models.size(); ++i) {
    EXPECT_NE(Cols(models[i])[0], "QB-Colossus") << models[i];
    EXPECT_EQ(Cols(models[i])[4], std::to_string(i + 1)) << models[i];
  }

  // Terrain: nine propulsion rows, 9 x 12 values in the game's numbering.
  EXPECT_EQ(files["PropulsionType.txt"],
            (std::vector<std::string>{"Legged,GROUND,100", "Wheeled,GROUND,100", "Half-Tracked,GROUND,100",
                                      "Tracked,GROUND,100", "Ski,GROUND,100", "Hover,GROUND,100", "Jump,AIR,100",
                                      "Propellor,AIR,100", "Lift,AIR,100"}));
  const auto& terrain = files["TerrainTable.txt"];
  ASSERT_EQ(terrain.size(), 108u);
  const char* codes[] = {"2", "0", "7", "1", "4", "3", "8", "6", "5"};
  for (std::size_t i = 0; i < terrain.size(); ++i) {
    std::vector<std::string> c = Cols(terrain[i]);
    EXPECT_EQ(c[0], std::to_string(i % 12)) << i;
    EXPECT_EQ(c[1], codes[i / 12]) << i;
  }
  EXPECT_EQ(terrain[2 * 12 + 6], "6,7,444");  // half-tracks on road

  // Templates: numbered from 101; the null design a null droid; the
  // commander's template carries the commander and is assigned its weapon.
  const auto& templates = files["Templates.txt"];
  for (std::size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(Cols(templates[i])[1], std::to_string(101 + i));
  EXPECT_EQ(Cols(LineOf(templates, "ZNULLDESIGN"))[9], "ZNULLDROID");
  std::vector<std::string> chief = Cols(LineOf(templates, "QU-Overseer"));
  EXPECT_EQ(chief[3], "QC-Overseer");
  EXPECT_EQ(chief[11], "1");
  EXPECT_EQ(LineOf(files["AssignWeapons.txt"], "QU-Overseer"), "QU-Overseer,QW-Command,6");

  // Structures: the demolish word, walls without a base, companion numbering.
  EXPECT_EQ(Cols(LineOf(files["Structures.txt"], "A0ADemolishStructure"))[1], "DEMOLISH");
  EXPECT_EQ(Cols(LineOf(files["Structures.txt"], "QX-Wall"))[22], "0");
  EXPECT_EQ(Cols(LineOf(files["Structures.txt"], "QX-Hardpoint"))[13], "1");  // a cost of 0 is written as 1
  const auto& weapons = files["StructureWeapons.txt"];
  ASSERT_FALSE(weapons.empty());
  for (std::size_t i = 0; i < weapons.size(); ++i) EXPECT_EQ(Cols(weapons[i])[2], std::to_string(1 + i));
  const auto& functions = files["StructureFunctions.txt"];
  ASSERT_FALSE(functions.empty());
  for (std::size_t i = 0; i < functions.size(); ++i) EXPECT_EQ(Cols(functions[i])[2], std::to_string(201 + i));

  // Features: the game's column says "destructible".
  EXPECT_EQ(Cols(LineOf(files["Features.txt"], "QM-Boulder"))[3], "0");
  EXPECT_EQ(Cols(LineOf(files["Features.txt"], "QM-Crate"))[3], "1");
  EXPECT_EQ(Cols(LineOf(files["Features.txt"], "QM-Crate"))[4], "6");

  // Functions: the two walls count 52, 54.
  std::vector<std::string> walls;
  for (const auto& l : files["Functions.txt"]) {
    if (l.rfind("Wall Function,", 0) == 0) walls.push_back(l);
  }
  EXPECT_EQ(walls, (std::vector<std::string>{"Wall Function,QF-WallSegment,QX-Gate,52",
                                             "Wall Function,QF-WallTwo,QX-Wall,54"}));
}

// What get prints, set takes back unchanged, in every family it accepts.
// (The first set settles what project files do not keep, such as a
// weapon's system points.)
TEST_F(StatsFilesEndToEndTest, GetThenSetKeepsEveryOneLineFamilyAsItWas) {
  const std::pair<const char*, const char*> items[] = {
      {"weapons", "QW-Mortar"},  {"commanders", "QC-Warden"}, {"sensors", "QS-Counter"},
      {"ecms", "QE-Scrambler"},  {"Rp", "QR-Nanite"},        {"Tk", "QT-CybFabricator"},
      {"chassis", "QB-Kestrel"}, {"propulsions", "QP-Hover"}, {"features", "QM-Ruin"},
      {"Fc", "QF-SlugBoost"},    {"Fc", "QF-ChassisBoost"},  {"Fc", "QF-Foundry"}};
  for (auto [family, id] : items) {
    std::string lines[3];
    for (std::string& line : lines) {
      RunResult got = Qlmwc({"get", project, family, id});
      ASSERT_EQ(got.code, 0) << id << got.err;
      line = got.out.substr(0, got.out.size() - 1);
      RunResult set = Qlmwc({"set", project, family, "--stats-line", line});
      ASSERT_EQ(set.code, 0) << id << set.err;
    }
    EXPECT_EQ(lines[2], lines[1]) << id;
  }
  // Unit templates and structures print their main line only.
  RunResult scout = Qlmwc({"get", project, "unittemplates", "QU-Scout"});
  ASSERT_EQ(scout.code, 0) << scout.err;
  EXPECT_EQ(Cols(scout.out.substr(0, scout.out.size() - 1)).size(), 12u);
  RunResult hq = Qlmwc({"get", project, "structures", "QX-HQ"});
  ASSERT_EQ(hq.code, 0) << hq.err;
  EXPECT_EQ(Cols(hq.out.substr(0, hq.out.size() - 1)).size(), 25u);
}

TEST_F(StatsFilesEndToEndTest, ACommaInAStructureIdFailsTheCompileNamingTheStructure) {
  const Standard* standard = nullptr;
  ASSERT_TRUE(LoadWithQlmwc(project, p, &standard));
  ItemRecord bad = p.Data.Table(Family::Structures).Items[2];
  bad.ID = "QX-Bad,Wall";
  DataSet source;
  source.Table(Family::Structures).Items.push_back(bad);
  ASSERT_GT(AddToProject(p, standard->Data, static_cast<int>(Family::Structures), source, bad.ID, AddMode::Keep), 0);
  ASSERT_TRUE(SaveWithQlmwc(p, project));
  RunResult r = Spawn(QLMWC_EXE, {"compile", project, "--force", "--program-folder", folder.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("in CompileWDG: Structure (QX-Bad,Wall)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Structures.txt column 1 (ID) of QX-Bad,Wall"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(folder / "WeaponMod.wdg"));
}

}  // namespace
}  // namespace qlmw::tooltest
