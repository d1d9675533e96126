/*
 * Describes Structures.txt and its two companion files as column tables, with hooks that convert
 * structure fields to and from game text. Put hooks append a row's text to the output and return
 * whether they wrote it. Take hooks set fields from a read cell and return 0 or an error number.
 * Step() plans the three files for the compile. The reader first maps the companion files by
 * structure ID, so that each Structures.txt line can be linked to its weapon and function while it
 * is read.
 */
#include "compile/StructuresStats.h"

#include <unordered_map>

#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/FunctionsStats.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/StatsLine.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"

namespace qlmw {
namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;
using namespace stats_col;

// These are the values of the turret-family parameter. PutSystem and TakeSystem also cast them to
// Family, so the sensor and ECM numbers double as those families' Family values.
constexpr int kWeaponTurret = 1, kSensorTurret = 2, kEcmTurret = 3;

int TurretKind(const ItemRecord& s) { return s.Parm(sp::kTurretFamily); }

bool PutType(const StatsRow& row, const StatsColumn& c, std::string& out) {
  // The demolish order always writes the game word, whatever its stored type.
  if (row.Item.ID == kDemolishStructureID) {
    out += kDemolishGameWord;
    return true;
  }
  std::string_view w = VocabText(c.Words, row.Item.Parm(sp::kType));
  // A type index with no word in the vocabulary leaves the column unwritten and reports false.
  if (w.empty()) return false;
  out += w;
  return true;
}
// "DEMOLISH" reads as -1; an unknown word leaves the type as it was.
int TakeType(ItemRecord& item, const StatsCell& cell) {
  if (EqualsNoCase(cell.Text, kDemolishGameWord)) {
    item.SetParm(sp::kType, -1);
    return 0;
  }
  int t = VocabIndex(cell.Column.Words, cell.Text, true);
  // A negative index means the word is unknown, so the stored type stays as it was.
  if (t >= 0) item.SetParm(sp::kType, t);
  return 0;
}

int TakeArmour(ItemRecord& item, const StatsCell& cell) {
  int a = VocabIndex(ArmourGame(), cell.Text, true);
  // An armour word not in the game's list falls back to armour type 1.
  item.SetParm(sp::kArmourType, a < 0 ? 1 : a);
  return 0;
}

bool PutAtLeastOne(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::int32_t v = row.Item.Parm(c.Index);
  // Only the written value is raised; for example, a stored cost of 0 or -5 is written as "1", and
  // the item keeps its own value.
  stats_put::Number(v < 1 ? 1 : v, out);
  return true;
}
StatsColumn AtLeastOne(std::string_view title, int parm) {
  StatsColumn c = Parm(title, parm);
  c.Put = PutAtLeastOne;
  return c;
}

// Columns 19 and 20: the turret when it is an ECM (sensor), else the
// secondary ECM (sensor); either only when the mod has it, else the null ID.
template <int Kind, int SecondaryStri>
bool PutSystem(const StatsRow& row, const StatsColumn& c, std::string& out) {
  // The turret ID is used when the turret is of this column's kind, else the secondary system. For
  // example, a structure with a sensor turret writes that turret in column 20 and its secondary
  // ECM in column 19.
  const std::string& id = TurretKind(row.Item) == Kind ? row.Item.Stri(ss::kTurret) : row.Item.Stri(SecondaryStri);
  // An ID not found in the mod is written as the column's null ID, which System() stores in the
  // column's Text.
  out += stats_find::Item(row, static_cast<Family>(Kind), id) ? std::string_view(id) : c.Text;
  return true;
}
// "0" names no system; a turret becomes the structure's turret, an internal
// system its secondary one, an unknown ID gets a notice.
template <int Kind, int SecondaryStri>
int TakeSystem(ItemRecord& item, const StatsCell& cell) {
  // The secondary system is reset to the null ID first, so "0" or an unknown ID leaves no stale
  // secondary system.
  item.SetStri(SecondaryStri, std::string(cell.Column.Text));
  if (cell.Text == "0") return 0;
  const ItemRecord* found = stats_find::Item(cell.Context, static_cast<Family>(Kind), cell.Text);
  // A found system whose kind is 1 or above is a turret, so it also sets the turret family; a
  // kind-0 system is internal.
  if (found && found->Parm(system_parm::kKind) >= 1) {
    item.SetParm(sp::kTurretFamily, Kind);
    item.SetStri(ss::kTurret, std::string(cell.Text));
  } else if (found) {
    item.SetStri(SecondaryStri, std::string(cell.Text));
  } else {
    std::string w = Kind == kEcmTurret ? "ECM" : "sensor";
    // The notice does not stop the read: the function still returns 0, and the secondary system
    // stays at the null ID.
    stats_read::Notice(cell.Context, "Unable to load " + w + " data (" + std::string(cell.Text) +
                                         ") for structure \"" + item.ID + "\".  Please make sure that the "
                                         "corresponding " + w + " data has been loaded (rebuild if necessary).");
  }
  return 0;
}
StatsColumn System(std::string_view title, ColumnPut put, ColumnTake take, std::string_view nullId) {
  StatsColumn c = Special(title, put, take);
  c.Text = nullId;
  return c;
}

bool PutHasTurret(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Any positive turret kind (weapon, sensor or ECM) writes "1".
  out += TurretKind(row.Item) > 0 ? '1' : '0';
  return true;
}

// Walls, corner walls and defences have no base model.
bool PutBaseModel(const StatsRow& row, const StatsColumn&, std::string& out) {
  std::int32_t t = row.Item.Parm(sp::kType);
  if (t >= 1 && t <= 3) {
    out += '0';
  } else {
    // Other types write whatever base model string the item holds.
    out += row.Item.Stri(ss::kBaseModel);
  }
  return true;
}

bool HasFunction(const StatsRow& row) {
  return stats_find::Item(row, Family::Functions, row.Item.Stri(ss::kFunction)) != nullptr;
}
// Only a weapon after the null weapon counts.
bool HasWeapon(const StatsRow& row) {
  if (TurretKind(row.Item) != kWeaponTurret) return false;
  // A structure with a sensor or ECM turret has no weapon here, even though its turret field is
  // set.
  return stats_find::Slot(row, Family::Weapons, row.Item.Stri(ss::kTurret)) > 1;
}
bool PutFunctionCount(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The count is 0 or 1, because a structure holds one function ID.
  out += HasFunction(row) ? '1' : '0';
  return true;
}
bool PutWeaponCount(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += HasWeapon(row) ? '1' : '0';
  return true;
}

StatsColumn TypeColumn() {
  StatsColumn c = Special("type", PutType, TakeType);
  c.Words = StructureTypeGame();
  return c;
}

// The entries follow the file's field order. The reader's link hook reads fields 24 and 25 as
// cols[23] and cols[24].
const StatsColumn kStructureColumns[] = {
    /*  1 */ Id(),
    /*  2 */ TypeColumn(),
    /*  3 */ Tech(),
    /*  4 */ [] {
      StatsColumn c = Word("armour type", sp::kArmourType, ArmourGame());
      c.Take = TakeArmour;
      return c;
    }(),
    /*  5 */ Parm("misc", sp::kMisc),
    /*  6 */ Parm("width", sp::kWidth),
    /*  7 */ Parm("breadth", sp::kBreadth),
    /*  8 */ Fixed("foundation", "Concrete"),
    /*  9 */ AtLeastOne("build points", sp::kBuildPoints),
    /* 10 */ Parm("height", sp::kHeight),
    /* 11 */ Parm("armour", sp::kArmour),
    /* 12 */ Parm("durability", sp::kDurability),
    /* 13 */ Parm("game value 12", sp::kGameValue12),
    /* 14 */ AtLeastOne("cost", sp::kCost),
    /* 15 */ Parm("game value 14", sp::kGameValue14),
    /* 16 */ Parm("resistance", sp::kResistance),
    /* 17 */ Parm("quantity limit", sp::kLimit),
    /* 18 */ Parm("diameter", sp::kDiameter),
    /* 19 */ System("ECM", PutSystem<kEcmTurret, ss::kEcm>, TakeSystem<kEcmTurret, ss::kEcm>, "ZNULLECM"),
    /* 20 */ System("sensor", PutSystem<kSensorTurret, ss::kSensor>, TakeSystem<kSensorTurret, ss::kSensor>,
                    "ZNULLSENSOR"),
    /* 21 */ Special("has a turret", PutHasTurret),
    /* 22 */ Stri("structure GFX", ss::kModel),
    /* 23 */ [] {
      StatsColumn c = Stri("base GFX", ss::kBaseModel);
      c.Put = PutBaseModel;
      return c;
    }(),
    /* 24 */ Special("functions", PutFunctionCount),
    /* 25 */ Special("weapons", PutWeaponCount),
};

// ---- StructureWeapons.txt and StructureFunctions.txt -----------------------

bool PutWeaponNumber(const StatsRow& row, const StatsColumn&, std::string& out) {
  // row.Line is the line's index among the lines written, from 0. So the first structure with a
  // weapon gets 1 and the third gets 3.
  stats_put::Number(row.Line + 1, out);
  return true;
}
bool PutFunctionNumber(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Function lines run from 201: the first gets 201 and the second 202.
  stats_put::Number(row.Line + 201, out);
  return true;
}

const StatsColumn kWeaponColumns[] = {
    /* 1 */ Id(),
    /* 2 */ Stri("weapon", ss::kTurret),
    /* 3 */ Special("number", PutWeaponNumber),
};
const StatsColumn kFunctionColumns[] = {
    /* 1 */ Id(),
    /* 2 */ Stri("function", ss::kFunction),
    /* 3 */ Special("number", PutFunctionNumber),
};

// ---- Reader ----------------------------------------------------------------

// The second field of the first line of a file whose first field is the
// key, for every key.
std::unordered_map<std::string, std::string> SecondFields(const std::string& text) {
  std::unordered_map<std::string, std::string> second;
  for (const std::string& line : SplitLines(text)) {
    std::vector<std::string_view> cols = StatsLine::Split(line);
    // try_emplace keeps the first line for a key. A line with fewer than two fields is ignored.
    if (cols.size() >= 2) second.try_emplace(std::string(cols[0]), std::string(cols[1]));
  }
  return second;
}

StatsReadResult ReadStructures(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // The required files are checked before anything is read, so a missing file returns with the
  // data set untouched.
  StatsReadResult r = StatsFileReader::CheckRequired(StructuresStats::Reader(), files);
  if (!r.Ok()) return r;
  const auto weapons = SecondFields(*files.Text("StructureWeapons.txt"));
  const auto functions = SecondFields(*files.Text("StructureFunctions.txt"));
  auto links = [&](ItemRecord& s, const std::vector<std::string_view>& cols) {
    // A field-24 count other than "0" links the function. A structure missing from
    // StructureFunctions.txt gets an empty function ID.
    if (cols.size() > 23 && cols[23] != "0") {
      auto it = functions.find(s.ID);
      s.SetStri(ss::kFunction, it == functions.end() ? std::string() : it->second);
    }
    if (cols.size() > 24 && cols[24] != "0") {
      auto it = weapons.find(s.ID);
      // A weapon count with no matching StructureWeapons.txt line leaves the turret fields as the
      // columns set them.
      if (it != weapons.end()) {
        s.SetParm(sp::kTurretFamily, kWeaponTurret);
        s.SetStri(ss::kTurret, it->second);
      }
    }
  };
  // The demolish ID is passed to the item reader as the family's null ID.
  r = StatsFileReader::ReadItems(StructuresStats::StructuresFile(), data, *files.Text("Structures.txt"),
                                 kDemolishStructureID, env, links);
  // Functions.txt is read only when it is present and the structures read succeeded.
  if (r.Ok() && files.Text("Functions.txt")) r = FunctionsStats::ReadFunctions(data, files, env);
  // Names are applied even after a failed read, but the earlier result is still returned.
  StatsFileReader::ApplyNames(data, {Family::Structures}, files, env);
  return r;
}

}  // namespace

