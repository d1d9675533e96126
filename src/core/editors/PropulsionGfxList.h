#pragma once
// The rows of the propulsion "Graphics" page: one per graphics triple,
// named after its chassis.

#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

enum class GfxRowKind {
  New,      // no chassis chosen yet: "(New GFX)"
  Known,    // a chassis of the project's data set: its name
  Unknown,  // a chassis the data set lacks: its ID
};

struct GfxRow {
  int Triple = 0;  // 1-based
  std::string Text;
  std::string ChassisId;
  GfxRowKind Kind = GfxRowKind::New;
  bool operator==(const GfxRow&) const = default;
};

// One row per complete triple, in order.  A chassis ID that is empty or
// "0" reads "(New GFX)"; any other is looked up (exactly, then without
// case) among every chassis of the data set, excluded ones too.
std::vector<GfxRow> PropulsionGfxRows(const ItemRecord& propulsion, const DataSet& data);

}  // namespace qlmw
