#pragma once
// The Design editor's edits that write more than one plain field: the
// weight with its lock on the engine, the propulsion graphics triples and
// the warhead weaknesses of a propulsion type.  Each is one undo step
// through the editor model.

#include <cstdint>
#include <string>
#include <string_view>

#include "editors/EditorModel.h"

namespace qlmw {

enum class GfxSide { Left, Right };

class DesignEdits {
 public:
  // Refusal of a chassis that another triple of the propulsion names.
  static constexpr std::string_view kChassisHasGfx = "4|This chassis already has graphics for this propulsion";

  // The weight committed in "Weight" (the box left or Enter pressed).  With
  // the lock, the engine becomes weight x stored engine / stored weight,
  // computed once from the stored values, and weight and engine change as
  // one step.  When the engine cannot be computed (stored weight 0, or a
  // result the engine field cannot hold) the weight is stored alone, the
  // engine keeps its value and the status is the lock's failure text.
  static FlowResult CommitWeight(EditorModel& model, int position, std::int32_t weight, bool lock);

  // The chassis of graphics triple n (1..count) of the propulsion at a
  // position.  A chassis another triple already has (IDs compared without
  // case) is refused with kChassisHasGfx.
  static FlowResult SetGfxChassis(EditorModel& model, int position, int triple, std::string_view chassisId);

  // A segment file of triple n, stored trimmed; an emptied box stores "0".
  static bool SetGfxFile(EditorModel& model, int position, int triple, GfxSide side, std::string_view text);

  // "Add GFX": the triple for chassis "0", added when the propulsion has
  // none.  Returns its number (0 when there is no propulsion there).
  static int AddGfx(EditorModel& model, int position);

  // "Remove GFX": drops triple n; later triples move down.
  static bool RemoveGfx(EditorModel& model, int position, int triple);

  // Showing a propulsion: its empty graphics triples (both files "0", the
  // "(New GFX)" rows left unfinished) go, as one step.  False when it had
  // none.
  static bool PurgeEmptyGfx(EditorModel& model, int position);

  // Propulsions (not excluded) with graphics for the chassis: the ones a
  // copy of the chassis could take graphics from.
  static int PropulsionsWithGfx(const DataSet& data, std::string_view chassisId);
  // After "Duplicate" of a chassis: every propulsion with graphics for the
  // source chassis gets the same files for the copy, one step; a
  // propulsion the project does not list yet is customised for it.
  // Returns how many propulsions changed.
  static int CopyChassisGfx(EditorModel& model, std::string_view fromChassis, std::string_view toChassis);

  // A weakness typed into the bar: the warheads chart cell of warhead row
  // 1..6 against the propulsion type (0..8), kept within 0..32767.
  static bool SetWeakness(EditorModel& model, int propulsionType, int warheadRow, int value);
};

}  // namespace qlmw
