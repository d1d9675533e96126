/*
 * Builds the plain-text export of a data set and writes it to disk after the read-only and
 * overwrite checks. PlainTextExport assembles the whole text in memory from a fixed header, an
 * optional warheads block and one block per weapon slot. WarheadsTextBlock and WeaponTextBlock
 * each use the Lines builder. WriteTextExport then stores the text atomically and reports the
 * outcome as a small integer.
 */
#include "projectfiles/PlainTextExport.h"

#include <algorithm>
#include <cstdlib>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"
#include "projectfiles/OverwriteQuestion.h"
#include "projectfiles/ReadFault.h"
#include "model/EffectiveTables.h"

namespace qlmw {
namespace {

// CRLF is used on every platform, so the exported text is the same everywhere.
constexpr std::string_view kEol = "\r\n";
// Where a warhead's "=" stands (1-based column); longer names push it right.
constexpr std::size_t kWarheadKeyWidth = 10;
// Warhead column labels are centred in this width; longer labels are kept whole and widen their
// column.
constexpr std::size_t kLabelWidth = 5;
// Chart values are right-aligned in this width; values that need more characters are not cut.
constexpr std::size_t kCellWidth = 4;

std::string YesNo(bool b) { return b ? "Yes" : "No"; }

// Tenths as a decimal with "." whatever the locale: 15 -> "1.5", 20 -> "2".
std::string Tenths(std::int32_t v) {
  // Widening to int64 before llabs keeps INT32_MIN from overflowing. Values from -9 to -1 still
  // take their sign from v, so -5 gives "-0.5".
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  std::string s = (v < 0 ? "-" : "") + std::to_string(a / 10);
  if (a % 10 != 0) s += "." + std::to_string(a % 10);
  return s;
}

// Accumulates key-value lines; Take moves the text out, so it belongs at the end of a block.
class Lines {
 public:
  void Add(std::string_view key, std::string_view value = {}) {
    out_.append(key);
    out_.append(value);
    out_.append(kEol);
  }
  void Add(std::string_view key, std::int32_t value) { Add(key, std::to_string(value)); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// A label centred in five characters; the odd blank goes in front.
std::string Centred(std::string_view label) {
  if (label.size() >= kLabelWidth) return std::string(label);
  const std::size_t missing = kLabelWidth - label.size();
  // Example: "AP" is 3 characters short, so 2 blanks go in front and 1 behind, giving "  AP ".
  const std::size_t front = (missing + 1) / 2;
  return std::string(front, ' ') + std::string(label) + std::string(missing - front, ' ');
}

std::string Cell(std::int16_t v) {
  std::string s = std::to_string(v);
  if (s.size() < kCellWidth) s.insert(0, kCellWidth - s.size(), ' ');
  return s;
}

}  // namespace

std::string WeaponTextBlock(const ItemRecord& w) {
  namespace P = weapon_parm;
  namespace F = weapon_flag;
  namespace S = weapon_stri;
  const auto flag = [&](std::uint32_t bit) { return YesNo((w.Flags & bit) != 0); };
  Lines l;
  // Each block opens with an empty line, which separates it from the block before it.
  l.Add("");
  l.Add("Begin Weapon.", w.ID);
  l.Add("  .Name=", w.Name);
  l.Add("  .Type=", VocabText(WeaponSubclassEditor(), w.Parm(P::kSubclass)));
  l.Add("  .Tech1=", flag(kFlagTechOne));
  l.Add("  .Tech2=", flag(kFlagTechTwo));
  l.Add("  .Tech3=", flag(kFlagTechThree));
  l.Add("  .AutoEnable=", YesNo(w.IsAutoEnabled()));
  l.Add("  .DesignWindow=", flag(kFlagDesignable));
  l.Add("  .Cost=", w.Parm(P::kCost));
  l.Add("  .Parms(PARM_FACTIME)=", w.Parm(P::kBuildPoints));
  l.Add("  .BodyPts=", w.Parm(P::kDurability));
  l.Add("  .Parms(PARM_WEIGHT)=", w.Parm(P::kWeight));
  // Unlike the other keys, this one keeps a blank after "=".
  l.Add("  .RotateSide= ", flag(F::kRotates));
  l.Add("  .RotateUp=", w.Parm(P::kElevationUp));
  l.Add("  .RotateDown=", w.Parm(P::kElevationDown));
  l.Add("  .MinimumRange=", w.Parm(P::kMinRange));
  l.Add("  .ShortRange=", w.Parm(P::kShortRange));
  l.Add("  .LongRange=", w.Parm(P::kLongRange));
  l.Add("  .ShortHit=", std::to_string(w.Parm(P::kShortHit)) + "%");
  l.Add("  .LongHit=", std::to_string(w.Parm(P::kLongHit)) + "%");
  l.Add("  .TargetGround=", flag(F::kGround));
  l.Add("  .TargetAircraft=", flag(F::kAerial));
  l.Add("  .UseMoving=", flag(F::kMoveFire));
  l.Add("  .FlightPath=", VocabText(FlightPathEditor(), w.Parm(P::kFlightPath)));
  l.Add("  .Airspeed=", w.Parm(P::kFlightSpeed));
  l.Add("  .IDFHeight=", w.Parm(P::kIndirectHeight));
  l.Add("  .ShotVisible=", Tenths(w.Parm(P::kProjectileVisibility)));
  l.Add("  .ShotRecoil=", w.Parm(P::kMuzzleRecoil));
  l.Add("  .Firepower=", w.Parm(P::kFirepower));
  l.Add("  .Warhead=", std::string((w.Flags & F::kThermal) ? "Thermal " : "Kinetic ") +
                           std::string(VocabText(WarheadEditor(), w.Parm(P::kWarhead))));
  l.Add("  .BlastRadius=", w.Parm(P::kBlastRadius));
  // Blast hit and damage appear only for a positive blast radius, just as incendiary size and
  // damage appear only for a positive incendiary time.
  if (w.Parm(P::kBlastRadius) > 0) {
    l.Add("  .RadiusHit=", w.Parm(P::kBlastHit));
    l.Add("  .RadiusDamage=", w.Parm(P::kBlastDamage));
  }
  l.Add("  .ImpactVisible=", w.Parm(P::kImpactVisibility));
  l.Add("  .Incendiary=", Tenths(w.Parm(P::kIncendiaryTime)) + " sec");
  if (w.Parm(P::kIncendiaryTime) > 0) {
    l.Add("  .IncenSize=", w.Parm(P::kIncendiaryRadius));
    l.Add("  .IncenDamage=", w.Parm(P::kIncendiaryDamage));
  }
  l.Add("  .ShotReload=", Tenths(w.Parm(P::kShotReload)) + " sec");
  // A single-fire weapon (salvo size 0 or 1) has no salvo reload at all.
  const bool salvo = w.Parm(P::kSalvoSize) >= 2;
  const bool vtol = w.Parm(P::kVtolRuns) > 0;
  if (!salvo) {
    l.Add("  .SalvoFire=0");
  } else {
    l.Add("  .SalvoFire=", std::to_string(w.Parm(P::kSalvoSize)) + " shots");
    l.Add("  .SalvoReload=", Tenths(w.Parm(P::kSalvoReload)) + " sec");
  }
  // Salvo and VTOL weapons also get this line. A salvo of 3 with no VTOL runs writes the salvo
  // reload twice, under SalvoReload and under Salvo Reload Time. A single-fire VTOL weapon writes
  // it only here.
  if (salvo || vtol) l.Add("  Salvo Reload Time=", Tenths(w.Parm(P::kSalvoReload)) + " sec");
  if (vtol) l.Add("  VTOL Salvoes=", w.Parm(P::kVtolRuns));
  l.Add("  .Stris(UNITSTRI_TURRET)GFX=", w.Stri(S::kMountModel));
  l.Add("  .MuzzleGFX=", w.Stri(S::kWeaponModel));
  l.Add("  .FiringGFX=", w.Stri(S::kMuzzleFlash));
  l.Add("  .FiringSoundFX=", w.Stri(S::kFireSound));
  l.Add("  .ShotGFX=", w.Stri(S::kProjectile));
  l.Add("  .ShotFacesCam=", flag(F::kFaceTarget));
  l.Add("  .ExploHitGFX=", w.Stri(S::kHitExplosion));
  l.Add("  .ExploMissGFX=", w.Stri(S::kMissExplosion));
  l.Add("  .ExploSplashGFX=", w.Stri(S::kWaterExplosion));
  l.Add("  .ExploSoundFX=", w.Stri(S::kExplosionSound));
  l.Add("  .ExploFacesCam=", flag(F::kFaceCamera));
  l.Add("  .ExploSize=", std::to_string(w.Parm(P::kExplosionSize)) + "%");
  l.Add("  .ExploLight=", flag(F::kLightsWorld));
  l.Add("End Weapon");
  return l.Take();
}

std::string WarheadsTextBlock(const WarheadChart& chart) {
  Lines l;
  l.Add("");
  l.Add("Begin Warheads");
  std::string types;
  // Columns, rows and values are 1-based, and index 0 of each is never written.
  for (int c = 1; c <= kWarheadColumns; ++c) {
    if (c > 1) types += ",";
    types += Centred(chart.Columns[static_cast<std::size_t>(c)].Label);
  }
  l.Add("  .Types=", types);
  // The value adds two blanks after this 84-character rule.
  l.Add(std::string(84, '='), "  ");
  l.Add("");
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = chart.Rows[static_cast<std::size_t>(r)];
    std::string key = "  ." + row.DisplayName;
    // Short keys are padded so that the "=" of each row lines up: "  .AP" gets five blanks. A key
    // of 10 or more characters pushes its "=" to the right.
    if (key.size() < kWarheadKeyWidth) key.resize(kWarheadKeyWidth, ' ');
    std::string cells;
    for (int c = 1; c <= kWarheadColumns; ++c) {
      if (c > 1) cells += " ,";
      cells += Cell(row.Values[static_cast<std::size_t>(c)]);
    }
    l.Add(key + "=", cells);
  }
  l.Add("End Warheads");
  return l.Take();
}

// Only the values are compared, so a chart whose labels or names changed but whose numbers match
// the standard counts as unchanged.
bool ChartDiffers(const WarheadChart& chart, const WarheadChart& standard) {
  for (int r = 1; r <= kWarheadRows; ++r) {
    if (chart.Rows[static_cast<std::size_t>(r)].Values != standard.Rows[static_cast<std::size_t>(r)].Values) return true;
  }
  return false;
}

std::string PlainTextExport(const DataSet& project, const DataSet& standard, TextExportScope scope) {
  // A fixed header, written the same for every export.
  std::string out = "QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n\r\n";
  // The chart in force: a row the project did not customise is the standard's.
  const WarheadChart inForce = EffectiveWarheadChart(project, standard);
  // The Warheads scope always writes the chart, Full writes it only when some value differs from
  // the standard's, and any other scope leaves it out.
  const bool chart = scope == TextExportScope::Warheads ||
                     (scope == TextExportScope::Full && ChartDiffers(inForce, standard.Warheads));
  if (chart) out += WarheadsTextBlock(inForce);
  // Every scope except Warheads writes the weapon slots 1..SlotCount in slot order, not list
  // order.
  if (scope != TextExportScope::Warheads) {
    const FamilyTable& weapons = project.Table(Family::Weapons);
    for (int s = 1; s <= weapons.SlotCount(); ++s) out += WeaponTextBlock(weapons.Items[static_cast<std::size_t>(s)]);
  }
  return out;
}

std::filesystem::path TextExportPath(const std::filesystem::path& target) {
  // The check ignores case, so "a.TXT" is kept as it is, while "a.wew" becomes "a.wew.txt".
  if (ToLowerAscii(Utf8Path(target.filename())).ends_with(".txt")) return target;
  std::filesystem::path out = target;
  out += ".txt";
  return out;
}

// Returns 1 when written and 0 when the user declined. It returns -1 when there is no file name or
// the target is read-only, and -kErrFileAccess when the write failed, after the warning has been
// shown.
int WriteTextExport(const std::filesystem::path& target, std::string_view text, Prompter& prompter,
                    std::string* error) {
  // Every outcome closes the "[" opened here with a log line starting "]".
  LogLine("modFiles.ExportText({\\cf3 " + LogPath(target) + "})[");
  if (target.empty() || target.filename().empty()) {
    if (error) *error = "no file name";
    LogLine("]{\\cf12 No file name}");
    return -1;
  }
  // Read-only is checked before the overwrite question, so the user is never asked about a file
  // that then cannot be written.
  if (RefuseReadOnly(target, prompter)) {
    if (error) *error = "read-only target";
    LogLine("]{\\cf12 Read-only target}");
    return -1;
  }
  // Declining is not an error: it returns 0 and leaves *error untouched.
  if (!ConfirmOverwrite(target, prompter)) {
    LogLine("]User declined to overwrite");
    return 0;
  }
  std::string why;
  if (!WriteFileAtomic(target, text, &why)) {
    prompter.Ask("Internal Error #" + std::to_string(kErrFileAccess) + ": " + why +
                     "\n-- Unable to save this WEW to disk. Sorry!",
                 "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    if (error) *error = why;
    LogLine("]{\\cf12 " + LogValue(why) + "}");
    return -kErrFileAccess;
  }
  LogLine("]Exported");
  return 1;
}

}  // namespace qlmw
