#pragma once
// The load report's part about values a project file cannot hold: a
// standard may carry numbers and texts beyond what a project keeps (a cost
// above 32767, a name of 70 characters, a structure 20 tiles wide).  They
// are compiled as the standard gives them while the item is not customised;
// customising the item clamps them (model/ValueGate.h), so the user hears
// of each when the standard loads, at the record that brings it.

#include <cstddef>

#include "model/ItemRecord.h"

namespace qlmw {

class RecordReading;

// Reports a load warning (the record's file, line, section and ID) for
// every value of a database record past what a project file holds; returns
// how many.
int ReportStoredLimits(const RecordReading& reading, const ItemRecord& record, std::size_t line);

}  // namespace qlmw
