#pragma once
// The record loop shared by the database sections that hold item records:
// ID, then neighbours, name and values as the section's record layout says.

#include <string>
#include <utility>

#include "databases/DtbFieldReader.h"
#include "databases/DtbSection.h"
#include "databases/FamilyPlacer.h"
#include "databases/ItemPlacement.h"
#include "databases/RecordLayout.h"
#include "model/ItemOps.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Reads the rest of a record whose ID has been read, by its layout: the
// neighbours, the name, then the layout's values.  chooseFamily(f) is called
// after the name and returns the family of the record (sections that hold
// two families say there which one a record belongs to).
template <class Choose>
ItemRecord ReadLayoutRecord(const DtbSection& s, DtbFieldReader& f, const RecordLayout& layout, const std::string& id,
                            std::string& before, std::string& after, Choose&& chooseFamily) {
  before.clear();
  after.clear();
  if (layout.Neighbours == NeighbourPlace::AfterId) ReadNeighbours(s, f, before, after);
  if (layout.Neighbours == NeighbourPlace::AfterIdNotNull) ReadNeighbours(s, f, before, after, layout.Family, id);
  std::string name;
  if (layout.HasName) name = f.Text();
  const int family = chooseFamily(f);
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.Name = std::move(name);
  ReadLayoutFields(f, r, layout.Fields, s.Version);
  if (layout.Neighbours == NeighbourPlace::AtEnd) ReadNeighbours(s, f, before, after, family, id);
  return r;
}

inline ItemRecord ReadLayoutRecord(const DtbSection& s, DtbFieldReader& f, const RecordLayout& layout,
                                   const std::string& id, std::string& before, std::string& after) {
  return ReadLayoutRecord(s, f, layout, id, before, after, [&](DtbFieldReader&) { return layout.Family; });
}

// Reads every record of the section into the layout's family, calls
// finish(f, record) after the layout's values (for values the layout does
// not describe and for derived bits), and places usable records by the
// section's mode (FamilyPlacer).  Emptying the family for a New section and
// the closing log line are left to the caller; the list is complete when this
// returns.
template <class Finish>
void ReadFamilyRecords(DtbSection& s, const RecordLayout& layout, Finish&& finish) {
  DtbFieldReader f(s.Values);
  FamilyPlacer placer(s.Target.Data, layout.Family, s.Mode, s.Lines);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    finish(f, r);
    if (!RecordIsUsable(f, id)) continue;
    placer.Place(std::move(r), before, after);
  }
}

inline void ReadFamilyRecords(DtbSection& s, const RecordLayout& layout) {
  ReadFamilyRecords(s, layout, [](DtbFieldReader&, ItemRecord&) {});
}

}  // namespace qlmw
