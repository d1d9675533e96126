#pragma once
// A data set: one table of item slots per family plus the non-item tables.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Family.h"
#include "model/ItemRecord.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

// All items of one family.  Items[0] and IndexList[0] are unused so that
// slots and positions are numbered from 1, as in files and messages.
struct FamilyTable {
  std::vector<ItemRecord> Items{1};        // slots 1..N
  std::vector<std::int16_t> IndexList{0};  // positions 1..K -> slot
  std::int16_t UsedSlots = 0;

  int SlotCount() const { return static_cast<int>(Items.size()) - 1; }
  int ListCount() const { return static_cast<int>(IndexList.size()) - 1; }
  bool operator==(const FamilyTable&) const = default;
};

inline constexpr int kDefaultSensor = 0;
inline constexpr int kDefaultECM = 1;
inline constexpr int kDefaultRepair = 2;

struct DataSet {
  std::array<FamilyTable, kFamilyCount + 1> Families{};  // [0] unused, 1..14
  std::array<std::string, 3> DefaultSystems{};           // sensor, ECM, repair
  TerrainTable Terrain{};
  WarheadChart Warheads{};

  FamilyTable& Table(int family) { return Families.at(static_cast<std::size_t>(family)); }
  const FamilyTable& Table(int family) const { return Families.at(static_cast<std::size_t>(family)); }
  FamilyTable& Table(Family f) { return Table(static_cast<int>(f)); }
  const FamilyTable& Table(Family f) const { return Table(static_cast<int>(f)); }
  bool operator==(const DataSet&) const = default;
};

}  // namespace qlmw
