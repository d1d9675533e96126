/*
 * Fixed binding tables for the weapon and commander editors and the outlines of their lists. Each
 * row is a basic Num, Check, File, Choice or Pick row wrapped in binding_row modifiers; the rule
 * functions above are passed by pointer to supply leave bounds, applicability, refusal and
 * not-kept texts and custom writes, and are called with the item being edited. Find searches
 * weapons before commanders, so a control name present in both tables resolves to the weapon row.
 */
#include "editors/WeaponFieldTable.h"

#include <array>

#include "editors/BindingRows.h"
#include "editors/CommanderTexts.h"
#include "model/ItemOps.h"
#include "model/ItemTraits.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Family codes the rows bind to; ApplyWeaponDataLine also uses 1 for weapons.
constexpr int kWp = 1;
constexpr int kCr = 6;

// ---- weapon rules the shared codec does not know

LeaveBounds MinRangeBounds(const ItemRecord& w) { return {0, w.Parm(weapon_parm::kShortRange)}; }
// The range bounds keep the three ranges ordered: minimum within 0 to short, short within minimum
// to long, long within short to 65536.
LeaveBounds ShortRangeBounds(const ItemRecord& w) {
  return {w.Parm(weapon_parm::kMinRange), w.Parm(weapon_parm::kLongRange)};
}
LeaveBounds LongRangeBounds(const ItemRecord& w) { return {w.Parm(weapon_parm::kShortRange), 65536}; }
// Fixed ranges: 0 to 255 for the hit chances, 0 to 90 for the elevation degrees.
LeaveBounds PercentBounds(const ItemRecord&) { return {0, 255}; }
LeaveBounds DegreeBounds(const ItemRecord&) { return {0, 90}; }

// The editor's firing pattern: any salvo size but 0 is salvo fire.
bool SalvoChosen(const ItemRecord& w) { return w.Parm(weapon_parm::kSalvoSize) != 0; }
// The payload box applies only while the weapon has attack runs.
bool AircraftChosen(const ItemRecord& w) { return w.Parm(weapon_parm::kVtolRuns) != 0; }
// The commander's own cost, build point and weight boxes apply only while the game does not decide
// them.
bool CommanderCostsOwn(const ItemRecord& c) { return !CommanderGameDecides(c); }

// The project's weapon of that ID; null when it has none.
const ItemRecord* WeaponOf(const DataSet& data, const std::string& id) {
  int slot = 0;
  // FindItem returns a positive value and sets slot on a match; the pointer then refers into the
  // project's weapons table.
  return FindItem(kWp, data, id, slot) > 0 ? &data.Table(kWp).Items[static_cast<std::size_t>(slot)] : nullptr;
}

// "Let QL determine factory settings" takes the weapon's values into the
// commander with the flag.
void WriteGameDecides(ItemRecord& commander, const FieldValue& ticked, const ItemRecord&, const DataSet& data) {
  // Uses the weapon the commander already names; a weapon missing from the project is passed as
  // null.
  const ItemRecord* weapon = WeaponOf(data, commander.Stri(commander_stri::kWeapon));
  CommanderTexts::SetGameDecides(commander, weapon, ticked.Number != 0);
}

// The weapon and, while the game decides, the values taken from it.
void WriteWeapon(ItemRecord& commander, const FieldValue& id, const ItemRecord&, const DataSet& data) {
  // The weapon is looked up by the newly chosen ID and passed along with it.
  CommanderTexts::SetWeapon(commander, id.Text, WeaponOf(data, id.Text));
}

// A default of "-1" is shown as "-1 (silent)"; any other text as it is.
std::string SoundTag(const FieldValue& def) { return def.Text == "-1" ? "-1 (silent)" : def.Text; }

// ---- what the weapon section of a project file cannot keep

