#pragma once
// The composition of a unit template as the units editor edits it: the
// five component drop-downs and the turret family / turret item pair, what
// each lists, which template field it writes, when the turret takes an
// internal system's place, and how each compares with the default.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/FieldState.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "model/Vocabulary.h"
#include "shell/ItemPicker.h"

namespace qlmw {

// One component drop-down ("Chassis:", "Sensors:" ...).
struct CompositionPicker {
  std::string_view Control;  // object name
  int Family = 0;            // the family it lists
  int Options = 0;           // FillItemPicker options
  int Stri = 0;              // the template's Stris index it writes
  int ReplacedBy = 0;        // turret family that takes this system's place; 0 none
  int HelpTopic = 0;
};

class UnitComposition {
 public:
  // Chassis, propulsion, sensor, ECM and repair, in window order.
  static std::span<const CompositionPicker> Pickers();
  static const CompositionPicker* Find(std::string_view control);

  // The turret family drop-down: "- No Turret -" then the six families,
  // entry n standing for turret family n.
  static WordList TurretFamilies();

  // Entries of a component drop-down: its null item in brackets first.
  static std::vector<PickerEntry> Entries(const DataSet& project, const CompositionPicker& picker);
  // Entries of the turret item drop-down for a turret family: none for 0
  // (no turret) or an unknown family; sensors, ECMs and repair systems list
  // only their turrets.  "- None -" first.
  static std::vector<PickerEntry> TurretEntries(const DataSet& project, int turretFamily);

  // The ID an entry stands for: its key without the family code ("" for
  // "- None -").
  static std::string IdOfKey(std::string_view key);

  // Component drop-down: not applicable while the template's turret takes
  // its place; otherwise modified when its ID differs from the default's.
  static FieldState PickerState(const CompositionPicker& picker, const ItemRecord& unit, const ItemRecord& def);
  // Its "def=" text: the default's ID.
  static std::string PickerTag(const CompositionPicker& picker, const ItemRecord& def);

  // Turret family drop-down against the default's family; its "def=" text
  // is the default's entry.
  static FieldState TurretFamilyState(const ItemRecord& unit, const ItemRecord& def);
  static std::string TurretFamilyTag(const ItemRecord& def);
  // Turret item drop-down: with the default's family, modified when the
  // turret ID differs (with case); with another family, modified.  Its
  // "def=" text is the default's turret ID.
  static FieldState TurretItemState(const ItemRecord& unit, const ItemRecord& def);
  static std::string TurretItemTag(const ItemRecord& def);

  // Choosing a turret family.  "- No Turret -" (0) stores family 0 and
  // keeps the turret ID, which the project file carries as text; any other
  // family stores nothing until a turret is chosen.  True when `unit` was
  // changed.
  static bool ChooseTurretFamily(ItemRecord& unit, int turretFamily);
  // Choosing a turret: its ID and the family it was chosen from.
  static void ChooseTurret(ItemRecord& unit, int turretFamily, const std::string& id);
  // Choosing a component.
  static void ChooseComponent(ItemRecord& unit, const CompositionPicker& picker, const std::string& id);
};

}  // namespace qlmw
