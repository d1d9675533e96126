/*
 * Keeps the records of one item section in one family list, and recognises the line keys of
 * research messages. Keep drops an ID of "0", warns about an ID given again in the section,
 * reports stored limits, then hands the record to FamilyPlacer. Records the placer refuses are
 * only counted, with the first one remembered. Finish writes the list once and turns the count
 * into a single warning.
 */
#include "databases/FamilySection.h"

#include <cctype>

#include "base/StringUtil.h"
#include "base/WarningCollector.h"
#include "databases/StandardLimits.h"

namespace qlmw {

void FamilyKeeper::Keep(const RecordReading& r, ItemRecord record, const std::string& before,
                        const std::string& after, std::size_t line) {
  // References write "0" for no item, so an item by that ID could never be
  // found or referred to; two of them would both be kept.
  if (record.ID == "0") {
    r.Warn(line, record.ID, "\"0\" stands for no item and cannot be an item's ID; the record is dropped");
    return;
  }
  std::size_t first = 0;
  if (seen_.Repeat(record.ID, line, &first)) {
    r.Warn(line, record.ID,
           "the ID is given again in this section (first at line " + std::to_string(first) +
               "); this record replaces the earlier one where that one stands");
  }
  ReportStoredLimits(r, record, line);
  // Copied before the record is moved into Place, because the ID is still needed to report a
  // dropped record.
  const std::string id = record.ID;
  if (placer_.Place(std::move(record), before, after)) return;
  // Only the first dropped record is remembered; later ones only raise the count for the summary.
  if (dropped_++ == 0) {
    firstDropped_ = id;
    firstDroppedLine_ = line;
  }
}

void FamilyKeeper::Finish() {
  // Guards against a second run, so the destructor does not write the list or report the drops
  // again after an explicit Finish.
  if (finished_) return;
  finished_ = true;
  placer_.Finish();
  if (dropped_ == 0) return;
  ReportLoadWarning(LoadWarning{section_.File, static_cast<int>(firstDroppedLine_), section_.Name, firstDropped_,
                                "the list is full (" + std::to_string(kMaxSlots) + " items): " +
                                    std::to_string(dropped_) + (dropped_ == 1 ? " record" : " records") +
                                    " from this one on dropped"});
}

bool IsMessageLineKey(std::string_view value) {
  std::size_t digits = 0;
  while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[value.size() - 1 - digits]))) ++digits;
  if (digits == 0) return false;
  const std::string_view head = value.substr(0, value.size() - digits);
  return head.size() > 4 && EqualsNoCase(head.substr(head.size() - 4), "_MSG");
}

}  // namespace qlmw
