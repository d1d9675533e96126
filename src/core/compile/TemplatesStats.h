#pragma once
// The layout of Templates.txt and AssignWeapons.txt (the unit templates and
// the weapon each carries), their compile step and their reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class TemplatesStats {
 public:
  static const StatsFile& TemplatesFile();
  static const StatsFile& AssignWeaponsFile();

  // Templates.txt numbered from 101 in write order, and an AssignWeapons.txt
  // line for each template whose weapon or commander turret is in the mod. A
  // turret or internal system the mod lacks is written as its family's null
  // ID (a missing weapon or commander as no weapon).
  static StatsStepDesc Step();
  // Templates.txt into the template list ("ZNULLDESIGN" at slot 1), the
  // turrets looked up among the data set's systems, the weapons taken from
  // assignWeapons.txt (the weapon named for a commander turret leaves the
  // commander in place); then Names.txt.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
