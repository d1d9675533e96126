#pragma once
// Small hand-made data sets for compile tests.

#include <string>

#include "model/DataSet.h"
#include "model/Project.h"

namespace qlmw::test {

inline ItemRecord Item(int family, std::string id, std::string name) {
  ItemRecord r;
  r.ID = std::move(id);
  r.Name = std::move(name);
  r.Family = static_cast<std::uint8_t>(family);
  return r;
}

// Appends an item to the family's slots; returns its slot.
inline int AddSlot(DataSet& data, Family f, ItemRecord r) {
  FamilyTable& t = data.Table(f);
  r.Family = static_cast<std::uint8_t>(f);
  t.Items.push_back(std::move(r));
  return t.SlotCount();
}

// Lists a slot in the project (customises it).
inline void List(Project& p, Family f, int slot) {
  FamilyTable& t = p.Data.Table(f);
  t.IndexList.push_back(static_cast<std::int16_t>(slot));
  t.Items[static_cast<std::size_t>(slot)].ListPos = static_cast<std::int16_t>(t.ListCount());
}

// A chart with six named warheads and thirteen targets, the last four structures.
inline WarheadChart SampleChart() {
  WarheadChart c;
  const char* codes[] = {"", "Anti Personnel", "ANTI TANK", "ARTILLERY ROUND", "BUNKER BUSTER", "FLAME", "ANTI AIRCRAFT"};
  const char* targets[] = {"",      "Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",  "Hover",
                           "Jump",  "Propellor", "Lift", "Soft",         "Medium",  "Hard", "Bunker"};
  for (int r = 1; r <= kWarheadRows; ++r) {
    c.Rows[static_cast<std::size_t>(r)].GameCode = codes[r];
    c.Rows[static_cast<std::size_t>(r)].DisplayName = codes[r];
    for (int col = 1; col <= kWarheadColumns; ++col) {
      c.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(col)] = static_cast<std::int16_t>(100 + r * 10 + col);
    }
  }
  for (int col = 1; col <= kWarheadColumns; ++col) {
    c.Columns[static_cast<std::size_t>(col)].GameName = targets[col];
    c.Columns[static_cast<std::size_t>(col)].IsStructure = col >= 10;
  }
  return c;
}

// A standard's data: the null weapon and two weapons, a structure, the chart.
inline DataSet SmallStandard() {
  DataSet d;
  AddSlot(d, Family::Weapons, Item(1, "ZNULLWEAPON", "*Null Weapon*"));
  AddSlot(d, Family::Weapons, Item(1, "MG1", "Machinegun"));
  AddSlot(d, Family::Weapons, Item(1, "Cannon1", "Light Cannon"));
  AddSlot(d, Family::Structures, Item(7, "Wall", "Hardpoint \"Wall\""));
  d.Warheads = SampleChart();
  return d;
}

inline Project ProjectOn(const DataSet& d) {
  Project p;
  p.Data = d;
  p.StandardName = "Small.sdb";
  return p;
}

}  // namespace qlmw::test
