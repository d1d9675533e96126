#include "compile/validation/ItemLookup.h"

namespace qlmw {

ItemLookup::ItemLookup(const DataSet& data) : data_(data) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = data.Table(f);
    SlotMap& map = slots_[static_cast<std::size_t>(f)];
    map.reserve(static_cast<std::size_t>(t.SlotCount()));
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const std::string& id = t.Items[static_cast<std::size_t>(s)].ID;
      if (!id.empty()) map.emplace(id, s);  // keeps the lowest slot
    }
  }
}

int ItemLookup::Find(int family, std::string_view id) const {
  if (id.empty() || id == "0" || !IsValidFamily(family)) return -1;
  const SlotMap& map = slots_[static_cast<std::size_t>(family)];
  auto it = map.find(id);
  if (it == map.end()) return 0;
  return data_.Table(family).Items[static_cast<std::size_t>(it->second)].IsExcluded() ? 0 : it->second;
}

const ItemRecord* ItemLookup::Get(int family, std::string_view id) const {
  int slot = Find(family, id);
  return slot > 0 ? &data_.Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace qlmw
