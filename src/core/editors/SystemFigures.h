#pragma once
// The figures of the systems editor (sensors, ECMs, repair and construction
// systems) as their boxes show and store them, and which design check
// boxes the editor enables for a record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ItemRecord.h"

namespace qlmw {

// Enabled state of the two design check boxes of a system.
struct SystemDesignEnables {
  bool ShowOnDesign = false;  // "Show on Design Screen"
  bool AutoEnable = false;    // "Auto-Enable"
  bool operator==(const SystemDesignEnables&) const = default;
};

class SystemFigures {
 public:
  // Sensor range is shown in map squares of 128 distance units.
  static constexpr int kRangeUnitsPerSquare = 128;

  // Build points of a repair or construction system, shown in seconds:
  // stored tenths ÷ 10 as "#0.0" (125 -> "12.5").
  static std::string BuildTimeText(std::int32_t stored);

  // Typed seconds stored as tenths: the nearest whole number to text × 10,
  // exact halves to the even neighbour, negatives as 0.  Nothing (no store,
  // no recolouring) for text that is not a number.
  static std::optional<std::int32_t> StoreBuildTime(std::string_view text);

  // A figure stored as typed: the nearest whole number, halves to even,
  // negatives as 0; nothing for text that is not a number.
  static std::optional<std::int32_t> StoreWhole(std::string_view text);

  // Sensor range shown in squares: stored ÷ 128 as "##0.00" (1536 -> "12.00").
  static std::string RangeText(std::int32_t stored);

  // Typed squares stored in distance units: text × 128, nearest whole
  // number, halves to even, negatives as 0; nothing for a non-number.
  static std::optional<std::int32_t> StoreRange(std::string_view text);

  // Which design boxes are enabled for a system of family 2..5.
  // "Show on Design Screen": always for construction systems, for sensors,
  // ECMs and repair systems only while the type (Parms 1) is above 0.
  // "Auto-Enable": only while "Show on Design Screen" is enabled and its
  // bit is set.  Other families get neither.
  static SystemDesignEnables DesignEnables(const ItemRecord& record, int family);
};

}  // namespace qlmw
