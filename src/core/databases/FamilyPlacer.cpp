#include "databases/FamilyPlacer.h"

#include <algorithm>
#include <utility>

#include "databases/ItemPlacement.h"
#include "model/Family.h"

namespace qlmw {
namespace {

// IDs FindItem never finds.
bool Unfindable(const std::string& id) { return id.empty() || id == "0"; }

}  // namespace

FamilyPlacer::FamilyPlacer(DataSet& data, int family, SectionMode mode, std::size_t expected)
    : data_(data), table_(data.Table(family)), family_(family), mode_(mode) {
  const FamilyInfo* info = GetFamilyInfo(family);
  if (info) nullId_ = std::string(info->nullItem);
  if (mode == SectionMode::New) {
    table_.Items.reserve(table_.Items.size() + std::min<std::size_t>(expected, kMaxSlots));
    for (int slot = 1; slot <= table_.SlotCount(); ++slot) {
      const ItemRecord& r = table_.Items[static_cast<std::size_t>(slot)];
      if (!Unfindable(r.ID)) placedNew_.insert(r.ID);
    }
  }
}

bool FamilyPlacer::HeadIsNullSlot() const {
  if (nullId_.empty() || head_ < 0) return false;
  const std::string& id = nodes_[static_cast<std::size_t>(head_)].record.ID;
  return id.empty() || id == nullId_;
}

void FamilyPlacer::Build() {
  const int n = table_.SlotCount();
  nodes_.clear();
  nodes_.reserve(static_cast<std::size_t>(n) + 64);
  firstById_.clear();
  firstById_.reserve(static_cast<std::size_t>(n) + 64);
  head_ = tail_ = -1;
  count_ = 0;
  for (int slot = 1; slot <= n; ++slot) {
    const int node = NewNode(std::move(table_.Items[static_cast<std::size_t>(slot)]));
    LinkAfter(node, tail_);
  }
  table_.Items.resize(1);
  built_ = true;
}

int FamilyPlacer::NewNode(ItemRecord record) {
  const int node = static_cast<int>(nodes_.size());
  if (!Unfindable(record.ID)) firstById_.try_emplace(record.ID, node);
  nodes_.push_back(Node{std::move(record), -1, -1});
  return node;
}

void FamilyPlacer::LinkAfter(int node, int previous) {
  Node& n = nodes_[static_cast<std::size_t>(node)];
  n.prev = previous;
  n.next = previous < 0 ? head_ : nodes_[static_cast<std::size_t>(previous)].next;
  if (previous < 0) {
    head_ = node;
  } else {
    nodes_[static_cast<std::size_t>(previous)].next = node;
  }
  if (n.next < 0) {
    tail_ = node;
  } else {
    nodes_[static_cast<std::size_t>(n.next)].prev = node;
  }
  ++count_;
}

void FamilyPlacer::LinkBefore(int node, int next) { LinkAfter(node, nodes_[static_cast<std::size_t>(next)].prev); }

int FamilyPlacer::Lookup(const std::string& id) const {
  if (Unfindable(id)) return -1;
  const auto it = firstById_.find(id);
  if (it == firstById_.end()) return -1;
  return nodes_[static_cast<std::size_t>(it->second)].record.IsExcluded() ? -1 : it->second;
}

bool FamilyPlacer::Place(ItemRecord record, const std::string& before, const std::string& after) {
  if (mode_ == SectionMode::New) return PlaceNew(std::move(record));
  if (!built_) Build();

  const bool isNull = !nullId_.empty() && record.ID == nullId_;
  if (isNull && HeadIsNullSlot()) {
    // The reserved slot (or an earlier null record) takes it; as the first
    // node it is what the ID now finds.
    firstById_[record.ID] = head_;
    nodes_[static_cast<std::size_t>(head_)].record = std::move(record);
    return true;
  }
  if (!isNull) {
    const int existing = Lookup(record.ID);
    if (existing >= 0) {
      nodes_[static_cast<std::size_t>(existing)].record = std::move(record);
      return true;
    }
  }
  if (count_ >= kMaxSlots) return false;
  if (isNull) {
    const int node = NewNode(std::move(record));
    firstById_[nullId_] = node;  // in front of every other item now
    LinkAfter(node, -1);
    return true;
  }

  // Before the item named to follow, else behind the one named to precede,
  // else at the end; never in front of the null item or its reserved slot.
  const int next = Lookup(after);
  const int previous = next >= 0 ? -1 : Lookup(before);
  const int node = NewNode(std::move(record));
  if (next >= 0) {
    if (next == head_ && HeadIsNullSlot()) {
      LinkAfter(node, head_);
    } else {
      LinkBefore(node, next);
    }
  } else if (previous >= 0) {
    LinkAfter(node, previous);
  } else {
    LinkAfter(node, tail_);
  }
  return true;
}

// A New section appends; its null record takes slot 1.
bool FamilyPlacer::PlaceNew(ItemRecord record) {
  std::vector<ItemRecord>& items = table_.Items;
  const bool isNull = !nullId_.empty() && record.ID == nullId_;
  if (isNull && items.size() > 1 && (items[1].ID.empty() || items[1].ID == nullId_)) {
    items[1] = std::move(record);
    return true;
  }
  if (!isNull && !Unfindable(record.ID) && !placedNew_.insert(record.ID).second) {
    // Given again in the section: it replaces the earlier record.
    for (std::size_t slot = 1; slot < items.size(); ++slot) {
      if (items[slot].ID == record.ID && !items[slot].IsExcluded()) {
        items[slot] = std::move(record);
        return true;
      }
    }
  }
  if (table_.SlotCount() >= kMaxSlots) return false;
  if (isNull) {
    items.insert(items.begin() + 1, std::move(record));
  } else {
    items.push_back(std::move(record));
  }
  return true;
}

void FamilyPlacer::Finish() {
  if (!built_) {
    // A New section reserved by its line count, several lines per record:
    // give the slack back, the table lives as long as the data set.
    if (table_.Items.capacity() - table_.Items.size() > table_.Items.size() / 8 + 16) table_.Items.shrink_to_fit();
    return;
  }
  table_.Items.resize(1);
  table_.Items.reserve(static_cast<std::size_t>(count_) + 1);
  for (int node = head_; node >= 0; node = nodes_[static_cast<std::size_t>(node)].next) {
    table_.Items.push_back(std::move(nodes_[static_cast<std::size_t>(node)].record));
  }
  nodes_.clear();
  firstById_.clear();
  head_ = tail_ = -1;
  count_ = 0;
  built_ = false;
}

}  // namespace qlmw
