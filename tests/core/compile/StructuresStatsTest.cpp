/*
 * Tests the structure, feature and function stats files: each is written through
 * test::StatsCompile, compared line by line and read back through its family's reader. Structures
 * go to Structures.txt plus two companion files, which the reader joins back by exact first field.
 * Features carry an inverted destructible column and type words. Functions have one column layout
 * per type, a rising wall number, and an option that moves upgrades into Upgrades.txt.
 */
#include <gtest/gtest.h>

#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/StatsLine.h"
#include "compile/StructuresStats.h"
#include "compile/WdgOptionFlags.h"
#include "model/FunctionTypes.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "CompileFakes.h"
#include "StatsTestData.h"

namespace qlmw {
namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;
using test::FileLines;
using test::Rec;

// Parameter i starts at 30 + i, so each number in a written line shows its source (43 is parameter
// 13); type, armour type and turret family are then set over those values.
ItemRecord Structure(std::string id, int type, int turretKind = 0, std::string turret = "") {
  ItemRecord s = Rec(Family::Structures, std::move(id));
  for (int i = 1; i <= sp::kCount; ++i) s.SetParm(i, 30 + i);
  s.SetParm(sp::kType, type);
  s.SetParm(sp::kArmourType, 2);
  s.SetParm(sp::kTurretFamily, turretKind);
  s.SetStri(ss::kTurret, std::move(turret));
  s.SetStri(ss::kSensor, "ZNULLSENSOR");
  s.SetStri(ss::kEcm, "ZNULLECM");
  s.SetStri(ss::kBaseModel, "base.pie");
  s.SetStri(ss::kModel, "house.pie");
  s.Flags = kFlagTechThree;
  return s;
}

ItemRecord Function(std::string id, int type, std::vector<std::string> values) {
  ItemRecord f = Rec(Family::Functions, std::move(id));
  InitFunction(f, type);
  for (std::size_t i = 0; i < values.size(); ++i) f.SetStri(static_cast<int>(i + 1), values[i]);
  return f;
}

class StructuresTest : public testing::Test {
 protected:
  // These items are put into the project without customising them, because the structures below
  // refer to them; among the sensors and ECMs only Tower and Jammer have kind 1.
  StructuresTest() {
    for (auto [f, id, kind] : std::initializer_list<std::tuple<Family, const char*, int>>{
             {Family::Sensors, "ZNULLSENSOR", 0}, {Family::Sensors, "Tower", 1}, {Family::Sensors, "Ear", 0},
             {Family::ECMs, "ZNULLECM", 0}, {Family::ECMs, "Jammer", 1}}) {
      ItemRecord r = Rec(f, id);
      r.SetParm(system_parm::kKind, kind);
      c.Put(r);
    }
    c.Put(Function("Power", 2, {"1", "2", "3", "4", "5", "6"}));
    c.project.Data.Table(Family::Structures).Items[1].Excluded = kByteTrue;  // the standard's own
  }
  test::StatsCompile c;
};

// Read from the expected lines: Wall2's build points 0 and cost -3 both come out as 1 where other
// lines have 34 and 33, and walls and defenses write 0 for the base model. The sensor column takes
// a family-2 turret, or else the structure's own sensor, and the ECM column takes a family-3
// turret. Stray's unknown ECM and function give null columns, as does NullGun's ZNULLWEAPON, and
// none of them gets a companion line.
TEST_F(StructuresTest, SpecialColumnsAndCompanionFilesNumberedFrom1And201) {
  ItemRecord demolish = Structure(std::string(kDemolishStructureID), 0);
  c.Add(demolish);
  ItemRecord wall = Structure("Wall2", 1, 1, "MG1");
  wall.SetParm(sp::kBuildPoints, 0);
  wall.SetParm(sp::kCost, -3);
  c.Add(wall);
  ItemRecord gen = Structure("Gen", 6);
  gen.SetStri(ss::kFunction, "Power");
  gen.SetStri(ss::kSensor, "Ear");
  c.Add(gen);
  c.Add(Structure("Radar", 12, 2, "Tower"));
  c.Add(Structure("Noisy", 12, 3, "Jammer"));
  c.Add(Structure("NullGun", 3, 1, "ZNULLWEAPON"));
  ItemRecord stray = Structure("Stray", 11, 3, "NoSuchEcm");
  stray.SetStri(ss::kFunction, "NoSuchFunction");
  c.Add(stray);
  auto files = c.Write(StructuresStats::Step());
  EXPECT_EQ(FileLines(files["Structures.txt"]),
            (std::vector<std::string>{
                "A0ADemolishStructure,DEMOLISH,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,"
                "ZNULLECM,ZNULLSENSOR,0,house.pie,base.pie,0,0",
                "Wall2,WALL,Level Three,HARD,43,35,36,Concrete,1,37,40,41,42,1,44,45,32,38,ZNULLECM,ZNULLSENSOR,1,"
                "house.pie,0,0,1",
                "Gen,POWER GENERATOR,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,ZNULLECM,Ear,0,"
                "house.pie,base.pie,1,0",
                "Radar,RESEARCH,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,ZNULLECM,Tower,1,"
                "house.pie,base.pie,0,0",
                "Noisy,RESEARCH,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,Jammer,ZNULLSENSOR,1,"
                "house.pie,base.pie,0,0",
                "NullGun,DEFENSE,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,ZNULLECM,"
                "ZNULLSENSOR,1,house.pie,0,0,0",
                "Stray,LAB,Level Three,HARD,43,35,36,Concrete,34,37,40,41,42,33,44,45,32,38,ZNULLECM,ZNULLSENSOR,1,"
                "house.pie,base.pie,0,0"}));
  // Weapon lines number from 1 and function lines from 201; Wall2 and Gen are the only companions
  // written.
  EXPECT_EQ(FileLines(files["StructureWeapons.txt"]), (std::vector<std::string>{"Wall2,MG1,1"}));
  EXPECT_EQ(FileLines(files["StructureFunctions.txt"]), (std::vector<std::string>{"Gen,Power,201"}));
}

// The demolish order is written however the project marks it; any other
// excluded structure is left out of all three files.
TEST_F(StructuresTest, ExcludedDemolishStructureIsStillWritten) {
  ItemRecord demolish = Structure(std::string(kDemolishStructureID), 0);
  demolish.Excluded = kByteTrue;
  c.Add(demolish);
  ItemRecord gun = Structure("Gun", 3, 1, "MG1");
  gun.Excluded = kByteTrue;
  c.Add(gun);
  c.Add(Structure("Lab", 11));
  auto files = c.Write(StructuresStats::Step());
  const auto lines = FileLines(files["Structures.txt"]);
  // Two lines remain: the excluded standard structure and the excluded Gun are both left out.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 30), "A0ADemolishStructure,DEMOLISH,");
  EXPECT_EQ(lines[1].substr(0, 8), "Lab,LAB,");
  EXPECT_TRUE(FileLines(files["StructureWeapons.txt"]).empty());
}

TEST_F(StructuresTest, ACommaInAnIdStopsTheCompileNamingTheStructure) {
  c.Add(Structure("Bad,Wall", 1));
  CompileError e;
  c.Write(StructuresStats::Step(), &e);
  EXPECT_EQ(e.Number, kErrInvalidArgument);
  // The progress step left behind names the structure that was being written when the compile
  // stopped.
  EXPECT_EQ(c.step, "CompileWDG: Structure (Bad,Wall)");
  EXPECT_EQ(e.Description, "Structures.txt column 1 (ID) of Bad,Wall: a comma, CR or LF cannot go into the file");
}

TEST_F(StructuresTest, ReaderMatchesCompanionLinesByTheirWholeFirstField) {
  test::RecordingPrompter prompter;
  StatsReadEnv env{&prompter, nullptr};
  StatsSources files;
  // These are the shared middle columns, with the armour word in lower case; the last seven
  // columns of each line differ per structure.
  const std::string tail = ",Level One,hard,1,2,3,Concrete,4,5,6,7,8,9,10,11,12,13,";
  files.Add("Structures.txt", "Wall,WALL" + tail + "ZNULLECM,ZNULLSENSOR,0,h.pie,0,0,1\r\n" +
                                  "A0ADemolishStructure,DEMOLISH" + tail + "0,0,0,h.pie,b.pie,0,0\r\n" +
                                  "Gen,POWER GENERATOR" + tail + "0,Ear,0,h.pie,b.pie,1,0\r\n" +
                                  "Radar,RESEARCH" + tail + "Jammer,Tower,1,h.pie,b.pie,0,0\r\n" +
                                  "Odd,LAB" + tail + "Buzz,0,0,h.pie,b.pie,1,0\r\n");
  // "HardWall" comes first and holds "Wall," inside; "X,Gen" names Gen in its second field.
  files.Add("StructureWeapons.txt", "HardWall,Cannon1,1\r\nWall,MG1,2\r\n");
  files.Add("StructureFunctions.txt", "X,Gen,201\r\nGen,Power,202\r\n");
  DataSet& data = c.project.Data;
  StatsReadResult r = StructuresStats::Reader().Read(data, files, env);
  ASSERT_TRUE(r.Ok()) << r.Message;
  const FamilyTable& t = data.Table(Family::Structures);
  // Five slots for five lines: the demolish line, second in the file, is placed at slot 1 with
  // type -1, and the others keep their file order in slots 2 to 5.
  ASSERT_EQ(t.SlotCount(), 5);
  EXPECT_EQ(t.Items[1].ID, kDemolishStructureID);
  EXPECT_EQ(t.Items[1].Parm(sp::kType), -1);
  const ItemRecord& wall = t.Items[2];
  // Wall takes MG1 and turret family 1 from the line whose first field is exactly Wall, not from
  // HardWall's earlier line.
  EXPECT_EQ(wall.Parm(sp::kTurretFamily), 1);
  EXPECT_EQ(wall.Stri(ss::kTurret), "MG1");
  // The lower-case hard reads back as armour type 2, the value that was written as HARD above.
  EXPECT_EQ(wall.Parm(sp::kArmourType), 2);
  // Gen's function comes from Gen,Power,202; X,Gen,201 names Gen only in its second field and is
  // passed over.
  EXPECT_EQ(t.Items[3].Stri(ss::kFunction), "Power");
  EXPECT_EQ(t.Items[3].Stri(ss::kSensor), "Ear");
  EXPECT_EQ(t.Items[4].Parm(sp::kTurretFamily), 2);  // the sensor turret comes last
  EXPECT_EQ(t.Items[4].Stri(ss::kTurret), "Tower");
  // Radar's line names both Jammer and Tower: the sensor takes the turret and the ECM text is set
  // to ZNULLECM.
  EXPECT_EQ(t.Items[4].Stri(ss::kEcm), "ZNULLECM");
  // Odd's line ends like Gen's, yet no companion line names Odd, so its function stays empty.
  EXPECT_EQ(t.Items[5].Stri(ss::kFunction), "");
  // Only Buzz, an ECM the project lacks, raises a question; the 0 in the ECM column of the
  // demolish and Gen lines does not.
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Unable to load ECM data (Buzz) for structure \"Odd\".  Please make sure that the corresponding ECM data "
            "has been loaded (rebuild if necessary).");
}

