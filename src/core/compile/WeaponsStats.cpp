/*
 * Describes how weapons are written to and read back from Weapons.txt and WeaponSounds.txt. Each
 * file is a table of columns, and each column pairs a put function, which turns a record field
 * into file text, with a take function that reads it back. Several columns convert on the way,
 * such as the negated minimum elevation. RowOrder fixes the line order both files share and Step
 * hands the tables to the compile step. Reader's ReadWeapons rebuilds weapons from both files plus
 * Names.txt.
 */
#include "compile/WeaponsStats.h"

#include <algorithm>

#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/WeaponSoundsReader.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;
namespace wf = weapon_flag;
namespace ws = weapon_stri;
using namespace stats_col;
using stats_take::SetBit;

// Row 0 of Weapons.txt is the null weapon.
bool NullRow(const StatsRow& row) { return row.Line == 0; }

// Blast (26 to 28) and incendiary (29 to 31) values are written only while
// their flag is set; the first column's value sets the flag when read.
bool PutIfBlast(const StatsRow& row, const StatsColumn& c, std::string& out) {
  // With the flag clear, 0 is written whatever the record holds, so reading the file back sets the
  // field to 0.
  stats_put::Number((row.Item.Flags & wf::kBlast) ? row.Item.Parm(c.Index) : 0, out);
  return true;
}
bool PutIfIncendiary(const StatsRow& row, const StatsColumn& c, std::string& out) {
  stats_put::Number((row.Item.Flags & wf::kIncendiary) ? row.Item.Parm(c.Index) : 0, out);
  return true;
}
int TakeParmSettingFlag(ItemRecord& item, const StatsCell& cell) {
  std::int32_t v = 0;
  if (int e = stats_take::Number(cell.Text, v)) return e;
  // The test is on the text: anything but exactly "0" sets the bit. The bit is never cleared here,
  // so a record keeps a flag it already had.
  if (cell.Text != "0") item.Flags |= cell.Column.Bit;
  item.SetParm(cell.Column.Index, v);
  return 0;
}
int TakeParm(ItemRecord& item, const StatsCell& cell) {
  std::int32_t v = 0;
  if (int e = stats_take::Number(cell.Text, v)) return e;
  item.SetParm(cell.Column.Index, v);
  return 0;
}
StatsColumn Conditional(std::string_view title, int parm, ColumnPut put) {
  // Read like a plain number; only the first column of a group sets the flag.
  StatsColumn c = Special(title, put, TakeParm);
  c.Index = parm;
  return c;
}
StatsColumn FlagSetting(std::string_view title, int parm, std::uint32_t bit, ColumnPut put) {
  StatsColumn c = Special(title, put, TakeParmSettingFlag);
  c.Index = parm;
  c.Bit = bit;
  return c;
}

bool PutDamageClass(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The null row always writes MISC.
  out += NullRow(row) ? std::string_view("MISC") : EffectGameWord(row.Item.Flags);
  return true;
}
int TakeDamageClass(ItemRecord& item, const StatsCell& cell) {
  // HEAT or MISC, in any case, sets the thermal bit and any other text clears it; this column
  // never fails.
  SetBit(item.Flags, wf::kThermal, EqualsNoCase(cell.Text, "HEAT") || EqualsNoCase(cell.Text, "MISC"));
  return 0;
}

bool PutWarhead(const StatsRow& row, const StatsColumn&, std::string& out) {
  // False when there is no chart or no game code for the stored warhead.
  if (!row.Warheads) return false;
  std::string w = WarheadGameCode(*row.Warheads, row.Item.Parm(wp::kWarhead));
  if (w.empty()) return false;
  out += w;
  return true;
}
int TakeWarhead(ItemRecord& item, const StatsCell& cell) {
  const WarheadChart* chart = cell.Context.Warheads;
  if (!chart) return 0;
  // Chart rows are 1-based and the record stores the row minus one. Unknown text, or no chart,
  // leaves the warhead as it was without an error.
  for (int r = 1; r <= kWarheadRows; ++r) {
    if (EqualsNoCase(chart->Rows[static_cast<std::size_t>(r)].GameCode, cell.Text)) {
      item.SetParm(wp::kWarhead, r - 1);
      break;
    }
  }
  return 0;
}

