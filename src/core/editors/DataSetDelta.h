#pragma once
// The difference between two states of a data set, kept small: for each
// family that changed, its index list and size before and after and only
// the slots whose records differ; for the tables only the rows that differ.
// List changes, imports and repairs are recorded as such a delta, so that
// undo puts back exactly what they replaced.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

class DataSetDelta {
 public:
  // Compares one family table.
  static DataSetDelta OfFamily(int family, const FamilyTable& before, const FamilyTable& after);
  // Compares every family, both tables and the default systems.
  static DataSetDelta Between(const DataSet& before, const DataSet& after);

  bool Empty() const;
  // Puts the state before (undo) or after (redo) into the data set.
  void ApplyBefore(DataSet& data) const { Apply(data, false); }
  void ApplyAfter(DataSet& data) const { Apply(data, true); }

  // The families that changed.
  std::vector<int> Families() const;
  bool TablesChanged() const { return !warheads_.empty() || !terrain_.empty() || columnsChanged_; }
  bool DefaultSystemsChanged() const { return systemsChanged_; }

 private:
  struct FamilyDelta {
    int family = 0;
    std::vector<std::int16_t> index[2];
    std::int16_t used[2] = {0, 0};
    std::size_t size[2] = {0, 0};
    std::vector<std::pair<int, ItemRecord>> changed[2];
  };
  static bool AddFamily(DataSetDelta& d, int family, const FamilyTable& before, const FamilyTable& after);
  void Apply(DataSet& data, bool after) const;

  std::vector<FamilyDelta> families_;
  std::vector<std::pair<int, std::array<WarheadRow, 2>>> warheads_;
  std::vector<std::pair<int, std::array<TerrainRow, 2>>> terrain_;
  bool columnsChanged_ = false;
  std::array<std::array<WarheadColumn, kWarheadColumns + 1>, 2> columns_{};
  bool systemsChanged_ = false;
  std::array<std::array<std::string, 3>, 2> systems_{};
};

}  // namespace qlmw
