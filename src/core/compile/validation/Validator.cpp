/*
 * Runs the pre-compile analysis of a project. Analysis walks the item families in a fixed order
 * (model files, systems, commanders, weapons, chassis, propulsions, unit templates, structures,
 * functions and research) and adds alerts, errors, notes and repairs to one ValidationResult.
 * ItemLookup resolves ids across families, and ProjectRelations gives each message its relevance
 * and says which families the project customises. A repair changes an item in place only when the
 * repair scope allows it; changed parameters are held to their stored range and the record before
 * and after is kept. Validator::Run builds one Analysis per call, CompileCopy runs it with every
 * repair allowed on a copy, and MarkRepairs marks the repaired families as changed.
 */
#include "compile/validation/Validator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/NativePath.h"
#include "base/Numeric.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "compile/CompileFileSystem.h"
#include "compile/CompileNameRules.h"
#include "compile/FilePattern.h"
#include "compile/validation/ItemLookup.h"
#include "compile/validation/ProjectRelations.h"
#include "compile/validation/ValidationCodes.h"
#include "model/BodyFields.h"
#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/ItemTraits.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

// Turns a Family into the int family number that the tables, lookups and message kinds use.
constexpr int F(Family f) { return static_cast<int>(f); }

// Both an empty id and "0" mean that no item is named, so every reference check skips them the
// same way.
bool IsNullId(std::string_view id) { return id.empty() || id == "0"; }

// The separator goes only between parts: {"a", "b"} with ", " gives "a, b", and an empty vector
// gives an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string s;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) s += sep;
    s += parts[i];
  }
  return s;
}

// The game's research tables and menus.
constexpr int kMaxTopics = 450;
// A prerequisite count from 641 to 645 gives an overflow alert, and a count above 645 gives an
// overflow error (see ResearchNotes).
constexpr int kFreePrereqs = 640;       // prerequisites that fit for sure
constexpr int kMaxPrereqs = 645;        // beyond this the game fails
constexpr int kMaxStructurePrereqs = 48;
// With exactly 129 new components the note shows no free count and is not red, because only a
// count above 129 is an overflow.
constexpr int kFreeComponents = 128;
constexpr int kMaxComponents = 129;
// Above 88 new structures the note shows the excess as "(+n)" and the count is an overflow error.
constexpr int kFreeStructures = 88;
// More than this many net structures added by research raises kTooManyStructures.
constexpr int kMenuStructures = 80;
constexpr int kMenuDesign = 32;         // each of the design window's lists
constexpr int kMaxCyborgs = 80;
constexpr int kSkirmishPlayer = 5;
constexpr std::int32_t kSensorRangeCap = 32767;  // 256 map squares less one unit
// A template whose secondary sensor, when it is not the null sensor, has a range below this raises
// kSightTooShort.
constexpr int kShortSight = 256;
// A factory's quantity limit above this is alerted and repaired down to it.
constexpr int kFactoryLimit = 5;
// The propulsion type value that marks lift; a template's weapon must be a VTOL weapon exactly
// when its propulsion has this type.
constexpr int kLiftPropulsion = 8;
// A structure of this type may not be given by a research result.
constexpr int kCornerWall = 2;

// Unit types of templates.
constexpr int kInfantry = 0;
constexpr int kCyborg = 2;
constexpr int kSuperCyborg = 3;
constexpr int kTransport = 4;

// FreePart(3) gives " (3 free)", which is appended to a research note while the count stays within
// its limit.
std::string FreePart(int free) { return " (" + std::to_string(free) + " free)"; }

// Whether a unit type can carry a turret of the family.
bool UnitTakesTurret(int unitType, int turretFamily) {
  // Infantry and super cyborgs take only weapons, cyborgs take weapons, repairs or trucks,
  // transports take nothing, and any other unit type takes every family.
  switch (unitType) {
    case kInfantry:
    case kSuperCyborg: return turretFamily == F(Family::Weapons);
    case kCyborg:
      return turretFamily == F(Family::Weapons) || turretFamily == F(Family::Repairs) ||
             turretFamily == F(Family::Trucks);
    case kTransport: return false;
    default: return true;
  }
}

// Cost and build points of a turret of any of the families 1..6.
std::pair<std::int64_t, std::int64_t> TurretCost(const ItemRecord& turret) {
  // Commanders keep cost and build points in their own parameters, so they are read by name here.
  if (turret.Family == F(Family::Commanders)) {
    return {turret.Parm(commander_parm::kCost), turret.Parm(commander_parm::kBuildPoints)};
  }
  // Weapons and systems keep cost and build points at 2 and 3.
  return {turret.Parm(2), turret.Parm(3)};
}

// The research menus a result adds to.
enum class Menu { None, Ground, Air, Turrets, Chassis, Propulsions, Structures };

// Weapons go to the air or ground list depending on IsVtolWeapon. Sensors and repairs count only
// when they are system turrets. Trucks and commanders always count as turrets.
Menu MenuOf(int family, const ItemRecord& item) {
  switch (static_cast<Family>(family)) {
    case Family::Weapons: return IsVtolWeapon(item) ? Menu::Air : Menu::Ground;
    case Family::Sensors:
    case Family::Repairs: return IsSystemTurret(item) ? Menu::Turrets : Menu::None;
    case Family::Trucks:
    case Family::Commanders: return Menu::Turrets;
    case Family::Chassis: return Menu::Chassis;
    case Family::Propulsions: return Menu::Propulsions;
    case Family::Structures: return Menu::Structures;
    default: return Menu::None;  // ECM results are not compiled (the game has no type number for them)
  }
}

// Holds references to the project, its data set and the settings, and fills result_ during a
// single Run. Run moves the result out, so each Analysis is used once.
class Analysis {
 public:
  // lookup_ and relations_ are built from data_, which the member order initialises before them.
  Analysis(Project& project, const ValidationSettings& settings)
      : project_(project), data_(project.Data), settings_(settings), lookup_(data_), relations_(data_) {}

  // Each check adds its messages in this order, and a repair made by an earlier check is already
  // in the data later checks read: for example, CheckTemplates reads a sensor range after it has
  // been clamped.
  ValidationResult Run() {
    CheckModelFiles();
    CheckSensorsAndEcms();
    CheckRepairsAndTrucks();
    CheckCommanders();
    CheckWeapons();
    CheckChassis();
    CheckPropulsions();
    CheckTemplates();
    CheckStructures();
    CheckFunctions();
    CheckResearch();
    return std::move(result_);
  }

