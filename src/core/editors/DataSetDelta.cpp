/*
 * Records the difference between two data sets, or between two tables of one family, keeping only
 * the parts that differ with both their before and after states. AddFamily stores each changed
 * family's index list, used slots, item count and changed slot records. Between adds warhead rows
 * and columns, terrain rows and default systems. Apply writes one side back.
 */
#include "editors/DataSetDelta.h"

#include <algorithm>

namespace qlmw {

bool DataSetDelta::AddFamily(DataSetDelta& d, int family, const FamilyTable& before, const FamilyTable& after) {
  // Equal tables add nothing and return false, so OfFamily then gives an empty delta.
  if (before == after) return false;
  FamilyDelta f;
  f.family = family;
  f.index[0] = before.IndexList;
  f.index[1] = after.IndexList;
  f.used[0] = before.UsedSlots;
  f.used[1] = after.UsedSlots;
  f.size[0] = before.Items.size();
  f.size[1] = after.Items.size();
  // Walks slots 1 up to the larger size. If before has 5 items and after has 7, slots 5 and 6 are
  // stored only on the after side.
  const std::size_t top = std::max(f.size[0], f.size[1]);
  for (std::size_t slot = 1; slot < top; ++slot) {
    const bool inBefore = slot < f.size[0];
    const bool inAfter = slot < f.size[1];
    if (inBefore && inAfter && before.Items[slot] == after.Items[slot]) continue;
    // A differing slot is stored on both sides so that Apply can restore either state.
    if (inBefore) f.changed[0].emplace_back(static_cast<int>(slot), before.Items[slot]);
    if (inAfter) f.changed[1].emplace_back(static_cast<int>(slot), after.Items[slot]);
  }
  d.families_.push_back(std::move(f));
  return true;
}

DataSetDelta DataSetDelta::OfFamily(int family, const FamilyTable& before, const FamilyTable& after) {
  DataSetDelta d;
  AddFamily(d, family, before, after);
  return d;
}

DataSetDelta DataSetDelta::Between(const DataSet& before, const DataSet& after) {
  DataSetDelta d;
  for (int f = 1; f <= kFamilyCount; ++f) AddFamily(d, f, before.Table(f), after.Table(f));
  // Warhead rows run from 1 and terrain rows from 0, matching how each table is indexed.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const auto& a = before.Warheads.Rows[static_cast<std::size_t>(r)];
    const auto& b = after.Warheads.Rows[static_cast<std::size_t>(r)];
    if (!(a == b)) d.warheads_.push_back({r, {a, b}});
  }
  if (!(before.Warheads.Columns == after.Warheads.Columns)) {
    d.columnsChanged_ = true;
    d.columns_ = {before.Warheads.Columns, after.Warheads.Columns};
  }
  for (int r = 0; r < kTerrainRows; ++r) {
    const auto& a = before.Terrain.Rows[static_cast<std::size_t>(r)];
    const auto& b = after.Terrain.Rows[static_cast<std::size_t>(r)];
    if (!(a == b)) d.terrain_.push_back({r, {a, b}});
  }
  if (before.DefaultSystems != after.DefaultSystems) {
    d.systemsChanged_ = true;
    d.systems_ = {before.DefaultSystems, after.DefaultSystems};
  }
  return d;
}

bool DataSetDelta::Empty() const {
  return families_.empty() && !TablesChanged() && !systemsChanged_;
}

std::vector<int> DataSetDelta::Families() const {
  std::vector<int> out;
  for (const auto& f : families_) out.push_back(f.family);
  return out;
}

void DataSetDelta::Apply(DataSet& data, bool after) const {
  const std::size_t side = after ? 1 : 0;
  for (const FamilyDelta& f : families_) {
    FamilyTable& t = data.Table(f.family);
    // Resizing first makes room for the side's slots and drops slots past its size. Unchanged
    // slots are left as they are, so the data must hold the other side's state for the result to
    // be exact.
    t.Items.resize(f.size[side]);
    for (const auto& [slot, rec] : f.changed[side]) t.Items[static_cast<std::size_t>(slot)] = rec;
    t.IndexList = f.index[side];
    t.UsedSlots = f.used[side];
  }
  for (const auto& [row, states] : warheads_) data.Warheads.Rows[static_cast<std::size_t>(row)] = states[side];
  if (columnsChanged_) data.Warheads.Columns = columns_[side];
  for (const auto& [row, states] : terrain_) data.Terrain.Rows[static_cast<std::size_t>(row)] = states[side];
  if (systemsChanged_) data.DefaultSystems = systems_[side];
}

}  // namespace qlmw
