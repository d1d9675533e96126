#pragma once
// A hash index from item IDs to numbers (slots or list positions) that keeps
// no copy of the IDs: each cell holds a number and the ID's hash, and the
// caller's key function gives the ID a number stands for. Loading a large
// project looks up every item once or twice; a node-based map of strings
// spent more time allocating and freeing its nodes than the lookups took.
//
// The key function must give the same ID for a number for as long as the
// number is in the index; a caller changes what a number stands for only
// after erasing it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qlmw {

class IdIndex {
 public:
  // Numbers kept in the index are positive.
  static constexpr int kNone = 0;

  void Clear() {
    cells_.clear();
    used_ = 0;
    filled_ = 0;
  }

  // Makes room for n entries without growing.
  void Reserve(std::size_t n) {
    std::size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want > cells_.size()) Rehash(want);
  }

  std::size_t Size() const { return used_; }

  // The number stored for id, or kNone.
  template <class KeyOf>
  int Find(std::string_view id, const KeyOf& keyOf) const {
    if (cells_.empty()) return kNone;
    const std::uint32_t h = Hash(id);
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Cell& c = cells_[i];
      if (c.value == kEmpty) return kNone;
      if (c.value != kErased && c.hash == h && std::string_view(keyOf(c.value)) == id) return c.value;
    }
  }

  // Stores value for id when id has no number yet; returns the number id has
  // afterwards. keyOf(value) must already give id.
  template <class KeyOf>
  int Insert(std::string_view id, int value, const KeyOf& keyOf) {
    return Put(id, value, keyOf, false);
  }

  // Stores value for id, replacing a number it has (keyOf(value) must give id).
  template <class KeyOf>
  void Assign(std::string_view id, int value, const KeyOf& keyOf) {
    Put(id, value, keyOf, true);
  }

  // Removes id's entry when its number is value; true when removed.
  template <class KeyOf>
  bool EraseIf(std::string_view id, int value, const KeyOf& keyOf) {
    if (cells_.empty()) return false;
    const std::uint32_t h = Hash(id);
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Cell& c = cells_[i];
      if (c.value == kEmpty) return false;
      if (c.value != kErased && c.hash == h && std::string_view(keyOf(c.value)) == id) {
        if (c.value != value) return false;
        c.value = kErased;
        --used_;
        return true;
      }
    }
  }

 private:
  static constexpr int kEmpty = 0;
  static constexpr int kErased = -1;

  struct Cell {
    std::uint32_t hash = 0;
    int value = kEmpty;
  };

  static std::uint32_t Hash(std::string_view id) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(id));
  }

  template <class KeyOf>
  int Put(std::string_view id, int value, const KeyOf& keyOf, bool replace) {
    if ((filled_ + 1) * 2 > cells_.size()) {
      // Grows when live entries fill a quarter, else only drops erased cells.
      std::size_t size = cells_.size() < 16 ? 16 : cells_.size();
      if ((used_ + 1) * 4 > size) size *= 2;
      Rehash(size);
    }
    const std::uint32_t h = Hash(id);
    const std::size_t mask = cells_.size() - 1;
    std::size_t reuse = cells_.size();
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Cell& c = cells_[i];
      if (c.value == kEmpty) {
        if (reuse == cells_.size()) {
          reuse = i;
          ++filled_;
        }
        cells_[reuse] = Cell{h, value};
        ++used_;
        return value;
      }
      if (c.value == kErased) {
        if (reuse == cells_.size()) reuse = i;
        continue;
      }
      if (c.hash == h && std::string_view(keyOf(c.value)) == id) {
        if (replace) c.value = value;
        return c.value;
      }
    }
  }

  // Lays the live cells out anew in `size` cells (a power of two).
  void Rehash(std::size_t size) {
    std::vector<Cell> old;
    old.swap(cells_);
    cells_.assign(size, Cell{});
    filled_ = used_;
    const std::size_t mask = size - 1;
    for (const Cell& c : old) {
      if (c.value == kEmpty || c.value == kErased) continue;
      std::size_t i = c.hash & mask;
      while (cells_[i].value != kEmpty) i = (i + 1) & mask;
      cells_[i] = c;
    }
  }

  std::vector<Cell> cells_;
  std::size_t used_ = 0;    // live entries
  std::size_t filled_ = 0;  // live and erased cells
};

}  // namespace qlmw
