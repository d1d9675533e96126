#pragma once
// The layout of Features.txt, its compile step and its reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class FeaturesStats {
 public:
  static const StatsFile& FeaturesFile();
  static StatsStepDesc Step();
  // Features.txt into the feature list (no null item), then Names.txt.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
