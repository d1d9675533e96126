#include "compile/validation/ItemLookup.h"

namespace qlmw {

ItemLookup::ItemLookup(const DataSet& data) : data_(data) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = data.Table(f);
    SlotMap& map = slots_[static_cast<std::size_t>(f)];
    map.reserve(static_cast<std::size_t>(t.SlotCount()));
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& item = t.Items[static_cast<std::size_t>(s)];
      // The lowest slot is kept; an excluded item is stored negated, so a
      // look-up need not touch the item itself.
      if (!item.ID.empty()) map.emplace(item.ID, item.IsExcluded() ? -s : s);
    }
  }
}

int ItemLookup::Find(int family, std::string_view id) const {
  if (id.empty() || id == "0" || !IsValidFamily(family)) return -1;
  const SlotMap& map = slots_[static_cast<std::size_t>(family)];
  auto it = map.find(id);
  return it == map.end() || it->second < 0 ? 0 : it->second;
}

const ItemRecord* ItemLookup::Get(int family, std::string_view id) const {
  int slot = Find(family, id);
  return slot > 0 ? &data_.Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace qlmw
