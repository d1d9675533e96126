#pragma once
// The repairs of the pre-compile analysis as one step of the project's edit
// history, so that Undo takes them all back at once.

#include "compile/validation/ValidationResult.h"

namespace qlmw {

class EditHistory;

class AnalysisRepairSteps {
 public:
  inline static constexpr const char* kText = "Repairs of the pre-compile analysis";

  // Records the repairs the analysis has just made in place as one step
  // (which marks their families changed). Nothing happens without repairs.
  static void Record(EditHistory& history, const ValidationResult& result);
};

}  // namespace qlmw
