#include "editors/WeaponFieldTable.h"

#include <array>

#include "model/ItemTraits.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

constexpr int kWp = 1;
constexpr int kCr = 6;

constexpr FieldRef P(int i) { return {FieldPart::Parm, i, 0}; }
constexpr FieldRef S(int i) { return {FieldPart::Stri, i, 0}; }
constexpr FieldRef F(std::uint32_t m) { return {FieldPart::Flag, 0, m}; }

// ---- weapon rules the shared codec does not know

LeaveBounds MinRangeBounds(const ItemRecord& w) { return {0, w.Parm(weapon_parm::kShortRange)}; }
LeaveBounds ShortRangeBounds(const ItemRecord& w) {
  return {w.Parm(weapon_parm::kMinRange), w.Parm(weapon_parm::kLongRange)};
}
LeaveBounds LongRangeBounds(const ItemRecord& w) { return {w.Parm(weapon_parm::kShortRange), 65536}; }
LeaveBounds PercentBounds(const ItemRecord&) { return {0, 255}; }
LeaveBounds DegreeBounds(const ItemRecord&) { return {0, 90}; }

// The editor's firing pattern: any salvo size but 0 is salvo fire.
bool SalvoChosen(const ItemRecord& w) { return w.Parm(weapon_parm::kSalvoSize) != 0; }
bool AircraftChosen(const ItemRecord& w) { return w.Parm(weapon_parm::kVtolRuns) != 0; }
bool CommanderCostsOwn(const ItemRecord& c) { return !CommanderGameDecides(c); }

std::string SoundTag(const FieldValue& def) { return def.Text == "-1" ? "-1 (silent)" : def.Text; }

// ---- what the weapon section of a project file cannot keep

std::string_view SystemPointsNotKept(const ItemRecord&) { return kWeaponSystemPointsNotKept; }
// The section keeps the salvo fields only for a salvo of two shots or more.
std::string_view SalvoReloadNotKept(const ItemRecord& w) {
  return w.Parm(weapon_parm::kSalvoSize) == 1 ? kWeaponSalvoReloadNotKept : std::string_view();
}
std::string_view SalvoSizeRefused(const FieldValue& value, const ItemRecord&) {
  return value.Number == 1 ? kWeaponSalvoOfOneNotKept : std::string_view();
}
// ... and the attack runs only when there are some.
std::string_view PayloadRefused(const FieldValue& value, const ItemRecord&) {
  return value.Number < 0 ? kWeaponNegativePayloadNotKept : std::string_view();
}
// A miss or water explosion saved as "*" reads back as the one before it.
std::string_view StarRefused(const FieldValue& value, const ItemRecord&) {
  return value.Text == "*" ? kWeaponStarExplosionNotKept : std::string_view();
}

// ---- row builders

