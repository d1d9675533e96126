/*
 * Builds the propulsion Graphics rows: each complete triple's chassis ID is read from the
 * propulsion's Stris and named from the chassis table, falling back to the bare ID when no chassis
 * has it.
 */
#include "editors/PropulsionGfxList.h"

#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

// FindSlot is tried first; when it finds nothing, every slot is scanned for an ID equal without
// case, excluded chassis included, and empty IDs are skipped.
const ItemRecord* FindChassis(const DataSet& data, const std::string& id) {
  const FamilyTable& t = data.Table(Family::Chassis);
  if (const int slot = FindSlot(static_cast<int>(Family::Chassis), data, id); slot > 0)
    return &t.Items[static_cast<std::size_t>(slot)];
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& c = t.Items[static_cast<std::size_t>(slot)];
    if (!c.ID.empty() && EqualsNoCase(c.ID, id)) return &c;
  }
  return nullptr;
}

}  // namespace

std::vector<GfxRow> PropulsionGfxRows(const ItemRecord& propulsion, const DataSet& data) {
  std::vector<GfxRow> rows;
  for (int n = 1; n <= GfxTripleCount(propulsion); ++n) {
    GfxRow row;
    row.Triple = n;
    row.ChassisId = propulsion.Stris[static_cast<std::size_t>(GfxTripleIndex(n))];
    // "0" counts as no chassis, just as an empty ID does.
    if (row.ChassisId.empty() || row.ChassisId == "0") {
      row.Text = "(New GFX)";
      row.Kind = GfxRowKind::New;
    } else if (const ItemRecord* c = FindChassis(data, row.ChassisId)) {
      row.Text = c->Name;
      row.Kind = GfxRowKind::Known;
    } else {
      row.Text = row.ChassisId;
      row.Kind = GfxRowKind::Unknown;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qlmw
