/*
 * Unit templates are written to Templates.txt and AssignWeapons.txt and read back from them. Each
 * entry of kTemplateColumns pairs a put function, used when compiling, with a take function, used
 * when reading; a system column also keeps its family's null ID as its Text, and both sides fall
 * back to that ID. Step writes Templates.txt for every template, and AssignWeapons.txt only for
 * templates that CarriesWeapon accepts. ReadTemplates first maps each template to its weapon from
 * assignWeapons.txt. It then reads Templates.txt through the column takes, with a per-line hook
 * that turns the weapons count into a weapon turret, and applies Names.txt last.
 */
#include "compile/TemplatesStats.h"

#include <unordered_map>

#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/ItemIndex.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/StatsLine.h"
#include "model/BodyFields.h"
#include "model/SystemFields.h"

namespace qlmw {
namespace {

namespace tp = template_parm;
namespace ts = template_stri;
using namespace stats_col;

// These values are stored in the template's turret-family parm and are also cast straight to
// Family for lookups.
constexpr int kWeapon = 1, kSensor = 2, kEcm = 3, kRepair = 4, kTruck = 5, kCommander = 6;

int TurretKind(const ItemRecord& t) { return t.Parm(tp::kTurretFamily); }

// The turret ID when the template's turret is of that kind and in the mod.
const ItemRecord* TurretOfKind(const StatsRow& row, int kind) {
  // The turret counts only when it is of the asked kind and stats_find::Item finds it; otherwise
  // the result is nullptr.
  if (TurretKind(row.Item) != kind) return nullptr;
  return stats_find::Item(row, static_cast<Family>(kind), row.Item.Stri(ts::kTurret));
}

// The ID written for a system slot: the turret when it is of the column's
// kind, else the internal system; either only when the mod has it, else the
// family's null ID.
template <int Kind, int InternalStri>
bool PutSystem(const StatsRow& row, const StatsColumn& c, std::string& out) {
  // The ID is the turret when its kind matches. Otherwise it is the internal slot's text when the
  // column has one (InternalStri is not 0), else the null ID; the commander and construction
  // columns use 0, so a weapon template writes "ZNULLBRAIN" and "ZNULLCONSTRUCT".
  std::string_view id = TurretKind(row.Item) == Kind ? std::string_view(row.Item.Stri(ts::kTurret))
                        : InternalStri               ? std::string_view(row.Item.Stri(InternalStri))
                                                     : c.Text;
  // An ID the mod lacks falls back to the null ID: an internal ECM missing from the mod is written
  // as "ZNULLECM".
  out += stats_find::Item(row, static_cast<Family>(Kind), id) ? id : c.Text;
  return true;
}

bool PutNumber(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The offset of 101 gives the numbering from 101 in write order.
  stats_put::Number(101 + row.Line, out);
  return true;
}

bool PutUnitKind(const StatsRow& row, const StatsColumn&, std::string& out) {
  // TakeUnitKind reads "ZNULLDROID" back as type 1, since it treats any unknown word as a vehicle.
  if (row.Item.ID == "ZNULLDESIGN") {
    out += "ZNULLDROID";
    return true;
  }
  switch (row.Item.Parm(tp::kUnitType)) {
    case 0: out += "PERSON"; break;
    // Cyborgs split by turret kind, and TakeUnitKind reads all three cyborg words back as type 2.
    case 2:
      out += TurretKind(row.Item) == kRepair ? "CYBORG_REPAIR" : TurretKind(row.Item) == kTruck ? "CYBORG_CONSTRUCT"
                                                                                                 : "CYBORG";
      break;
    case 3: out += "CYBORG_SUPER"; break;
    case 4: out += "TRANSPORTER"; break;
    // Type 1 and any out-of-range type are written as "DROID".
    default: out += "DROID"; break;
  }
  return true;
}

// The weapon a template carries: its weapon turret, or its commander's weapon.
const std::string* CarriedWeapon(const StatsRow& row) {
  // A weapon turret counts only when the mod has it. For a commander, only the commander has to be
  // in the mod; its weapon text is then used as it stands.
  if (TurretOfKind(row, kWeapon)) return &row.Item.Stri(ts::kTurret);
  if (const ItemRecord* c = TurretOfKind(row, kCommander)) return &c->Stri(commander_stri::kWeapon);
  return nullptr;
}
bool PutWeaponCount(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The weapons column holds only 0 or 1; the reader's hook turns a non-zero count into the weapon
  // turret.
  out += CarriedWeapon(row) ? '1' : '0';
  return true;
}

// ---- Reading ---------------------------------------------------------------

// Columns 4 and 5 name a commander or construction turret unless they hold
// the null ID.
template <int Kind>
int TakeTurret(ItemRecord& item, const StatsCell& cell) {
  // A cell holding the column's null ID leaves the template untouched; any other text makes it the
  // turret of this kind.
  if (cell.Text != cell.Column.Text) {
    item.SetParm(tp::kTurretFamily, Kind);
    item.SetStri(ts::kTurret, std::string(cell.Text));
  }
  return 0;
}

// ECM, repair and sensor columns are looked up among the data set's systems:
// a turret becomes the template's turret, an internal system fills its slot,
// an unknown ID leaves the slot empty (the null ID) with a notice.
template <int Kind, int InternalStri>
int TakeSystem(ItemRecord& item, const StatsCell& cell) {
  // This is indexed by Kind (2 to 4) for the notice text; slots 0 and 1 are never used.
  static constexpr std::string_view kWords[] = {"", "", "sensor", "ECM", "repair"};
  const ItemRecord* found = stats_find::Item(cell.Context, static_cast<Family>(Kind), cell.Text);
  // A system whose kind parm is at least 1 is a turret: its slot keeps the null ID and the system
  // becomes the template's turret.
  if (found && found->Parm(system_parm::kKind) >= 1) {
    item.SetStri(InternalStri, std::string(cell.Column.Text));
    item.SetParm(tp::kTurretFamily, Kind);
    item.SetStri(ts::kTurret, std::string(cell.Text));
  } else if (found) {
    item.SetStri(InternalStri, std::string(cell.Text));
  } else {
    // An ID the data set lacks is reported, and the slot gets the null ID, so the template still
    // loads.
    std::string w(kWords[Kind]);
    stats_read::Notice(cell.Context, "Unable to load " + w + " data (" + std::string(cell.Text) +
                                         ") for unit template \"" + item.ID + "\".  Please make sure that the "
                                         "corresponding " + w + " data has been loaded (rebuild if necessary).");
    item.SetStri(InternalStri, std::string(cell.Column.Text));
  }
  return 0;
}

int TakeUnitKind(ItemRecord& item, const StatsCell& cell) {
  std::string k = ToUpperAscii(cell.Text);
  // The match ignores case. Any other word, including "DROID" and "ZNULLDROID", gives type 1.
  int type = k == "PERSON" ? 0
             : (k == "CYBORG" || k == "CYBORG_CONSTRUCT" || k == "CYBORG_REPAIR") ? 2
             : k == "CYBORG_SUPER" ? 3
             : k == "TRANSPORTER" ? 4
                                   : 1;
  item.SetParm(tp::kUnitType, type);
  return 0;
}

// The null ID is kept in the column's Text, which PutSystem writes as its fallback and TakeTurret
// and TakeSystem compare against.
StatsColumn System(std::string_view title, ColumnPut put, ColumnTake take, std::string_view nullId) {
  StatsColumn c = Special(title, put, take);
  c.Text = nullId;
  return c;
}

const StatsColumn kTemplateColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Special("number", PutNumber),
    /*  3 */ Stri("chassis", ts::kChassis),
    /*  4 */ System("commander", PutSystem<kCommander, 0>, TakeTurret<kCommander>, "ZNULLBRAIN"),
    /*  5 */ System("construction turret", PutSystem<kTruck, 0>, TakeTurret<kTruck>, "ZNULLCONSTRUCT"),
    /*  6 */ System("ECM", PutSystem<kEcm, ts::kEcm>, TakeSystem<kEcm, ts::kEcm>, "ZNULLECM"),
    /*  7 */ Parm("player", tp::kSide),
    /*  8 */ Stri("propulsion", ts::kPropulsion),
    /*  9 */ System("repair system", PutSystem<kRepair, ts::kRepair>, TakeSystem<kRepair, ts::kRepair>, "ZNULLREPAIR"),
    /* 10 */ Special("unit kind", PutUnitKind, TakeUnitKind),
    /* 11 */ System("sensor", PutSystem<kSensor, ts::kSensor>, TakeSystem<kSensor, ts::kSensor>, "ZNULLSENSOR"),
    /* 12 */ Special("weapons", PutWeaponCount),
};

// ---- AssignWeapons.txt -----------------------------------------------------

bool PutCarriedWeapon(const StatsRow& row, const StatsColumn&, std::string& out) {
  const std::string* w = CarriedWeapon(row);
  // Nothing is appended when there is no weapon; Step leaves such templates out of
  // AssignWeapons.txt through CarriesWeapon.
  if (w) out += *w;
  return true;
}

const StatsColumn kAssignColumns[] = {
    /* 1 */ Id(),
    /* 2 */ Special("weapon", PutCarriedWeapon),
    /* 3 */ Parm("player", tp::kSide),
};

bool CarriesWeapon(const StatsRow& row) { return CarriedWeapon(row) != nullptr; }

// ---- Reader ----------------------------------------------------------------

StatsReadResult ReadTemplates(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // When required files are missing, the reader stops before reading anything.
  StatsReadResult r = StatsFileReader::CheckRequired(TemplatesStats::Reader(), files);
  if (!r.Ok()) return r;
  // Each template's weapon: the last assignWeapons.txt record naming it.
  std::unordered_map<std::string, std::string> weaponOf;
  // Later lines overwrite earlier ones, so the last record for a template wins; a line with fewer
  // than two columns is skipped.
  for (const std::string& line : SplitLines(*files.Text("assignWeapons.txt"))) {
    std::vector<std::string_view> cols = StatsLine::Split(line);
    if (cols.size() >= 2) weaponOf[std::string(cols[0])] = std::string(cols[1]);
  }
  auto weapons = [&](ItemRecord& t, const std::vector<std::string_view>& cols) {
    std::int32_t n = 0;
    // The weapons count is column 12. A line that lacks it, or has an unreadable or zero count,
    // keeps the turret taken from the columns.
    if (cols.size() < 12 || stats_take::Number(cols[11], n) != 0 || n == 0) return;
    // A commander turret's line names the commander's weapon: the turret
    // stays the commander.
    if (t.Parm(tp::kTurretFamily) == kCommander) return;
    auto it = weaponOf.find(t.ID);
    if (it == weaponOf.end()) return;
    // For example, a line with count 1 for template "T", with assignWeapons.txt mapping "T" to
    // "W", gives T a weapon turret "W".
    t.SetParm(tp::kTurretFamily, kWeapon);
    t.SetStri(ts::kTurret, it->second);
  };
  // "ZNULLDESIGN" is the null item placed at slot 1 of the template list.
  r = StatsFileReader::ReadItems(TemplatesStats::TemplatesFile(), data, *files.Text("Templates.txt"), "ZNULLDESIGN",
                                 env, weapons);
  // Names are applied only after all items exist; the result returned is the one from ReadItems.
  StatsFileReader::ApplyNames(data, {Family::Templates}, files, env);
  return r;
}

}  // namespace