std::string_view SystemPointsNotKept(const ItemRecord&) { return kWeaponSystemPointsNotKept; }
// The section keeps the salvo fields only for a salvo of two shots or more.
std::string_view SalvoReloadNotKept(const ItemRecord& w) {
  // Exactly one shot makes the reload not kept; 0 or two and more keep it.
  return w.Parm(weapon_parm::kSalvoSize) == 1 ? kWeaponSalvoReloadNotKept : std::string_view();
}
std::string_view SalvoSizeRefused(const FieldValue& value, const ItemRecord&) {
  // Typing 1 is refused, while 0 stays single fire.
  return value.Number == 1 ? kWeaponSalvoOfOneNotKept : std::string_view();
}
// ... and the attack runs only when there are some.
std::string_view PayloadRefused(const FieldValue& value, const ItemRecord&) {
  // Only a negative payload is refused; 0 is accepted.
  return value.Number < 0 ? kWeaponNegativePayloadNotKept : std::string_view();
}
// A miss or water explosion saved as "*" reads back as the one before it.
std::string_view StarRefused(const FieldValue& value, const ItemRecord&) {
  // Only a lone "*" is refused.
  return value.Text == "*" ? kWeaponStarExplosionNotKept : std::string_view();
}

using namespace binding_row;
namespace P = weapon_parm;
namespace S = weapon_stri;
namespace F = weapon_flag;

// A weapon's file boxes keep what is typed, blanks and all (the projectile
// box alone trims); explosions and smoke trails are effect graphics.
constexpr FieldBinding Gfx(std::string_view c, int stri, int topic) {
  // Every weapon graphic box starts from an untrimmed file row listing explosion graphics; the
  // turret boxes wrap it again with their own kind.
  return Listing(Untrimmed(File(c, kWp, stri, topic)), Graphics(GraphicKind::Explosion));
}
constexpr FieldBinding Target(std::string_view c, std::uint32_t flag, int topic, std::string_view caption) {
  // A target check shows its default with the enabled caption and carries its own caption.
  return Captioned(Check(c, kWp, Flag(flag), DefFormat::EnabledCaption, topic), caption);
}

