/*
 * Turns each finding that CheckStoredValues makes for a database record into one load warning, and
 * returns the count.
 */
#include "databases/StandardLimits.h"

#include <string>

#include "databases/DtbRecordLoop.h"
#include "model/ValueGate.h"

namespace qlmw {

int ReportStoredLimits(const RecordReading& reading, const ItemRecord& record, std::size_t line) {
  int reported = 0;
  for (const GateFinding& f : CheckStoredValues(record)) {
    // A clampable value says what customising would store; any other finding says the item cannot
    // be customised.
    const std::string after = f.clampable ? "compiled as it is while the item is not customised; customising it "
                                            "stores " + f.stored
                                          : "the item cannot be customised";
    reading.Warn(line, f.id, DescribeValue(f) + "; " + after);
    ++reported;
  }
  return reported;
}

}  // namespace qlmw
