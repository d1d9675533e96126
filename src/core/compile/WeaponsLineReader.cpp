#include "compile/WeaponsLineReader.h"

#include <string>
#include <vector>

#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "compile/CompileError.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;
namespace wf = weapon_flag;
namespace ws = weapon_stri;

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> cols;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    cols.push_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cols;
}

void SetBit(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on) {
    flags |= bit;
  } else {
    flags &= ~bit;
  }
}

// The reading of one line, column by column, stopping or asking at the
// first column that cannot be read.
class LineParse {
 public:
  LineParse(std::string_view line, Prompter* prompter) : cols_(SplitCommas(line)), prompter_(prompter) {}

  // Column c (from 1) as text; false when it is missing.
  bool Text(int c, std::string& out) {
    if (c < 1 || c > static_cast<int>(cols_.size())) return Bad(c, kErrOutOfRange);
    out = std::string(cols_[static_cast<std::size_t>(c - 1)]);
    return true;
  }
  // Column c as a number rounded to a whole number.
  bool Number(int c, double& out) {
    std::string t;
    if (!Text(c, t)) return false;
    if (!ParseDouble(t, out)) return Bad(c, kErrTypeMismatch);
    return true;
  }
  bool Int(int c, std::int32_t& out) {
    double d = 0;
    if (!Number(c, d)) return false;
    double r = RoundHalfEven(d);
    if (r < -2147483648.0 || r > 2147483647.0) return Bad(c, kErrOverflow);
    out = static_cast<std::int32_t>(r);
    return true;
  }
  // Stores column c into Parms(parm) of rec.
  bool Parm(int c, ItemRecord& rec, int parm) {
    std::int32_t v = 0;
    if (!Int(c, v)) return false;
    rec.SetParm(parm, v);
    return true;
  }
  bool Stri(int c, ItemRecord& rec, int stri) {
    std::string t;
    if (!Text(c, t)) return false;
    rec.SetStri(stri, std::move(t));
    return true;
  }
  bool Stopped() const { return error_ != 0 && stop_; }
  int Error() const { return error_; }

 private:
  // Records a bad column; true when reading may go on.
  bool Bad(int c, int number) {
    error_ = number;
    if (!prompter_) {
      stop_ = true;
      return false;
    }
    PromptAnswer a = prompter_->Ask("Invalid Weapons parameter (#" + std::to_string(c) + ") for this weapon.\r\n" +
                                        "Ignore this error and apply other changes to this weapon?",
                                    CompileError::Of(number).Description, PromptButtons::YesNo,
                                    PromptIcon::Question, PromptAnswer::No);
    if (a != PromptAnswer::Yes) stop_ = true;
    return false;
  }

  std::vector<std::string_view> cols_;
  Prompter* prompter_;
  int error_ = 0;
  bool stop_ = false;
};

}  // namespace

