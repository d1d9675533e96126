#pragma once
// The record loop shared by the database sections that hold one family in
// the plain layout: ID, neighbours, then the family's own values.

#include <string>
#include <utility>

#include "databases/DtbFieldReader.h"
#include "databases/DtbSection.h"
#include "databases/ItemPlacement.h"
#include "model/ItemOps.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Reads every record of the section into `family`: a new record with its ID,
// the neighbours (noneFor as in ReadNeighbours), then fields(f, record) for
// the rest of the layout.  Usable records are placed by the section's mode;
// emptying the family for a New section and the closing log line are left
// to the caller.
template <class Fields>
void ReadFamilyRecords(DtbSection& s, int family, int noneFor, Fields&& fields) {
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = NewRecord(family);
    r.ID = id;
    ReadNeighbours(s, f, before, after, noneFor, id);
    fields(f, r);
    if (!RecordIsUsable(f, id)) continue;
    PlaceRecord(s.Target.Data, family, std::move(r), s.Mode, before, after);
  }
}

}  // namespace qlmw
