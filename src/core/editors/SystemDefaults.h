#pragma once
// The project's default internal systems as the systems editor edits them:
// which entry of DefaultSystems belongs to a family, what ticking a
// family's "Default ... Type" box stores, and how the "Advanced" pickers
// compare with the standard.

#include <optional>
#include <string>
#include <string_view>

#include "editors/FieldState.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

class SystemDefaults {
 public:
  // Entry of DefaultSystems of a family: sensors 0, ECMs 1, repair
  // systems 2; -1 for any other family.
  static int IndexOf(int family);
  // The family of an entry (0 -> 2 sensors, 1 -> 3 ECMs, 2 -> 4 repair
  // systems); 0 for any other index.
  static int FamilyOf(int index);

  // What a click on the family's "Default ... Type" box stores for the
  // item: its ID when ticked, an empty ID when unticked; nothing (the box
  // is refused and unticks) when the item is a turret (Parms 1 not 0).
  static std::optional<std::string> TickedValue(const ItemRecord& item, bool ticked);

  // True when the item is the project's default system of its family
  // (exact comparison of the ID; never for an empty ID).
  static bool IsDefault(const DataSet& project, int family, std::string_view id);

  // The colour of the "Advanced" picker of an entry: Modified when the
  // project's default differs from the standard's (exact comparison),
  // Default otherwise.
  static FieldState PickerState(const DataSet& project, const DataSet& standard, int index);
};

}  // namespace qlmw
