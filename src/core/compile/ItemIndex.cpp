/*
 * Builds a per-family map from ID to slot the first time that family is searched, so later Find
 * calls cost one hash look-up instead of a pass over the table. Item turns the slot Find returns
 * into a pointer into the same table.
 */
#include "compile/ItemIndex.h"

namespace qlmw {

int ItemIndex::Find(Family family, std::string_view id) const {
  const int f = static_cast<int>(family);
  if (!IsValidFamily(f) || id.empty() || id == "0") return 0;
  const FamilyTable& t = data_.Table(f);
  auto& map = slots_[static_cast<std::size_t>(f)];
  if (!built_[static_cast<std::size_t>(f)]) {
    map.reserve(static_cast<std::size_t>(t.SlotCount()));
    // try_emplace keeps the first slot holding an ID, so a later item with a duplicate ID never
    // replaces it in the map.
    for (int slot = 1; slot <= t.SlotCount(); ++slot) map.try_emplace(t.Items[static_cast<std::size_t>(slot)].ID, slot);
    built_[static_cast<std::size_t>(f)] = true;
  }
  auto it = map.find(id);
  if (it == map.end()) return 0;
  return t.Items[static_cast<std::size_t>(it->second)].IsExcluded() ? 0 : it->second;
}

const ItemRecord* ItemIndex::Item(Family family, std::string_view id) const {
  int slot = Find(family, id);
  return slot > 0 ? &data_.Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace qlmw
