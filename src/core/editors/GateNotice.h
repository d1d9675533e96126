#pragma once
// How the editors tell what the value gate (model/ValueGate.h) did to an
// item they took into the project: every finding goes to the activity log,
// and the first one, with the count of the others, to the status bar.

#include <string>
#include <vector>

#include "model/ValueGate.h"

namespace qlmw {

// "4|weapon X: cost 70000 is outside ... ; stored as 32767" (and " (and 2
// more in the activity log)" when there are more); empty for no findings.
std::string GateStatus(const std::vector<GateFinding>& findings);

// Logs every finding as a warning line.
void LogGateFindings(const std::vector<GateFinding>& findings);

}  // namespace qlmw
