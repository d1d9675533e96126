#pragma once
// The figures and rules of the Structures editor that a window only shows:
// the build time at a builder speed, the best structure upgrades of the
// project and the texts of the "Show upgraded value" pop-ups, the sight
// range, the chart column of the armour strip, the type list of the
// demolish structure and the turret a choice stores.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editors/WeaponUpgrades.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Builder speeds of the "Build Times" menu, in its order.
inline constexpr std::array<int, 3> kStructureBuildRates{5, 10, 15};
inline constexpr int kDefaultBuildRate = 10;

// The three values a structure upgrade raises, in the order of the
// function's values (value 1 armour, 2 body points, 3 resistance).
enum class StructureUpgradeField { Armour = 0, Durability = 1, Resistance = 2 };

// The best value of each upgrade over the project's functions of one type;
// Raised is false for a value no function gives (it counts as 0).
struct StructureUpgradeMaxima {
  int FunctionType = 0;
  std::array<double, 3> Values{};
  std::array<bool, 3> Raised{};
};

class StructureFigures {
 public:
  // Cost / 50 + build points / rate seconds, in floating point; a rate
  // below 1 counts as 1.
  static double BuildSeconds(const ItemRecord& structure, int rate);
  // "52.0 sec".
  static std::string BuildTimeText(const ItemRecord& structure, int rate);

  // "WallDefence Upgrade" (13) for walls, corner walls and defences,
  // "Structure Upgrade" (14) for every other type.
  static int UpgradeFunctionType(const ItemRecord& structure);
  // The largest number of each value over every function of the data set
  // that has the type and is not excluded; only values of the number kind
  // count, and they are compared as numbers.
  static StructureUpgradeMaxima Maxima(const DataSet& data, int functionType);
  // The pop-up's one entry: "Upgrades to 150" (value × (100 + best) / 100,
  // "##,##0"), or "(No Upgrades)" disabled when no upgrade applies (the
  // resistance of walls and defences) or the best value is 0.
  static UpgradeEntry Upgrade(const ItemRecord& structure, StructureUpgradeField field,
                              const StructureUpgradeMaxima& maxima);

  // "Sight Range:": the range of the turret when the structure's turret is
  // a sensor, else of its secondary sensor, as the compile writes it; the
  // sensor is looked up in the data set (present and not excluded), its
  // range / 128 shown as "12.0 sq"; "" when it is not found.
  static std::string SightRangeText(const DataSet& data, const ItemRecord& structure);

  // Column of the warheads chart the armour strip shows: armour type + 10
  // (the soft, medium, hard and bunker columns); 0 for an armour type
  // outside 0..3.
  static int ChartColumn(const ItemRecord& structure);
};

// What "Structure Type:" offers for the structure in a slot: the first
// structure of the standard is the demolish order: "Demolish" comes first,
// is selected and the list is locked; every other structure gets the
// twenty types with its own selected (-1 for a type outside them).
struct StructureTypeChoice {
  std::vector<std::string> Entries;
  int Selected = -1;
  bool Locked = false;
};
StructureTypeChoice StructureTypeChoices(const ItemRecord& structure, int slot);
// The structure in slot 1 is always compiled: "Add to WDG" shows ticked and
// cannot be changed.
bool IsAlwaysIncludedStructure(int slot);

// The turret a choice stores.  "None" (family 0) clears the turret family
// and keeps the turret ID, so that choosing the family again finds it.
void SetStructureTurret(ItemRecord& structure, int family, std::string_view id);

}  // namespace qlmw
