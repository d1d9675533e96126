#pragma once
// The order in which the game's AI researches the topics: every topic that is
// not excluded, by its order key ascending. The research stats files and the
// research editor both show topics in this order.

#include <vector>

#include "model/DataSet.h"

namespace qlmw {

// Slots of the research topics in order: excluded topics and free slots
// (empty or "0" ID) are left out; topics are sorted by their order key
// (Parms 1) ascending, and among equal keys the later slot comes first.
// Computed afresh from the table on every call, so removals, exclusions and
// key edits always show.
std::vector<int> ResearchOrder(const FamilyTable& topics);

}  // namespace qlmw
