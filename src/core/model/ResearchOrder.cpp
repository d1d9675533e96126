/*
 * Builds the research order fresh from the table on every call: it collects the usable slots with
 * their keys, sorts them, and returns only the slot numbers.
 */
#include "model/ResearchOrder.h"

#include <algorithm>

#include "model/ResearchFields.h"

namespace qlmw {

std::vector<int> ResearchOrder(const FamilyTable& topics) {
  struct Entry {
    std::int32_t key;
    int slot;
  };
  std::vector<Entry> entries;
  for (int slot = 1; slot <= topics.SlotCount(); ++slot) {
    const ItemRecord& t = topics.Items[static_cast<std::size_t>(slot)];
    if (t.IsExcluded() || t.ID.empty() || t.ID == "0") continue;
    entries.push_back({t.Parm(research_parm::kAiOrder), slot});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // std::sort is not stable, but the slot tiebreak keeps the order fixed. For example, equal
    // keys at slots 2 and 5 come out as 5, 2.
    return a.key != b.key ? a.key < b.key : a.slot > b.slot;
  });
  std::vector<int> slots;
  slots.reserve(entries.size());
  for (const Entry& e : entries) slots.push_back(e.slot);
  return slots;
}

}  // namespace qlmw
