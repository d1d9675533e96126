/*
 * Describes the commander, sensor, ECM, repair and construction files as column tables with put
 * and take hooks, and defines their compile steps and readers. Commanders keep their own cost,
 * build points and weight, but Brain.txt stores how far each one differs from its weapon's value.
 * Those differences are added back when the file is read. For sensors, ECMs and repair turrets,
 * the kind parameter is 0 for an internal system and above 0 for a turret. The location and
 * designable columns are derived from that kind. Each reader checks its required files, reads the
 * two item files in order and then applies names to both families.
 */
#include "compile/SystemsStats.h"

#include "base/StringUtil.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

namespace sp = system_parm;
namespace ss = system_stri;
namespace cp = commander_parm;
using namespace stats_col;

// ---- Brain.txt: commanders -------------------------------------------------

// Columns 3 to 5 hold the differences between the commander's values and
// its weapon's; "0" when the game decides them or the weapon is not in the mod.
const ItemRecord* CommanderWeapon(const StatsRow& row) {
  // When the game decides the values, there is no weapon to compare with, so all three differences
  // are written as 0.
  if (row.Item.Flags & commander_flag::kGameDecides) return nullptr;
  return stats_find::Item(row, Family::Weapons, row.Item.Stri(commander_stri::kWeapon));
}
template <int Own, int OfWeapon>
bool PutDifference(const StatsRow& row, const StatsColumn&, std::string& out) {
  const ItemRecord* weapon = CommanderWeapon(row);
  // The subtraction is done in 64 bits, so two extreme 32-bit values cannot overflow. For example,
  // a cost of 150 against a weapon cost of 100 writes 50.
  stats_put::Number(weapon ? static_cast<std::int64_t>(row.Item.Parm(Own)) - weapon->Parm(OfWeapon) : 0, out);
  return true;
}

// Read back (qlmwc set): the weapon's values plus the differences. Three
// zeros leave a commander whose values the game decides as it is.
int TakeDifferences(ItemRecord& item, const StatsCell& cell) {
  // The weapon ID is field 8 (cols[7]), so a line with fewer than eight fields is rejected.
  if (cell.Cols.size() < 8) return kErrOutOfRange;
  std::int32_t d[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Fields 3 to 5 are cols[2] to cols[4]. A parse error returns before the item is changed.
    if (int e = stats_take::Number(cell.Cols[static_cast<std::size_t>(2 + i)], d[i])) return e;
  }
  if ((item.Flags & commander_flag::kGameDecides) && d[0] == 0 && d[1] == 0 && d[2] == 0) return 0;
  // When the weapon is not in the mod, each difference is taken as the value itself, as if the
  // weapon's value were 0.
  const ItemRecord* weapon = stats_find::Item(cell.Context, Family::Weapons, cell.Cols[7]);
  const int own[] = {cp::kCost, cp::kBuildPoints, cp::kWeight};
  const int theirs[] = {weapon_parm::kCost, weapon_parm::kBuildPoints, weapon_parm::kWeight};
  // All three sums are checked before any is stored. For example, a difference of INT32_MAX
  // against a weapon value of 1 returns kErrOverflow and leaves the commander as it was.
  for (int i = 0; i < 3; ++i) {
    std::int64_t v = static_cast<std::int64_t>(d[i]) + (weapon ? weapon->Parm(theirs[i]) : 0);
    if (v < INT32_MIN || v > INT32_MAX) return kErrOverflow;
  }
  for (int i = 0; i < 3; ++i) item.SetParm(own[i], d[i] + (weapon ? weapon->Parm(theirs[i]) : 0));
  // Once values are stored from the file, they are the commander's own, so the game-decides flag
  // is cleared.
  item.Flags &= ~commander_flag::kGameDecides;
  return 0;
}

