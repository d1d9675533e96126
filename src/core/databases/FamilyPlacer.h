#pragma once
// Places the records of one database section into one family list.
//
// A New section appends as it goes.  An Edit (or Remove) section would, record
// by record, search the list for the ID and its neighbours and insert into
// the middle of it, which makes a long section quadratic.  Instead its records
// are collected in a linked list with an ID index and the slot table is
// built once, when the section is finished; the result is the same as
// PlaceRecord applied record by record.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "databases/DtbSection.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

class FamilyPlacer {
 public:
  // The family list must outlive the placer.  New empties nothing: the
  // section reader does that before the first record.  expected is about
  // how many records the section holds (its lines will do); a New section
  // reserves room for them.
  FamilyPlacer(DataSet& data, int family, SectionMode mode, std::size_t expected = 0);
  ~FamilyPlacer() { Finish(); }
  FamilyPlacer(const FamilyPlacer&) = delete;
  FamilyPlacer& operator=(const FamilyPlacer&) = delete;

  // Places a record read from the section by the rule of PlaceRecord; false
  // when it is dropped because the list is full.  A New section's record
  // whose ID an earlier record of the section has replaces that record
  // where it stands, as in an Edit section.  Standards hold no excluded
  // items (database records never are), and the placer relies on that.
  bool Place(ItemRecord record, const std::string& before, const std::string& after);

  // Writes what Edit records collected into the family list.  Done by the
  // destructor too; the list must not be read between Place and Finish.
  void Finish();

 private:
  struct Node {
    ItemRecord record;
    int prev = -1;
    int next = -1;
  };

  bool PlaceNew(ItemRecord record);
  void Build();
  // The node FindItem would find for id: the first with that ID, unless it
  // is excluded; -1 when none.
  int Lookup(const std::string& id) const;
  int NewNode(ItemRecord record);
  void LinkBefore(int node, int next);
  void LinkAfter(int node, int previous);
  bool HeadIsNullSlot() const;

  DataSet& data_;
  FamilyTable& table_;
  int family_;
  std::string nullId_;
  SectionMode mode_;
  bool built_ = false;
  std::vector<Node> nodes_;
  int head_ = -1;
  int tail_ = -1;
  int count_ = 0;
  std::unordered_map<std::string, int> firstById_;
  std::unordered_set<std::string> placedNew_;  // IDs a New section placed
};

}  // namespace qlmw
