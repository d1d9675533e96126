/*
 * Keeps the fixed word lists as constexpr arrays of string views and hands each one out as a
 * WordList span over static storage, so callers index them by the value a record stores. VocabText
 * and VocabIndex translate between numbers and words. The editor, report and game wordings of a
 * list share one index order, except the game propulsion list, which has its own order and is
 * mapped by word through PropulsionEditorToGame and PropulsionGameToEditor. VocabularyList copies
 * selected lists into owned strings by number.
 */
#include "model/Vocabulary.h"

#include <array>

#include "base/StringUtil.h"
#include "model/Family.h"

namespace qlmw {
namespace {

using SV = std::string_view;

// The editor, report and game subclass lists are parallel: each has 17 entries, and index i names
// the same subclass in all three, so an entry added or moved in one must be matched in the others.
constexpr SV kSubclassEditor[] = {"Cannon",   "Mortar",     "Missile",      "Rocket",      "Energy (Lasers)",
                                  "Gauss",    "Flame",      "Howitzer",     "Machinegun",  "Electronic",
                                  "AA Gun",   "Slow Missile", "Slow Rocket", "Laser Sat",  "Bomb",
                                  "Commander", "EMP"};
constexpr SV kSubclassReport[] = {"Cannon",   "Mortar",     "Missile",      "Rocket",      "Laser",
                                  "Rail Gun", "Flamer",     "Howitzer",     "Machinegun",  "Electronic",
                                  "A-A Gun",  "Slow Missile", "Slow Rocket", "Las_Sat",    "Bomb",
                                  "Commander", "EMP"};
constexpr SV kSubclassGame[] = {"CANNON",   "MORTARS",    "MISSILE",      "ROCKET",      "ENERGY",
                                "GAUSS",    "FLAME",      "HOWITZERS",    "MACHINE GUN", "ELECTRONIC",
                                "A-A GUN",  "SLOW MISSILE", "SLOW ROCKET", "LAS_SAT",    "BOMB",
                                "COMMAND",  "EMP"};
constexpr SV kFlightEditor[] = {"Direct", "Indirect", "Homing-Direct", "Homing-Indirect", "Erratic-Direct", "Sweep"};
constexpr SV kFlightGame[] = {"DIRECT", "INDIRECT", "HOMING-DIRECT", "HOMING-INDIRECT", "ERRATIC-DIRECT", "SWEEP"};
constexpr SV kWarheadEditor[] = {"Anti Personnel", "Anti Tank", "Artillery Round",
                                 "Bunker Buster",  "Flamer",    "Anti Aircraft"};
constexpr SV kWarheadRows[] = {"AT-PR", "AT-TK", "ARTY", "B.BST", "FLAM", "AT-AR"};
constexpr SV kWarheadColumns[] = {"LEGS", "WHLS", "HF-TX", "TRAX", "SKI",  "HOVR", "JUMP",
                                  "PROP", "VTOL", "SOFT",  "MEDM", "HARD", "BNKR"};
constexpr SV kTerrainRows[] = {"LEGS", "WHLS", "HF-TX", "TRAX", "SKI", "HOVR", "JUMP", "PROP", "VTOL"};
constexpr SV kTerrainColumns[] = {"Speed", "Sand", "Snd/Br.", "Earth",  "Mud", "Brush", "Rock",
                                  "Road",  "Water", "Cliff",  "Rubble", "Ice", "Slush"};
constexpr SV kSensorEditor[] = {"Internal Sensor", "Artillery Spotter", "Artillery CB",
                                "VTOL Strike",     "VTOL CB",           "Wide Spectrum"};
// Each game sensor word carries the location word and the type word with their trailing commas, so
// it is written out as it stands; index 0 is the only one with the DEFAULT location.
constexpr SV kSensorGame[] = {"DEFAULT,STANDARD,",       "TURRET,STANDARD,", "TURRET,INDIRECT CB,",
                              "TURRET,VTOL INTERCEPT,", "TURRET,VTOL CB,",  "TURRET,SUPER,"};
constexpr SV kSizeEditor[] = {"Light", "Medium", "Heavy", "Super Heavy"};
constexpr SV kSizeGame[] = {"LIGHT", "MEDIUM", "HEAVY", "SUPER HEAVY"};
constexpr SV kPropEditor[] = {"Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",
                              "Hover",  "Jump",    "Propellor",    "Lift"};
// Differs from kPropEditor only in its last word, "VTOL" for "Lift"; the editor/game mapping goes
// through kPropEditor because "VTOL" has no match in kPropGame.
constexpr SV kPropDesign[] = {"Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",
                              "Hover",  "Jump",    "Propellor",    "VTOL"};
// Same nine words as kPropEditor in another order, so the two lists are not parallel and must be
// mapped by word.
constexpr SV kPropGame[] = {"Wheeled", "Tracked",   "Legged",       "Hover", "Ski",
                            "Lift",    "Propellor", "Half-Tracked", "Jump"};
constexpr SV kUnitTypes[] = {"Infantry", "Vehicle", "Cyborg", "Super Cyborg", "Transport"};
constexpr SV kSides[] = {"Campaign - Project", "Campaign - New Paradigm", "Campaign - Collective",
                         "Campaign - Nexus",   "Force Editor",            "Skirmish - Player",
                         "Skirmish - A.I.",    "Scavengers"};
constexpr SV kStructEditor[] = {"Door",         "Wall",           "Corner Wall",      "Defense",
                                "Missile Silo", "Oil Derrick",    "Power Generator",  "Power Module",
                                "HQ",           "Command Relay",  "Satellite Uplink", "Lab",
                                "Research Facility", "Research Module", "Factory",    "Factory Module",
                                "Cyborg Factory", "VTOL Factory", "Rearming Pad",     "Repair Facility"};
constexpr SV kStructGame[] = {"DOOR",         "WALL",          "CORNER WALL",    "DEFENSE",
                              "MISSILE SILO", "RESOURCE EXTRACTOR", "POWER GENERATOR", "POWER MODULE",
                              "HQ",           "COMMAND RELAY", "SAT UPLINK",     "LAB",
                              "RESEARCH",     "RESEARCH MODULE", "FACTORY",      "FACTORY MODULE",
                              "CYBORG FACTORY", "VTOL FACTORY", "REARM PAD",     "REPAIR FACILITY"};
constexpr SV kArmourEditor[] = {"Soft", "Medium", "Hard", "Bunker"};
constexpr SV kArmourGame[] = {"SOFT", "MEDIUM", "HARD", "BUNKER"};
constexpr SV kStructTurret[] = {"None", "Weapon", "Sensor", "ECM"};
constexpr SV kFeatureEditor[] = {"Artifact", "Oil Drum", "Oil Resource", "Tree",      "Boulder",
                                 "Tank Wreck", "Vehicle", "Building",    "Skyscraper"};
constexpr SV kFeatureGame[] = {"GENERIC ARTEFACT", "OIL DRUM", "OIL RESOURCE", "TREE",      "BOULDER",
                               "TANK WRECK",       "VEHICLE",  "BUILDING",     "SKYSCRAPER"};
constexpr SV kResearchAuto[] = {"Never",           "T3 Games only",        "T2, T3 games",
                                "T1 Full, T2+ games", "T1 Small, T2+ games", "Always"};
// Indexed by family code 0..9. "0" appears at both 0 and 7, and VocabIndex returns the first
// match, so looking up "0" gives 0.
constexpr SV kComponentWords[] = {"0",         "WEAPON", "SENSOR", "ECM", "REPAIR",
                                  "CONSTRUCT", "BRAIN",  "0",      "BODY", "PROPULSION"};

// Copies each view into an owned string, keeping the list order.
std::vector<std::string> ToStrings(WordList list) { return {list.begin(), list.end()}; }

}  // namespace

// A negative or too large index gives an empty view instead of a read past the array; the
// propulsion mappings use that empty result as their out-of-range test.
std::string_view VocabText(WordList list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

// Linear scan that returns the first match. With ignoreCase the comparison goes through
// EqualsNoCase; otherwise it is exact, so "cannon" does not match "Cannon" by default.
int VocabIndex(WordList list, std::string_view text, bool ignoreCase) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (ignoreCase ? EqualsNoCase(list[i], text) : list[i] == text) return static_cast<int>(i);
  }
  return -1;
}