bool PutRotates(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += (row.Item.Flags & wf::kRotates) ? "180" : "0";
  return true;
}
int TakeRotates(ItemRecord& item, const StatsCell& cell) {
  double d = 0;
  if (!ParseDouble(cell.Text, d)) return kErrTypeMismatch;
  // Any positive number sets rotating; it is written back as 180 or 0.
  SetBit(item.Flags, wf::kRotates, d > 0);
  return 0;
}

// The record keeps the minimum elevation positive; the file holds it negated.
bool PutElevationDown(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Negated in 64 bits so a stored INT32_MIN does not overflow. Example: a stored 10 writes -10.
  stats_put::Number(-static_cast<std::int64_t>(row.Item.Parm(wp::kElevationDown)), out);
  return true;
}
int TakeElevationDown(ItemRecord& item, const StatsCell& cell) {
  double d = 0;
  if (!ParseDouble(cell.Text, d)) return kErrTypeMismatch;
  // Rounded half to even after negation: "-12.5" stores 12 and "-10" stores 10. A value outside
  // the int32 range leaves the field unchanged and still succeeds.
  double neg = RoundHalfEven(-d);
  if (neg >= -2147483648.0 && neg <= 2147483647.0) item.SetParm(wp::kElevationDown, static_cast<std::int32_t>(neg));
  return 0;
}

// "1" air only, "0" ground only, "100" both or neither.
bool PutTargets(const StatsRow& row, const StatsColumn&, std::string& out) {
  bool air = (row.Item.Flags & wf::kAerial) != 0, ground = (row.Item.Flags & wf::kGround) != 0;
  out += air && !ground ? "1" : ground && !air ? "0" : "100";
  return true;
}
int TakeTargets(ItemRecord& item, const StatsCell& cell) {
  double d = 0;
  if (!ParseDouble(cell.Text, d)) return kErrTypeMismatch;
  // A positive value sets aerial; 0 or above 50 sets ground. So "1" is air only, "0" ground only,
  // "100" both and a negative value neither. A record with neither bit is therefore read back with
  // both.
  SetBit(item.Flags, wf::kAerial, d > 0);
  SetBit(item.Flags, wf::kGround, d == 0 || d > 50);
  return 0;
}

bool PutVtolRuns(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The null row writes 0 whatever it holds.
  stats_put::Number(NullRow(row) ? 0 : row.Item.Parm(wp::kVtolRuns), out);
  return true;
}
bool PutDesignable(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Only rows after the null row can write 1.
  out += (!NullRow(row) && (row.Item.Flags & kFlagDesignable)) ? '1' : '0';
  return true;
}

