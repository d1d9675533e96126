/*
 * Tests the body, propulsion, template and terrain stats steps: the exact lines each writes and
 * what reading those files puts into a data set. Chassis and Propulsion fill parameters with
 * offset numbers (10 + i, 20 + i), so each column's source can be read off the expected text. The
 * TemplatesTest fixture puts a weapon, a null and real items of each system family, and a
 * commander, so template turrets can be resolved by ID. The terrain test writes the table and
 * reads it back to show that both directions use the same row and column numbering.
 */
#include <gtest/gtest.h>

#include "compile/BodyStats.h"
#include "compile/PropulsionStats.h"
#include "compile/StatsLine.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"
#include "model/BodyFields.h"
#include "model/PropulsionGfx.h"
#include "model/SystemFields.h"
#include "CompileFakes.h"
#include "StatsTestData.h"

namespace qlmw {
namespace {

namespace bp = chassis_parm;
namespace pp = propulsion_parm;
namespace tp = template_parm;
namespace ts = template_stri;
using test::FileLines;
using test::Rec;

ItemRecord Chassis(std::string id, std::int32_t cost = 50) {
  ItemRecord b = Rec(Family::Chassis, std::move(id));
  // Parameter i holds 10 + i, so 13 in a Body.txt line is parameter 3 and 16 is parameter 6.
  for (int i = 1; i <= bp::kCount; ++i) b.SetParm(i, 10 + i);
  // Size 2 is what the expected lines show as HEAVY.
  b.SetParm(bp::kSize, 2);
  // The cost goes in after the loop so callers can test zero and negative costs.
  b.SetParm(bp::kCost, cost);
  b.SetStri(1, "body.pie");
  b.SetStri(2, "trail.pie");
  b.Flags = kFlagTechOne | kFlagDesignable;
  return b;
}

TEST(BodyStatsTest, NullChassisEvenWhenExcludedAndCostsOfZeroOrLessWrittenAsOne) {
  test::StatsCompile c;
  // The excluded null chassis is still expected first in Body.txt, as ZNULLBODY with Level All.
  ItemRecord null = Rec(Family::Chassis, "ZNULLBODY");
  null.Excluded = kByteTrue;
  c.Put(null);
  // Cost 0 is written as 1 in column 4. Free's build points keep their 13.
  c.Add(Chassis("Free", 0));
  ItemRecord negative = Chassis("Negative", -5);
  // Negative has cost -5 and build points 0, and both columns are expected as 1.
  negative.SetParm(bp::kBuildPoints, 0);
  c.Add(negative);
  ItemRecord excluded = Chassis("Excluded");
  excluded.Excluded = kByteTrue;
  // The excluded chassis writes no line.
  c.Add(excluded);
  auto files = c.Write(BodyStats::Step());
  EXPECT_EQ(FileLines(files["Body.txt"]),
            (std::vector<std::string>{"ZNULLBODY,Level All,LIGHT,1,1,0,0,,0,1,0,0,0,,0",
                                      "Free,Level One,HEAVY,1,13,16,17,body.pie,15,1,18,19,20,trail.pie,1",
                                      "Negative,Level One,HEAVY,1,1,16,17,body.pie,15,1,18,19,20,trail.pie,1"}));
  // The step text names Negative, the last chassis written, not the excluded one added after it.
  EXPECT_EQ(c.step, "CompileWDG: Chassis (Negative)");
}

TEST(BodyStatsTest, ASizeOutsideItsTableFailsNamingTheChassis) {
  test::StatsCompile c;
  ItemRecord b = Chassis("Huge");
  // Sizes 0 to 3 have words, as the read-back test shows, so 4 falls outside the table.
  b.SetParm(bp::kSize, 4);
  c.Add(b);
  CompileError e;
  c.Write(BodyStats::Step(), &e);
  EXPECT_EQ(e.Number, kErrOutOfRange);
  EXPECT_EQ(c.step, "CompileWDG: Chassis (Huge)");
  // The error text names the file, the column, its meaning and the chassis, so the mod's author
  // can find the bad value.
  EXPECT_NE(e.Description.find("Body.txt column 3 (size) of Huge"), std::string::npos) << e.Description;
}

TEST(BodyStatsTest, SizeWordsReadBackAndUnknownOnesReadAsLight) {
  struct {
    const char* word;
    int size;
  } cases[] = {{"LIGHT", 0}, {"medium", 1}, {"Heavy", 2}, {"SUPER HEAVY", 3}, {"GIGANTIC", 0}};
  for (const auto& k : cases) {
    ItemRecord b = Rec(Family::Chassis, "B");
    // Size starts at 2, so an expected 0 shows the read overwrote it, not that it was left alone.
    b.SetParm(bp::kSize, 2);
    StatsReadContext context;
    std::string line = std::string("B,Level One,") + k.word + ",1,2,3,4,m,5,1,6,7,8,t,0";
    ASSERT_EQ(StatsLine::Read(BodyStats::BodyFile(), b, line, context), 0) << line;
    EXPECT_EQ(b.Parm(bp::kSize), k.size) << k.word;
  }
}

ItemRecord Propulsion(std::string id, std::vector<std::array<std::string, 3>> triples) {
  ItemRecord p = Rec(Family::Propulsions, std::move(id));
  // Parameter i holds 20 + i, so the expected "22,23,26,24,25,27" shows how parameters are
  // reordered across the columns.
  for (int i = 1; i <= pp::kCount; ++i) p.SetParm(i, 20 + i);
  // Type 8 is written as "Lift", the ninth name in the terrain test's propulsion list.
  p.SetParm(pp::kType, 8);
  p.SetStri(1, "prop.pie");
  for (const auto& t : triples) {
    // AddGfxTriple returns the position of the chassis entry. The left and right models go in the
    // next two strings.
    int at = AddGfxTriple(p, t[0]);
    p.SetStri(at + 1, t[1]);
    p.SetStri(at + 2, t[2]);
  }
  return p;
}

TEST(PropulsionStatsTest, ModelEntriesOnlyForChassisInTheModNumberedWithoutGaps) {
  test::StatsCompile c;
  c.Put(Chassis("Body1"));
  ItemRecord gone = Chassis("Gone");
  gone.Excluded = kByteTrue;
  // Gone is excluded, so Lifter's entry for it is expected to write nothing.
  c.Put(gone);
  c.Put(Chassis("Body2"));
  c.Put(Chassis("Body3"));
  // Body3's entry names no file: it carries nothing and is left out.
  c.Add(Propulsion("Lifter", {{"Body1", "l1.pie", "r1.pie"}, {"Gone", "l.pie", "r.pie"}, {"Body3", "0", "0"},
                              {"Body2", "l2.pie", "0"}}));
  // A chassis named twice by one propulsion keeps its first entry.
  ItemRecord twice = Propulsion("Twice", {{"Body1", "a.pie", "b.pie"}});
  // The strings are appended directly, bypassing AddGfxTriple, so that Body1 appears twice.
  twice.Stris.insert(twice.Stris.end(), {"Body1", "c.pie", "d.pie"});
  c.Add(twice);
  auto files = c.Write(PropulsionStats::Step());
  EXPECT_EQ(FileLines(files["Propulsion.txt"]),
            (std::vector<std::string>{"Lifter,Level All,22,23,26,24,25,27,prop.pie,Lift,28,0",
                                      "Twice,Level All,22,23,26,24,25,27,prop.pie,Lift,28,0"}));
  // Entries are numbered 1, 2, 3 across both propulsions, with no gap where Gone and Body3 were
  // left out. Body2 keeps "0" for its missing right model.
  EXPECT_EQ(FileLines(files["BodyPropulsionIMD.txt"]),
            (std::vector<std::string>{"Body1,Lifter,l1.pie,r1.pie,1", "Body2,Lifter,l2.pie,0,2",
                                      "Body1,Twice,a.pie,b.pie,3"}));
  EXPECT_EQ(c.checklist, "Compiling propulsion data\r\n...done!");
}

TEST(PropulsionStatsTest, ReaderTakesTheModelEntriesAndAssumesWheeledForAnUnknownType) {
  DataSet data;
  test::RecordingPrompter prompter;
  StatsReadEnv env{&prompter, nullptr};
  StatsSources files;
  files.Add("Propulsion.txt",
            "Legs,Level One,1,2,3,4,5,6,legs.pie,legged,7,1\r\n"
            "ZNULLPROP,Level All,0,0,0,0,0,0,0,Wheeled,0,0\r\n"
            "Roller,Level One,1,2,3,4,5,6,r.pie,Rolling,7,0\r\n");
  // "Nobody" is not a propulsion in the file, so that line is skipped. The second Body2 line adds
  // a triple to Legs.
  files.Add("BodyPropulsionIMD.txt", "Body1,Legs,l.pie,r.pie,1\r\nBody2,Nobody,l.pie,r.pie,2\r\nBody2,Legs,x,0,3\r\n");
  ASSERT_TRUE(PropulsionStats::Reader().Read(data, files, env).Ok());
  const FamilyTable& t = data.Table(Family::Propulsions);
  ASSERT_EQ(t.SlotCount(), 3);
  EXPECT_EQ(t.Items[1].ID, "ZNULLPROP");
  const ItemRecord& legs = t.Items[2];
  // "legged" in lower case still reads as type 0.
  EXPECT_EQ(legs.Parm(pp::kType), 0);
  EXPECT_EQ(legs.Flags, kFlagTechOne | kFlagDesignable);
  EXPECT_EQ(GfxTripleCount(legs), 2);
  std::string l, r;
  // The chassis is looked up as "body2" and still found, with "x" as its left model.
  EXPECT_GT(FindGfxTriple(legs, "body2", l, r), 0);
  EXPECT_EQ(l, "x");
  // "Rolling" is unknown, so type 1 is used and one warning is recorded.
  EXPECT_EQ(t.Items[3].Parm(pp::kType), 1);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Invalid propulsion type for Roller.  \"Wheeled\" has been assumed.");

