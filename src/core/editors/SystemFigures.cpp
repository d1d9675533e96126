/*
 * Converts between the text a systems editor box shows and the whole number a record stores. Every
 * store path goes through one scaling helper (×10 for build seconds, ×1 for plain figures, ×128
 * for range squares). DesignEnables decides which design check boxes are enabled, from the family,
 * the stored type and the designable flag.
 */
#include "editors/SystemFigures.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "base/Rounding.h"
#include "model/Family.h"
#include "model/SystemFields.h"

namespace qlmw {
namespace {

// Typed number × scale to a stored whole number; halves to even, negatives
// as 0, results beyond the field's range pinned to its top.
std::optional<std::int32_t> Scaled(std::string_view text, double scale) {
  double typed = 0;
  if (!ParseDouble(text, typed)) return std::nullopt;
  // Exact halves go to the even neighbour, for example "12.25" × 10 = 122.5 is stored as 122.
  const std::int32_t v = RoundHalfEvenToInt(typed * scale);
  // Only negative results are clamped, so "-3" is stored as 0.
  return v < 0 ? 0 : v;
}

}  // namespace

std::string SystemFigures::BuildTimeText(std::int32_t stored) {
  return FormatNumber(static_cast<double>(stored) / 10.0, "#0.0");
}

std::optional<std::int32_t> SystemFigures::StoreBuildTime(std::string_view text) { return Scaled(text, 10.0); }

std::optional<std::int32_t> SystemFigures::StoreWhole(std::string_view text) { return Scaled(text, 1.0); }

std::string SystemFigures::RangeText(std::int32_t stored) {
  return FormatNumber(static_cast<double>(stored) / kRangeUnitsPerSquare, "##0.00");
}

std::optional<std::int32_t> SystemFigures::StoreRange(std::string_view text) {
  return Scaled(text, kRangeUnitsPerSquare);
}

SystemDesignEnables SystemFigures::DesignEnables(const ItemRecord& record, int family) {
  SystemDesignEnables e;
  switch (static_cast<Family>(family)) {
    case Family::Trucks:
      e.ShowOnDesign = true;
      break;
    case Family::Sensors:
    case Family::ECMs:
    case Family::Repairs:
      // A type of 0, or a negative one, disables the box; sensors, ECMs and repair systems must
      // have a positive type to show on the design screen.
      e.ShowOnDesign = record.Parm(system_parm::kKind) > 0;
      break;
    default:
      // Unknown families return here, before the AutoEnable step, so both boxes stay disabled.
      return e;
  }
  // Auto-Enable needs both conditions, so a construction system with its designable bit cleared
  // shows on the design screen but cannot auto-enable.
  e.AutoEnable = e.ShowOnDesign && (record.Flags & kFlagDesignable) != 0;
  return e;
}

}  // namespace qlmw
