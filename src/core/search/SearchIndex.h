#pragma once
// Finding items across every family of a loaded project: a query language
// over IDs, names and fields, and the reverse of ProjectRelations::References
// ("which items name this one"). The index is built once after a load and
// kept current from the editors' change notifications.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editors/ItemEdit.h"
#include "editors/ProjectChange.h"
#include "model/DataSet.h"
#include "search/SearchQuery.h"

namespace qlmw {

// One item a query or a "used by" look-up found.
struct SearchHit {
  int Family = 0;    // 1..14
  int Slot = 0;      // slot in the project's family table
  int Position = 0;  // list position when Listed, else 0
  std::string ID;
  std::string Name;
  // The field that made the item match: the field table's name ("long
  // range") for a field term, the naming field ("turret", "result") for
  // uses: and UsedBy; empty when only ID, name, family or listed terms
  // matched. FieldSet tells whether Ref names a record field (the editor
  // tab to open); for research results and prerequisites it does not.
  std::string Field;
  FieldRef Ref;
  bool FieldSet = false;
  bool Listed = false;  // the project lists the item (its custom list)
  bool operator==(const SearchHit&) const = default;
};

// The answer to a query: Ok with the hits in order (family, then listed
// items by list position, then unlisted items by slot), or an error text
// for a malformed query.
struct SearchResult {
  bool Ok = true;
  std::string Error;
  std::vector<SearchHit> Hits;
};

class SearchIndex {
 public:
  SearchIndex() = default;
  // Builds the index over the data set, which must outlive the index (or
  // be replaced by Attach before it goes).
  explicit SearchIndex(const DataSet& data) { Attach(data); }

  // Points the index at a data set and builds it.
  void Attach(const DataSet& data);
  // Builds everything again from the data set (after a load or an import).
  void Rebuild();
  // The item in a slot changed (its ID, name, fields or what it names).
  void Update(int family, int slot);
  // A family's items or list changed (add, remove, rename, reset, replace).
  void UpdateFamily(int family);
  // Dispatches an editor change notification to the calls above.
  void Apply(const ProjectChange& change);

  // Answers a query in the syntax of ParseQuery.
  SearchResult Find(std::string_view query) const;
  SearchResult Find(const SearchQuery& query) const;

  // Every item of any family that names the item (family, ID), each with
  // the field that names it, in the order of Find. IDs compare exactly.
  std::vector<SearchHit> UsedBy(int family, std::string_view id) const;

  bool Attached() const { return data_ != nullptr; }

 private:
  struct Entry {
    std::string LowerId;
    std::string LowerName;
    std::vector<std::string> LowerStris;  // the fixed text fields, folded, [0] unused
    int Position = 0;                     // list position, 0 when not listed
  };
  struct Matched {  // the field a match reports
    std::string_view Field;
    FieldRef Ref;
    bool FieldSet = false;
  };
  struct Naming {  // one item naming another
    int Family = 0;
    int Slot = 0;
    std::string Id;  // the named ID, exact
    std::string_view Field;
    FieldRef Ref;
    bool FieldSet = false;
  };
  struct Named {  // what one item names, to undo it on Update
    int NamedFamily = 0;
    std::string LowerId;
  };

  void BuildFamily(int family);
  void IndexItem(int family, int slot);
  void UnindexItem(int family, int slot);
  void Fill(int family, int slot);
  bool Matches(const std::vector<const QueryTerm*>& terms, int family, int slot, Matched& m) const;
  bool MatchTerm(const QueryTerm& t, int family, int slot, Matched& m) const;
  SearchHit MakeHit(int family, int slot, const Matched& m) const;
  // True when the slot exists and the family's entries match its table.
  bool Current(int family, int slot) const;

  const DataSet* data_ = nullptr;
  // [family][slot]
  std::vector<std::vector<Entry>> entries_;
  std::vector<std::vector<std::vector<Named>>> names_;
  // [named family] lower-case ID -> the items naming it
  std::vector<std::unordered_map<std::string, std::vector<Naming>>> usedBy_;
};

}  // namespace qlmw