  // Without the model file the entries are simply not read.
  StatsSources only;
  only.Add("Propulsion.txt", "Legs,Level One,1,2,3,4,5,6,legs.pie,legged,7,1\r\n");
  // Reading again without BodyPropulsionIMD.txt leaves Legs with no triples, so entries from the
  // earlier read are not carried over.
  ASSERT_TRUE(PropulsionStats::Reader().Read(data, only, env).Ok());
  EXPECT_EQ(GfxTripleCount(data.Table(Family::Propulsions).Items[2]), 0);
}

// ---- Templates -------------------------------------------------------------

class TemplatesTest : public testing::Test {
 protected:
  TemplatesTest() {
    c.Put(Rec(Family::Weapons, "Gun"));
    // Kinds decide which templates can use each system as a turret: Spotter, Jammer and Mender are
    // 1, while Eye, Hum and AutoFix are 0 and only fill the internal columns.
    for (auto [f, id, kind] : std::initializer_list<std::tuple<Family, const char*, int>>{
             {Family::Sensors, "ZNULLSENSOR", 0}, {Family::Sensors, "Eye", 0}, {Family::Sensors, "Spotter", 1},
             {Family::ECMs, "ZNULLECM", 0}, {Family::ECMs, "Jammer", 1}, {Family::ECMs, "Hum", 0},
             {Family::Repairs, "ZNULLREPAIR", 0}, {Family::Repairs, "Mender", 1}, {Family::Repairs, "AutoFix", 0},
             {Family::Trucks, "ZNULLCONSTRUCT", 0}, {Family::Trucks, "Spade", 0},
             {Family::Commanders, "ZNULLBRAIN", 0}}) {
      ItemRecord r = Rec(f, id);
      r.SetParm(system_parm::kKind, kind);
      c.Put(r);
    }
    ItemRecord boss = Rec(Family::Commanders, "Boss");
    boss.SetStri(commander_stri::kWeapon, "Gun");
    c.Put(boss);
  }
  // Side 5 appears in the template line and as the last column of AssignWeapons.txt. The internal
  // sensor, repair and ECM are the kind-0 items, so a turret of those families shows as replacing
  // them.
  static ItemRecord Template(std::string id, int type, int turretKind, std::string turret) {
    ItemRecord t = Rec(Family::Templates, std::move(id));
    t.SetParm(tp::kUnitType, type);
    t.SetParm(tp::kSide, 5);
    t.SetParm(tp::kTurretFamily, turretKind);
    t.SetStri(ts::kChassis, "Body1");
    t.SetStri(ts::kPropulsion, "Legs");
    t.SetStri(ts::kTurret, std::move(turret));
    t.SetStri(ts::kSensor, "Eye");
    t.SetStri(ts::kRepair, "AutoFix");
    t.SetStri(ts::kEcm, "Hum");
    return t;
  }
  test::StatsCompile c;
};

TEST_F(TemplatesTest, TurretColumnsByKindNumbersFrom101AndAssignedWeapons) {
  ItemRecord null = Template("ZNULLDESIGN", 1, 0, "");
  c.Add(null);
  // Hidden is excluded, writes no line and takes no number: Tank still gets 102.
  ItemRecord hidden = Template("Hidden", 1, 1, "Gun");
  hidden.Excluded = kByteTrue;
  c.Add(hidden);
  c.Add(Template("Tank", 1, 1, "Gun"));
  // Turret family 6 puts the commander Boss in the brain column.
  c.Add(Template("Chief", 1, 6, "Boss"));
  // Medic's repair turret Mender takes the repair column from AutoFix.
  c.Add(Template("Medic", 2, 4, "Mender"));
  c.Add(Template("Digger", 2, 5, "Spade"));
  c.Add(Template("Radar", 0, 2, "Spotter"));
  c.Add(Template("Noise", 3, 3, "Jammer"));
  // NoGun is not in the data, so Lost writes 0 weapons and has no AssignWeapons.txt line.
  c.Add(Template("Lost", 4, 1, "NoGun"));
  ItemRecord stray = Template("Stray", 1, 0, "");
  // A sensor that is not in the data is written as ZNULLSENSOR.
  stray.SetStri(ts::kSensor, "NoEye");
  c.Add(stray);
  auto files = c.Write(TemplatesStats::Step());
  EXPECT_EQ(FileLines(files["Templates.txt"]),
            (std::vector<std::string>{
                "ZNULLDESIGN,101,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,ZNULLDROID,Eye,0",
                "Tank,102,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,DROID,Eye,1",
                "Chief,103,Body1,Boss,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,DROID,Eye,1",
                "Medic,104,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,Mender,CYBORG_REPAIR,Eye,0",
                "Digger,105,Body1,ZNULLBRAIN,Spade,Hum,5,Legs,AutoFix,CYBORG_CONSTRUCT,Eye,0",
                "Radar,106,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,PERSON,Spotter,0",
                "Noise,107,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Jammer,5,Legs,AutoFix,CYBORG_SUPER,Eye,0",
                // A weapon the mod lacks gives no weapon, a sensor it lacks the null sensor.
                "Lost,108,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,TRANSPORTER,Eye,0",
                "Stray,109,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,DROID,ZNULLSENSOR,0"}));
  // The commander's turret carries the commander's weapon.
  EXPECT_EQ(FileLines(files["AssignWeapons.txt"]), (std::vector<std::string>{"Tank,Gun,5", "Chief,Gun,5"}));
}

TEST_F(TemplatesTest, ReaderFindsTurretsAmongTheSystemsAndWeaponsInAssignWeapons) {
  test::RecordingPrompter prompter;
  StatsReadEnv env{&prompter, nullptr};
  StatsSources files;
  files.Add("Templates.txt",
            "Tank,102,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,DROID,Eye,1\r\n"
            "ZNULLDESIGN,101,ZNULLBODY,ZNULLBRAIN,ZNULLCONSTRUCT,ZNULLECM,0,ZNULLPROP,ZNULLREPAIR,ZNULLDROID,"
            "ZNULLSENSOR,0\r\n"
            "Medic,104,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Hum,5,Legs,Mender,CYBORG_REPAIR,Eye,0\r\n"
            "Chief,103,Body1,Boss,ZNULLCONSTRUCT,Hum,5,Legs,AutoFix,DROID,Eye,1\r\n"
            "Odd,110,Body1,ZNULLBRAIN,ZNULLCONSTRUCT,Buzz,5,Legs,AutoFix,DROID,Eye,0\r\n");
  // Tank appears twice in this file. The file name differs in case from the one the writer uses.
  files.Add("assignWeapons.txt", "Tank,OldGun,5\r\nTank,Gun,5\r\n");
  // The fixture's data is used, so turret IDs resolve against its systems and weapons.
  DataSet& data = c.project.Data;
  ASSERT_TRUE(TemplatesStats::Reader().Read(data, files, env).Ok());
  const FamilyTable& t = data.Table(Family::Templates);
  ASSERT_EQ(t.SlotCount(), 5);
  EXPECT_EQ(t.Items[1].ID, "ZNULLDESIGN");
  const ItemRecord& tank = t.Items[2];
  // The turret family comes from Tank's AssignWeapons.txt records, since its Templates.txt line
  // names no turret system.
  EXPECT_EQ(tank.Parm(tp::kTurretFamily), 1);
  EXPECT_EQ(tank.Stri(ts::kTurret), "Gun");  // the last record wins
  EXPECT_EQ(tank.Stri(ts::kEcm), "Hum");
  EXPECT_EQ(tank.Parm(tp::kUnitType), 1);
  const ItemRecord& medic = t.Items[3];
  EXPECT_EQ(medic.Parm(tp::kTurretFamily), 4);
  // Mender has kind 1, so it is read as the turret (family 4) and the repair slot falls back to
  // the null repair.
  EXPECT_EQ(medic.Stri(ts::kTurret), "Mender");
  EXPECT_EQ(medic.Stri(ts::kRepair), "ZNULLREPAIR");
  EXPECT_EQ(medic.Parm(tp::kUnitType), 2);
  // The commander keeps its turret: its weapons come with it.
  EXPECT_EQ(t.Items[4].Parm(tp::kTurretFamily), 6);
  EXPECT_EQ(t.Items[4].Stri(ts::kTurret), "Boss");
  // Buzz is not in the data, so Odd gets the null ECM and one warning.
  EXPECT_EQ(t.Items[5].Stri(ts::kEcm), "ZNULLECM");
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "Unable to load ECM data (Buzz) for unit template \"Odd\".  Please make sure that the corresponding ECM "
            "data has been loaded (rebuild if necessary).");
}

