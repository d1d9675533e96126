/*
 * Describes Functions.txt, where each line's columns depend on the function type named in its
 * first field, and uses those layouts to write and read functions. Layouts builds one StatsFile
 * per type. TypeFile and LayoutOfLine pick a layout by type number or by a line's leading word,
 * and Step writes each item through LayoutOf. With the sorted-functions mod option, upgrade
 * functions go to Upgrades.txt, and reading appends that file's functions after those of
 * Functions.txt.
 */
#include "compile/FunctionsStats.h"

#include <array>

#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/StatsLine.h"
#include "compile/WdgOptionFlags.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

using namespace stats_col;

// Entry 0 is empty so that value k's title sits at index k, for k from 1 to 8.
constexpr std::string_view kValueTitles[] = {"", "value 1", "value 2", "value 3", "value 4",
                                             "value 5", "value 6", "value 7", "value 8"};

// Value k of the function, as it stands.
StatsColumn Value(int k) { return Stri(kValueTitles[k], k); }

// A yes/no value is written "1" when its text reads as true: a number other
// than 0, or "True".
bool PutTruth(const StatsRow& row, const StatsColumn& c, std::string& out) {
  const std::string& v = row.Item.Stri(c.Index);
  double d = 0;
  // A number decides by being non-zero, e.g. "0.5" writes 1 and "0" writes 0; other text writes 1
  // only for "True" in any case, with surrounding spaces ignored, so "yes" writes 0.
  bool on = ParseDouble(v, d) ? d != 0 : EqualsNoCase(Trim(v), "True");
  out += on ? '1' : '0';
  return true;
}
StatsColumn Truth(int k) {
  StatsColumn c = Value(k);
  c.Put = PutTruth;
  return c;
}

// The production size: "0" light ... "3" super heavy; anything else light.
bool PutSize(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::int32_t v = 0;
  // Unparsable or out-of-range values, e.g. "7" or "-1", are written as size 0.
  if (!ParseInt32(row.Item.Stri(c.Index), v) || v < 0 || v > 3) v = 0;
  out += VocabText(ChassisSizeGame(), v);
  return true;
}
int TakeSize(ItemRecord& item, const StatsCell& cell) {
  int v = VocabIndex(ChassisSizeGame(), cell.Text, true);
  // An unknown word (index below 0) is stored as 0, so the value stays a number the writer
  // accepts.
  item.SetStri(cell.Column.Index, std::to_string(v < 0 ? 0 : v));
  return 0;
}
StatsColumn Size(int k) {
  StatsColumn c = Special("production size", PutSize, TakeSize);
  c.Index = k;
  return c;
}

// The weapon subclass an upgrade applies to, by its game name.
bool PutSubclass(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::int32_t v = 0;
  // Fails the column when the value is not a number or names no subclass.
  if (!ParseInt32(row.Item.Stri(c.Index), v)) return false;
  std::string_view w = VocabText(WeaponSubclassGame(), v);
  if (w.empty()) return false;
  out += w;
  return true;
}
int TakeSubclass(ItemRecord& item, const StatsCell& cell) {
  int v = VocabIndex(WeaponSubclassGame(), cell.Text, true);
  // An unknown subclass word leaves the stored value as it was.
  if (v >= 0) item.SetStri(cell.Column.Index, std::to_string(v));
  return 0;
}
StatsColumn Subclass(int k) {
  StatsColumn c = Special("weapon subclass", PutSubclass, TakeSubclass);
  c.Index = k;
  return c;
}

// Wall functions are numbered 52, 54, ... in the order of the file.
bool PutWallNumber(const StatsRow& row, const StatsColumn&, std::string& out) {
  // LayoutLine counts from 0 by this formula, e.g. LayoutLine 2 gives 52 + 2 * 2 = 56.
  stats_put::Number(52 + 2 * static_cast<std::int64_t>(row.LayoutLine), out);
  return true;
}

// Every layout starts with the fixed type word, which LayoutOfLine reads back, followed by the ID.
#define FUNCTION_HEAD(name) Fixed("type", name), Id(false)

const StatsColumn kResource[] = {FUNCTION_HEAD("Resource"), Value(1)};
const StatsColumn kPowerGenerator[] = {FUNCTION_HEAD("Power Generator"), Value(1), Value(2), Value(3),
                                       Value(4), Value(5), Value(6)};
