#pragma once
// Small data sets shared by the model tests, and the shared fakes under
// the names they use.

#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "support/FakeAutosave.h"
#include "support/FakeClock.h"
#include "model/AutosaveArm.h"
#include "model/DataSet.h"
#include "model/ItemOps.h"

namespace qlmw::testdata {

// A record of the family with the given ID, name and first parameter.
inline ItemRecord Rec(int family, std::string id, std::int32_t p1 = 0) {
  ItemRecord r = NewRecord(family);
  r.Name = "Name of " + id;
  r.ID = std::move(id);
  r.SetParm(1, p1);
  return r;
}

// A default data set with the given IDs per family (index lists empty).
inline DataSet MakeDefaults(int family, const std::vector<std::string>& ids) {
  DataSet d;
  int n = 0;
  for (const auto& id : ids) d.Table(family).Items.push_back(Rec(family, id, ++n * 10));
  return d;
}

using FakeClock = test::FakeClock;
using FakeAutosave = test::FakeAutosave;

}  // namespace qlmw::testdata
