#pragma once
// The bound controls of the systems editor, one table per family (repair
// systems, construction systems, sensors, ECMs), and the outlines of the
// four families' lists.  Each family has its own controls, named after the
// family ("txtSensorRange", "chkRepairDesign"), on pages of the same
// layout.

#include <span>
#include <string_view>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class SystemFieldTable {
 public:
  // The families in the order of the editor's family tabs: repair,
  // construction, sensor, ECM.
  static std::span<const int> Families();

  // Every bound control of a family (2..5); empty for any other.
  static std::span<const FieldBinding> Rows(int family);
  // The row of a control by object name in any of the four tables.
  static const FieldBinding* Find(std::string_view control);

  // The lists of a family (2..5); nullptr for any other.
  static const FamilyOutline* Outline(int family);

  // Object-name stem of a family's controls: "Repair", "Truck", "Sensor",
  // "ECM"; empty for any other family.
  static std::string_view Stem(int family);

  // The "Type:" entries of a family; empty for construction systems.
  static WordList TypeEntries(int family);
};

}  // namespace qlmw