// Array order is the file's column order; the static_assert keeps the count at 52.
const StatsColumn kWeaponsColumns[] = {
    /*  1 */ Id(false),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", wp::kCost),
    /*  4 */ Parm("build points", wp::kBuildPoints),
    /*  5 */ Parm("weight", wp::kWeight),
    /*  6 */ Parm("hit points", wp::kHitPoints),
    /*  7 */ Parm("system points", wp::kSystemPoints),
    /*  8 */ Parm("durability", wp::kDurability),
    /*  9 */ Stri("weapon GFX", ws::kWeaponModel),
    /* 10 */ Stri("mount GFX", ws::kMountModel),
    /* 11 */ Stri("muzzle flash GFX", ws::kMuzzleFlash),
    /* 12 */ Stri("projectile GFX", ws::kProjectile),
    /* 13 */ Stri("hit explosion GFX", ws::kHitExplosion),
    /* 14 */ Stri("miss explosion GFX", ws::kMissExplosion),
    /* 15 */ Stri("water explosion GFX", ws::kWaterExplosion),
    /* 16 */ Stri("smoke trail GFX", ws::kSmokeTrail),
    /* 17 */ Parm("short range", wp::kShortRange),
    /* 18 */ Parm("long range", wp::kLongRange),
    /* 19 */ Parm("short-range hit chance", wp::kShortHit),
    /* 20 */ Parm("long-range hit chance", wp::kLongHit),
    /* 21 */ Parm("shot reload", wp::kShotReload),
    /* 22 */ Parm("explosions", wp::kExplosions),
    /* 23 */ Parm("salvo size", wp::kSalvoSize),
    /* 24 */ Parm("salvo reload", wp::kSalvoReload),
    /* 25 */ Parm("firepower", wp::kFirepower),
    /* 26 */ FlagSetting("blast radius", wp::kBlastRadius, wf::kBlast, PutIfBlast),
    /* 27 */ Conditional("blast hit chance", wp::kBlastHit, PutIfBlast),
    /* 28 */ Conditional("blast damage", wp::kBlastDamage, PutIfBlast),
    /* 29 */ FlagSetting("incendiary duration", wp::kIncendiaryTime, wf::kIncendiary, PutIfIncendiary),
    /* 30 */ Conditional("incendiary damage", wp::kIncendiaryDamage, PutIfIncendiary),
    /* 31 */ Conditional("incendiary radius", wp::kIncendiaryRadius, PutIfIncendiary),
    /* 32 */ Parm("projectile visibility", wp::kProjectileVisibility),
    /* 33 */ Parm("impact visibility", wp::kImpactVisibility),
    /* 34 */ Parm("flight speed", wp::kFlightSpeed),
    /* 35 */ Parm("indirect height", wp::kIndirectHeight),
    /* 36 */ YesNo("fires while moving", wf::kMoveFire),
    /* 37 */ Special("damage class", PutDamageClass, TakeDamageClass),
    /* 38 */ Word("subclass", wp::kSubclass, WeaponSubclassGame()),
    /* 39 */ Word("flight path", wp::kFlightPath, FlightPathGame()),
    /* 40 */ Special("warhead", PutWarhead, TakeWarhead),
    /* 41 */ Special("rotates", PutRotates, TakeRotates),
    /* 42 */ Parm("maximum elevation", wp::kElevationUp),
    /* 43 */ Special("minimum elevation", PutElevationDown, TakeElevationDown),
    /* 44 */ YesNo("faces the camera", wf::kFaceCamera),
    /* 45 */ YesNo("faces the target", wf::kFaceTarget),
    /* 46 */ Parm("muzzle recoil", wp::kMuzzleRecoil),
    /* 47 */ Parm("minimum range", wp::kMinRange),
    /* 48 */ YesNo("explosion lights the world", wf::kLightsWorld),
    /* 49 */ Parm("explosion size", wp::kExplosionSize),
    /* 50 */ Special("target kinds", PutTargets, TakeTargets),
    /* 51 */ Conditional("VTOL attack runs", wp::kVtolRuns, PutVtolRuns),
    /* 52 */ [] {
      StatsColumn c = NumberFlag("designable", kFlagDesignable);
      // Reading stays that of NumberFlag; only writing is replaced, so the null row writes 0.
      c.Put = PutDesignable;
      return c;
    }(),
};
static_assert(std::size(kWeaponsColumns) == 52);

// WeaponSounds.txt: a line for every weapon after the null one; the last
// column is the weapon's row in Weapons.txt plus 100, set off by blanks.
bool PutFireSound(const StatsRow& row, const StatsColumn&, std::string& out) {
  const std::string& s = row.Item.Stri(ws::kFireSound);
  // A stored "-1" is written as silence.wav; TakeText stores the text as read, so it comes back as
  // that name.
  out += s == "-1" ? std::string_view("silence.wav") : std::string_view(s);
  return true;
}
bool PutSoundRow(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += ' ';
  // Row 5 writes " 105 ".
  stats_put::Number(row.Row + 100, out);
  out += ' ';
  return true;
}
int TakeText(ItemRecord& item, const StatsCell& cell) {
  item.SetStri(cell.Column.Index, std::string(cell.Text));
  return 0;
}