const StatsColumn kResearch[] = {FUNCTION_HEAD("Research"), Value(1)};
const StatsColumn kProduction[] = {FUNCTION_HEAD("Production"), Size(1), Value(2)};
const StatsColumn kRepairDroid[] = {FUNCTION_HEAD("Repair Droid"), Value(1)};
const StatsColumn kReArm[] = {FUNCTION_HEAD("ReArm"), Value(1)};
const StatsColumn kWall[] = {FUNCTION_HEAD("Wall Function"), Value(1), Special("wall number", PutWallNumber)};
const StatsColumn kPowerUpgrade[] = {FUNCTION_HEAD("Power Upgrade"), Value(1)};
const StatsColumn kResearchUpgrade[] = {FUNCTION_HEAD("Research Upgrade"), Value(1)};
const StatsColumn kProductionUpgrade[] = {FUNCTION_HEAD("Production Upgrade"), Truth(1), Truth(2), Truth(3), Value(4)};
const StatsColumn kRepairUpgrade[] = {FUNCTION_HEAD("Repair Upgrade"), Value(1)};
const StatsColumn kReArmUpgrade[] = {FUNCTION_HEAD("ReArm Upgrade"), Value(1)};
const StatsColumn kWallDefenceUpgrade[] = {FUNCTION_HEAD("WallDefence Upgrade"), Value(1), Value(2)};
const StatsColumn kStructureUpgrade[] = {FUNCTION_HEAD("Structure Upgrade"), Value(1), Value(2), Value(3)};
// Values 3 to 6 come before the yes/no values 1 and 2, so the column order differs from the value
// numbering.
const StatsColumn kVehicleBodyUpgrade[] = {FUNCTION_HEAD("VehicleBody Upgrade"), Value(3), Value(4), Value(5),
                                           Value(6), Truth(1), Truth(2)};
const StatsColumn kVehicleConstUpgrade[] = {FUNCTION_HEAD("VehicleConst Upgrade"), Value(1)};
const StatsColumn kVehicleRepairUpgrade[] = {FUNCTION_HEAD("VehicleRepair Upgrade"), Value(1)};
const StatsColumn kVehicleSensorUpgrade[] = {FUNCTION_HEAD("VehicleSensor Upgrade"), Value(1), Value(2)};
const StatsColumn kVehicleEcmUpgrade[] = {FUNCTION_HEAD("VehicleECM Upgrade"), Value(1)};
const StatsColumn kWeaponUpgrade[] = {FUNCTION_HEAD("Weapon Upgrade"), Subclass(1), Value(2), Value(3), Value(4),
                                      Value(5), Value(6), Value(7), Value(8)};

#undef FUNCTION_HEAD

const std::array<StatsFile, kFunctionTypeMax + 1>& Layouts() {
  static const std::array<StatsFile, kFunctionTypeMax + 1> files = [] {
    std::array<StatsFile, kFunctionTypeMax + 1> f{};
    // Entry 0 is empty because type 0 is not a function; the rest must follow the type numbering
    // from 1.
    const std::span<const StatsColumn> columns[] = {
        {},
        kResource,           kPowerGenerator,       kResearch,           kProduction,          kRepairDroid,
        kReArm,              kWall,                 kPowerUpgrade,       kResearchUpgrade,     kProductionUpgrade,
        kRepairUpgrade,      kReArmUpgrade,         kWallDefenceUpgrade, kStructureUpgrade,    kVehicleBodyUpgrade,
        kVehicleConstUpgrade, kVehicleRepairUpgrade, kVehicleSensorUpgrade, kVehicleEcmUpgrade, kWeaponUpgrade};
    for (int t = 1; t <= kFunctionTypeMax; ++t) {
      // All types share the file name and family and differ only in their columns; slot 0 stays a
      // default StatsFile.
      f[static_cast<std::size_t>(t)] = StatsFile{"Functions.txt", Family::Functions, "function", columns[t]};
    }
    return f;
  }();
  return files;
}

bool SortedUpgrades(const StatsRow& row) {
  // Without a compile input the option counts as off, so every function goes to Functions.txt.
  return row.Input && (row.Input->Proj().ModOptions.Flags & kWdgFlagSortedFunctions) != 0;
}
bool InFunctionsFile(const StatsRow& row) {
  // Functions.txt takes every function unless the option is on, and then only the non-upgrades.
  return !SortedUpgrades(row) || !IsUpgradeFunction(row.Item.Parm(function_parm::kType));
}
bool InUpgradesFile(const StatsRow& row) { return IsUpgradeFunction(row.Item.Parm(function_parm::kType)); }
bool UpgradesSorted(const CompileInput& input) {
  return (input.Proj().ModOptions.Flags & kWdgFlagSortedFunctions) != 0;
}

