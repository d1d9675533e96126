#pragma once
// The layout of Propulsion.txt and BodyPropulsionIMD.txt (the model pair a
// propulsion uses on each chassis), their compile step and their reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class PropulsionStats {
 public:
  static const StatsFile& PropulsionFile();
  // One line per model entry. Its columns are read from an entry record:
  // ID the propulsion's, Stris 1 to 4 chassis, propulsion, left and right model.
  static const StatsFile& ModelsFile();

  // Propulsion.txt, then BodyPropulsionIMD.txt: the model entries of every
  // propulsion written whose chassis is in the mod and that name a file (a
  // chassis named twice by one propulsion gets its first entry only),
  // numbered from 1.
  static StatsStepDesc Step();
  // Propulsion.txt into the propulsion list ("ZNULLPROP" at slot 1), the
  // model entries (optional) onto their propulsions, then Names.txt.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
