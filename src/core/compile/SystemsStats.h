#pragma once
// The layout of the systems stats files (Brain.txt, Sensor.txt, ECM.txt,
// Repair.txt, Construction.txt), the compile steps that write them and the
// readers that take them back.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class SystemsStats {
 public:
  static const StatsFile& BrainFile();
  static const StatsFile& SensorFile();
  static const StatsFile& EcmFile();
  static const StatsFile& RepairFile();
  static const StatsFile& ConstructionFile();

  // Brain.txt, whenever the project customises a commander.
  static StatsStepDesc CommandersStep();
  // Sensor.txt and ECM.txt, whenever the project customises a sensor or an
  // ECM: a project that customises only ECMs still gets its ECM.txt.
  static StatsStepDesc SensorsStep();
  // Repair.txt and Construction.txt, when a repair or construction turret is customised.
  static StatsStepDesc RepairsStep();

  // Sensor.txt and ECM.txt into the sensor and ECM lists, each list started
  // afresh with its null item at slot 1; then Names.txt for both.
  static const StatsReaderDesc& SensorsReader();
  // Repair.txt and Construction.txt likewise.
  static const StatsReaderDesc& RepairsReader();
};

}  // namespace qlmw
