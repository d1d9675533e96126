#include "compile/WeaponsWriter.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;
namespace wf = weapon_flag;
namespace ws = weapon_stri;

const char* YesNo(std::uint32_t flags, std::uint32_t bit) { return (flags & bit) ? "YES" : "NO"; }

}  // namespace

std::vector<int> WeaponsWriter::RowOrder(const FamilyTable& weapons) {
  std::vector<int> rows;
  if (weapons.SlotCount() < 1) return rows;
  rows.push_back(1);
  std::vector<std::pair<std::string, int>> others;
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) {
    const ItemRecord& w = weapons.Items[static_cast<std::size_t>(slot)];
    std::string upper = ToUpperAscii(w.ID);
    if (w.IsExcluded() || w.ID.empty() || w.ID == "0" || upper == "ZNULLWEAPON") continue;
    others.emplace_back(std::move(upper), slot);
  }
  std::stable_sort(others.begin(), others.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& o : others) rows.push_back(o.second);
  return rows;
}

CompileError WeaponsWriter::Line(const ItemRecord& w, bool nullRow, const WarheadChart& chart, std::string& line) {
  std::string_view subclass = VocabText(WeaponSubclassGame(), w.Parm(wp::kSubclass));
  std::string_view path = VocabText(FlightPathGame(), w.Parm(wp::kFlightPath));
  std::string warhead = WarheadGameCode(chart, w.Parm(wp::kWarhead));
  if (subclass.empty() || path.empty() || warhead.empty()) return CompileError::Of(kErrOutOfRange);

  std::uint32_t f = w.Flags;
  bool blast = (f & wf::kBlast) != 0;
  bool fire = (f & wf::kIncendiary) != 0;
  auto n = [&](int parm) { return std::to_string(w.Parm(parm)); };
  auto only = [&](bool on, int parm) { return on ? n(parm) : std::string("0"); };
  std::string targets = "100";
  bool air = (f & wf::kAerial) != 0, ground = (f & wf::kGround) != 0;
  if (air && !ground) targets = "1";
  if (ground && !air) targets = "0";

  const std::string cols[] = {
      w.ID,
      TechLevelText(f, TechForm::Long),
      n(wp::kCost), n(wp::kBuildPoints), n(wp::kWeight), n(wp::kHitPoints), n(wp::kSystemPoints),
      n(wp::kDurability),
      w.Stri(ws::kWeaponModel), w.Stri(ws::kMountModel), w.Stri(ws::kMuzzleFlash), w.Stri(ws::kProjectile),
      w.Stri(ws::kHitExplosion), w.Stri(ws::kMissExplosion), w.Stri(ws::kWaterExplosion),
      w.Stri(ws::kSmokeTrail),
      n(wp::kShortRange), n(wp::kLongRange), n(wp::kShortHit), n(wp::kLongHit), n(wp::kShotReload),
      n(wp::kExplosions), n(wp::kSalvoSize), n(wp::kSalvoReload), n(wp::kFirepower),
      only(blast, wp::kBlastRadius), only(blast, wp::kBlastHit), only(blast, wp::kBlastDamage),
      only(fire, wp::kIncendiaryTime), only(fire, wp::kIncendiaryDamage), only(fire, wp::kIncendiaryRadius),
      n(wp::kProjectileVisibility), n(wp::kImpactVisibility), n(wp::kFlightSpeed), n(wp::kIndirectHeight),
      YesNo(f, wf::kMoveFire),
      nullRow ? "MISC" : std::string(EffectGameWord(f)),
      std::string(subclass),
      std::string(path),
      warhead,
      (f & wf::kRotates) ? "180" : "0",
      n(wp::kElevationUp),
      std::to_string(-static_cast<std::int64_t>(w.Parm(wp::kElevationDown))),
      YesNo(f, wf::kFaceCamera),
      YesNo(f, wf::kFaceTarget),
      n(wp::kMuzzleRecoil), n(wp::kMinRange),
      YesNo(f, wf::kLightsWorld),
      n(wp::kExplosionSize),
      targets,
      nullRow ? "0" : n(wp::kVtolRuns),
      (!nullRow && (f & kFlagDesignable)) ? "1" : "0",
  };
  static_assert(std::size(cols) == 52);
  line.clear();
  for (std::size_t i = 0; i < std::size(cols); ++i) {
    if (i) line += ',';
    line += cols[i];
  }
  return {};
}

CompileError WeaponsWriter::Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const {
  if (!input.Customises(static_cast<int>(Family::Weapons))) return {};
  progress.Title("Compiling weapon data");
  const FamilyTable& weapons = input.Data().Table(Family::Weapons);
  std::string stats, sounds, line;
  std::vector<int> rows = RowOrder(weapons);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ItemRecord& w = weapons.Items[static_cast<std::size_t>(rows[r])];
    progress.RowDot(static_cast<long long>(r));
    progress.SetStep("CompileWDG: Weapon (" + w.ID + ")");
    CompileError e = Line(w, r == 0, input.Defaults().Warheads, line);
    if (e.Failed()) return e;
    stats += line;
    stats += "\r\n";
    if (r == 0) continue;
    const std::string& fire = w.Stri(ws::kFireSound);
    sounds += w.ID;
    sounds += ',';
    sounds += fire == "-1" ? "silence.wav" : fire;
    sounds += ',';
    sounds += w.Stri(ws::kExplosionSound);
    sounds += ", " + std::to_string(r + 100) + " \r\n";
  }
  out.Files.push_back({"Weapons.txt", std::move(stats)});
  out.Files.push_back({"WeaponSounds.txt", std::move(sounds)});
  progress.Done();
  return {};
}

}  // namespace qlmw
