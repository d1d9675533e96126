#pragma once
// The binding table of the Design editor: every value control of its
// chassis pages and propulsion pages, the field it writes and its rules,
// and the outlines of the two families the editor lists.

#include <span>
#include <string_view>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class DesignFieldTable {
 public:
  // Every bound chassis control ("Edit", "Specs." and "Misc.").
  static std::span<const FieldBinding> Chassis();
  // Every bound propulsion control ("Edit", "Mobility" and "Graphics").
  static std::span<const FieldBinding> Propulsions();
  // The row of a control by object name in either table; nullptr if none.
  static const FieldBinding* Find(std::string_view control);

  static const FamilyOutline& ChassisFamily();
  static const FamilyOutline& PropulsionFamily();
};

}  // namespace qlmw