 private:
  FamilyTable& Table(Family f) { return data_.Table(f); }
  // Slots index Items directly. Every loop here visits slots 1 through SlotCount(), never index 0.
  static ItemRecord& At(FamilyTable& t, int slot) { return t.Items[static_cast<std::size_t>(slot)]; }

  // Falls back to the ID when the item has no name, so a message never names an item with an empty
  // string.
  static std::string NameOf(const ItemRecord& item) { return item.Name.empty() ? item.ID : item.Name; }
  // An id the lookup cannot resolve is shown as the id itself.
  std::string NameOf(int family, std::string_view id) const {
    const ItemRecord* item = lookup_.Get(family, id);
    return item ? NameOf(*item) : std::string(id);
  }

  // Notes that share a key are grouped by it; red marks a count that is over its limit.
  void Note(std::string key, std::string text, bool red = false) {
    result_.Notes.push_back({std::move(key), std::move(text), red});
  }

  // The parameter order differs from the aggregate's field order: extra comes before relevance in
  // ValidationMessage.
  ValidationMessage Message(std::int16_t code, std::string item, std::int16_t relevance, std::int32_t kind = 0,
                            std::string extra = {}, std::string extra2 = {}) {
    return {code, std::move(item), std::move(extra), relevance, kind, std::move(extra2)};
  }
  // An alert or error about the item in a slot.
  ValidationMessage& Alert(std::int16_t code, int family, int slot, std::int32_t kind = 0, std::string extra = {},
                           std::string extra2 = {}) {
    // The returned reference points into Alerts and stays valid only until another alert is added.
    // Callers set Repaired at once, and Repair adds only to Repairs.
    return result_.Alerts.emplace_back(ItemMessage(code, family, slot, kind, std::move(extra), std::move(extra2)));
  }
  // Same as Alert, but the message goes into Errors.
  ValidationMessage& Error(std::int16_t code, int family, int slot, std::int32_t kind = 0, std::string extra = {},
                           std::string extra2 = {}) {
    return result_.Errors.emplace_back(ItemMessage(code, family, slot, kind, std::move(extra), std::move(extra2)));
  }
  // Fills in the item's display name, relevance, family and ID from the slot, so every per-item
  // message can be traced back to its record.
  ValidationMessage ItemMessage(std::int16_t code, int family, int slot, std::int32_t kind, std::string extra,
                                std::string extra2) {
    const ItemRecord& item = At(data_.Table(family), slot);
    ValidationMessage m =
        Message(code, NameOf(item), RelevanceOf(family, slot), kind, std::move(extra), std::move(extra2));
    m.ItemFamily = family;
    m.ItemID = item.ID;
    return m;
  }
  // The relevance comes from ProjectRelations for the family and slot.
  std::int16_t RelevanceOf(int family, int slot) const { return relations_.Relevance(family, slot); }

  // Relevance of a limit of the game's menus: about the project when it
  // customises the family the limit is about or the research tree that
  // enables the items.
  std::int16_t LimitRelevance(std::initializer_list<Family> families) const {
    // The first family the project customises makes the limit its own. If it customises none of
    // them, the limit has no relevance.
    for (Family f : families) {
      if (relations_.Customises(F(f))) return kRelevanceOwn;
    }
    return kRelevanceNone;
  }

  // With any scope other than AllItems, only items of the project's own relevance are repaired.
  bool MayRepair(int family, int slot) const {
    return settings_.Repairs == RepairScope::AllItems || RelevanceOf(family, slot) == kRelevanceOwn;
  }

  // Changes the item through fix when the scope allows, keeping the record
  // before and after for undo. True when the item changed.
  template <typename Fix>
  bool Repair(int family, int slot, Fix fix) {
    if (!MayRepair(family, slot)) return false;
    ItemRecord& item = At(data_.Table(family), slot);
    // The full copy serves both to compare after the fix and as the undo record.
    ItemRecord before = item;
    fix(item);
    // A repaired value is one the project keeps: what the fix changed is
    // held to its field's range, so a repair never makes a project unsaveable.
    for (std::size_t i = 1; i < item.Parms.size(); ++i) {
      if (i < before.Parms.size() && item.Parms[i] == before.Parms[i]) continue;
      const StoreRange kept = ParmStoreRange(family, static_cast<int>(i));
      item.Parms[i] = std::clamp(item.Parms[i], kept.min, kept.max);
    }
    // A fix that changed nothing, or whose change the clamp undid, leaves no repair record and
    // reports false.
    if (item == before) return false;
    result_.Repairs.push_back({family, slot, std::move(before), item});
    return true;
  }

  // "n total weapons (c custom, x disabled)"; allCounted puts every item's
  // count first, excluded ones included.
  void FamilyNote(Family f, std::string_view words, bool allCounted = false, std::string key = {}) {
    // With 10 slots, 2 excluded and ListCount 4, the note reads "8 total weapons (4 custom, 2
    // disabled)"; with allCounted it reads 10. words must end with the opening parenthesis.
    const FamilyTable& t = Table(f);
    int excluded = 0;
    for (int s = 1; s <= t.SlotCount(); ++s) excluded += t.Items[static_cast<std::size_t>(s)].IsExcluded() ? 1 : 0;
    int shown = allCounted ? t.SlotCount() : t.SlotCount() - excluded;
    Note(std::move(key), std::to_string(shown) + std::string(words) + std::to_string(t.ListCount()) + " custom, " +
                             std::to_string(excluded) + " disabled)");
  }

  // ---- model files ----