int WeaponsLineReader::Read(ItemRecord& weapon, std::string_view line, const WarheadChart& chart,
                            Prompter* interactive) {
  if (weapon.Family != static_cast<std::uint8_t>(Family::Weapons)) return -1;
  ItemRecord r = weapon;
  LineParse p(line, interactive);
  std::string t;
  double d = 0;
  std::int32_t v = 0;
  r.Flags &= ~kFlagTechMask;

  // Each step reads one column; a bad column either stops the line or, when
  // the user chose to ignore it, leaves that field as it was.
  auto steps = [&]() {
    if (p.Text(1, t)) r.ID = t;
    if (p.Stopped()) return;
    if (p.Text(2, t)) r.Flags |= ParseTechLevel(t);
    if (p.Stopped()) return;
    const int parmsA[] = {wp::kCost, wp::kBuildPoints, wp::kWeight, wp::kHitPoints, wp::kSystemPoints,
                          wp::kDurability};
    for (int i = 0; i < 6; ++i) {
      p.Parm(3 + i, r, parmsA[i]);
      if (p.Stopped()) return;
    }
    const int stris[] = {ws::kWeaponModel, ws::kMountModel, ws::kMuzzleFlash, ws::kProjectile,
                         ws::kHitExplosion, ws::kMissExplosion, ws::kWaterExplosion, ws::kSmokeTrail};
    for (int i = 0; i < 8; ++i) {
      p.Stri(9 + i, r, stris[i]);
      if (p.Stopped()) return;
    }
    const int parmsB[] = {wp::kShortRange, wp::kLongRange, wp::kShortHit, wp::kLongHit, wp::kShotReload,
                          wp::kExplosions, wp::kSalvoSize, wp::kSalvoReload, wp::kFirepower};
    for (int i = 0; i < 9; ++i) {
      p.Parm(17 + i, r, parmsB[i]);
      if (p.Stopped()) return;
    }
    if (p.Text(26, t) && t != "0") r.Flags |= wf::kBlast;
    if (p.Stopped()) return;
    const int blast[] = {wp::kBlastRadius, wp::kBlastHit, wp::kBlastDamage};
    for (int i = 0; i < 3; ++i) {
      p.Parm(26 + i, r, blast[i]);
      if (p.Stopped()) return;
    }
    if (p.Text(29, t) && t != "0") r.Flags |= wf::kIncendiary;
    if (p.Stopped()) return;
    const int fire[] = {wp::kIncendiaryTime, wp::kIncendiaryDamage, wp::kIncendiaryRadius};
    for (int i = 0; i < 3; ++i) {
      p.Parm(29 + i, r, fire[i]);
      if (p.Stopped()) return;
    }
    const int parmsC[] = {wp::kProjectileVisibility, wp::kImpactVisibility, wp::kFlightSpeed, wp::kIndirectHeight};
    for (int i = 0; i < 4; ++i) {
      p.Parm(32 + i, r, parmsC[i]);
      if (p.Stopped()) return;
    }
    if (p.Text(36, t)) SetBit(r.Flags, wf::kMoveFire, !EqualsNoCase(t, "NO"));
    if (p.Stopped()) return;
    if (p.Text(37, t)) SetBit(r.Flags, wf::kThermal, EqualsNoCase(t, "HEAT") || EqualsNoCase(t, "MISC"));
    if (p.Stopped()) return;
    if (p.Text(38, t)) {
      int i = VocabIndex(WeaponSubclassGame(), t, true);
      if (i >= 0) r.SetParm(wp::kSubclass, i);
    }
    if (p.Stopped()) return;
    if (p.Text(39, t)) {
      int i = VocabIndex(FlightPathGame(), t, true);
      if (i >= 0) r.SetParm(wp::kFlightPath, i);
    }
    if (p.Stopped()) return;
    if (p.Text(40, t)) {
      for (int row = 1; row <= kWarheadRows; ++row) {
        if (EqualsNoCase(chart.Rows[static_cast<std::size_t>(row)].GameCode, t)) {
          r.SetParm(wp::kWarhead, row - 1);
          break;
        }
      }
    }
    if (p.Stopped()) return;
    if (p.Number(41, d)) SetBit(r.Flags, wf::kRotates, d > 0);
    if (p.Stopped()) return;
    p.Parm(42, r, wp::kElevationUp);
    if (p.Stopped()) return;
    if (p.Number(43, d)) {
      double neg = RoundHalfEven(-d);
      if (neg >= -2147483648.0 && neg <= 2147483647.0) r.SetParm(wp::kElevationDown, static_cast<std::int32_t>(neg));
    }
    if (p.Stopped()) return;
    if (p.Text(44, t)) SetBit(r.Flags, wf::kFaceCamera, !EqualsNoCase(t, "NO"));
    if (p.Stopped()) return;
    if (p.Text(45, t)) SetBit(r.Flags, wf::kFaceTarget, !EqualsNoCase(t, "NO"));
    if (p.Stopped()) return;
    p.Parm(46, r, wp::kMuzzleRecoil);
    if (p.Stopped()) return;
    p.Parm(47, r, wp::kMinRange);
    if (p.Stopped()) return;
    if (p.Text(48, t)) SetBit(r.Flags, wf::kLightsWorld, !EqualsNoCase(t, "NO"));
    if (p.Stopped()) return;
    p.Parm(49, r, wp::kExplosionSize);
    if (p.Stopped()) return;
    if (p.Number(50, d)) {
      SetBit(r.Flags, wf::kAerial, d > 0);
      SetBit(r.Flags, wf::kGround, d == 0 || d > 50);
    }
    if (p.Stopped()) return;
    p.Parm(51, r, wp::kVtolRuns);
    if (p.Stopped()) return;
    if (p.Int(52, v)) SetBit(r.Flags, kFlagDesignable, v != 0);
  };
  steps();
  if (p.Stopped()) return p.Error();
  if (interactive) {
    PromptAnswer a = interactive->Ask("Apply these changes to the current weapon?", "Confirmation",
                                      PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes);
    if (a != PromptAnswer::Yes) return 0;
  }
  weapon = std::move(r);
  return 0;
}

}  // namespace qlmw
