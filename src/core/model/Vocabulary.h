#pragma once
// The fixed word lists of the item families: what the editors show, what
// reports say and what the game's stats files contain.  Every list is indexed
// from 0 by the value stored in the record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

using WordList = std::span<const std::string_view>;

// Entry `index` of the list, "" when out of range.
std::string_view VocabText(WordList list, int index);
// Index of `text` in the list, -1 when absent.  Game files are matched
// without regard to case when ignoreCase is set.
int VocabIndex(WordList list, std::string_view text, bool ignoreCase = false);

// Weapon subclass (weapon Parms 1), 17 entries.
WordList WeaponSubclassEditor();
WordList WeaponSubclassReport();
WordList WeaponSubclassGame();

// Flight path (weapon Parms 33), 6 entries.
WordList FlightPathEditor();
WordList FlightPathGame();

// Warhead types as the weapons editor lists them (weapon Parms 22), 6 entries.
WordList WarheadEditor();

// Warheads chart heads: 6 rows ("AT-PR" ...) and 13 columns ("LEGS" ...).
WordList WarheadRowHeads();
WordList WarheadColumnHeads();

// Terrain table heads: 9 rows ("LEGS" ...) and 13 columns ("Speed", "Sand" ...).
WordList TerrainRowHeads();
WordList TerrainColumnNames();

// "HEAT" when the weapon's thermal flag is set, else "KINETIC".
std::string_view EffectGameWord(std::uint32_t weaponFlags);
// True for "HEAT" (any case); false for "KINETIC" and anything else.
bool IsThermalEffectWord(std::string_view word);

// Sensor types (sensor Parms 1), 6 entries; the game list gives location
// and type words with their commas ("TURRET,INDIRECT CB,").
WordList SensorTypeEditor();
WordList SensorTypeGame();
// Location word of an ECM or repair system: "TURRET," for a turret
// (Parms 1 non-zero), "DEFAULT," otherwise.
std::string_view SystemLocationWord(std::int32_t kind);

// Chassis sizes (chassis Parms 1), 4 entries.
WordList ChassisSizeEditor();
WordList ChassisSizeGame();

// Propulsion types in the editor order (propulsion Parms 1, chart columns,
// terrain rows) with "Lift" last, the design editor's wording with "VTOL"
// last, and the game order of the game's own files.  9 entries each.
WordList PropulsionTypeEditor();
WordList PropulsionTypeDesign();
WordList PropulsionTypeGameOrder();
// Position of an editor-order type in the game order and back; -1 when the
// value is outside 0..8.
int PropulsionEditorToGame(int editorType);
int PropulsionGameToEditor(int gameType);

// Unit types (template Parms 1), 5 entries, and owning sides (Parms 2), 8.
WordList UnitTypes();
WordList TemplateSides();

// Structure types (structure Parms 1), 20 entries.
WordList StructureTypeEditor();
WordList StructureTypeGame();
inline constexpr std::string_view kDemolishTypeText = "Demolish";
inline constexpr std::string_view kDemolishGameWord = "DEMOLISH";
inline constexpr std::string_view kDemolishStructureID = "A0ADemolishStructure";

// Armour types (structure Parms 9), 4 entries.
WordList ArmourEditor();
WordList ArmourGame();

// Structure turret families (structure Parms 16): "None", "Weapon", "Sensor", "ECM".
WordList StructureTurretEditor();

// Feature types (feature Parms 1), 9 entries.
WordList FeatureTypeEditor();
WordList FeatureTypeGame();

// Automatic research settings (research Parms 2), 6 entries.
WordList ResearchAutoEditor();

// Component words by family code 0..9 ("0", "WEAPON" ... "PROPULSION").
WordList ComponentWords();

// The family's four-character tag, "{NA}" for 0 and for families without one.
std::string_view FamilyTagOrNone(int family);

// The numbered vocabulary lists (1, 2, 3, 5, 6, 7, 9, 10, 11, 12); any other
// number gives a list with one empty entry.
std::vector<std::string> VocabularyList(int n);

}  // namespace qlmw