WordList WeaponSubclassEditor() { return kSubclassEditor; }
WordList WeaponSubclassReport() { return kSubclassReport; }
WordList WeaponSubclassGame() { return kSubclassGame; }
WordList FlightPathEditor() { return kFlightEditor; }
WordList FlightPathGame() { return kFlightGame; }
WordList WarheadEditor() { return kWarheadEditor; }
WordList WarheadRowHeads() { return kWarheadRows; }
WordList WarheadColumnHeads() { return kWarheadColumns; }
WordList TerrainRowHeads() { return kTerrainRows; }
WordList TerrainColumnNames() { return kTerrainColumns; }

// Tests the same bit as weapon_flag::kThermal (0x400); every other flag bit is ignored.
std::string_view EffectGameWord(std::uint32_t weaponFlags) {
  return (weaponFlags & 0x400u) != 0 ? "HEAT" : "KINETIC";
}

// The word is trimmed before the case-blind compare, so " heat " also counts as thermal.
bool IsThermalEffectWord(std::string_view word) { return EqualsNoCase(Trim(word), "HEAT"); }

WordList SensorTypeEditor() { return kSensorEditor; }
WordList SensorTypeGame() { return kSensorGame; }
// Any non-zero kind, not only 1, gives the turret word.
std::string_view SystemLocationWord(std::int32_t kind) { return kind != 0 ? "TURRET," : "DEFAULT,"; }
WordList ChassisSizeEditor() { return kSizeEditor; }
WordList ChassisSizeGame() { return kSizeGame; }
WordList PropulsionTypeEditor() { return kPropEditor; }
WordList PropulsionTypeDesign() { return kPropDesign; }
WordList PropulsionTypeGameOrder() { return kPropGame; }