// Only column 3 has a take hook; it reads fields 3 to 5 together through cell.Cols.
const StatsColumn kBrainColumns[] = {
    /* 1 */ Id(),
    /* 2 */ Tech(),
    /* 3 */ Special("cost over the weapon's", PutDifference<cp::kCost, weapon_parm::kCost>, TakeDifferences),
    /* 4 */ Special("build points over the weapon's", PutDifference<cp::kBuildPoints, weapon_parm::kBuildPoints>),
    /* 5 */ Special("weight over the weapon's", PutDifference<cp::kWeight, weapon_parm::kWeight>),
    /* 6 */ Fixed("unused", "0"),
    /* 7 */ Fixed("unused", "0"),
    /* 8 */ Stri("weapon", commander_stri::kWeapon),
    /* 9 */ Fixed("unused", "0"),
};

std::string_view NullBrainLine(const ItemRecord& item) {
  // The null commander gets this line as it stands. Any other ID returns empty, which makes the
  // step use the columns.
  return item.ID == "ZNULLBRAIN" ? "ZNULLBRAIN,Level All,0,0,0,0,0,ZNULLWEAPON,0" : "";
}

// ---- Columns shared by sensors, ECMs, repair and construction turrets ------

// A system is offered on the design screen only when designable and a turret.
bool PutDesignableTurret(const StatsRow& row, const StatsColumn&, std::string& out) {
  // An internal system with the designable flag still writes "0".
  out += (row.Item.Flags & kFlagDesignable) && row.Item.Parm(sp::kKind) > 0 ? '1' : '0';
  return true;
}
StatsColumn DesignableTurret() {
  StatsColumn c = TextFlag("designable", kFlagDesignable);
  c.Put = PutDesignableTurret;
  return c;
}

// "TURRET" for a turret (kind not 0), "DEFAULT" for an internal system.
bool PutLocation(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Any non-zero kind, negative included, counts as a turret.
  out += row.Item.Parm(sp::kKind) != 0 ? "TURRET" : "DEFAULT";
  return true;
}

// ---- Sensor.txt ------------------------------------------------------------

constexpr std::string_view kSensorKinds[] = {"STANDARD", "STANDARD", "INDIRECT CB", "VTOL INTERCEPT", "VTOL CB",
                                             "SUPER"};

bool PutSensorLocation(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += row.Item.Parm(sp::kKind) == 0 ? "DEFAULT" : "TURRET";
  return true;
}
bool PutSensorKind(const StatsRow& row, const StatsColumn&, std::string& out) {
  std::int32_t k = row.Item.Parm(sp::kKind);
  // Kind 0 writes "STANDARD" as kind 1 does, and so does a kind outside 0 to 5. When the file is
  // read back, field 12 tells them apart.
  out += k >= 0 && k <= 5 ? kSensorKinds[k] : "STANDARD";
  return true;
}
// Column 12 "DEFAULT" makes an internal sensor; otherwise column 13 names
// the turret's kind.
int TakeSensorKind(ItemRecord& item, const StatsCell& cell) {
  // cell.Cols[11] is field 12, the location. "DEFAULT" makes the sensor internal whatever field 13
  // says.
  if (EqualsNoCase(cell.Cols[11], "DEFAULT")) {
    item.SetParm(sp::kKind, 0);
    return 0;
  }
  // The search starts at 1, so "STANDARD" reads as kind 1, never 0.
  for (int k = 1; k <= 5; ++k) {
    if (EqualsNoCase(cell.Text, kSensorKinds[k])) {
      item.SetParm(sp::kKind, k);
      return 0;
    }
  }
  // An unknown kind word gets a notice and kind 1. The hook still returns 0, so reading continues.
  stats_read::Notice(cell.Context, "Invalid sensor type for " + item.ID + ".  Default sensor type has been assumed.");
  item.SetParm(sp::kKind, 1);
  return 0;
}

const StatsColumn kSensorColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", sp::kCost),
    /*  4 */ Parm("build points", sp::kBuildPoints),
    /*  5 */ Parm("weight", sp::kWeight),
    /*  6 */ Parm("hit points", sp::kHitPoints),
    /*  7 */ Parm("system points", sp::kSystemPoints),
    /*  8 */ Parm("durability", sp::kDurability),
    /*  9 */ Stri("turret GFX", ss::kModel),
    /* 10 */ Stri("mount GFX", ss::kMountModel),
    /* 11 */ Parm("range", sp::kSensorRange),
    /* 12 */ Special("location", PutSensorLocation),
    /* 13 */ Special("sensor kind", PutSensorKind, TakeSensorKind),
    /* 14 */ Fixed("unused", "0"),
    /* 15 */ Parm("power", sp::kSensorPower),
    /* 16 */ DesignableTurret(),
};