TEST(FeaturesStatsTest, InvertedDestructibleColumnTypeWordsAndOlderShortLines) {
  test::StatsCompile c;
  ItemRecord rock = Rec(Family::Features, "Rock");
  for (int i = 1; i <= feature_parm::kCount; ++i) rock.SetParm(i, i);
  rock.SetParm(feature_parm::kType, 4);
  rock.SetStri(1, "rock.pie");
  rock.Flags = feature_flag::kIndestructible | feature_flag::kObstacle;
  c.Add(rock);
  ItemRecord odd = rock;
  odd.ID = "Odd";
  odd.SetParm(feature_parm::kType, 12);
  odd.Flags = feature_flag::kMisc;
  c.Add(odd);
  auto files = c.Write(FeaturesStats::Step());
  // The fourth column is inverted: it is 0 for the indestructible Rock and 1 for Odd. Type 4 is
  // written BOULDER and type 12 BUILDING.
  EXPECT_EQ(FileLines(files["Features.txt"]),
            (std::vector<std::string>{"Rock,2,3,0,4,5,rock.pie,BOULDER,1,0,1", "Odd,2,3,1,4,5,rock.pie,BUILDING,1,1,0"}));
  DataSet back;
  StatsReadEnv env;
  StatsSources files2 = test::StatsCompile::Sources(files);
  ASSERT_TRUE(FeaturesStats::Reader().Read(back, files2, env).Ok());
  ASSERT_EQ(back.Table(Family::Features).SlotCount(), 2);
  EXPECT_EQ(back.Table(Family::Features).Items[1].Flags, rock.Flags);
  // BUILDING reads back as type 7, not the 12 that was written, so Odd's type does not round-trip.
  EXPECT_EQ(back.Table(Family::Features).Items[2].Parm(feature_parm::kType), 7);
  ItemRecord shortLine = NewRecord(static_cast<int>(Family::Features));
  StatsReadContext context;
  // A nine-column line, shorter than the layout written above, still reads and Read returns 0.
  ASSERT_EQ(StatsLine::Read(FeaturesStats::FeaturesFile(), shortLine, "Old,1,1,1,0,0,old.pie,tree,1", context), 0);
  // With its last two columns absent, the line still reads as misc and obstacle. The 1 in column 4
  // leaves indestructible unset, and the word tree gives type 3.
  EXPECT_EQ(shortLine.Flags, feature_flag::kMisc | feature_flag::kObstacle);
  EXPECT_EQ(shortLine.Parm(feature_parm::kType), 3);
}