StatsReadResult ReadFunctionsFile(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  StatsReadResult r = StatsFileReader::CheckRequired(FunctionsStats::Reader(), files);
  if (!r.Ok()) return r;
  return FunctionsStats::ReadFunctions(data, files, env);
}

}  // namespace

const StatsFile* FunctionsStats::TypeFile(int type) {
  if (type < 1 || type > kFunctionTypeMax) return nullptr;
  // Type 0, negative types and values past the last type give nullptr.
  return &Layouts()[static_cast<std::size_t>(type)];
}

const StatsFile* FunctionsStats::LayoutOf(const ItemRecord& function) {
  return TypeFile(function.Parm(function_parm::kType));
}

const StatsFile* FunctionsStats::LayoutOfLine(std::string_view line) {
  // Only the text before the first comma names the type; a line with no comma is taken whole.
  return TypeFile(FunctionTypeOf(line.substr(0, line.find(','))));
}

StatsStepDesc FunctionsStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Functions Data";
  s.Label = "Functions data";
  s.Title = "Compiling functions data...";
  s.Deciders = {Family::Functions};
  // Layout supplies each item's own layout from its type, in place of the File given; Upgrades.txt
  // is written only when UpgradesSorted holds.
  s.Files = {{.Name = "Functions.txt", .File = TypeFile(1), .Include = InFunctionsFile, .Layout = LayoutOf},
             {.Name = "Upgrades.txt", .File = TypeFile(1), .When = UpgradesSorted, .Include = InUpgradesFile,
              .Layout = LayoutOf}};
  return s;
}

StatsReadResult FunctionsStats::ReadFunctions(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  StatsReadResult r;
  // Without Functions.txt the table is not reset, and Upgrades.txt is appended to whatever the
  // table held.
  if (const std::string* text = files.Text("Functions.txt")) r = ReadFunctions(data, *text, env);
  // With "Sorted Functions Data" the upgrades are in a file of their own.
  const std::string* upgrades = files.Text("Upgrades.txt");
  // Upgrades are read only after Functions.txt read cleanly.
  if (r.Ok() && upgrades) r = ReadFunctions(data, *upgrades, env, "Upgrades.txt", true);
  return r;
}

StatsReadResult FunctionsStats::ReadFunctions(DataSet& data, std::string_view text, StatsReadEnv& env,
                                              std::string_view fileName, bool append) {
  const int family = static_cast<int>(Family::Functions);
  FamilyTable& table = data.Table(family);
  if (!append) {
    // Resets the table to the null item alone, keeping IndexList in step.
    table.Items.assign(1, ItemRecord{});
    table.IndexList.assign(1, 0);
  }
  StatsReadContext context;
  context.Data = &data;
  context.Messages = env.Messages;
  StatsReadResult r;
  std::vector<std::string> lines = SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const StatsFile* layout = LayoutOfLine(lines[n]);
    // Lines whose leading word names no function type are skipped without an error.
    if (!layout) continue;
    ItemRecord f = NewRecord(family);
    // The type's defaults are set before reading, so fields the layout lacks keep them.
    InitFunction(f, FunctionTypeOf(lines[n].substr(0, lines[n].find(','))));
    int column = 0;
    if (int e = StatsLine::Read(*layout, f, lines[n], context, nullptr, &column)) {
      // Line numbers count from 1, and the column title is given only when column falls within the
      // layout; otherwise it is empty.
      r = StatsFileReader::LineError(fileName, static_cast<int>(n + 1), e, column,
                                     column > 0 && static_cast<std::size_t>(column) <= layout->Columns.size()
                                         ? layout->Columns[static_cast<std::size_t>(column - 1)].Title
                                         : std::string_view());
      // Reading stops at the first bad line, and functions read before it stay in the table.
      break;
    }
    table.Items.push_back(std::move(f));
  }
  // UsedSlots is a 16-bit count, so it is capped at 32767; it is set even after an error.
  table.UsedSlots = static_cast<std::int16_t>(std::min(table.SlotCount(), 32767));
  return r;
}

const StatsReaderDesc& FunctionsStats::Reader() {
  // Only Functions.txt is required.
  static const StatsReaderDesc r{"Functions", {{"Functions.txt"}, {"Upgrades.txt", false, true}}, ReadFunctionsFile};
  return r;
}

}  // namespace qlmw
