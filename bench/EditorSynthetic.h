/*
 * Builds in-memory data for the editor benchmarks: ManyWeapons fills a DataSet's weapons table
 * with count generated weapons and its commanders table with 50 commanders. Its result is the
 * standard that ListEveryTenth opens a project on before adding every tenth weapon. QuietClock
 * returns fixed values, so runs do not depend on the real clock.
 */
#pragma once
// An in-memory standard of many weapons and a project that lists a tenth of
// them, for the editor benchmarks.

#include <string>

#include "base/Interfaces.h"
#include "model/ItemOps.h"
#include "model/Project.h"

namespace qlmw::bench {

inline DataSet ManyWeapons(int count) {
  DataSet d;
  auto& items = d.Table(Family::Weapons).Items;
  items.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    ItemRecord w = NewRecord(1);
    w.Family = 1;
    w.ID = i == 1 ? "ZNULLWEAPON" : "Weapon" + std::to_string(i);
    // Every seventh name starts with "*", and the number is scrambled: count 1000 and i 2 give
    // 15838 % 1000 = 838.
    w.Name = (i % 7 == 0 ? "*" : "") + std::string("Weapon number ") + std::to_string((i * 7919) % count);
    w.SetParm(1, i % 17);
    w.SetParm(2, 100 + i % 400);
    w.SetParm(3, 500 + i % 900);
    w.SetParm(9, i % 3 * 128);
    w.SetParm(10, 768);
    w.SetParm(11, 1024 + i % 2048);
    w.SetParm(17, 5 + i % 30);
    w.SetParm(18, i % 4);
    w.SetParm(20, 40);
    w.SetParm(21, 20 + i % 200);
    w.SetParm(22, i % 6);
    w.SetParm(30, 500 + i % 1500);
    for (int s = 1; s <= 10; ++s) w.SetStri(s, "gfx" + std::to_string(s) + ".pie");
    items.push_back(std::move(w));
  }
  auto& brains = d.Table(Family::Commanders).Items;
  for (int i = 1; i <= 50; ++i) {
    ItemRecord c = NewRecord(6);
    c.Family = 6;
    c.ID = i == 1 ? "ZNULLBRAIN" : "Brain" + std::to_string(i);
    c.Name = "Commander " + std::to_string(i);
    // Commander i names Weapon(i+1), so all 50 names exist only when count is at least 51.
    c.SetStri(1, "Weapon" + std::to_string(i + 1));
    brains.push_back(std::move(c));
  }
  return d;
}

// A project on the standard listing every tenth weapon, a tenth of them
// changed.
inline void ListEveryTenth(Project& project, const DataSet& standard, Clock& clock) {
  NewProject(project, standard, "Synthetic.sdb", clock);
  const auto& items = standard.Table(Family::Weapons).Items;
  for (std::size_t i = 1; i < items.size(); i += 10) {
    const int pos = AddToProject(project, standard, 1, standard, items[i].ID, AddMode::Replace);
    // i runs 1, 11, 21, …, and i % 100 == 1 keeps 1, 101, 201, so one listed weapon in ten is
    // changed. This happens only when AddToProject returned a positive position, which indexes
    // IndexList to find the item's slot.
    if (pos > 0 && i % 100 == 1) {
      auto& t = project.Data.Table(1);
      t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].SetParm(21, 999);
    }
  }
}

struct QuietClock : Clock {
  int SecondsSinceMidnight() override { return 0; }
  std::int64_t MonotonicMs() override { return 0; }
  std::string DateTimeText() override { return "1/1/2026 00:00:00"; }
};

}  // namespace qlmw::bench