// ---- ECM.txt ---------------------------------------------------------------

int TakeEcmLocation(ItemRecord& item, const StatsCell& cell) {
  // Any word other than "DEFAULT" (case ignored) reads as turret kind 1.
  item.SetParm(sp::kKind, EqualsNoCase(cell.Text, "DEFAULT") ? 0 : 1);
  return 0;
}

const StatsColumn kEcmColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", sp::kCost),
    /*  4 */ Parm("build points", sp::kBuildPoints),
    /*  5 */ Parm("weight", sp::kWeight),
    /*  6 */ Parm("hit points", sp::kHitPoints),
    /*  7 */ Parm("system points", sp::kSystemPoints),
    /*  8 */ Parm("durability", sp::kDurability),
    /*  9 */ Stri("turret GFX", ss::kModel),
    /* 10 */ Stri("mount GFX", ss::kMountModel),
    /* 11 */ Special("location", PutLocation, TakeEcmLocation),
    /* 12 */ Parm("ECM power", sp::kEcmPower),
    /* 13 */ DesignableTurret(),
};

// ---- Repair.txt ------------------------------------------------------------

int TakeRepairLocation(ItemRecord& item, const StatsCell& cell) {
  // Repair turrets default the other way: only "TURRET" reads as a turret, and any other word is
  // internal.
  item.SetParm(sp::kKind, EqualsNoCase(cell.Text, "TURRET") ? 1 : 0);
  return 0;
}

const StatsColumn kRepairColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", sp::kCost),
    /*  4 */ Parm("build points", sp::kBuildPoints),
    /*  5 */ Parm("weight", sp::kWeight),
    /*  6 */ Parm("hit points", sp::kHitPoints),
    /*  7 */ Parm("system points", sp::kSystemPoints),
    /*  8 */ Parm("durability", sp::kDurability),
    /*  9 */ Special("location", PutLocation, TakeRepairLocation),
    /* 10 */ Stri("turret GFX", ss::kModel),
    /* 11 */ Stri("mount GFX", ss::kMountModel),
    /* 12 */ Parm("repair points", sp::kRepairPoints),
    /* 13 */ Parm("repair time", sp::kRepairTime),
    /* 14 */ DesignableTurret(),
};

// ---- Construction.txt ------------------------------------------------------

const StatsColumn kConstructionColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", sp::kCost),
    /*  4 */ Parm("build points", sp::kBuildPoints),
    /*  5 */ Parm("weight", sp::kWeight),
    /*  6 */ Parm("hit points", sp::kHitPoints),
    /*  7 */ Parm("system points", sp::kSystemPoints),
    /*  8 */ Parm("durability", sp::kDurability),
    /*  9 */ Stri("turret GFX", ss::kModel),
    /* 10 */ Stri("mount GFX", ss::kMountModel),
    /* 11 */ Parm("construction points", sp::kBuildRate),
    /* 12 */ TextFlag("designable", kFlagDesignable),
};

// ---- Readers ---------------------------------------------------------------

StatsReadResult ReadSensors(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // The ECM file is read only when the sensor read succeeds. Names are applied to both families in
  // either case.
  StatsReadResult r = StatsFileReader::CheckRequired(SystemsStats::SensorsReader(), files);
  if (!r.Ok()) return r;
  r = StatsFileReader::ReadItems(SystemsStats::SensorFile(), data, *files.Text("Sensor.txt"), "ZNULLSENSOR", env);
  if (r.Ok()) r = StatsFileReader::ReadItems(SystemsStats::EcmFile(), data, *files.Text("ECM.txt"), "ZNULLECM", env);
  StatsFileReader::ApplyNames(data, {Family::Sensors, Family::ECMs}, files, env);
  return r;
}