const StatsFile& TemplatesStats::TemplatesFile() {
  // The static is built once, on the first call, and shared after that.
  static const StatsFile f{"Templates.txt", Family::Templates, "unit template", kTemplateColumns};
  return f;
}

const StatsFile& TemplatesStats::AssignWeaponsFile() {
  static const StatsFile f{"AssignWeapons.txt", Family::Templates, "unit template", kAssignColumns};
  return f;
}

StatsStepDesc TemplatesStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Unit Template Data";
  s.Label = "Unit template data";
  s.Title = "Compiling unit template data";
  s.Deciders = {Family::Templates};
  // Templates.txt prints progress dots per slot, while AssignWeapons.txt is filtered by
  // CarriesWeapon.
  s.Files = {{.Name = "Templates.txt", .File = &TemplatesFile(), .ItemStep = "CompileWDG: Unit (",
              .Dots = StatsDots::BySlot},
             {.Name = "AssignWeapons.txt", .File = &AssignWeaponsFile(), .Include = CarriesWeapon,
              .ItemStep = "CompileWDG: Unit ("}};
  return s;
}

const StatsReaderDesc& TemplatesStats::Reader() {
  static const StatsReaderDesc r{
      "Unit templates", {{"Templates.txt"}, {"assignWeapons.txt"}, {"Names.txt", false}}, ReadTemplates};
  return r;
}

}  // namespace qlmw
