#pragma once
// The propulsion graphics list: after the model name, a propulsion's Stris
// hold triples (chassis ID, left segment file, right segment file) from
// index 2; "0" means no file.  Chassis IDs compare without regard to case.
// Only complete triples count; an incomplete tail is never read.

#include <string>
#include <string_view>

#include "model/ItemRecord.h"

namespace qlmw {

// Number of complete graphics triples of a propulsion; 0 for other families.
int GfxTripleCount(const ItemRecord& item);

// Stris index of triple `n` (1-based): 2, 5, 8 ...
constexpr int GfxTripleIndex(int n) { return 2 + 3 * (n - 1); }

// Index of the chassis ID of the triple for `chassisId` and its two files;
// 0 and two empty texts when absent or when the item is not a propulsion.
int FindGfxTriple(const ItemRecord& item, std::string_view chassisId, std::string& left, std::string& right);

// Index of the triple for the chassis, appending (chassisId, "0", "0") when
// absent.  0 when the item is not a propulsion.
int AddGfxTriple(ItemRecord& item, std::string_view chassisId);

// Removes every triple whose two files are both "0"; returns how many were
// removed (0 for other families).
int PurgeGfxTriples(ItemRecord& item);

}  // namespace qlmw
