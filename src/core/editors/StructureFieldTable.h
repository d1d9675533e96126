#pragma once
// The binding table of the Structures editor: every value control of the
// structure pages and of the feature page, the field it writes and its
// rules, and the outlines of the two families the editor lists.  The item
// drop-downs (function, turret, sensor, ECM) and the type list of the
// demolish structure are the window's specials.

#include <span>
#include <string_view>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class StructureFieldTable {
 public:
  // Every bound structure control (tabs "&Edit", "&Construction").
  static std::span<const FieldBinding> Structures();
  // Every bound feature control (the features' "Edit" tab).
  static std::span<const FieldBinding> Features();
  // The row of a control by object name in either table; nullptr if none.
  static const FieldBinding* Find(std::string_view control);

  static const FamilyOutline& StructuresFamily();
  static const FamilyOutline& FeaturesFamily();
};

}  // namespace qlmw