// One function type's round trip: the value texts set on the item and the exact line expected for
// them.
struct FunctionCase {
  const char* what;
  int type;
  std::vector<std::string> values;
  const char* line;
};

class FunctionLineTest : public testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionLineTest, EachTypeHasItsOwnColumnsAndReadsBack) {
  const FunctionCase& k = GetParam();
  ItemRecord f = Function("F", k.type, k.values);
  const StatsFile* layout = FunctionsStats::LayoutOf(f);
  ASSERT_NE(layout, nullptr);
  std::string line;
  ASSERT_FALSE(StatsLine::Write(*layout, StatsRow{f}, line).Failed());
  EXPECT_EQ(line, k.line);
  ASSERT_EQ(FunctionsStats::LayoutOfLine(line), layout);
  ItemRecord back = NewRecord(static_cast<int>(Family::Functions));
  InitFunction(back, k.type);
  StatsReadContext context;
  ASSERT_EQ(StatsLine::Read(*layout, back, line, context), 0);
  ItemRecord expected = f;
  // The file carries no name, so the expected record drops it.
  expected.Name.clear();
  // Yes/no values come back as "1" or "0".
  for (int v = 1; v <= expected.Parm(function_parm::kValueCount); ++v) {
    if (FunctionValueKindOf(expected, v) != FunctionValueKind::YesNo) continue;
    const std::string& text = expected.Stri(v);
    // Traced: True gives 1, False or 0 gives 0, and any other text gives 1.
    expected.SetStri(v, text == "True" || (text != "0" && text != "False") ? "1" : "0");
  }
  EXPECT_EQ(back, expected) << line;
}

