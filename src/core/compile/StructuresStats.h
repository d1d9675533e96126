#pragma once
// The layout of Structures.txt, StructureWeapons.txt and
// StructureFunctions.txt, their compile step and their reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class StructuresStats {
 public:
  static const StatsFile& StructuresFile();
  static const StatsFile& WeaponsFile();
  static const StatsFile& FunctionsFile();

  // Structures.txt; StructureWeapons.txt (numbered from 1) for each structure
  // whose weapon turret is in the mod; StructureFunctions.txt (numbered from
  // 201) for each whose function is. A turret or secondary system the mod
  // lacks is written as its family's null ID.
  static StatsStepDesc Step();
  // Structures.txt into the structure list ("A0ADemolishStructure" at slot
  // 1), each structure's weapon and function taken from the line of
  // StructureWeapons.txt / StructureFunctions.txt whose first field is its
  // ID; then Functions.txt and Upgrades.txt (optional) and Names.txt.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