StatsReadResult ReadRepairs(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  StatsReadResult r = StatsFileReader::CheckRequired(SystemsStats::RepairsReader(), files);
  if (!r.Ok()) return r;
  // Construction.txt is read before Repair.txt, and Repair.txt only when the first read succeeds.
  r = StatsFileReader::ReadItems(SystemsStats::ConstructionFile(), data, *files.Text("Construction.txt"),
                                 "ZNULLCONSTRUCT", env);
  if (r.Ok()) {
    r = StatsFileReader::ReadItems(SystemsStats::RepairFile(), data, *files.Text("Repair.txt"), "ZNULLREPAIR", env);
  }
  StatsFileReader::ApplyNames(data, {Family::Repairs, Family::Trucks}, files, env);
  return r;
}

}  // namespace

const StatsFile& SystemsStats::BrainFile() {
  // Each file description is a function-local static, built once on first use.
  static const StatsFile f{"Brain.txt", Family::Commanders, "commander", kBrainColumns};
  return f;
}
const StatsFile& SystemsStats::SensorFile() {
  static const StatsFile f{"Sensor.txt", Family::Sensors, "sensor", kSensorColumns};
  return f;
}
const StatsFile& SystemsStats::EcmFile() {
  static const StatsFile f{"ECM.txt", Family::ECMs, "ECM", kEcmColumns};
  return f;
}
const StatsFile& SystemsStats::RepairFile() {
  static const StatsFile f{"Repair.txt", Family::Repairs, "repair turret", kRepairColumns};
  return f;
}
const StatsFile& SystemsStats::ConstructionFile() {
  static const StatsFile f{"Construction.txt", Family::Trucks, "construction turret", kConstructionColumns};
  return f;
}

StatsStepDesc SystemsStats::CommandersStep() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Commander Data";
  s.Label = "Commander data";
  s.Title = "Compiling commanders data";
  s.Deciders = {Family::Commanders};
  // The null commander is written even when excluded, and it is written as NullBrainLine's fixed
  // text.
  s.Files = {{.Name = "Brain.txt", .File = &BrainFile(), .AlwaysWritten = "ZNULLBRAIN", .FixedLine = NullBrainLine,
              .ItemStep = "CompileWDG: Commander (", .Dots = StatsDots::BySlot}};
  return s;
}

StatsStepDesc SystemsStats::SensorsStep() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Sensors Data";
  s.Label = "Sensor data";
  s.Title = "Compiling sensors data";
  // A customised item of either family makes the step write both files.
  s.Deciders = {Family::Sensors, Family::ECMs};
  s.Files = {{.Name = "Sensor.txt", .File = &SensorFile(), .ItemStep = "CompileWDG: Sensor Item ("},
             {.Name = "ECM.txt", .File = &EcmFile(), .ItemStep = "CompileWDG: ECM Item ("}};
  return s;
}

StatsStepDesc SystemsStats::RepairsStep() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Repairs Data";
  s.Label = "Repair data";
  s.Title = "Compiling repair & truck data";
  // A customised repair turret or truck turret makes the step write both Repair.txt and
  // Construction.txt.
  s.Deciders = {Family::Repairs, Family::Trucks};
  s.Files = {{.Name = "Repair.txt", .File = &RepairFile(), .ItemStep = "CompileWDG: Repair Item ("},
             {.Name = "Construction.txt", .File = &ConstructionFile(), .ItemStep = "CompileWDG: Construction Item ("}};
  return s;
}

const StatsReaderDesc& SystemsStats::SensorsReader() {
  // Names.txt is marked false, so it is not checked as required.
  static const StatsReaderDesc r{"Sensors and ECMs", {{"Sensor.txt"}, {"ECM.txt"}, {"Names.txt", false}}, ReadSensors};
  return r;
}

const StatsReaderDesc& SystemsStats::RepairsReader() {
  static const StatsReaderDesc r{
      "Repair and construction turrets", {{"Repair.txt"}, {"Construction.txt"}, {"Names.txt", false}}, ReadRepairs};
  return r;
}

}  // namespace qlmw
