#include "editors/DesignEdits.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "editors/ChassisFigures.h"
#include "model/BodyFields.h"
#include "model/PropulsionGfx.h"
#include "model/WarheadTerrain.h"

namespace qlmw {
namespace {

constexpr int kBy = 8;
constexpr int kPr = 9;

bool ValidTriple(const ItemRecord* p, int triple) { return p && triple >= 1 && triple <= GfxTripleCount(*p); }

}  // namespace

FlowResult DesignEdits::CommitWeight(EditorModel& model, int position, std::int32_t weight, bool lock) {
  FlowResult out;
  const ItemRecord* rec = model.ItemAt(kBy, position);
  if (!rec) return out;
  const std::int32_t storedWeight = rec->Parm(chassis_parm::kWeight);
  if (weight == storedWeight) return out;
  std::optional<std::int32_t> engine;
  if (lock) {
    engine = ChassisFigures::LockedEngine(storedWeight, rec->Parm(chassis_parm::kEngineOutput), weight);
    if (!engine) out.Statuses.emplace_back(ChassisFigures::kLockFailedStatus);
  }
  out.Changed = model.EditItem(kBy, position, "Weight", [&](ItemRecord& c) {
    if (engine) c.SetParm(chassis_parm::kEngineOutput, *engine);
    c.SetParm(chassis_parm::kWeight, weight);
  });
  out.Position = position;
  return out;
}

FlowResult DesignEdits::SetGfxChassis(EditorModel& model, int position, int triple, std::string_view chassisId) {
  FlowResult out;
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!ValidTriple(p, triple)) return out;
  const std::size_t at = static_cast<std::size_t>(GfxTripleIndex(triple));
  if (p->Stris[at] == chassisId) return out;
  for (int n = 1; n <= GfxTripleCount(*p); ++n) {
    if (n != triple && EqualsNoCase(p->Stris[static_cast<std::size_t>(GfxTripleIndex(n))], chassisId)) {
      out.Statuses.emplace_back(kChassisHasGfx);
      return out;
    }
  }
  out.Changed = model.EditItem(kPr, position, "Propulsion GFX For Chassis",
                               [&](ItemRecord& r) { r.Stris[at] = std::string(chassisId); });
  out.Position = position;
  return out;
}

bool DesignEdits::SetGfxFile(EditorModel& model, int position, int triple, GfxSide side, std::string_view text) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!ValidTriple(p, triple)) return false;
  std::string file(Trim(text));
  if (file.empty()) file = "0";
  const std::size_t at = static_cast<std::size_t>(GfxTripleIndex(triple) + (side == GfxSide::Left ? 1 : 2));
  return model.EditItem(kPr, position, side == GfxSide::Left ? "Left Segment" : "Right Segment",
                        [&](ItemRecord& r) { r.Stris[at] = file; });
}

int DesignEdits::AddGfx(EditorModel& model, int position) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!p) return 0;
  ItemRecord probe = *p;
  const int at = AddGfxTriple(probe, "0");
  if (at <= 0) return 0;
  if (probe != *p) model.EditItem(kPr, position, "Add GFX", [&](ItemRecord& r) { r = probe; });
  return (at - 2) / 3 + 1;
}

bool DesignEdits::RemoveGfx(EditorModel& model, int position, int triple) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!ValidTriple(p, triple)) return false;
  return model.RemoveTriple(kPr, position, TripleList::Stris, propulsion_stri::kFirstTriple, triple);
}

bool DesignEdits::SetWeakness(EditorModel& model, int propulsionType, int warheadRow, int value) {
  if (propulsionType < 0 || propulsionType >= kWarheadPropulsionColumns) return false;
  return model.SetWarheadCell(warheadRow, propulsionType + 1, static_cast<std::int16_t>(std::clamp(value, 0, 32767)));
}

}  // namespace qlmw
