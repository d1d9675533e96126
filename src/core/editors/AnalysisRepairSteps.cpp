#include "editors/AnalysisRepairSteps.h"

#include <memory>

#include "editors/EditHistory.h"
#include "editors/ItemSwapCommand.h"

namespace qlmw {

void AnalysisRepairSteps::Record(EditHistory& history, const ValidationResult& result) {
  if (result.Repairs.empty()) return;
  Project& project = history.project();
  history.BeginGroup(kText);
  for (const ValidationRepair& r : result.Repairs) {
    auto& items = project.Data.Table(r.Family).Items;
    if (r.Slot < 1 || r.Slot >= static_cast<int>(items.size())) continue;
    // The history runs each command itself: the item goes back to the state
    // before the repair, and the command puts the repaired one in place.
    items[static_cast<std::size_t>(r.Slot)] = r.Before;
    history.Push(std::make_unique<ItemSwapCommand>(kText, r.Family, r.Slot, r.After));
  }
  history.EndGroup();
}

}  // namespace qlmw