// Rows run in tab order, and ApplyWeaponDataLine checks a read weapon against each. The salvo size
// box stores even while single fire greys it, so typing shots switches the pattern, but it refuses
// 1; salvo reload is not kept at size 1. The three range boxes are scaled to distance units and
// checked on leaving with the bounds above. Blast and incendiary boxes are enabled only with their
// flags and capped; txtGfxSize and txtScalar both bind the explosion size. The fixed turret check
// is inverted against the rotate flag.
const std::array kWeapons{
    // "&Edit"
    Captioned(NameBox("txtName", kWp, 104), "Name:"),
    Choice("cboType", kWp, P::kSubclass, &WeaponSubclassEditor, 105),
    AddToWdg("chkAddToWdg", kWp, 106),
    AutoEnable("chkAutoEnable", kWp, 107),
    Check("chkDesign", kWp, Flag(kFlagDesignable), DefFormat::YesNo, 108),
    // "&Design"
    Num("txtCost", kWp, P::kCost, 0, 109),
    Num("txtBuildPoints", kWp, P::kBuildPoints, 0, 110),
    Num("txtDurability", kWp, P::kDurability, 4, 111),
    Num("txtWeight", kWp, P::kWeight, 6, 112),
    Tenths(Num("txtShotReload", kWp, P::kShotReload, 5, 113), DefFormat::Tenths),
    // Typing a number of shots chooses the firing pattern, so the box stores
    // even while single fire greys it.
    Refusing(StoringAnyway(WhileApplies(IgnoringNegative(Num("txtSalvoSize", kWp, P::kSalvoSize, 3, 115)),
                                        &SalvoChosen, "Non-salvo")),
             &SalvoSizeRefused),
    NotKeptWhen(WhileApplies(Tenths(Num("txtSalvoReload", kWp, P::kSalvoReload, 5, 116), DefFormat::TenthsSeconds),
                             &SalvoChosen, "Non-salvo"),
                &SalvoReloadNotKept),
    Refusing(WhileApplies(Num("txtPayload", kWp, P::kVtolRuns, 5, 118), &AircraftChosen), &PayloadRefused),
    // "&Targetting"
    Choice("cboTrajectory", kWp, P::kFlightPath, &FlightPathEditor, 119),
    OnLeaving(Zeroed(Scaled(Num("txtMinRange", kWp, P::kMinRange, 5, 120), kUnitMinRange, DefFormat::Distance)),
              &MinRangeBounds),
    OnLeaving(Scaled(Num("txtShortRange", kWp, P::kShortRange, 5, 121), kUnitShortRange, DefFormat::Distance),
              &ShortRangeBounds),
    OnLeaving(Scaled(Num("txtLongRange", kWp, P::kLongRange, 5, 122), kUnitLongRange, DefFormat::Distance),
              &LongRangeBounds),
    OnLeaving(Num("txtHitShort", kWp, P::kShortHit, 3, 123), &PercentBounds),
    OnLeaving(Num("txtHitLong", kWp, P::kLongHit, 3, 124), &PercentBounds),
    OnLeaving(Num("txtUphill", kWp, P::kElevationUp, 2, 125), &DegreeBounds),
    OnLeaving(Num("txtDownhill", kWp, P::kElevationDown, 2, 126), &DegreeBounds),
    Inverted(Target("chkFixedTurret", F::kRotates, 127, "Fixed Turret (no rotation)")),
    Target("chkMoving", F::kMoveFire, 128, "Usable while Moving"),
    Target("chkGroundTargets", F::kGround, 129, "Ground Targets"),
    Target("chkAerialTargets", F::kAerial, 130, "Aerial Targets"),
    NonNeg("txtRecoil", kWp, P::kMuzzleRecoil, 4, 131),
    NonNeg("txtFlightSpeed", kWp, P::kFlightSpeed, 4, 132),
    // "&Damage"
    Num("txtFirepower", kWp, P::kFirepower, 5, 133),
    Check("optThermal", kWp, Flag(F::kThermal), DefFormat::None, 134),
    Choice("cboWarhead", kWp, P::kWarhead, &WarheadEditor, 135),
    Check("chkBlast", kWp, Flag(F::kBlast), DefFormat::YesNo, 136),
    EnabledWhen(Captioned(Capped(Scaled(Num("txtBlastSize", kWp, P::kBlastRadius, 4, 137), kUnitBlastSize,
                                        DefFormat::DistanceInUnit),
                                 32768),
                          "Size"),
                &HasBlast),
    EnabledWhen(Capped(Num("txtBlastHit", kWp, P::kBlastHit, 3, 138), 255), &HasBlast),
    EnabledWhen(Tagged(Capped(Num("txtBlastDamage", kWp, P::kBlastDamage, 4, 139), 65535), DefFormat::Lethal),
                &HasBlast),
    Check("chkIncendiary", kWp, Flag(F::kIncendiary), DefFormat::YesNo, 140),
    EnabledWhen(Capped(Tenths(Num("txtIncDuration", kWp, P::kIncendiaryTime, 3, 141)), 600), &HasIncendiary),
    EnabledWhen(Capped(Scaled(Num("txtIncRadius", kWp, P::kIncendiaryRadius, 4, 142), kUnitIncendiaryRadius,
                              DefFormat::DistanceInUnit),
                       32768),
                &HasIncendiary),
    EnabledWhen(Tagged(Capped(Num("txtIncStrength", kWp, P::kIncendiaryDamage, 4, 143), 65535), DefFormat::Lethal),
                &HasIncendiary),
    Tenths(Num("txtImpactVisibility", kWp, P::kImpactVisibility, 2, 144), DefFormat::Tenths),
    RefusingMinus(Capped(Num("txtGfxSize", kWp, P::kExplosionSize, 3, 149), 255)),
    // "&Visuals / SFX"
    ZeroWhenEmpty(Listing(Gfx("txtTurretBase", S::kMountModel, 145), Graphics(GraphicKind::Mount))),
    ZeroWhenEmpty(Listing(Gfx("txtTurretMuzzle", S::kWeaponModel, 145), Graphics(GraphicKind::Muzzle))),
    ZeroWhenEmpty(Listing(Gfx("txtTurretFiring", S::kMuzzleFlash, 145), Graphics(GraphicKind::Flash))),
    EnabledWhen(Listing(File("txtProjectile", kWp, S::kProjectile, 146), Graphics(GraphicKind::Bullet)),
                &FiresProjectile),
    EnabledWhen(Check("chkFaceTarget", kWp, Flag(F::kFaceTarget), DefFormat::YesNo, 147), &FiresProjectile),
    ZeroWhenEmpty(Gfx("txtHitExplosion", S::kHitExplosion, 148)),
    Refusing(ZeroWhenEmpty(Gfx("txtMissExplosion", S::kMissExplosion, 148)), &StarRefused),
    Refusing(ZeroWhenEmpty(Gfx("txtWaterExplosion", S::kWaterExplosion, 148)), &StarRefused),
    RefusingMinus(Capped(Num("txtScalar", kWp, P::kExplosionSize, 3, 149), 255)),
    Check("chkFaceCamera", kWp, Flag(F::kFaceCamera), DefFormat::YesNo, 150),
    Check("chkLightsWorld", kWp, Flag(F::kLightsWorld), DefFormat::YesNo, 151),
    Listing(CustomTagged(Gfx("txtFiringSound", S::kFireSound, 152), &SoundTag), kSounds),
    Listing(CustomTagged(Gfx("txtExplosionSound", S::kExplosionSound, 152), &SoundTag), kSounds),
    // "Misc."
    Tech("chkTech1", kWp, kFlagTechOne, 153),
    Tech("chkTech2", kWp, kFlagTechTwo, 153),
    Tech("chkTech3", kWp, kFlagTechThree, 153),
    NotKeptWhen(NonNeg("txtSystemPoints", kWp, P::kSystemPoints, 0), &SystemPointsNotKept),
    NonNeg("txtExplosions", kWp, P::kExplosions, 0),
    NonNeg("txtHitPoints", kWp, P::kHitPoints, 0),
    NonNeg("txtAltitude", kWp, P::kIndirectHeight, 3),
    NonNeg("txtProjectileVisibility", kWp, P::kProjectileVisibility, 4),
    Gfx("txtSmokeTrail", S::kSmokeTrail, 0),
};

