#pragma once
// The layout of Body.txt (the chassis), its compile step and its reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class BodyStats {
 public:
  static const StatsFile& BodyFile();
  // Every chassis not excluded, and "ZNULLBODY" even when excluded.
  static StatsStepDesc Step();
  // Body.txt into the chassis list, "ZNULLBODY" at slot 1; then Names.txt.
  static const StatsReaderDesc& Reader();
};

}  // namespace qlmw
