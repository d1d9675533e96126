/*
 * Carries out the Design editor's compound edits on chassis records (family 8) and propulsion
 * records (family 9). Most edits build the new record on a copy and hand it to
 * EditorModel::EditItem, which pushes one item-swap step. RemoveGfx goes through the model's
 * triple removal, SetWeakness writes one warheads chart cell, and CopyChassisGfx wraps many record
 * changes in Record so they undo as one data-set delta. Positions are list positions, resolved to
 * records through the model; a missing item gives an empty FlowResult, false or 0.
 */
#include "editors/DesignEdits.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "editors/ChassisFigures.h"
#include "model/BodyFields.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/WarheadTerrain.h"

namespace qlmw {
namespace {

constexpr int kBy = 8;
constexpr int kPr = 9;

// A triple number counts only for an existing record and within 1..GfxTripleCount, so 0 or a
// number past the count is rejected.
bool ValidTriple(const ItemRecord* p, int triple) { return p && triple >= 1 && triple <= GfxTripleCount(*p); }

}  // namespace

FlowResult DesignEdits::CommitWeight(EditorModel& model, int position, std::int32_t weight, bool lock) {
  FlowResult out;
  const ItemRecord* rec = model.ItemAt(kBy, position);
  if (!rec) return out;
  const std::int32_t storedWeight = rec->Parm(chassis_parm::kWeight);
  // Committing the stored weight again makes no step and gives no lock status.
  if (weight == storedWeight) return out;
  std::optional<std::int32_t> engine;
  if (lock) {
    // The engine is scaled from the stored weight and engine only. An empty optional means the
    // lock could not scale it, and the weight is still stored on its own below.
    engine = ChassisFigures::LockedEngine(storedWeight, rec->Parm(chassis_parm::kEngineOutput), weight);
    if (!engine) out.Statuses.emplace_back(ChassisFigures::kLockFailedStatus);
  }
  // Both parameters change inside one EditItem call, so the weight and the rescaled engine undo
  // together.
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
  // The triple's chassis ID sits at GfxTripleIndex, and its left and right files follow at +1 and
  // +2, as SetGfxFile and CopyChassisGfx use them.
  const std::size_t at = static_cast<std::size_t>(GfxTripleIndex(triple));
  // An exact, case-sensitive match makes no step. The loop below skips this triple, so changing
  // only the case of its own ID passes.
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
  // Trimming comes first, so a box holding only spaces also stores "0".
  if (file.empty()) file = "0";
  const std::size_t at = static_cast<std::size_t>(GfxTripleIndex(triple) + (side == GfxSide::Left ? 1 : 2));
  return model.EditItem(kPr, position, side == GfxSide::Left ? "Left Segment" : "Right Segment",
                        [&](ItemRecord& r) { r.Stris[at] = file; });
}

int DesignEdits::AddGfx(EditorModel& model, int position) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!p) return 0;
  // AddGfxTriple runs on a probe copy, and a step is pushed only when the probe differs from the
  // stored record; the number is returned either way.
  ItemRecord probe = *p;
  const int at = AddGfxTriple(probe, "0");
  if (at <= 0) return 0;
  if (probe != *p) model.EditItem(kPr, position, "Add GFX", [&](ItemRecord& r) { r = probe; });
  // Converts the Stris position from AddGfxTriple to a triple number, taking position 2 as triple
  // 1 in steps of 3: position 2 gives 1, and position 5 gives (5-2)/3+1 = 2.
  return (at - 2) / 3 + 1;
}

bool DesignEdits::RemoveGfx(EditorModel& model, int position, int triple) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!ValidTriple(p, triple)) return false;
  // kFirstTriple tells the model where the triples begin in Stris, and the model checks n against
  // the count again.
  return model.RemoveTriple(kPr, position, TripleList::Stris, propulsion_stri::kFirstTriple, triple);
}

bool DesignEdits::PurgeEmptyGfx(EditorModel& model, int position) {
  const ItemRecord* p = model.ItemAt(kPr, position);
  if (!p) return false;
  ItemRecord purged = *p;
  // PurgeGfxTriples reports how many triples it dropped, and zero means there is nothing to
  // record.
  if (PurgeGfxTriples(purged) == 0) return false;
  return model.EditItem(kPr, position, "Remove Empty GFX", [&](ItemRecord& r) { r = purged; });
}

int DesignEdits::PropulsionsWithGfx(const DataSet& data, std::string_view chassisId) {
  const FamilyTable& t = data.Table(kPr);
  int count = 0;
  std::string left;
  std::string right;
  // Slots are walked from 1 to SlotCount and excluded records are skipped; left and right only
  // receive FindGfxTriple's output and are not used.
  for (int s = 1; s <= t.SlotCount(); ++s) {
    const ItemRecord& p = t.Items[static_cast<std::size_t>(s)];
    if (!p.IsExcluded() && FindGfxTriple(p, chassisId, left, right) != 0) ++count;
  }
  return count;
}

int DesignEdits::CopyChassisGfx(EditorModel& model, std::string_view fromChassis, std::string_view toChassis) {
  // Empty IDs, or a source and copy that are equal apart from case, copy nothing and return 0.
  if (fromChassis.empty() || toChassis.empty() || EqualsNoCase(fromChassis, toChassis)) return 0;
  Project& project = model.project();
  int changed = 0;
  // Record snapshots the data set before the lambda and pushes one delta step only if something
  // changed, so every added triple undoes together.
  model.Record("Copy Propulsion GFX", [&] {
    // The IDs first: listing a propulsion may move it to another slot.
    std::vector<std::string> ids;
    const FamilyTable& t = project.Data.Table(kPr);
    std::string left;
    std::string right;
    for (int s = 1; s <= t.SlotCount(); ++s) {
      const ItemRecord& p = t.Items[static_cast<std::size_t>(s)];
      if (p.IsExcluded() || FindGfxTriple(p, fromChassis, left, right) == 0) continue;
      if (FindGfxTriple(p, toChassis, left, right) != 0) continue;  // the copy has its own already
      ids.push_back(p.ID);
    }
    for (const std::string& id : ids) {
      // AddToProject gives the propulsion's list position, taking it from the project's own data;
      // a result of 0 or less skips the ID.
      const int pos = AddToProject(project, model.defaults(), kPr, project.Data, id, AddMode::Keep);
      ItemRecord* p = pos > 0 ? model.ItemAt(kPr, pos) : nullptr;
      // The triple is looked up again on the record at the returned position, because it may be a
      // different record from the one scanned. This also refills left and right with that record's
      // files.
      if (!p || FindGfxTriple(*p, fromChassis, left, right) == 0) continue;
      // The new triple takes the copy's chassis ID, and the source's two files are written at the
      // two positions after it.
      const int at = AddGfxTriple(*p, toChassis);
      if (at <= 0) continue;
      p->SetStri(at + 1, left);
      p->SetStri(at + 2, right);
      ++changed;
    }
  });
  return changed;
}

bool DesignEdits::SetWeakness(EditorModel& model, int propulsionType, int warheadRow, int value) {
  // Propulsion type t maps to chart column t+1 (type 0 is column 1). Clamping before the cast
  // keeps the int16 from wrapping: -5 stores 0 and 40000 stores 32767.
  if (propulsionType < 0 || propulsionType >= kWarheadPropulsionColumns) return false;
  return model.SetWarheadCell(warheadRow, propulsionType + 1, static_cast<std::int16_t>(std::clamp(value, 0, 32767)));
}

}  // namespace qlmw
