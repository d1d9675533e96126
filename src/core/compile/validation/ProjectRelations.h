#pragma once
// How close an item is to what the project customises, for the relevance of
// the analysis' messages: 2 for a listed item, 1 for an item that refers to
// a listed item or is referred to by one, -1 otherwise.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

// A reference from one item to another, by family and ID, with the field
// of the naming item that holds it.
struct ItemRef {
  int Family = 0;
  std::string ID;
  std::string_view Field{};  // "turret", "result" ...
  int Stri = 0;              // the Stris index holding the ID; 0 when in Refs
  int Ref = -1;              // the Refs index holding the ID; -1 when in Stris
};

class ProjectRelations {
 public:
  explicit ProjectRelations(const DataSet& data);

  // Relevance of the item in the slot (see above).
  std::int16_t Relevance(int family, int slot) const;
  // True when an item of the family with that ID is listed.
  bool IsListed(int family, std::string_view id) const;
  // True when the project lists at least one item of the family.
  bool Customises(int family) const;

  // The items an item names: a commander's weapon, a template's parts, a
  // structure's turret, systems and function, a wall function's corner
  // wall, a propulsion's chassis, a research topic's prerequisites,
  // results, message and shown item.
  static std::vector<ItemRef> References(const ItemRecord& item);

 private:
  static std::string Key(int family, std::string_view id);

  const DataSet& data_;
  std::vector<std::vector<bool>> listedSlots_;  // [family][slot]
  std::unordered_set<std::string> listed_;      // family + ID of every listed item
  std::unordered_set<std::string> referenced_;  // family + ID of everything listed items name
};

}  // namespace qlmw
