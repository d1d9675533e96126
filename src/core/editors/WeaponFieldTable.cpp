#include "editors/WeaponFieldTable.h"

#include <array>

namespace qlmw {
namespace {

constexpr FieldRef P(int i) { return {FieldKind::Parm, i, 0}; }
constexpr FieldRef S(int i) { return {FieldKind::Stri, i, 0}; }
constexpr FieldRef F(std::uint32_t m) { return {FieldKind::Flag, 0, m}; }

constexpr FieldBinding Num(std::string_view c, int parm, int maxLen) {
  FieldBinding s{};
  s.Control = c;
  s.Field = P(parm);
  s.Kind = Codec::Number;
  s.MaxLength = maxLen;
  s.Tag = DefTag::Plain;
  return s;
}
constexpr FieldBinding NonNeg(std::string_view c, int parm, int maxLen) {
  FieldBinding s = Num(c, parm, maxLen);
  s.NegativeToZero = true;
  return s;
}
constexpr FieldBinding Capped(std::string_view c, int parm, int maxLen, std::int32_t max, DefTag tag = DefTag::Plain) {
  FieldBinding s = Num(c, parm, maxLen);
  s.HasMax = true;
  s.Max = max;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Leaving(std::string_view c, int parm, int maxLen, LeaveRule rule) {
  FieldBinding s = Num(c, parm, maxLen);
  s.Leave = rule;
  return s;
}
constexpr FieldBinding Tenths(std::string_view c, int parm, int maxLen, DefTag tag) {
  FieldBinding s = Num(c, parm, maxLen);
  s.Kind = Codec::Tenths;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Scaled(std::string_view c, int parm, int maxLen, int unitBox, DefTag tag) {
  FieldBinding s = Num(c, parm, maxLen);
  s.Kind = Codec::Scaled;
  s.UnitBox = unitBox;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Check(std::string_view c, FieldRef f, DefTag tag, std::string_view caption = {}, bool inverted = false) {
  FieldBinding s{};
  s.Control = c;
  s.Field = f;
  s.Kind = Codec::Check;
  s.Tag = tag;
  s.Caption = caption;
  s.Inverted = inverted;
  return s;
}
constexpr FieldBinding Choice(std::string_view c, int parm, int vocab) {
  FieldBinding s = Num(c, parm, 0);
  s.Kind = Codec::Choice;
  s.Tag = DefTag::Choice;
  s.Choices = vocab;
  return s;
}
constexpr FieldBinding File(std::string_view c, int stri, DefTag tag = DefTag::Text, bool trim = false) {
  FieldBinding s{};
  s.Control = c;
  s.Field = S(stri);
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.CaseInsensitive = true;
  s.Trim = trim;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding WithMinus(FieldBinding s) {
  s.RefuseMinus = true;
  return s;
}
constexpr FieldBinding Ignoring(FieldBinding s) {
  s.IgnoreNegative = true;
  return s;
}
constexpr FieldBinding Zeroed(FieldBinding s) {
  s.NegativeToZero = true;
  return s;
}
constexpr FieldBinding Bounded(FieldBinding s, std::int32_t max) {
  s.HasMax = true;
  s.Max = max;
  return s;
}
constexpr FieldBinding Leave(FieldBinding s, LeaveRule r) {
  s.Leave = r;
  return s;
}
constexpr FieldBinding NameBox(std::string_view c) {
  FieldBinding s{};
  s.Control = c;
  s.Field = {FieldKind::Name, 0, 0};
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.CaseInsensitive = true;
  s.Tag = DefTag::Text;
  return s;
}

const std::array kWeapons{
    // "&Edit"
    NameBox("txtName"),
    Choice("cboType", 1, 1),
    Check("chkAddToWdg", {FieldKind::Excluded, 0, 0}, DefTag::None, {}, true),
    Check("chkAutoEnable", {FieldKind::AutoEnable, 0, 0}, DefTag::None),
    Check("chkDesign", F(0x8), DefTag::YesNo),
    // "&Design"
    Num("txtCost", 2, 0),
    Num("txtBuildPoints", 3, 0),
    Num("txtDurability", 7, 4),
    Num("txtWeight", 6, 6),
    Tenths("txtShotReload", 17, 5, DefTag::TenthsShort),
    Ignoring([] { FieldBinding s = Num("txtSalvoSize", 18, 3); s.Tag = DefTag::SalvoSize; return s; }()),
    Tenths("txtSalvoReload", 20, 5, DefTag::SalvoReload),
    [] { FieldBinding s = Num("txtPayload", 19, 5); s.Tag = DefTag::Payload; return s; }(),
    // "&Targetting"
    Choice("cboTrajectory", 33, 2),
    Leave(Zeroed(Scaled("txtMinRange", 9, 5, 2, DefTag::Range)), LeaveRule::MinRange),
    Leave(Scaled("txtShortRange", 10, 5, 3, DefTag::Range), LeaveRule::ShortRange),
    Leave(Scaled("txtLongRange", 11, 5, 4, DefTag::Range), LeaveRule::LongRange),
    Leaving("txtHitShort", 12, 3, LeaveRule::Percent255),
    Leaving("txtHitLong", 13, 3, LeaveRule::Percent255),
    Leaving("txtUphill", 14, 2, LeaveRule::Degrees90),
    Leaving("txtDownhill", 15, 2, LeaveRule::Degrees90),
    Check("chkFixedTurret", F(0x1000), DefTag::EnabledCaption, "Fixed Turret (no rotation)", true),
    Check("chkMoving", F(0x800), DefTag::EnabledCaption, "Usable while Moving"),
    Check("chkGroundTargets", F(0x2000), DefTag::EnabledCaption, "Ground Targets"),
    Check("chkAerialTargets", F(0x4000), DefTag::EnabledCaption, "Aerial Targets"),
    NonNeg("txtRecoil", 8, 4),
    NonNeg("txtFlightSpeed", 30, 4),
    // "&Damage"
    Num("txtFirepower", 21, 5),
    Check("optThermal", F(0x400), DefTag::None),
    Choice("cboWarhead", 22, 3),
    Check("chkBlast", F(0x40000), DefTag::YesNo),
    Bounded(Scaled("txtBlastSize", 23, 4, 0, DefTag::ScaledSize), 32768),
    Capped("txtBlastHit", 24, 3, 255),
    Capped("txtBlastDamage", 25, 4, 65535, DefTag::Lethal),
    Check("chkIncendiary", F(0x80000), DefTag::YesNo),
    Bounded(Tenths("txtIncDuration", 27, 3, DefTag::TenthsFixed), 600),
    Bounded(Scaled("txtIncRadius", 28, 4, 1, DefTag::ScaledSize), 32768),
    Capped("txtIncStrength", 29, 4, 65535, DefTag::Lethal),
    Tenths("txtImpactVisibility", 26, 2, DefTag::TenthsShort),
    WithMinus(Capped("txtGfxSize", 34, 3, 255)),
    // "&Visuals / SFX"
    File("txtTurretBase", 1),
    File("txtTurretMuzzle", 2),
    File("txtTurretFiring", 3),
    File("txtProjectile", 4, DefTag::Text, true),
    Check("chkFaceTarget", F(0x100), DefTag::YesNo),
    File("txtHitExplosion", 5),
    File("txtMissExplosion", 6),
    File("txtWaterExplosion", 7),
    WithMinus(Capped("txtScalar", 34, 3, 255)),
    Check("chkFaceCamera", F(0x200), DefTag::YesNo),
    Check("chkLightsWorld", F(0x8000), DefTag::YesNo),
    File("txtFiringSound", 8, DefTag::SoundFile),
    File("txtExplosionSound", 9, DefTag::SoundFile),
    // "Misc."
    Check("chkTech1", F(0x1), DefTag::TechLevel),
    Check("chkTech2", F(0x2), DefTag::TechLevel),
    Check("chkTech3", F(0x4), DefTag::TechLevel),
    NonNeg("txtSystemPoints", 5, 0),
    NonNeg("txtExplosions", 16, 0),
    NonNeg("txtHitPoints", 4, 0),
    NonNeg("txtAltitude", 31, 3),
    NonNeg("txtProjectileVisibility", 32, 4),
    File("txtSmokeTrail", 10),
};

const std::array kCommanders{
    NameBox("txtCmdrName"),
    Check("chkCmdrTech1", F(0x1), DefTag::TechLevel),
    Check("chkCmdrTech2", F(0x2), DefTag::TechLevel),
    Check("chkCmdrTech3", F(0x4), DefTag::TechLevel),
    Check("chkCmdrAddToWdg", {FieldKind::Excluded, 0, 0}, DefTag::None, {}, true),
    Check("chkCmdrAutoEnable", {FieldKind::AutoEnable, 0, 0}, DefTag::None),
    Check("chkCmdrFactory", F(0x100), DefTag::None),
    Num("txtCmdrCost", 1, 5),
    Num("txtCmdrBuildPoints", 2, 7),
    Num("txtCmdrWeight", 3, 7),
};

}  // namespace

std::span<const FieldBinding> WeaponFieldTable::Weapons() { return kWeapons; }
std::span<const FieldBinding> WeaponFieldTable::Commanders() { return kCommanders; }

const FieldBinding* WeaponFieldTable::Find(std::string_view control) {
  for (const auto& s : kWeapons)
    if (s.Control == control) return &s;
  for (const auto& s : kCommanders)
    if (s.Control == control) return &s;
  return nullptr;
}

}  // namespace qlmw
