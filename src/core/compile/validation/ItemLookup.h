#pragma once
// Finds items of a data set by ID in constant time, answering exactly as
// FindItem does without a hint: the lowest slot holding the ID, and not
// found when that item is excluded. Built once per analysis, so checking
// every reference of a large project stays linear.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/DataSet.h"

namespace qlmw {

class ItemLookup {
 public:
  // The data set must outlive the lookup; values may change, IDs, slots and
  // the excluded bytes must not.
  explicit ItemLookup(const DataSet& data);

  // As FindItem: the slot, 0 when absent or excluded, -1 for an empty or
  // "0" ID or an invalid family.
  int Find(int family, std::string_view id) const;
  // The item Find finds; nullptr when it finds none.
  const ItemRecord* Get(int family, std::string_view id) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using SlotMap = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  const DataSet& data_;
  std::array<SlotMap, kFamilyCount + 1> slots_;
};

}  // namespace qlmw