// Worked cases: production sizes 2 and 3 are written HEAVY and SUPER HEAVY, and the lone wall gets
// wall number 52 after its value. The body upgrade writes values 3 to 6 before values 1 and 2, and
// weapon upgrade class 8 is written MACHINE GUN.
INSTANTIATE_TEST_SUITE_P(
    Types, FunctionLineTest,
    testing::Values(
        FunctionCase{"resource", 1, {"3"}, "Resource,F,3"},
        FunctionCase{"generator", 2, {"1", "2", "3", "4", "5", "6"}, "Power Generator,F,1,2,3,4,5,6"},
        FunctionCase{"production_heavy", 4, {"2", "10"}, "Production,F,HEAVY,10"},
        FunctionCase{"production_super_heavy", 4, {"3", "10"}, "Production,F,SUPER HEAVY,10"},
        FunctionCase{"wall", 7, {"Tower"}, "Wall Function,F,Tower,52"},
        FunctionCase{"production_upgrade", 10, {"True", "0", "1", "25"}, "Production Upgrade,F,1,0,1,25"},
        FunctionCase{"body_upgrade_values_3_to_6_first", 15, {"1", "0", "5", "6", "7", "8"},
                     "VehicleBody Upgrade,F,5,6,7,8,1,0"},
        FunctionCase{"sensor_upgrade", 18, {"4", "5"}, "VehicleSensor Upgrade,F,4,5"},
        FunctionCase{"weapon_upgrade", 20, {"8", "1", "2", "3", "4", "5", "6", "7"},
                     "Weapon Upgrade,F,MACHINE GUN,1,2,3,4,5,6,7"}),
    [](const testing::TestParamInfo<FunctionCase>& info) { return std::string(info.param.what); });