  void CheckModelFiles() {
    // The staging folder with a trailing separator, passed as the extra text of each kPieNotFound
    // alert.
    std::string folderText = Utf8Path(settings_.StagingFolder);
    if (!folderText.empty() && folderText.back() != '/' && folderText.back() != '\\') {
      folderText += static_cast<char>(std::filesystem::path::preferred_separator);
    }
    for (const std::string& entry : project_.ModOptions.ModelFiles) {
      // An invalid entry is reported under its own text with the project's relevance, then
      // skipped.
      auto invalid = [&] {
        result_.Alerts.push_back(Message(vcode::kInvalidPieEntry, entry, kRelevanceOwn));
      };
      // Only a plain path inside the staging folder is ever looked up.
      if (!CompileNameRules::IsModelEntry(entry)) {
        invalid();
        continue;
      }
      // "sub/a.pie" splits into folder "sub", prefix "sub/" and file "a.pie". An entry without a
      // slash or backslash leaves folder and prefix empty.
      std::size_t cut = entry.find_last_of("\\/");
      std::string folder = cut == std::string::npos ? std::string() : entry.substr(0, cut);
      std::string prefix = cut == std::string::npos ? std::string() : entry.substr(0, cut + 1);
      std::string file = cut == std::string::npos ? entry : entry.substr(cut + 1);
      // The folder may not hold a wildcard, and the file must end in ".pie" in any letter case, so
      // names shorter than four characters fail.
      if (HasWildcard(folder) || file.size() < 4 || !EqualsNoCase(file.substr(file.size() - 4), ".pie")) {
        invalid();
        continue;
      }
      std::filesystem::path dir = settings_.StagingFolder;
      if (!folder.empty()) {
        // ResolveInside gives no path when the folder would lead outside the staging folder, and
        // the entry is then invalid.
        auto inside = ResolveInside(settings_.StagingFolder, folder);
        if (!inside) {
          invalid();
          continue;
        }
        dir = *inside;
      }
      // A wildcard name is matched against every file listed in the folder; a plain name stops at
      // its first case-insensitive match.
      bool pattern = HasWildcard(file);
      int found = 0;
      // Without a file system in the settings nothing is listed, so every entry that passed the
      // checks above raises kPieNotFound.
      if (settings_.Files) {
        // The packer finds a plain name in any letter case, as the game's
        // archives do.
        for (const std::string& name : settings_.Files->ListFiles(dir)) {
          if (pattern ? !MatchesFilePattern(name, file) : !EqualsNoCase(name, file)) continue;
          // A file two entries match goes into the archive once: listed once.
          if (piesNoted_.insert(ToLowerAscii(Utf8Path(dir) + "/" + name)).second) Note("PIE", prefix + name);
          ++found;
          if (!pattern) break;
        }
      }
      // The kind is 1 for a wildcard entry and 0 for a plain name.
      if (found == 0) {
        result_.Alerts.push_back(Message(vcode::kPieNotFound, entry, kRelevanceOwn, pattern ? 1 : 0, folderText));
      }
    }
  }

  // ---- systems ----

  // Alert 51 for the default design system of the family when it is a turret.
  void CheckDefaultSystem(Family f, int slot) {
    const ItemRecord& item = At(Table(f), slot);
    int index = DefaultSystemIndex(F(f));
    // A negative index means the family has no default system, and an empty ID never matches the
    // default.
    if (index < 0 || item.ID.empty() || item.ID != data_.DefaultSystems[static_cast<std::size_t>(index)]) return;
    // Any nonzero kind parameter raises the alert.
    if (item.Parm(system_parm::kKind) != 0) Alert(vcode::kDefaultComponent, F(f), slot, F(f));
  }

  void CheckSensorsAndEcms() {
    FamilyTable& sensors = Table(Family::Sensors);
    for (int s = 1; s <= sensors.SlotCount(); ++s) {
      ItemRecord& sensor = At(sensors, s);
      if (sensor.IsExcluded()) continue;
      // The range is read as unsigned, so a negative stored value becomes huge and exceeds the
      // cap: -1 reads as 4294967295 and is clamped to 32767.
      auto range = static_cast<std::uint32_t>(sensor.Parm(system_parm::kSensorRange));
      if (range > static_cast<std::uint32_t>(kSensorRangeCap)) {
        ValidationMessage& alert =
            Alert(vcode::kSensorRange, F(Family::Sensors), s, F(Family::Sensors), std::to_string(range));
        // Repaired is true only when the scope allowed the fix and the item really changed.
        alert.Repaired = Repair(F(Family::Sensors), s,
                                [](ItemRecord& r) { r.SetParm(system_parm::kSensorRange, kSensorRangeCap); });
      }
      CheckDefaultSystem(Family::Sensors, s);
    }
    FamilyNote(Family::Sensors, " total sensors (");
    FamilyTable& ecms = Table(Family::ECMs);
    for (int s = 1; s <= ecms.SlotCount(); ++s) {
      if (!At(ecms, s).IsExcluded()) CheckDefaultSystem(Family::ECMs, s);
    }
    FamilyNote(Family::ECMs, " total ECMs (");
  }

  void CheckRepairsAndTrucks() {
    FamilyTable& repairs = Table(Family::Repairs);
    for (int s = 1; s <= repairs.SlotCount(); ++s) {
      if (!At(repairs, s).IsExcluded()) CheckDefaultSystem(Family::Repairs, s);
    }
    // Repair items and truck items are counted with their excluded items included.
    FamilyNote(Family::Repairs, " total repair items (", true);
    FamilyNote(Family::Trucks, " total truck items (", true);
  }

