#pragma once
// The binding table of the Units editor: the template's identity boxes
// and check boxes, and the outline of the templates' two lists.  The
// composition drop-downs are in UnitComposition.

#include <span>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class UnitFieldTable {
 public:
  // Every bound template control of the "Edit ->" tab.
  static std::span<const FieldBinding> Units();
  // The default and custom template lists.
  static const FamilyOutline& UnitsFamily();
};

}  // namespace qlmw
