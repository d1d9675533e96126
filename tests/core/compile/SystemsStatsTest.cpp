/*
 * Tests how the systems stats (sensors, ECMs, repairs, trucks and commanders) are written as
 * comma-separated lines and read back into a data set. System and the CommandersTest fixture build
 * records with predictable numbers, so every expected line can be traced column by column. The
 * parameterised suites check one line per system kind and check that each family of a sensor/ECM
 * or repair/truck pair writes both of the pair's files. The reader tests check where the null line
 * lands, what a missing file or bad line leaves behind, and how missing names of two families go
 * into one log.
 */
#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "compile/NamesReader.h"
#include "compile/StatsLine.h"
#include "compile/SystemsStats.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"
#include "CompileFakes.h"
#include "StatsTestData.h"
#include "TempFolder.h"

namespace qlmw {
namespace {

namespace sp = system_parm;
namespace ss = system_stri;
using test::Rec;

// A system whose parameter n holds 10 * n, with both models named.
ItemRecord System(Family f, std::string id, int kind, bool designable) {
  ItemRecord r = Rec(f, std::move(id));
  // Parameter n holds 10 * n, so each number in an expected line shows which parameter filled that
  // column: 20 is parameter 2 and 70 is parameter 7.
  for (int i = 1; i <= sp::kCount; ++i) r.SetParm(i, 10 * i);
  // The kind is set after the loop and so replaces the 10 * n written there. It picks the word in
  // the TURRET/DEFAULT column, for example 0 gives DEFAULT and 1 gives TURRET for a sensor.
  r.SetParm(sp::kKind, kind);
  r.SetStri(ss::kMountModel, "mount.pie");
  r.SetStri(ss::kModel, "turret.pie");
  // Tech two is what turns into "Level Two" in every expected line. The designable bit feeds the
  // last column, though an internal sensor (kind 0) is expected to write 0 even with the bit set.
  r.Flags = kFlagTechTwo | (designable ? kFlagDesignable : 0);
  return r;
}

struct LineCase {
  const char* what;
  // This is a function rather than a value, so the file description is fetched when the test body
  // runs, not when the cases are built.
  const StatsFile& (*file)();
  Family family;
  int kind;
  bool designable;
  const char* line;
};

class SystemLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SystemLineTest, WritesTheColumnsInTheGamesOrder) {
  const LineCase& c = GetParam();
  ItemRecord r = System(c.family, "Sys", c.kind, c.designable);
  std::string line;
  // Write reports failure through its result. ASSERT stops the test there, so a line that may be
  // only half built is never compared.
  ASSERT_FALSE(StatsLine::Write(c.file(), StatsRow{r}, line).Failed());
  EXPECT_EQ(line, c.line);
}

// Costs 20, build points 30, weight 60, hit points 40, system points 50,
// durability 70; turret model before mount model.
INSTANTIATE_TEST_SUITE_P(
    Systems, SystemLineTest,
    testing::Values(
        LineCase{"internal_sensor_never_designable", SystemsStats::SensorFile, Family::Sensors, 0, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,DEFAULT,STANDARD,0,90,0"},
        LineCase{"spotter", SystemsStats::SensorFile, Family::Sensors, 1, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,TURRET,STANDARD,0,90,1"},
        LineCase{"cb_sensor", SystemsStats::SensorFile, Family::Sensors, 2, false,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,TURRET,INDIRECT CB,0,90,0"},
        LineCase{"vtol_strike", SystemsStats::SensorFile, Family::Sensors, 3, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,TURRET,VTOL INTERCEPT,0,90,1"},
        LineCase{"wide_spectrum", SystemsStats::SensorFile, Family::Sensors, 5, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,TURRET,SUPER,0,90,1"},
        LineCase{"unknown_sensor_kind", SystemsStats::SensorFile, Family::Sensors, 9, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,TURRET,STANDARD,0,90,1"},
        LineCase{"ecm_turret", SystemsStats::EcmFile, Family::ECMs, 1, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,TURRET,90,1"},
        LineCase{"internal_ecm", SystemsStats::EcmFile, Family::ECMs, 0, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,DEFAULT,90,0"},
        LineCase{"repair_turret", SystemsStats::RepairFile, Family::Repairs, 1, true,
                 "Sys,Level Two,20,30,60,40,50,70,TURRET,turret.pie,mount.pie,80,90,1"},
        LineCase{"internal_repair", SystemsStats::RepairFile, Family::Repairs, 0, true,
                 "Sys,Level Two,20,30,60,40,50,70,DEFAULT,turret.pie,mount.pie,80,90,0"},
        LineCase{"truck_needs_only_the_flag", SystemsStats::ConstructionFile, Family::Trucks, 0, true,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,1"},
        LineCase{"truck_not_designable", SystemsStats::ConstructionFile, Family::Trucks, 0, false,
                 "Sys,Level Two,20,30,60,40,50,70,turret.pie,mount.pie,80,0"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

// The fixture puts three records in the data: a weapon "Gun" with cost 100, build points 40 and
// weight 7; an excluded copy of it named "Hidden"; and an excluded null brain. The commanders
// under test look up these records.
class CommandersTest : public testing::Test {
 protected:
  CommandersTest() {
    ItemRecord gun = Rec(Family::Weapons, "Gun");
    gun.SetParm(weapon_parm::kCost, 100);
    gun.SetParm(weapon_parm::kBuildPoints, 40);
    gun.SetParm(weapon_parm::kWeight, 7);
    c.Put(gun);
    ItemRecord hidden = gun;
    hidden.ID = "Hidden";
    hidden.Excluded = kByteTrue;
    c.Put(hidden);
    // The null brain is excluded, yet Brain.txt is still expected to start with it, written as
    // ZNULLBRAIN, Level All, zeros and ZNULLWEAPON.
    ItemRecord null = Rec(Family::Commanders, "ZNULLBRAIN");
    null.Excluded = kByteTrue;
    c.Put(null);
  }
  // The commander's cost 250, build points 30 and weight 10 set against Gun's 100, 40 and 7 give
  // the differences 150, -10 and 3. These are columns three to five of the WithGun line.
  ItemRecord Commander(std::string id, std::string weapon, std::uint32_t flags = kFlagTechOne) {
    ItemRecord b = Rec(Family::Commanders, std::move(id));
    b.SetParm(commander_parm::kCost, 250);
    b.SetParm(commander_parm::kBuildPoints, 30);
    b.SetParm(commander_parm::kWeight, 10);
    b.SetStri(commander_stri::kWeapon, std::move(weapon));
    b.Flags = flags;
    return b;
  }
  test::StatsCompile c;
};

TEST_F(CommandersTest, ColumnsThreeToFiveAreDifferencesFromTheWeaponOrZero) {
  c.Add(Commander("WithGun", "Gun"));
  // With the game-decides flag, zeros are written even though the weapon exists.
  c.Add(Commander("GameDecides", "Gun", kFlagTechOne | commander_flag::kGameDecides));
  // A weapon that is not in the data gives zero differences, but its name is still written.
  c.Add(Commander("NoSuchWeapon", "Nothing"));
  // An excluded weapon is treated like a missing one, so its differences are written as zeros.
  c.Add(Commander("ExcludedWeapon", "Hidden"));
  auto files = c.Write(SystemsStats::CommandersStep());
  EXPECT_EQ(test::FileLines(files["Brain.txt"]),
            (std::vector<std::string>{"ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0",
                                      "WithGun,Level One,150,-10,3,0,0,Gun,0",
                                      "GameDecides,Level One,0,0,0,0,0,Gun,0",
                                      "NoSuchWeapon,Level One,0,0,0,0,0,Nothing,0",
                                      "ExcludedWeapon,Level One,0,0,0,0,0,Hidden,0"}));
  EXPECT_EQ(c.checklist, "Compiling commanders data..\r\ndone!");  // slots 1 (r=2) and 3 (r=4)
}

TEST_F(CommandersTest, TheLineReadsBackOntoTheWeaponsValues) {
  ItemRecord b = Commander("WithGun", "Gun");
  std::string line;
  // The row carries the project data, which is what lets Write look up Gun's values to take the
  // differences.
  StatsRow row{b, &c.project.Data};
  ASSERT_FALSE(StatsLine::Write(SystemsStats::BrainFile(), row, line).Failed());
  StatsReadContext context;
  // Read needs the same data to add the weapon's values back onto the differences in the line.
  context.Data = &c.project.Data;
  struct {
    const char* line;
    std::uint32_t flagsBefore;
    std::int32_t cost;
    std::uint32_t flagsAfter;
  } cases[] = {
      {"WithGun,Level One,150,-10,3,0,0,Gun,0", 0, 250, kFlagTechOne},
      {"WithGun,Level Two,0,0,0,0,0,Gun,0", 0, 100, kFlagTechTwo},
      // The game still decides when the line gives no differences.
      {"WithGun,Level One,0,0,0,0,0,Gun,0", commander_flag::kGameDecides, 1,
       kFlagTechOne | commander_flag::kGameDecides},
      {"WithGun,Level One,5,0,0,0,0,Gun,0", commander_flag::kGameDecides, 105, kFlagTechOne},
      {"WithGun,Level One,5,0,0,0,0,Nothing,0", 0, 5, kFlagTechOne},
  };
  for (const auto& k : cases) {
    // Each case starts from cost 1, so the expected cost shows what the line did. 150 plus Gun's
    // 100 gives 250. "Level Two" with zeros gives Gun's own 100. Zeros under game-decides leave
    // the 1 and keep the flag. A 5 under game-decides gives 105 and clears the flag. A 5 with the
    // unknown "Nothing" stays 5.
    ItemRecord r = Commander("Old", "Gun", k.flagsBefore);
    r.SetParm(commander_parm::kCost, 1);
    // Read returns 0 on success. The line is streamed into the message so a failure shows which
    // case broke.
    ASSERT_EQ(StatsLine::Read(SystemsStats::BrainFile(), r, k.line, context), 0) << k.line;
    EXPECT_EQ(r.Parm(commander_parm::kCost), k.cost) << k.line;
    EXPECT_EQ(r.Flags, k.flagsAfter) << k.line;
  }
  EXPECT_EQ(line, "WithGun,Level One,150,-10,3,0,0,Gun,0");
}

struct PairCase {
  const char* what;
  // This is the step factory under test; both suites call it once per case.
  StatsStepDesc (*step)();
  Family customised;
  const char* ownFile;  // the customised family's file
  std::vector<std::string> files;
};

class SystemPairTest : public testing::TestWithParam<PairCase> {};

// Either family of a pair brings both files, so a project that changes only
// its ECMs (or only its trucks) never loses them.
TEST_P(SystemPairTest, EitherFamilyWritesBothFiles) {
  test::StatsCompile c;
  for (Family f : {Family::Sensors, Family::ECMs, Family::Repairs, Family::Trucks}) {
    // One base record per family, each with an ID made unique by the family's number, so every
    // file of the pair has a line before anything is customised.
    c.Put(System(f, "Base" + std::to_string(static_cast<int>(f)), 1, true));
  }
  // Only the customised family gets a second record.
  c.Add(System(GetParam().customised, "Mine", 1, true));
  auto files = c.Write(GetParam().step());
  std::vector<std::string> names;
  for (const auto& [n, text] : files) {
    names.push_back(n);
    // The customised family's file holds its base line plus "Mine", which is 2 lines. The other
    // file of the pair holds only its base line.
    EXPECT_EQ(test::FileLines(text).size(), n == GetParam().ownFile ? 2u : 1u) << n;
  }
  EXPECT_EQ(names, GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SystemPairTest,
    testing::Values(
        PairCase{"sensor", SystemsStats::SensorsStep, Family::Sensors, "Sensor.txt", {"ECM.txt", "Sensor.txt"}},
        PairCase{"ecm_alone", SystemsStats::SensorsStep, Family::ECMs, "ECM.txt", {"ECM.txt", "Sensor.txt"}},
        PairCase{"repair", SystemsStats::RepairsStep, Family::Repairs, "Repair.txt", {"Construction.txt", "Repair.txt"}},
        PairCase{"truck_alone", SystemsStats::RepairsStep, Family::Trucks, "Construction.txt",
                 {"Construction.txt", "Repair.txt"}}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.what); });

TEST(SystemsReaderTest, NullLinesFillSlotOneWhereverTheyStandAndTheEcmListStartsAfresh) {
  DataSet data;
  // An ECM slot that already exists. The expected table after the read holds only the null item
  // and "Jam", so the read does not keep it.
  test::AddSlot(data, Family::ECMs, Rec(Family::ECMs, "OldEcm"));
  test::RecordingPrompter prompter;
  // Env holds a prompter and no names reader, so warnings are recorded and names are not looked
  // up.
  StatsReadEnv env{&prompter, nullptr};
  StatsSources files;
  // The file is added as "sensor.TXT", yet the reader still finds it. The null line is second, and
  // "Odd" carries RADAR, a word the reader does not know.
  files.Add("sensor.TXT",
            "Spot,Level One,1,2,3,4,5,6,t.pie,m.pie,7,TURRET,standard,0,8,1\r\n"
            "ZNULLSENSOR,Level All,0,0,0,0,0,0,0,0,0,DEFAULT,STANDARD,0,0,0\r\n"
            "Odd,Level One,1,2,3,4,5,6,t.pie,m.pie,7,TURRET,RADAR,0,8,0\r\n");
  files.Add("ECM.txt", "Jam,Level Three,1,2,3,4,5,6,t.pie,m.pie,TURRET,9,1\r\n");
  StatsReadResult r = SystemsStats::SensorsReader().Read(data, files, env);
  ASSERT_TRUE(r.Ok()) << r.Message;
  const FamilyTable& sensors = data.Table(Family::Sensors);
  // Three slots: the null line moves to slot 1 although it is the file's second line, then "Spot"
  // and "Odd" follow in file order.
  ASSERT_EQ(sensors.SlotCount(), 3);
  EXPECT_EQ(sensors.Items[1].ID, "ZNULLSENSOR");
  EXPECT_EQ(sensors.Items[2].ID, "Spot");
  EXPECT_EQ(sensors.Items[2].Parm(sp::kKind), 1);
  // "Level One" with a last column of 1 reads back as tech one plus designable.
  EXPECT_EQ(sensors.Items[2].Flags, kFlagTechOne | kFlagDesignable);
  // The first model column goes to the model string and the second to the mount model, the reverse
  // of the order in which System names them.
  EXPECT_EQ(sensors.Items[2].Stri(ss::kModel), "t.pie");
  EXPECT_EQ(sensors.Items[2].Stri(ss::kMountModel), "m.pie");
  // RADAR is unknown, so Odd falls back to kind 1, the same as Spot's TURRET with STANDARD, and
  // one warning is recorded.
  EXPECT_EQ(sensors.Items[3].Parm(sp::kKind), 1);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Invalid sensor type for Odd.  Default sensor type has been assumed.");
  // A file without its null line still has the null item at slot 1.
  const FamilyTable& ecms = data.Table(Family::ECMs);
  ASSERT_EQ(ecms.SlotCount(), 2);
  EXPECT_EQ(ecms.Items[1].ID, "ZNULLECM");
  EXPECT_EQ(ecms.Items[2].ID, "Jam");
  // ECM power comes from the column just before the last one, the 9 in Jam's line.
  EXPECT_EQ(ecms.Items[2].Parm(sp::kEcmPower), 9);
}

TEST(SystemsReaderTest, AMissingFileChangesNothingAndABadLineKeepsTheLinesBefore) {
  DataSet data;
  test::AddSlot(data, Family::Repairs, Rec(Family::Repairs, "Kept"));
  StatsReadEnv env;
  StatsSources files;
  // Only the repair file is given. The reader needs both files of the pair and stops on the
  // missing one.
  files.Add("Repair.txt", "R1,Level One,1,2,3,4,5,6,TURRET,t,m,7,8,1\r\n");
  StatsReadResult r = SystemsStats::RepairsReader().Read(data, files, env);
  EXPECT_EQ(r.Error, kErrFileNotFound);
  EXPECT_EQ(r.File, "Construction.txt");
  // A failed read leaves the table as it was, so "Kept" is still in slot 1.
  EXPECT_EQ(data.Table(Family::Repairs).Items[1].ID, "Kept");

  files.Add("Construction.txt", "T1,Level One,1,2,3,4,5,6,t,m,7,1\r\nT2,Level One,x,2,3,4,5,6,t,m,7,1\r\n");
  r = SystemsStats::RepairsReader().Read(data, files, env);
  EXPECT_EQ(r.Error, kErrTypeMismatch);
  EXPECT_EQ(r.File, "Construction.txt");
  EXPECT_EQ(r.Line, 2);
  // T1 was read before the bad line and stays: the null item and T1 give 2 slots.
  ASSERT_EQ(data.Table(Family::Trucks).SlotCount(), 2);
  EXPECT_EQ(data.Table(Family::Trucks).Items[2].ID, "T1");
}

// Both families of a reader that misses names report into one Log.Txt.
TEST(SystemsReaderTest, MissingNamesOfBothFamiliesShareOneLog) {
  test::TempFolder dir;
  DataSet data;
  test::RecordingPrompter prompter;  // answers Yes to both questions
  // The names reader takes the folder from which Names.txt is read; the test then expects Log.Txt
  // in that same folder.
  NamesReader names(prompter, dir.Path());
  StatsReadEnv env{&prompter, &names};
  StatsSources files;
  files.Add("Sensor.txt", "S1,Level One,1,2,3,4,5,6,t,m,7,TURRET,STANDARD,0,8,1\r\n");
  files.Add("ECM.txt", "E1,Level One,1,2,3,4,5,6,t,m,TURRET,9,1\r\n");
  // Names.txt names only S1, so ZNULLSENSOR, E1 and ZNULLECM are the IDs missing a name.
  files.Add("Names.txt", "\r\n\r\n// Sensors\r\nS1\t\t\"Sensor One\"", dir.Path() / "Names.txt");
  ASSERT_TRUE(SystemsStats::SensorsReader().Read(data, files, env).Ok());
  EXPECT_EQ(data.Table(Family::Sensors).Items[2].Name, "Sensor One");
  EXPECT_EQ(prompter.asked.size(), 2u);
  std::string log;
  ASSERT_TRUE(ReadFileBytes(dir.Path() / "Log.Txt", log));
  // Each missing ID is searched for with the spaces after it, so a match means a padded log entry
  // and not the ID inside some other text.
  EXPECT_NE(log.find("ZNULLSENSOR     "), std::string::npos) << log;
  EXPECT_NE(log.find("E1     "), std::string::npos) << log;
  EXPECT_NE(log.find("ZNULLECM     "), std::string::npos) << log;
}

}  // namespace
}  // namespace qlmw
