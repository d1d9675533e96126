/*
 * Reads and edits the propulsion graphics triples in a propulsion's Stris. GfxTripleCount decides
 * which triples are complete, and the find, add and purge functions walk them by GfxTripleIndex.
 * The add and purge functions re-read the count after each change, so a dropped tail or an erased
 * triple never misaligns the walk.
 */
#include "model/PropulsionGfx.h"

#include "base/StringUtil.h"
#include "model/Family.h"

namespace qlmw {
namespace {

bool IsPropulsion(const ItemRecord& item) { return item.Family == static_cast<std::uint8_t>(Family::Propulsions); }

int HighestIndex(const ItemRecord& item) { return static_cast<int>(item.Stris.size()) - 1; }

}  // namespace

int GfxTripleCount(const ItemRecord& item) {
  if (!IsPropulsion(item)) return 0;
  const int highest = HighestIndex(item);
  // Triple 1 fills indices 2..4, so a highest index of 4 is the least that holds one. For example,
  // 8 or 9 entries (highest 7 or 8) both give 2 complete triples.
  return highest < 4 ? 0 : (highest - 1) / 3;
}

int FindGfxTriple(const ItemRecord& item, std::string_view chassisId, std::string& left, std::string& right) {
  left.clear();
  right.clear();
  const int count = GfxTripleCount(item);
  for (int n = 1; n <= count; ++n) {
    const int i = GfxTripleIndex(n);
    if (EqualsNoCase(item.Stri(i), chassisId)) {
      left = item.Stri(i + 1);
      right = item.Stri(i + 2);
      return i;
    }
  }
  return 0;
}

int AddGfxTriple(ItemRecord& item, std::string_view chassisId) {
  if (!IsPropulsion(item)) return 0;
  std::string left;
  std::string right;
  const int found = FindGfxTriple(item, chassisId, left, right);
  if (found != 0) return found;
  // Drop an incomplete tail so that the new triple lines up with the others.
  const int index = GfxTripleIndex(GfxTripleCount(item) + 1);
  item.Stris.resize(static_cast<std::size_t>(index));
  item.Stris.emplace_back(chassisId);
  item.Stris.emplace_back("0");
  item.Stris.emplace_back("0");
  return index;
}

int PurgeGfxTriples(ItemRecord& item) {
  int removed = 0;
  int n = 1;
  // The count is read again on each pass because erasing shrinks it. After an erase, n stays the
  // same, since the next triple has moved into that place.
  while (n <= GfxTripleCount(item)) {
    const int i = GfxTripleIndex(n);
    if (item.Stri(i + 1) == "0" && item.Stri(i + 2) == "0") {
      item.Stris.erase(item.Stris.begin() + i, item.Stris.begin() + i + 3);
      ++removed;
    } else {
      ++n;
    }
  }
  return removed;
}

}  // namespace qlmw