// The factory check writes through WriteGameDecides and carries the names of the three cost boxes;
// the weapon pick lists weapons and writes through WriteWeapon; the three cost boxes apply only
// while the commander's own values are used.
const std::array kCommanders{
    Captioned(NameBox("txtCmdrName", kCr, 0), "System Name:"),
    Tech("chkCmdrTech1", kCr, kFlagTechOne),
    Tech("chkCmdrTech2", kCr, kFlagTechTwo),
    Tech("chkCmdrTech3", kCr, kFlagTechThree),
    AddToWdg("chkCmdrAddToWdg", kCr),
    Captioned(AutoEnable("chkCmdrAutoEnable", kCr), "Auto-Enable (all tech)"),
    Writing(Labelled(Then(Check("chkCmdrFactory", kCr, Flag(commander_flag::kGameDecides), DefFormat::None, 156),
                          "txtCmdrCost txtCmdrBuildPoints txtCmdrWeight"),
                     "Factory Settings"),
            &WriteGameDecides),
    Writing(Labelled(Captioned(Pick("cboCmdrWeapon", kCr, commander_stri::kWeapon, {kWp, 0, {}}, 155), "Use Weapon:"),
                     "Weapon"),
            &WriteWeapon),
    WhileApplies(Num("txtCmdrCost", kCr, commander_parm::kCost, 5), &CommanderCostsOwn),
    WhileApplies(Num("txtCmdrBuildPoints", kCr, commander_parm::kBuildPoints, 7), &CommanderCostsOwn),
    WhileApplies(Num("txtCmdrWeight", kCr, commander_parm::kWeight, 7), &CommanderCostsOwn),
};

// Weapons show a type column and give help topics for add and remove; default names are not shown
// as stored.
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

// Commanders show no type column, take default names as stored and give no duplicate-default
// message.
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

// Spans over the static tables, valid for the whole run of the program.
std::span<const FieldBinding> WeaponFieldTable::Weapons() { return kWeapons; }
std::span<const FieldBinding> WeaponFieldTable::Commanders() { return kCommanders; }

// Linear search by control name, weapons first; null when no row has that name.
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