// ---- Terrain ---------------------------------------------------------------

TEST(TerrainStatsTest, NineRowsOfTwelveInTableOrderWithTheGamesPropulsionCodes) {
  test::StatsCompile c;
  // No terrain row is customised yet, so the step writes no files at all.
  EXPECT_TRUE(c.Write(TerrainStats::Step()).empty());
  TerrainTable& t = c.project.Data.Terrain;
  for (int row = 0; row < kTerrainRows; ++row) {
    // Each value is row * 100 + col, so the row and column of a value can be read off the number.
    for (int col = 0; col < kTerrainColumns; ++col) SetTerrainValue(t, row, col, static_cast<std::int16_t>(row * 100 + col));
    // Row 0 is left to the standard (all zeros in this one): its values stay in force.
    t.Rows[static_cast<std::size_t>(row)].Customised = row > 0;
  }
  // Row 0 is not customised, so the standard's zeros are written for it, not the 0..11 set above.
  auto value = [](int row, int col) { return row == 0 ? 0 : row * 100 + col; };
  auto files = c.Write(TerrainStats::Step());
  // Each PropulsionType.txt line carries the row's column 0 value: 100 for Wheeled in row 1.
  std::vector<std::string> types = FileLines(files["PropulsionType.txt"]);
  EXPECT_EQ(types, (std::vector<std::string>{"Legged,GROUND,0", "Wheeled,GROUND,100", "Half-Tracked,GROUND,200",
                                             "Tracked,GROUND,300", "Ski,GROUND,400", "Hover,GROUND,500",
                                             "Jump,AIR,600", "Propellor,AIR,700", "Lift,AIR,800"}));
  std::vector<std::string> table = FileLines(files["TerrainTable.txt"]);
  // 9 rows of 12 terrain values each give 108 lines.
  ASSERT_EQ(table.size(), 108u);
  // codes[row] is the propulsion number expected in the TerrainTable.txt lines of table row row.
  const int codes[] = {2, 0, 7, 1, 4, 3, 8, 6, 5};
  for (int row = 0; row < kTerrainRows; ++row) {
    for (int k = 0; k < 12; ++k) {
      // Line k of a row holds terrain k, the code and the value of column k + 1. Column 0 goes
      // into PropulsionType.txt instead.
      EXPECT_EQ(table[static_cast<std::size_t>(row * 12 + k)],
                std::to_string(k) + "," + std::to_string(codes[row]) + "," + std::to_string(value(row, k + 1)));
    }
  }
  EXPECT_EQ(c.checklist, "Compiling terrain data.........\r\ndone!");

  // Written and read with the same numbering, every value comes back.
  DataSet back;
  StatsReadEnv env;
  // Sources turns the written files back into reader input.
  ASSERT_TRUE(TerrainStats::Reader().Read(back, test::StatsCompile::Sources(files), env).Ok());
  for (int row = 0; row < kTerrainRows; ++row) {
    for (int col = 0; col < kTerrainColumns; ++col) {
      EXPECT_EQ(TerrainValue(back.Terrain, row, col), value(row, col)) << row << "," << col;
    }
  }
}

