#pragma once
// Evaluates a unit template against the project the way the game builds
// the unit, and writes the units editor's summary and stat sheet from it.

#include <string>

#include "editors/UnitEvaluation.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// The "Total Unit Stats" boxes.
struct UnitSummary {
  std::string Cost;
  std::string Armour;
  std::string Durability;
  std::string Weight;
  std::string Speed;
  std::string Vision;
  std::string Repair;
  std::string Graphics;  // one file per line
  bool operator==(const UnitSummary&) const = default;
};

class UnitEvaluator {
 public:
  // Reads the project's current records; terrain speeds come from the row
  // in force (project if customised, else the standard's).
  static UnitEvaluation Evaluate(const ItemRecord& unitTemplate, const DataSet& project, const DataSet& standard);

  static UnitSummary Summary(const UnitEvaluation& e);

  // The full report of the "Stat Sheet" tab.
  static std::string StatSheet(const ItemRecord& unitTemplate, const UnitEvaluation& e);

  // Factory for a unit type, chassis size and propulsion type: "Tank
  // Factory", "Heavy Cyborg Factory" ...; "" for super-heavy chassis and
  // unknown unit types.
  static std::string FactoryName(int unitType, int chassisSize, int propulsionType);
};

}  // namespace qlmw