  void CheckCommanders() {
    FamilyTable& t = Table(Family::Commanders);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& c = At(t, s);
      if (c.IsExcluded()) continue;
      const std::string& weapon = c.Stri(commander_stri::kWeapon);
      // A lookup result of zero or less counts as not found. The error carries the weapon id, even
      // when it is empty.
      if (lookup_.Find(F(Family::Weapons), weapon) <= 0) {
        Error(vcode::kCommanderWeapon, F(Family::Commanders), s, F(Family::Commanders), weapon);
      }
    }
    FamilyNote(Family::Commanders, " total commanders (");
  }

  // ---- weapons ----

  void CheckWeapons() {
    using namespace weapon_parm;
    FamilyTable& t = Table(Family::Weapons);
    const int wp = F(Family::Weapons);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& w = At(t, s);
      if (w.IsExcluded()) continue;
      bool vtol = IsVtolWeapon(w);
      // Only designable weapons that are not VTOL weapons need a model; "0" is the stored value
      // for no model.
      if (!vtol && (w.Flags & kFlagDesignable) && w.Stri(weapon_stri::kWeaponModel) == "0") {
        Alert(vcode::kMissingWeaponGfx, wp, s, wp);
      }
      int path = w.Parm(kFlightPath);
      // For a VTOL weapon, flight path 1 or 3 is an error, and the path value is passed as the
      // kind.
      if (vtol && (path == 1 || path == 3)) Error(vcode::kInvalidFlightPath, wp, s, path);
      int salvo = w.Parm(kSalvoSize);
      // For salvo 1 the salvo is dropped and the shot reload is raised to at least the salvo
      // reload: shot 100 with salvo reload 300 becomes shot 300, salvo 0 and salvo reload 0.
      if (salvo == 1) {
        ValidationMessage& alert = Alert(vcode::kInvalidSalvo, wp, s, 1);
        alert.Repaired = Repair(wp, s, [](ItemRecord& r) {
          r.SetParm(kSalvoSize, 0);
          if (r.Parm(kShotReload) < r.Parm(kSalvoReload)) r.SetParm(kShotReload, r.Parm(kSalvoReload));
          r.SetParm(kSalvoReload, 0);
        });
      } else if (salvo > 1 && w.Parm(kShotReload) >= w.Parm(kSalvoReload)) {
        ValidationMessage& alert = Alert(vcode::kInvalidSalvo, wp, s, salvo);
        alert.Repaired = Repair(wp, s, [salvo](ItemRecord& r) {
          // The salvo's shots become attack runs, so a VTOL keeps its payload,
          // as far as the project file can hold it.
          const StoreRange kept = ParmStoreRange(wp, kVtolRuns);
          // The product is taken in 64 bits and clamped before the cast to int32, so 2 runs with
          // salvo 4 give 8 runs and a huge product cannot wrap.
          std::int64_t runs = static_cast<std::int64_t>(r.Parm(kVtolRuns)) * salvo;
          r.SetParm(kVtolRuns, static_cast<std::int32_t>(std::clamp<std::int64_t>(runs, kept.min, kept.max)));
          r.SetParm(kSalvoSize, 0);
          r.SetParm(kSalvoReload, 0);
        });
      }
    }
    FamilyNote(Family::Weapons, " total weapons (");
  }

  // ---- chassis and propulsions ----

  bool IsNullItem(Family f, const ItemRecord& item) const {
    // True only when the family declares a non-empty null item ID and the item's ID equals it.
    const FamilyInfo* info = GetFamilyInfo(f);
    return info && !info->nullItem.empty() && item.ID == info->nullItem;
  }

  void CheckChassis() {
    FamilyTable& t = Table(Family::Chassis);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& c = At(t, s);
      // The null chassis is skipped, so its zero cost and build points raise no alert.
      if (c.IsExcluded() || IsNullItem(Family::Chassis, c)) continue;
      if (c.Parm(chassis_parm::kCost) <= 0 || c.Parm(chassis_parm::kBuildPoints) <= 0) {
        Alert(vcode::kBadBuildTime, F(Family::Chassis), s, F(Family::Chassis));
      }
    }
    FamilyNote(Family::Chassis, " total chassis (");
  }

  void CheckPropulsions() {
    FamilyTable& t = Table(Family::Propulsions);
    const int pr = F(Family::Propulsions);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& p = At(t, s);
      if (p.IsExcluded()) continue;
      // Chassis ids already met for this propulsion, in lower case, so a duplicate is found in any
      // letter case.
      std::set<std::string> seen;
      for (int n = 1; n <= GfxTripleCount(p); ++n) {
        const std::string& chassis = p.Stri(GfxTripleIndex(n));
        // An unknown chassis is reported as redundant and never added to seen, so a repeat of it
        // is reported again as redundant, not as a duplicate.
        if (lookup_.Find(F(Family::Chassis), chassis) <= 0) {
          Alert(vcode::kRedundantPropulsionGfx, pr, s, pr, chassis);
        } else if (!seen.insert(ToLowerAscii(chassis)).second) {
          Alert(vcode::kDuplicatePropulsionGfx, pr, s, pr, chassis);
        }
      }
    }
    FamilyNote(Family::Propulsions, " available propulsions (");
  }

  // ---- unit templates ----

  // True when the propulsion has a model entry naming exactly this chassis,
  // as the compile writes only those.
  static bool HasModelEntry(const ItemRecord& propulsion, const std::string& chassisId) {
    // Unlike the duplicate check, the comparison here is exact and case-sensitive.
    for (int n = 1; n <= GfxTripleCount(propulsion); ++n) {
      if (propulsion.Stri(GfxTripleIndex(n)) == chassisId) return true;
    }
    return false;
  }

  // An unknown secondary system is an alert, but a known system that is a turret in a secondary
  // slot is an error.
  void CheckSecondarySystem(int slot, Family f, int index) {
    const int ut = F(Family::Templates);
    const std::string& id = At(Table(Family::Templates), slot).Stri(index);
    const ItemRecord* system = lookup_.Get(F(f), id);
    if (!system) {
      Alert(vcode::kUnitUnknownSystem, ut, slot, F(f), id);
    } else if (IsSystemTurret(*system)) {
      Error(vcode::kUnitInvalidSystem, ut, slot, F(f), id);
    }
  }

  void CheckTemplates() {
    using namespace template_parm;
    FamilyTable& t = Table(Family::Templates);
    const int ut = F(Family::Templates);
    // Counts only cyborgs and super cyborgs on the skirmish player's side.
    int cyborgs = 0;
    // Chassis and propulsion pairs without model entries, in the order first
    // met, with the units that use them.
    std::vector<std::pair<std::string, std::string>> pairs;
    // Keyed by chassis and propulsion id, holding the names of the units that use the pair and
    // their highest relevance. The map is sorted, so pairs keeps the order in which pairs were
    // first met.
    std::map<std::pair<std::string, std::string>, std::pair<std::vector<std::string>, std::int16_t>> users;
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& u = At(t, s);
      if (u.IsExcluded()) continue;
      // The null design skips the cost, model-entry and sight checks, but its chassis, propulsion
      // and turret are still checked.
      const bool nullDesign = u.ID == "ZNULLDESIGN";
      const int type = u.Parm(kUnitType);
      const int side = u.Parm(kSide);
      if (type == kCyborg || type == kSuperCyborg) {
        // The key combines the type and the side: a cyborg on side 5 is noted under "Cyb5".
        Note((type == kCyborg ? "Cyb" : "SCy") + std::to_string(side), NameOf(u));
        if (side == kSkirmishPlayer) ++cyborgs;
      }
      const std::string& chassisId = u.Stri(template_stri::kChassis);
      const std::string& propId = u.Stri(template_stri::kPropulsion);
      const ItemRecord* chassis = lookup_.Get(F(Family::Chassis), chassisId);
      const ItemRecord* prop = lookup_.Get(F(Family::Propulsions), propId);
      const int turretFamily = u.Parm(kTurretFamily);
      const std::string& turretId = u.Stri(template_stri::kTurret);
      const ItemRecord* turret = nullptr;
      // A turret is looked up only for families 1 through Commanders; any other family leaves it
      // null.
      if (turretFamily >= 1 && turretFamily <= F(Family::Commanders)) turret = lookup_.Get(turretFamily, turretId);

      if (!nullDesign && chassis) {
        std::int64_t cost = chassis->Parm(chassis_parm::kCost);
        std::int64_t points = chassis->Parm(chassis_parm::kBuildPoints);
        if (prop) {
          // Propulsion cost and build points are percentages added to the chassis values: chassis
          // cost 100 with propulsion 50 gives 150. Integer division truncates.
          cost += cost * prop->Parm(propulsion_parm::kCost) / 100;
          points += points * prop->Parm(propulsion_parm::kBuildPoints) / 100;
        }
        if (turret) {
          auto [c, b] = TurretCost(*turret);
          cost += c;
          points += b;
        }
        // A zero or negative total, for example from negative propulsion percentages, raises the
        // alert.
        if (cost <= 0 || points <= 0) Alert(vcode::kBadBuildTime, ut, s, ut);
      }
      if (!chassis) Error(vcode::kUnknownChassis, ut, s, F(Family::Chassis), chassisId);
      if (!prop) Error(vcode::kUnknownPropulsion, ut, s, F(Family::Propulsions), propId);
      // Pairs are gathered and reported once after the loop rather than once per unit.
      if (!nullDesign && chassis && prop && !HasModelEntry(*prop, chassisId)) {
        auto key = std::make_pair(chassisId, propId);
        auto [it, added] = users.try_emplace(key);
        if (added) pairs.push_back(key);
        it->second.first.push_back(NameOf(u));
        // The pair's alert takes the highest relevance among its users.
        it->second.second = std::max(it->second.second, RelevanceOf(ut, s));
      }
      if (!nullDesign && turretFamily != F(Family::Sensors)) {
        const ItemRecord* sensor = lookup_.Get(F(Family::Sensors), u.Stri(template_stri::kSensor));
        // Ranges read as unsigned, as the range cap reads them.
        auto range = static_cast<std::uint32_t>(sensor ? sensor->Parm(system_parm::kSensorRange) : 0);
        // An unknown sensor is left to CheckSecondarySystem, and the null sensor is exempt from
        // the sight rule.
        if (sensor && !IsNullItem(Family::Sensors, *sensor) && range < static_cast<std::uint32_t>(kShortSight)) {
          // The kind carries the signed stored range, not the unsigned value used for the
          // comparison.
          Alert(vcode::kSightTooShort, ut, s, sensor->Parm(system_parm::kSensorRange), sensor->ID);
        }
      }
      if (turretFamily >= 1 && turretFamily <= F(Family::Commanders)) {
        if (!turret) {
          Alert(vcode::kUnitUnknownTurret, ut, s, turretFamily, turretId);
        } else if (!UnitTakesTurret(type, turretFamily)) {
          // The kind packs family and unit type: a cyborg (type 2) gives turretFamily + 32.
          Alert(vcode::kUnsupportedTurret, ut, s, turretFamily + 16 * std::clamp(type, 0, kTransport));
        } else if (turretFamily == F(Family::Weapons)) {
          if (prop) {
            // A lift propulsion needs a VTOL weapon and any other propulsion needs a non-VTOL
            // weapon. extra2 names the propulsion's side as "AIR" or "GND".
            bool lift = prop->Parm(propulsion_parm::kType) == kLiftPropulsion;
            if (IsVtolWeapon(*turret) != lift) {
              Error(vcode::kUnitInvalidTurret, ut, s, turretFamily, turretId, lift ? "AIR" : "GND");
            }
          }
        } else if (turretFamily <= F(Family::Repairs) && !IsSystemTurret(*turret)) {
          Alert(vcode::kUnitInvalidTurret, ut, s, turretFamily, turretId);
        }
      }
      // A secondary slot is checked only when the turret does not already occupy that family.
      if (turretFamily != F(Family::Sensors)) CheckSecondarySystem(s, Family::Sensors, template_stri::kSensor);
      if (turretFamily != F(Family::ECMs)) CheckSecondarySystem(s, Family::ECMs, template_stri::kEcm);
      if (turretFamily != F(Family::Repairs)) CheckSecondarySystem(s, Family::Repairs, template_stri::kRepair);
    }
    // One alert per pair with the text "propulsion on chassis". extra lists the units, and extra2
    // carries the chassis id.
    for (const auto& key : pairs) {
      const auto& [names, relevance] = users[key];
      std::string item = NameOf(F(Family::Propulsions), key.second) + " on " + NameOf(F(Family::Chassis), key.first);
      result_.Alerts.push_back(
          Message(vcode::kMissingPropulsionGfx, item, relevance, F(Family::Propulsions), Join(names, ", "), key.first));
    }
    // The limit is tested after every template has been counted, with kind set to the count.
    if (cyborgs > kMaxCyborgs) {
      result_.Alerts.push_back(Message(vcode::kTooManyCyborgs, "", LimitRelevance({Family::Templates}), cyborgs));
    }
    FamilyNote(Family::Templates, " total units (");
  }

  // ---- structures ----

  void CheckStructureSystem(int slot, Family f, int index) {
    // Mirrors CheckSecondarySystem for a structure's sensor and ECM slots.
    const int sx = F(Family::Structures);
    const std::string& id = At(Table(Family::Structures), slot).Stri(index);
    const ItemRecord* system = lookup_.Get(F(f), id);
    if (!system) {
      Alert(vcode::kStructureUnknownSystem, sx, slot, F(f), id);
    } else if (IsSystemTurret(*system)) {
      Error(vcode::kStructureInvalidSystem, sx, slot, F(f), id);
    }
  }

  void CheckStructures() {
    using namespace structure_parm;
    FamilyTable& t = Table(Family::Structures);
    const int sx = F(Family::Structures);
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& st = At(t, s);
      if (st.IsExcluded()) continue;
      const int type = st.Parm(kType);
      // Types 14, 16 and 17 count as factories for both the limit and the function rule.
      const bool factory = type == 14 || type == 16 || type == 17;
      if (factory && st.Parm(kLimit) > kFactoryLimit) {
        ValidationMessage& alert = Alert(vcode::kQuantityLimit, sx, s, type);
        // The repair sets the limit straight to kFactoryLimit, within scope.
        alert.Repaired = Repair(sx, s, [](ItemRecord& r) { r.SetParm(kLimit, kFactoryLimit); });
      }
      // Structures of these types must name a function that exists.
      const bool needsFunction = factory || type == 5 || type == 6 || type == 8 || type == 12 || type == 18;
      const std::string& function = st.Stri(structure_stri::kFunction);
      if (needsFunction && lookup_.Find(F(Family::Functions), function) <= 0) {
        Error(vcode::kMissingFunction, sx, s, sx, function);
      }
      // The demolish order is never built.
      if (!IsDemolishStructure(st) && (st.Parm(kCost) <= 0 || st.Parm(kBuildPoints) <= 0)) {
        Alert(vcode::kBadBuildTime, sx, s, sx);
      }
      const int turretFamily = st.Parm(kTurretFamily);
      if (turretFamily != F(Family::Sensors)) CheckStructureSystem(s, Family::Sensors, structure_stri::kSensor);
      if (turretFamily != F(Family::ECMs)) CheckStructureSystem(s, Family::ECMs, structure_stri::kEcm);
      const std::string& mat = st.Stri(structure_stri::kBaseModel);
      // Types 1 to 3 are alerted when they name a base model, with the type as the kind.
      if (type >= 1 && type <= 3 && !IsNullId(mat)) Alert(vcode::kMatGfx, sx, s, type, mat);
      const std::string& turretId = st.Stri(structure_stri::kTurret);
      // Only turret families from Weapons through ECMs are looked up here.
      if (turretFamily >= F(Family::Weapons) && turretFamily <= F(Family::ECMs)) {
        const ItemRecord* turret = lookup_.Get(turretFamily, turretId);
        if (!turret) {
          Alert(vcode::kStructureUnknownTurret, sx, s, turretFamily, turretId);
        } else if (turretFamily == F(Family::Weapons)) {
          if (IsVtolWeapon(*turret)) Error(vcode::kStructureInvalidTurret, sx, s, turretFamily, turretId);
        } else if (turret->Parm(system_parm::kKind) == 0) {
          Alert(vcode::kStructureInvalidTurret, sx, s, turretFamily, turretId);
        }
      }
    }
    // The structure note is added only when the project customises structures.
    if (relations_.Customises(sx)) FamilyNote(Family::Structures, " total structures (");
  }

  // ---- functions ----

  void CheckFunctions() {
    FamilyTable& t = Table(Family::Functions);
    const int fc = F(Family::Functions);
    // Function ids named by included structures, compared exactly.
    std::set<std::string> usedByStructures;
    const FamilyTable& structures = Table(Family::Structures);
    for (int s = 1; s <= structures.SlotCount(); ++s) {
      const ItemRecord& st = structures.Items[static_cast<std::size_t>(s)];
      if (!st.IsExcluded()) usedByStructures.insert(st.Stri(structure_stri::kFunction));
    }
    // Function ids given by included research topics.
    std::set<std::string> yielded;
    const FamilyTable& topics = Table(Family::Research);
    for (int s = 1; s <= topics.SlotCount(); ++s) {
      const ItemRecord& topic = topics.Items[static_cast<std::size_t>(s)];
      if (topic.IsExcluded()) continue;
      ResearchResult r;
      // GetResult counts from 1 and returns false past the last result.
      for (int n = 1; GetResult(topic, n, r); ++n) {
        if (r.family == fc) yielded.insert(r.id);
      }
    }
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& fn = At(t, s);
      if (fn.IsExcluded()) continue;
      const int type = fn.Parm(function_parm::kType);
      double first = 0;
      // A type 4 function is alerted when its first string parses as a positive number; a string
      // that does not parse raises nothing.
      if (type == 4 && ParseDouble(fn.Stri(1), first) && first > 0) Alert(vcode::kBadFactoryCapacity, fc, s, type);
      // A type 7 function must name an existing structure in its first string.
      if (type == 7 && lookup_.Find(F(Family::Structures), fn.Stri(1)) <= 0) {
        Alert(vcode::kInvalidWallFunction, fc, s, type, fn.Stri(1));
      }
      // An upgrade function counts as used only when research gives it; any other function counts
      // only when a structure names it.
      bool used = IsUpgradeFunction(type) ? yielded.count(fn.ID) > 0 : usedByStructures.count(fn.ID) > 0;
      if (!used) Alert(vcode::kFunctionNotUsed, fc, s, type);
    }
    FamilyNote(Family::Functions, " total function types (");
  }

  // ---- research ----

  struct ResearchCounts {
    // Counters for one research pass, summed over every included topic.
    int prereqs = 0, structurePrereqs = 0, major = 0;
    int newComponents = 0, newStructures = 0, upgrades = 0, oldComponents = 0, oldStructures = 0;
    // Net change per menu: each plain addition counts +1 and each plain removal -1, so the values
    // can be negative.
    std::map<Menu, int> menus;
  };

  void CheckTopicResults(int slot, ResearchCounts& n) {
    const int rs = F(Family::Research);
    const ItemRecord& topic = At(Table(Family::Research), slot);
    ResearchResult r;
    for (int k = 1; GetResult(topic, k, r); ++k) {
      const int f = r.family;
      // A result may name a new item, an old one, or both; null ids are skipped.
      const bool newGiven = !IsNullId(r.id);
      const bool oldGiven = !IsNullId(r.replaced);
      const ItemRecord* added = newGiven ? lookup_.Get(f, r.id) : nullptr;
      const ItemRecord* replaced = oldGiven ? lookup_.Get(f, r.replaced) : nullptr;
      if (newGiven && !added) Alert(vcode::kUnknownNewTech, rs, slot, f, r.id);
      if (oldGiven && !replaced) Alert(vcode::kUnknownOldTech, rs, slot, f, r.replaced);
      // Function results must be upgrades and only count toward upgrades. continue keeps them out
      // of the component and menu counts.
      if (f == F(Family::Functions)) {
        if (added && !IsUpgradeFunction(added->Parm(function_parm::kType))) {
          Alert(vcode::kInvalidFunction, rs, slot, rs, r.id);
        } else if (added) {
          ++n.upgrades;
        }
        continue;
      }
      // Results of families numbered outside Weapons through Propulsions get no further checks.
      if (f < F(Family::Weapons) || f > F(Family::Propulsions)) continue;
      // The game has no component type for an ECM, so the compile leaves such results out.
      const bool ecm = f == F(Family::ECMs);
      // Naming a new ECM is an alert. ECM results also leave the loop before the counts below.
      if (ecm && newGiven) Alert(vcode::kInvalidNewTech, rs, slot, f, r.id);
      if (f == F(Family::Structures) && added && added->Parm(structure_parm::kType) == kCornerWall) {
        Alert(vcode::kInvalidNewTech, rs, slot, f, r.id);
      }
      // Only a plain addition must reach the design window; a replacement takes over its old
      // item's place.
      if (added && !replaced) {
        bool designable = (added->Flags & kFlagDesignable) != 0;
        if ((f == F(Family::Weapons) && !designable) ||
            ((f == F(Family::Sensors) || ecm || f == F(Family::Repairs)) && !(designable && IsSystemTurret(*added)))) {
          result_.Alerts.push_back(
              Message(vcode::kNotOnDesignWindow, NameOf(*added), RelevanceOf(rs, slot), f, NameOf(topic)));
        }
      }
      std::string newName = added ? NameOf(*added) : r.id;
      std::string oldName = replaced ? NameOf(*replaced) : r.replaced;
      // A replacement must match the item it replaces: a VTOL weapon for a VTOL weapon, a system
      // turret for a system turret.
      if (added && replaced) {
        if ((f == F(Family::Weapons) && IsVtolWeapon(*added) != IsVtolWeapon(*replaced)) ||
            ((f == F(Family::Sensors) || ecm || f == F(Family::Repairs)) &&
             IsSystemTurret(*added) != IsSystemTurret(*replaced))) {
          Error(vcode::kInvalidReplaceTech, rs, slot, f, newName, oldName);
        }
      }
      // A structure result naming both a new and an old structure is alerted, even when one of
      // them is unknown.
      if (f == F(Family::Structures) && newGiven && oldGiven) {
        Alert(vcode::kInvalidReplaceTech, rs, slot, f, newName, oldName);
      }
      if (ecm) continue;
      if (f == F(Family::Structures)) {
        n.newStructures += added ? 1 : 0;
        n.oldStructures += replaced ? 1 : 0;
      } else {
        n.newComponents += added ? 1 : 0;
        n.oldComponents += replaced ? 1 : 0;
      }
      // Replacing B with C leaves the menus unchanged, adding A gives +1 to A's menu, and a result
      // that only removes B gives -1 to B's menu.
      if (added && !replaced) ++n.menus[MenuOf(f, *added)];
      if (!added && replaced) --n.menus[MenuOf(f, *replaced)];
    }
  }

  void CheckResearch() {
    using namespace research_parm;
    FamilyTable& t = Table(Family::Research);
    const int rs = F(Family::Research);
    ResearchCounts n;
    int topics = 0, excluded = 0;
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& topic = At(t, s);
      if (topic.IsExcluded()) {
        ++excluded;
        continue;
      }
      ++topics;
      // The topic's auto-research level; its prerequisites should not be on a lower level.
      const int level = topic.Parm(kAutoResearch);
      const int priority = topic.Parm(kAiOrder);
      std::vector<std::string> missing, lower, slow, slowPriorities;
      int lowest = level;
      bool anyTopic = false;
      ResearchPrereq p;
      // A structure prerequisite is counted only when the structure exists; an unknown one raises
      // nothing. A topic prerequisite that is not found is collected as missing.
      for (int k = 1; GetPrereq(topic, k, p); ++k) {
        if (p.kind == PrereqKind::Structure) {
          if (lookup_.Find(F(Family::Structures), p.id) > 0) ++n.structurePrereqs;
          continue;
        }
        const ItemRecord* before = lookup_.Get(rs, p.id);
        if (!before) {
          missing.push_back(p.id);
          continue;
        }
        anyTopic = true;
        ++n.prereqs;
        // lowest tracks the lowest level among the conflicting prerequisites, for the alert's
        // kind.
        if (before->Parm(kAutoResearch) < level) {
          lower.push_back(NameOf(*before));
          lowest = std::min(lowest, before->Parm(kAutoResearch));
        }
        // A prerequisite whose AI order is not below this topic's is reported together with its
        // order value.
        if (before->Parm(kAiOrder) >= priority) {
          slow.push_back(NameOf(*before));
          slowPriorities.push_back(std::to_string(before->Parm(kAiOrder)));
        }
      }
      // The missing ids are joined by CRLF, one per line.
      if (!missing.empty()) Alert(vcode::kUnknownPrereq, rs, s, rs, Join(missing, "\r\n"));
      // The kind packs both levels: level 3 with lowest 1 gives 1 + 48 = 49. A negative lowest
      // counts as 0.
      if (!lower.empty()) Alert(vcode::kAutoResearchConflict, rs, s, std::max(lowest, 0) + 16 * level, Join(lower, ", "));
      // The names and their priorities are joined in the same order, by "," and by "|".
      if (!slow.empty()) Alert(vcode::kAiResearchConflict, rs, s, priority, Join(slow, ","), Join(slowPriorities, "|"));
      // A topic with no topic prerequisites is alerted only when it is not auto-enabled and its
      // level is below 5.
      if (!anyTopic && !topic.IsAutoEnabled() && level < 5) Alert(vcode::kNoTopicPrereq, rs, s, level);

      CheckTopicResults(s, n);

      const std::string& message = topic.Stri(research_stri::kMessage);
      // A topic with a known message counts as major; an unknown message is alerted instead.
      if (!IsNullId(message)) {
        if (lookup_.Find(F(Family::Messages), message) > 0) {
          ++n.major;
        } else {
          Alert(vcode::kUnknownMessage, rs, s, F(Family::Messages), message);
        }
      }
      // An empty or "0" first icon is an error.
      if (IsNullId(topic.Stri(research_stri::kIcon1))) Error(vcode::kMissingIcon, rs, s, rs);
      const int shownFamily = topic.Parm(kShownFamily);
      // A shown family of 0 or less means no item is shown, and the check is skipped.
      if (shownFamily > 0 && lookup_.Find(shownFamily, topic.Stri(research_stri::kShownItem)) <= 0) {
        Alert(vcode::kUnknownResearchIcon, rs, s, shownFamily, topic.Stri(research_stri::kShownItem));
      }
    }
    ResearchNotes(n, topics, excluded);
    AutoResearchNotes();
  }

  // Adds the overflow message to errors or alerts; limit tags which count overflowed.
  void Overflow(bool error, std::string limit) {
    (error ? result_.Errors : result_.Alerts)
        .push_back(Message(vcode::kResearchOverflow, "", LimitRelevance({Family::Research}), 0, std::move(limit)));
  }

  void ResearchNotes(const ResearchCounts& n, int topics, int excluded) {
    const std::string key = "Rs:";
    const FamilyTable& t = Table(Family::Research);
    // The note turns red above 450 topics, and the same condition adds an overflow error.
    Note(key,
         std::to_string(topics) + " research topics (" + std::to_string(t.ListCount()) + " custom, " +
             std::to_string(excluded) + " disabled)",
         topics > kMaxTopics);
    if (topics > kMaxTopics) Overflow(true, "ALL");

    // With 642 prerequisites the note shows no free count and is not red, but an overflow alert is
    // added; above 645 it becomes red and an error.
    Note(key, std::to_string(n.prereqs) + " topic prerequisites used" +
                  (n.prereqs <= kFreePrereqs ? FreePart(kFreePrereqs - n.prereqs) : std::string()),
         n.prereqs > kMaxPrereqs);
    if (n.prereqs > kFreePrereqs) Overflow(n.prereqs > kMaxPrereqs, "PR");

    Note(key, std::to_string(n.structurePrereqs) + " structure prereq's used" +
                  (n.structurePrereqs <= kMaxStructurePrereqs ? FreePart(kMaxStructurePrereqs - n.structurePrereqs)
                                                              : std::string()),
         n.structurePrereqs > kMaxStructurePrereqs);
    if (n.structurePrereqs > kMaxStructurePrereqs) Overflow(true, "SPR");

    Note(key, std::to_string(n.major) + " major topics");

    Note(key, std::to_string(n.newComponents) + " new components" +
                  (n.newComponents <= kFreeComponents ? FreePart(kFreeComponents - n.newComponents) : std::string()),
         n.newComponents > kMaxComponents);
    if (n.newComponents > kMaxComponents) Overflow(true, "NC");

    // 90 new structures read "90 new structures (+2)", and the overflow is always an error.
    Note(key, std::to_string(n.newStructures) + " new structures" +
                  (n.newStructures <= kFreeStructures
                       ? FreePart(kFreeStructures - n.newStructures)
                       : " (+" + std::to_string(n.newStructures - kFreeStructures) + ")"));
    if (n.newStructures > kFreeStructures) Overflow(true, "NS");

    Note(key, std::to_string(n.upgrades) + " upgrades");
    Note(key, std::to_string(n.oldComponents) + " outdated components");
    Note(key, std::to_string(n.oldStructures) + " outdated structures");

    // A menu that no result touched counts as 0.
    auto menu = [&](Menu m) {
      auto it = n.menus.find(m);
      return it == n.menus.end() ? 0 : it->second;
    };
    // A limit alert carries the count as its kind, and its relevance depends on the families that
    // can raise the count.
    auto limit = [&](std::int16_t code, int count, int max, std::string item, std::initializer_list<Family> families) {
      if (count > max) result_.Alerts.push_back(Message(code, std::move(item), LimitRelevance(families), count));
    };
    limit(vcode::kTooManyStructures, menu(Menu::Structures), kMenuStructures, "",
          {Family::Structures, Family::Research});
    // The design window's air and ground weapon lists are checked apart, each against 32.
    limit(vcode::kTooManyWeapons, menu(Menu::Air), kMenuDesign, "AIR", {Family::Weapons, Family::Research});
    limit(vcode::kTooManyWeapons, menu(Menu::Ground), kMenuDesign, "GND", {Family::Weapons, Family::Research});
    limit(vcode::kTooManyChassis, menu(Menu::Chassis), kMenuDesign, "", {Family::Chassis, Family::Research});
    limit(vcode::kTooManyPropulsions, menu(Menu::Propulsions), kMenuDesign, "",
          {Family::Propulsions, Family::Research});
    limit(vcode::kTooManySystemTurrets, menu(Menu::Turrets), kMenuDesign, "",
          {Family::Sensors, Family::ECMs, Family::Repairs, Family::Trucks, Family::Commanders, Family::Research});
  }

  // The topics each game kind completes at its start: T1 without bases
  // ("AC5") only those researched always, down to T3 ("AC1") every level.
  void AutoResearchNotes() {
    const FamilyTable& t = Table(Family::Research);
    // A topic whose level is between kind and 5 is listed under each of those kinds: level 3
    // appears under AC3, AC2 and AC1. Levels outside 1 to 5 are never listed.
    for (int kind = 5; kind >= 1; --kind) {
      for (int s = 1; s <= t.SlotCount(); ++s) {
        const ItemRecord& topic = t.Items[static_cast<std::size_t>(s)];
        if (topic.IsExcluded()) continue;
        int level = topic.Parm(research_parm::kAutoResearch);
        if (level >= kind && level <= 5) Note("AC" + std::to_string(kind), NameOf(topic));
      }
    }
  }

  Project& project_;
  // Refers to project.Data, so repairs change the project that was passed in.
  DataSet& data_;
  const ValidationSettings& settings_;
  ItemLookup lookup_;
  ProjectRelations relations_;
  // Filled by the checks and moved out by Run.
  ValidationResult result_;
  std::set<std::string> piesNoted_;  // model files found so far, in lower case
};

}  // namespace

// Repairs go directly into the project passed in, within the scope the settings allow.
ValidationResult Validator::Run(Project& project, const ValidationSettings& settings) {
  return Analysis(project, settings).Run();
}

// The caller's project stays untouched. The copy gets every repair, and the result is dropped
// because only the repaired copy is returned.
Project Validator::CompileCopy(const Project& project, const ValidationSettings& settings) {
  Project copy = project;
  ValidationSettings all = settings;
  all.Repairs = RepairScope::AllItems;
  Run(copy, all);
  return copy;
}

// Each family with at least one repair is marked once, whatever the number of its repairs; a
// result without repairs marks nothing.
void Validator::MarkRepairs(Project& project, const ValidationResult& result, Clock& clock, AutosaveArm* autosave) {
  std::set<int> families;
  for (const ValidationRepair& r : result.Repairs) families.insert(r.Family);
  for (int f : families) MarkChanged(project, f, 1, clock, autosave);
}

}  // namespace qlmw