TEST(TerrainStatsTest, ReaderFillsMissingValuesWith100AndRefusesNumbersOutsideTheTable) {
  DataSet data;
  StatsReadEnv env;
  StatsSources files;
  // Hover's 77 is later replaced by Unknown's 55, as the comment on the check below says.
  files.Add("PropulsionType.txt", "Hover,GROUND,77\r\nUnknown,GROUND,55\r\n");
  // Terrain 11 with code 3 lands in row 5, column 12, since code 3 belongs to row 5 and the column
  // is the terrain number plus 1.
  files.Add("TerrainTable.txt", "11,3,9\r\n");
  ASSERT_TRUE(TerrainStats::Reader().Read(data, files, env).Ok());
  EXPECT_EQ(TerrainValue(data.Terrain, 5, 0), 55);  // an unknown name keeps the row before
  EXPECT_EQ(TerrainValue(data.Terrain, 5, 12), 9);
  // Values the files never mention read as 100.
  EXPECT_EQ(TerrainValue(data.Terrain, 5, 1), 100);
  EXPECT_EQ(TerrainValue(data.Terrain, 0, 0), 100);
  // The bad lines are: a terrain past 11, an unknown code, a negative terrain, a missing field and
  // a non-number. Each must fail and name TerrainTable.txt.
  for (const char* bad : {"12,3,9", "0,9,9", "-1,0,1", "0,0", "a,0,1"}) {
    files.Add("TerrainTable.txt", bad);
    StatsReadResult r = TerrainStats::Reader().Read(data, files, env);
    EXPECT_FALSE(r.Ok()) << bad;
    EXPECT_EQ(r.File, "TerrainTable.txt") << bad;
  }
}

}  // namespace
}  // namespace qlmw