int PropulsionEditorToGame(int editorType) {
  const std::string_view word = VocabText(kPropEditor, editorType);
  return word.empty() ? -1 : VocabIndex(kPropGame, word);
}

// Inverse of the mapping above: game 0 "Wheeled" is editor 1, and game 5 "Lift" is editor 8.
int PropulsionGameToEditor(int gameType) {
  const std::string_view word = VocabText(kPropGame, gameType);
  return word.empty() ? -1 : VocabIndex(kPropEditor, word);
}

WordList UnitTypes() { return kUnitTypes; }
WordList TemplateSides() { return kSides; }
WordList StructureTypeEditor() { return kStructEditor; }
WordList StructureTypeGame() { return kStructGame; }
WordList ArmourEditor() { return kArmourEditor; }
WordList ArmourGame() { return kArmourGame; }
WordList StructureTurretEditor() { return kStructTurret; }
WordList FeatureTypeEditor() { return kFeatureEditor; }
WordList FeatureTypeGame() { return kFeatureGame; }
WordList ResearchAutoEditor() { return kResearchAuto; }
WordList ComponentWords() { return kComponentWords; }

// A null result from GetFamilyInfo and a family with an empty tag both give "{NA}".
std::string_view FamilyTagOrNone(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  if (info == nullptr || info->tag.empty()) return "{NA}";
  return info->tag;
}

// Numbers 4 and 8 fall to the default, like any other unlisted number, and give a one-entry list
// holding an empty string rather than an empty list.
std::vector<std::string> VocabularyList(int n) {
  switch (n) {
    case 1: return ToStrings(kSubclassReport);
    case 2: return ToStrings(kSubclassGame);
    case 3: return ToStrings(kFlightGame);
    case 5: return ToStrings(kSizeEditor);
    case 6: return ToStrings(kPropEditor);
    case 7: return ToStrings(kPropGame);
    case 9: return ToStrings(kFeatureGame);
    case 10: return ToStrings(kUnitTypes);
    case 11: return ToStrings(kComponentWords);
    case 12: {
      // The empty first entry puts each family's title at the index equal to its code,
      // 1..kFamilyCount.
      std::vector<std::string> titles{std::string()};
      for (int f = 1; f <= kFamilyCount; ++f) titles.emplace_back(GetFamilyInfo(f)->listTitle);
      return titles;
    }
    default: return {std::string()};
  }
}

}  // namespace qlmw
