#pragma once
// Finds items of a data set by ID in constant time, as FindItem does (the
// first slot with the ID, not found when that item is excluded), for writers
// and readers that look up one family while going through another. The
// table of a family is built on its first look-up; the data set must not
// change while the index is in use.

#include <array>
#include <string_view>
#include <unordered_map>

#include "model/DataSet.h"

namespace qlmw {

class ItemIndex {
 public:
  explicit ItemIndex(const DataSet& data) : data_(data) {}

  // The slot of the item, or 0 when the ID is empty, "0", absent or excluded.
  int Find(Family family, std::string_view id) const;
  // The item Find finds, or null.
  const ItemRecord* Item(Family family, std::string_view id) const;

 private:
  const DataSet& data_;
  mutable std::array<std::unordered_map<std::string_view, int>, kFamilyCount + 1> slots_{};
  mutable std::array<bool, kFamilyCount + 1> built_{};
};

}  // namespace qlmw