constexpr FieldBinding Num(std::string_view c, int parm, int maxLen, int topic = 0) {
  FieldBinding s{};
  s.Control = c;
  s.Family = kWp;
  s.Field = P(parm);
  s.Kind = Codec::Number;
  s.MaxLength = maxLen;
  s.Tag = DefFormat::Plain;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding NonNeg(std::string_view c, int parm, int maxLen, int topic = 0) {
  FieldBinding s = Num(c, parm, maxLen, topic);
  s.NegativeToZero = true;
  return s;
}
constexpr FieldBinding Capped(std::string_view c, int parm, int maxLen, std::int32_t max, int topic,
                              DefFormat tag = DefFormat::Plain) {
  FieldBinding s = Num(c, parm, maxLen, topic);
  s.HasMax = true;
  s.Max = max;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Tenths(std::string_view c, int parm, int maxLen, DefFormat tag, int topic) {
  FieldBinding s = Num(c, parm, maxLen, topic);
  s.Kind = Codec::Tenths;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Scaled(std::string_view c, int parm, int maxLen, int unitBox, DefFormat tag, int topic) {
  FieldBinding s = Num(c, parm, maxLen, topic);
  s.Kind = Codec::Scaled;
  s.UnitBox = unitBox;
  s.Tag = tag;
  return s;
}
constexpr FieldBinding Check(std::string_view c, FieldRef f, DefFormat tag, int topic, std::string_view caption = {},
                             bool inverted = false) {
  FieldBinding s{};
  s.Control = c;
  s.Family = kWp;
  s.Field = f;
  s.Kind = Codec::Check;
  s.Tag = tag;
  s.Caption = caption;
  s.Inverted = inverted;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding Choice(std::string_view c, int parm, WordList (*vocabulary)(), int topic) {
  FieldBinding s = Num(c, parm, 0, topic);
  s.Kind = Codec::Choice;
  s.Tag = DefFormat::Choice;
  s.Vocabulary = vocabulary;
  return s;
}
constexpr FieldBinding File(std::string_view c, int stri, int topic, DefFormat tag = DefFormat::Text) {
  FieldBinding s{};
  s.Control = c;
  s.Family = kWp;
  s.Field = S(stri);
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.CaseInsensitive = true;
  s.Tag = tag;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding NameBox(std::string_view c, int family, int topic) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = {FieldPart::Name, 0, 0};
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.CaseInsensitive = true;
  s.Tag = DefFormat::Text;
  s.HelpTopic = topic;
  return s;
}

// Modifiers.
constexpr FieldBinding RefusingMinus(FieldBinding s) {
  s.RefuseMinus = true;
  return s;
}
constexpr FieldBinding IgnoringNegative(FieldBinding s) {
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
constexpr FieldBinding OnLeaving(FieldBinding s, LeaveBounds (*bounds)(const ItemRecord&)) {
  s.Leave = bounds;
  return s;
}
constexpr FieldBinding Tagged(FieldBinding s, DefFormat tag) {
  s.Tag = tag;
  return s;
}
constexpr FieldBinding WhileApplies(FieldBinding s, bool (*applies)(const ItemRecord&), std::string_view naTag = {}) {
  s.Applies = applies;
  s.NotApplicableTag = naTag;
  return s;
}
constexpr FieldBinding EnabledWhen(FieldBinding s, bool (*enabled)(const ItemRecord&)) {
  s.Enabled = enabled;
  return s;
}
constexpr FieldBinding ZeroWhenEmpty(FieldBinding s) {
  s.EmptyOnLeave = "0";
  return s;
}
constexpr FieldBinding Trimmed(FieldBinding s) {
  s.Trim = true;
  return s;
}
constexpr FieldBinding Then(FieldBinding s, std::string_view dependents) {
  s.Dependents = dependents;
  return s;
}
constexpr FieldBinding Commander(FieldBinding s) {
  s.Family = kCr;
  return s;
}

const std::array kWeapons{
    // "&Edit"
    NameBox("txtName", kWp, 104),
    Choice("cboType", weapon_parm::kSubclass, &WeaponSubclassEditor, 105),
    Check("chkAddToWdg", {FieldPart::Excluded, 0, 0}, DefFormat::None, 106, {}, true),
    Check("chkAutoEnable", {FieldPart::AutoEnable, 0, 0}, DefFormat::None, 107),
    Check("chkDesign", F(kFlagDesignable), DefFormat::YesNo, 108),
    // "&Design"
    Num("txtCost", weapon_parm::kCost, 0, 109),
    Num("txtBuildPoints", weapon_parm::kBuildPoints, 0, 110),
    Num("txtDurability", weapon_parm::kDurability, 4, 111),
    Num("txtWeight", weapon_parm::kWeight, 6, 112),
    Tenths("txtShotReload", weapon_parm::kShotReload, 5, DefFormat::Tenths, 113),
    // Typing a number of shots chooses the firing pattern, so the box stores
    // even while single fire greys it.
    [] {
      FieldBinding s = WhileApplies(IgnoringNegative(Num("txtSalvoSize", weapon_parm::kSalvoSize, 3, 115)),
                                    &SalvoChosen, "Non-salvo");
      s.StoresAnyway = true;
      s.Refuse = &SalvoSizeRefused;
      return s;
    }(),
    [] {
      FieldBinding s = WhileApplies(Tenths("txtSalvoReload", weapon_parm::kSalvoReload, 5, DefFormat::TenthsSeconds, 116),
                                    &SalvoChosen, "Non-salvo");
      s.NotKept = &SalvoReloadNotKept;
      return s;
    }(),
    [] {
      FieldBinding s = WhileApplies(Num("txtPayload", weapon_parm::kVtolRuns, 5, 118), &AircraftChosen);
      s.Refuse = &PayloadRefused;
      return s;
    }(),
    // "&Targetting"
    Choice("cboTrajectory", weapon_parm::kFlightPath, &FlightPathEditor, 119),
    OnLeaving(Zeroed(Scaled("txtMinRange", weapon_parm::kMinRange, 5, kUnitMinRange, DefFormat::Distance, 120)),
              &MinRangeBounds),
    OnLeaving(Scaled("txtShortRange", weapon_parm::kShortRange, 5, kUnitShortRange, DefFormat::Distance, 121),
              &ShortRangeBounds),
    OnLeaving(Scaled("txtLongRange", weapon_parm::kLongRange, 5, kUnitLongRange, DefFormat::Distance, 122),
              &LongRangeBounds),
    OnLeaving(Num("txtHitShort", weapon_parm::kShortHit, 3, 123), &PercentBounds),
    OnLeaving(Num("txtHitLong", weapon_parm::kLongHit, 3, 124), &PercentBounds),
    OnLeaving(Num("txtUphill", weapon_parm::kElevationUp, 2, 125), &DegreeBounds),
    OnLeaving(Num("txtDownhill", weapon_parm::kElevationDown, 2, 126), &DegreeBounds),
    Check("chkFixedTurret", F(weapon_flag::kRotates), DefFormat::EnabledCaption, 127, "Fixed Turret (no rotation)", true),
    Check("chkMoving", F(weapon_flag::kMoveFire), DefFormat::EnabledCaption, 128, "Usable while Moving"),
    Check("chkGroundTargets", F(weapon_flag::kGround), DefFormat::EnabledCaption, 129, "Ground Targets"),
    Check("chkAerialTargets", F(weapon_flag::kAerial), DefFormat::EnabledCaption, 130, "Aerial Targets"),
    NonNeg("txtRecoil", weapon_parm::kMuzzleRecoil, 4, 131),
    NonNeg("txtFlightSpeed", weapon_parm::kFlightSpeed, 4, 132),
    // "&Damage"
    Num("txtFirepower", weapon_parm::kFirepower, 5, 133),
    Check("optThermal", F(weapon_flag::kThermal), DefFormat::None, 134),
    Choice("cboWarhead", weapon_parm::kWarhead, &WarheadEditor, 135),
    Check("chkBlast", F(weapon_flag::kBlast), DefFormat::YesNo, 136),
    EnabledWhen(Bounded(Scaled("txtBlastSize", weapon_parm::kBlastRadius, 4, kUnitBlastSize, DefFormat::DistanceInUnit,
                               137),
                        32768),
                &HasBlast),
    EnabledWhen(Capped("txtBlastHit", weapon_parm::kBlastHit, 3, 255, 138), &HasBlast),
    EnabledWhen(Capped("txtBlastDamage", weapon_parm::kBlastDamage, 4, 65535, 139, DefFormat::Lethal), &HasBlast),
    Check("chkIncendiary", F(weapon_flag::kIncendiary), DefFormat::YesNo, 140),
    EnabledWhen(Bounded(Tenths("txtIncDuration", weapon_parm::kIncendiaryTime, 3, DefFormat::TenthsFixed, 141), 600),
                &HasIncendiary),
    EnabledWhen(Bounded(Scaled("txtIncRadius", weapon_parm::kIncendiaryRadius, 4, kUnitIncendiaryRadius,
                               DefFormat::DistanceInUnit, 142),
                        32768),
                &HasIncendiary),
    EnabledWhen(Capped("txtIncStrength", weapon_parm::kIncendiaryDamage, 4, 65535, 143, DefFormat::Lethal),
                &HasIncendiary),
    Tenths("txtImpactVisibility", weapon_parm::kImpactVisibility, 2, DefFormat::Tenths, 144),
    RefusingMinus(Capped("txtGfxSize", weapon_parm::kExplosionSize, 3, 255, 149)),
    // "&Visuals / SFX"
    ZeroWhenEmpty(File("txtTurretBase", weapon_stri::kMountModel, 145)),
    ZeroWhenEmpty(File("txtTurretMuzzle", weapon_stri::kWeaponModel, 145)),
    ZeroWhenEmpty(File("txtTurretFiring", weapon_stri::kMuzzleFlash, 145)),
    EnabledWhen(Trimmed(File("txtProjectile", weapon_stri::kProjectile, 146)), &FiresProjectile),
    EnabledWhen(Check("chkFaceTarget", F(weapon_flag::kFaceTarget), DefFormat::YesNo, 147), &FiresProjectile),
    ZeroWhenEmpty(File("txtHitExplosion", weapon_stri::kHitExplosion, 148)),
    [] {
      FieldBinding s = ZeroWhenEmpty(File("txtMissExplosion", weapon_stri::kMissExplosion, 148));
      s.Refuse = &StarRefused;
      return s;
    }(),
    [] {
      FieldBinding s = ZeroWhenEmpty(File("txtWaterExplosion", weapon_stri::kWaterExplosion, 148));
      s.Refuse = &StarRefused;
      return s;
    }(),
    RefusingMinus(Capped("txtScalar", weapon_parm::kExplosionSize, 3, 255, 149)),
    Check("chkFaceCamera", F(weapon_flag::kFaceCamera), DefFormat::YesNo, 150),
    Check("chkLightsWorld", F(weapon_flag::kLightsWorld), DefFormat::YesNo, 151),
    [] {
      FieldBinding s = File("txtFiringSound", weapon_stri::kFireSound, 152, DefFormat::Custom);
      s.CustomTag = &SoundTag;
      return s;
    }(),
    [] {
      FieldBinding s = File("txtExplosionSound", weapon_stri::kExplosionSound, 152, DefFormat::Custom);
      s.CustomTag = &SoundTag;
      return s;
    }(),
    // "Misc."
    Check("chkTech1", F(kFlagTechOne), DefFormat::TechLevel, 153),
    Check("chkTech2", F(kFlagTechTwo), DefFormat::TechLevel, 153),
    Check("chkTech3", F(kFlagTechThree), DefFormat::TechLevel, 153),
    [] {
      FieldBinding s = NonNeg("txtSystemPoints", weapon_parm::kSystemPoints, 0);
      s.NotKept = &SystemPointsNotKept;
      return s;
    }(),
    NonNeg("txtExplosions", weapon_parm::kExplosions, 0),
    NonNeg("txtHitPoints", weapon_parm::kHitPoints, 0),
    NonNeg("txtAltitude", weapon_parm::kIndirectHeight, 3),
    NonNeg("txtProjectileVisibility", weapon_parm::kProjectileVisibility, 4),
    File("txtSmokeTrail", weapon_stri::kSmokeTrail, 0),
};

const std::array kCommanders{
    NameBox("txtCmdrName", kCr, 0),
    Commander(Check("chkCmdrTech1", F(kFlagTechOne), DefFormat::TechLevel, 0)),
    Commander(Check("chkCmdrTech2", F(kFlagTechTwo), DefFormat::TechLevel, 0)),
    Commander(Check("chkCmdrTech3", F(kFlagTechThree), DefFormat::TechLevel, 0)),
    Commander(Check("chkCmdrAddToWdg", {FieldPart::Excluded, 0, 0}, DefFormat::None, 0, {}, true)),
    Commander(Check("chkCmdrAutoEnable", {FieldPart::AutoEnable, 0, 0}, DefFormat::None, 0)),
    Commander(Then(Check("chkCmdrFactory", F(commander_flag::kGameDecides), DefFormat::None, 156),
                   "txtCmdrCost txtCmdrBuildPoints txtCmdrWeight")),
    Commander(WhileApplies(Num("txtCmdrCost", commander_parm::kCost, 5), &CommanderCostsOwn)),
    Commander(WhileApplies(Num("txtCmdrBuildPoints", commander_parm::kBuildPoints, 7), &CommanderCostsOwn)),
    Commander(WhileApplies(Num("txtCmdrWeight", commander_parm::kWeight, 7), &CommanderCostsOwn)),
};

constexpr FamilyOutline kWeaponsFamily{
    .Family = kWp,
    .Plural = "Weapons",
    .Singular = "Weapon",
    .DefaultCaption = "Default Quarsel Weapons:",
    .CustomCaption = "Custom Weapons:",
    .AddCaption = "<- Add Weapon",
    .RemoveCaption = "Remove Weapon ->",
    .TypeColumn = true,
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized weapons?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized weapons",
    .DuplicateDefaultAsMessage = true,
    .ItemWord = "weapon",
    .AddHelpTopic = 101,
    .RemoveHelpTopic = 102,
};

constexpr FamilyOutline kCommandersFamily{
    .Family = kCr,
    .Plural = "Brains",
    .Singular = "Brain",
    .DefaultCaption = "Default Systems:",
    .CustomCaption = "Custom Systems:",
    .AddCaption = "<- Add System",
    .RemoveCaption = "Remove System ->",
    .TypeColumn = false,
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized commander data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all custom commander data",
    .DuplicateDefaultAsMessage = false,
    .ItemWord = "commander",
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

const FamilyOutline& WeaponFieldTable::WeaponsFamily() { return kWeaponsFamily; }
const FamilyOutline& WeaponFieldTable::CommandersFamily() { return kCommandersFamily; }

}  // namespace qlmw
