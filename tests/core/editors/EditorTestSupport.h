#pragma once
// A tiny standard for the editor model tests.

#include <string>

#include "model/DataSet.h"
#include "model/ItemOps.h"
#include "model/Project.h"

namespace qlmw::test {

inline ItemRecord MakeItem(int family, std::string id, std::string name) {
  ItemRecord r = NewRecord(family);
  r.ID = std::move(id);
  r.Name = std::move(name);
  return r;
}

// Weapons: ZNULLWEAPON, Cannon1, Laser1; commanders: ZNULLBRAIN, Brain1;
// sensors: ZNULLSENSOR, Eye1 (internal); warheads chart and terrain table
// with distinct values in every cell.
inline DataSet TinyStandard() {
  DataSet d;
  auto& w = d.Table(Family::Weapons).Items;
  w.push_back(MakeItem(1, "ZNULLWEAPON", "*Null Weapon*"));
  w.push_back(MakeItem(1, "Cannon1", "Light Cannon"));
  w.push_back(MakeItem(1, "Laser1", "Flashlight"));
  w[2].SetParm(11, 1152);
  w[2].SetParm(21, 40);
  w[3].SetParm(1, 4);
  auto& c = d.Table(Family::Commanders).Items;
  c.push_back(MakeItem(6, "ZNULLBRAIN", "*Null Brain*"));
  c.push_back(MakeItem(6, "Brain1", "Command Turret"));
  c[2].SetStri(1, "Cannon1");
  auto& s = d.Table(Family::Sensors).Items;
  s.push_back(MakeItem(2, "ZNULLSENSOR", "*Null Sensor*"));
  s.push_back(MakeItem(2, "Eye1", "Eye"));
  d.DefaultSystems = {"Eye1", "ZNULLECM", "ZNULLREPAIR"};
  for (int r = 1; r <= kWarheadRows; ++r)
    for (int col = 1; col <= kWarheadColumns; ++col)
      d.Warheads.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(col)] =
          static_cast<std::int16_t>(100 + r * 10 + col);
  for (int r = 0; r < kTerrainRows; ++r)
    for (int col = 0; col < kTerrainColumns; ++col)
      d.Terrain.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(col)] =
          static_cast<std::int16_t>(r * 20 + col);
  return d;
}

}  // namespace qlmw::test
