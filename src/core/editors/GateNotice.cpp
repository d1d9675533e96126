/*
 * Turns value-gate findings into one status-bar text and into activity-log warnings, both worded
 * by DescribeClamp.
 */
#include "editors/GateNotice.h"

#include "base/Log.h"
#include "base/LogValue.h"

namespace qlmw {

std::string GateStatus(const std::vector<GateFinding>& findings) {
  if (findings.empty()) return {};
  // A refusal is what the user must hear first.
  const GateFinding* first = &findings.front();
  // The first finding that cannot be clamped is shown; when every finding is clampable, the front
  // one is.
  for (const GateFinding& f : findings) {
    if (!f.clampable) {
      first = &f;
      break;
    }
  }
  std::string text = "4|" + DescribeClamp(*first);
  // Three findings give " (and 2 more in the activity log)".
  if (findings.size() > 1) text += " (and " + std::to_string(findings.size() - 1) + " more in the activity log)";
  return text;
}

void LogGateFindings(const std::vector<GateFinding>& findings) {
  for (const GateFinding& f : findings) LogLine("{\\cf12 Warning: " + LogValue(DescribeClamp(f)) + "}");
}

}  // namespace qlmw