// The row column is given no take function, so it is ignored when the file is read.
const StatsColumn kSoundsColumns[] = {
    Id(false),
    [] {
      StatsColumn c = Special("firing sound", PutFireSound, TakeText);
      c.Index = ws::kFireSound;
      return c;
    }(),
    Stri("explosion sound", ws::kExplosionSound),
    Special("row", PutSoundRow),
};

// Both files take their rows from RowOrder over the current weapons table.
std::vector<int> Rows(const CompileInput& input) { return WeaponsStats::RowOrder(input.Data().Table(Family::Weapons)); }
bool AfterNullRow(const StatsRow& row) { return row.Row > 0; }

StatsReadResult ReadWeapons(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // Stops before reading when CheckRequired reports a problem.
  StatsReadResult r = StatsFileReader::CheckRequired(WeaponsStats::Reader(), files);
  if (!r.Ok()) return r;
  r = StatsFileReader::ReadItems(WeaponsStats::WeaponsFile(), data, *files.Text("Weapons.txt"), "ZNULLWEAPON", env);
  // Sounds are applied after the weapon lines, so they replace any sounds those lines set; the
  // count Apply returns is not used.
  WeaponSoundsReader::Apply(data.Table(Family::Weapons), SplitLines(*files.Text("WeaponSounds.txt")));
  StatsFileReader::ApplyNames(data, {Family::Weapons}, files, env);
  // The result is that of reading Weapons.txt; sounds and names add nothing to it.
  return r;
}

}  // namespace

const StatsReaderDesc& WeaponsStats::Reader() {
  // Built once, on the first call, and shared by every later call.
  static const StatsReaderDesc r{"Weapons", {{"Weapons.txt"}, {"WeaponSounds.txt"}, {"Names.txt", false}}, ReadWeapons};
  return r;
}

const StatsFile& WeaponsStats::WeaponsFile() {
  static const StatsFile f{"Weapons.txt", Family::Weapons, "weapon", kWeaponsColumns};
  return f;
}

const StatsFile& WeaponsStats::SoundsFile() {
  static const StatsFile f{"WeaponSounds.txt", Family::Weapons, "weapon", kSoundsColumns};
  return f;
}

std::vector<int> WeaponsStats::RowOrder(const FamilyTable& weapons) {
  std::vector<int> rows;
  // Slot 1 is always row 0, the null weapon, whenever the table has a slot.
  if (weapons.SlotCount() < 1) return rows;
  rows.push_back(1);
  std::vector<std::pair<std::string, int>> others;
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) {
    const ItemRecord& w = weapons.Items[static_cast<std::size_t>(slot)];
    std::string upper = ToUpperAscii(w.ID);
    // Excluded weapons get no row, and neither do weapons whose ID is empty, "0" or the null
    // weapon's ID in any case.
    if (w.IsExcluded() || w.ID.empty() || w.ID == "0" || upper == "ZNULLWEAPON") continue;
    others.emplace_back(std::move(upper), slot);
  }
  // Sorted by upper-case ID in descending byte order. The sort is stable, so equal IDs keep slot
  // order. Example: ALPHA in slot 2, BETA in slot 3 and GAMMA in slot 4 give rows 1, 4, 3, 2.
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& o : others) rows.push_back(o.second);
  return rows;
}

StatsStepDesc WeaponsStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Weapon Data";
  s.Label = "Weapon data";
  s.Title = "Compiling weapon data";
  s.Deciders = {Family::Weapons};
  // Weapons.txt shows progress per line; WeaponSounds.txt uses the same rows but leaves out row 0.
  s.Files = {
      {.Name = "Weapons.txt", .File = &WeaponsFile(), .Rows = Rows, .ItemStep = "CompileWDG: Weapon (",
       .Dots = StatsDots::ByLine},
      {.Name = "WeaponSounds.txt", .File = &SoundsFile(), .Rows = Rows, .Include = AfterNullRow},
  };
  return s;
}

}  // namespace qlmw
