#pragma once
// The chassis as one line of the game's Body.txt, as the Design editor's
// "Misc." page shows it: the stats line with the cost and build points as
// stored (the compile raises values of 0 or less to 1; the page does not).

#include <string>

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// The line without a line end; "" when the chassis cannot be written.
std::string ChassisDataLine(const ItemRecord& chassis, const DataSet& data);

}  // namespace qlmw