TEST(FunctionsStatsTest, WallsCountUpUpgradesMoveWithTheSortedOptionAndOtherTypesAreSkipped) {
  test::StatsCompile c;
  c.Add(Function("Wall1", 7, {"WallA"}));
  c.Add(Function("Boost", 8, {"25"}));
  // Type 0 writes no line.
  c.Add(Function("Nothing", 0, {}));
  c.Add(Function("Wall2", 7, {"WallB"}));
  c.Add(Function("Lab", 3, {"14"}));
  auto files = c.Write(FunctionsStats::Step());
  EXPECT_EQ(files.count("Upgrades.txt"), 0u);
  // Wall numbers start at 52 and rise by 2 per wall, whatever lies between them: Wall1 gets 52 and
  // Wall2 54.
  EXPECT_EQ(FileLines(files["Functions.txt"]),
            (std::vector<std::string>{"Wall Function,Wall1,WallA,52", "Power Upgrade,Boost,25",
                                      "Wall Function,Wall2,WallB,54", "Research,Lab,14"}));
  EXPECT_EQ(c.checklist, "Compiling functions data...\r\ndone!");
  // With the sorted-functions option the upgrade leaves Functions.txt for its own Upgrades.txt,
  // and the remaining lines keep their order.
  c.project.ModOptions.Flags |= kWdgFlagSortedFunctions;
  files = c.Write(FunctionsStats::Step());
  EXPECT_EQ(FileLines(files["Functions.txt"]),
            (std::vector<std::string>{"Wall Function,Wall1,WallA,52", "Wall Function,Wall2,WallB,54",
                                      "Research,Lab,14"}));
  EXPECT_EQ(FileLines(files["Upgrades.txt"]), (std::vector<std::string>{"Power Upgrade,Boost,25"}));
}

TEST(FunctionsStatsTest, ReaderSkipsUnknownTypesAndIgnoresTheWallNumber) {
  DataSet data;
  StatsReadEnv env;
  StatsSources files;
  // The name is spelled Functions.Txt here; the unknown Teleporter type is skipped and the wall
  // number 99 is not kept.
  files.Add("Functions.Txt", "Wall Function,W,Tower,99\r\nTeleporter,T,1\r\nProduction,P,medium,7\r\n");
  ASSERT_TRUE(FunctionsStats::Reader().Read(data, files, env).Ok());
  const FamilyTable& t = data.Table(Family::Functions);
  ASSERT_EQ(t.SlotCount(), 2);
  EXPECT_EQ(t.Items[1].Stri(1), "Tower");
  // The wall reads as a one-value function, with its wall number not stored as a value.
  EXPECT_EQ(t.Items[1].Parm(function_parm::kValueCount), 1);
  EXPECT_EQ(t.Items[2].Stri(1), "1");
  EXPECT_EQ(t.Items[2].Stri(2), "7");
  files.Add("Functions.txt", "Research,R\r\n");
  StatsReadResult r = FunctionsStats::Reader().Read(data, files, env);
  EXPECT_EQ(r.Error, kErrOutOfRange);
  EXPECT_EQ(r.Line, 1);
}

}  // namespace
}  // namespace qlmw