const StatsFile& StructuresStats::StructuresFile() {
  // The function-local static is built on the first call, so the reference stays valid for the
  // whole run.
  static const StatsFile f{"Structures.txt", Family::Structures, "structure", kStructureColumns};
  return f;
}
const StatsFile& StructuresStats::WeaponsFile() {
  static const StatsFile f{"StructureWeapons.txt", Family::Structures, "structure", kWeaponColumns};
  return f;
}
const StatsFile& StructuresStats::FunctionsFile() {
  static const StatsFile f{"StructureFunctions.txt", Family::Structures, "structure", kFunctionColumns};
  return f;
}

StatsStepDesc StructuresStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Structure Data";
  s.Label = "Structure data";
  s.Title = "Compiling structure data";
  s.DoneText = "...done!";
  s.Deciders = {Family::Structures};
  // The demolish order is the game's own: it is written even when excluded.
  s.Files = {{.Name = "Structures.txt", .File = &StructuresFile(), .AlwaysWritten = kDemolishStructureID,
              .ItemStep = "CompileWDG: Structure (", .Dots = StatsDots::BySlot},
             {.Name = "StructureWeapons.txt", .File = &WeaponsFile(), .Include = HasWeapon,
              .ItemStep = "CompileWDG: Structure ("},
             {.Name = "StructureFunctions.txt", .File = &FunctionsFile(), .Include = HasFunction,
              .ItemStep = "CompileWDG: Structure ("}};
  return s;
}

const StatsReaderDesc& StructuresStats::Reader() {
  // The three stats files are listed without flags and are checked by CheckRequired; the entries
  // marked false are not.
  static const StatsReaderDesc r{"Structures",
                                 {{"Structures.txt"},
                                  {"StructureWeapons.txt"},
                                  {"StructureFunctions.txt"},
                                  {"Names.txt", false},
                                  {"Functions.txt", false},
                                  {"Upgrades.txt", false, true}},
                                 ReadStructures};
  return r;
}

}  // namespace qlmw
