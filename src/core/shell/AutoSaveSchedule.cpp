/*
 * Times the auto-save. MarkChanged arms a deadline on the first change and records every change
 * time. The periodic Check pulls that deadline in to the current delay and, once both it and ten
 * quiet seconds have passed, returns Save or Stop and disarms.
 */
#include "shell/AutoSaveSchedule.h"

#include <algorithm>
#include <cmath>

namespace qlmw {
namespace {

// A zero, negative or NaN delay gives 0, and a huge one is capped at 1e9 s so the millisecond
// value fits in int64.
std::int64_t ToMs(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > 1e9) seconds = 1e9;
  return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

}  // namespace

bool AutoSaveSchedule::MarkChanged(std::int64_t nowMs, double delaySeconds) {
  lastChangeMs_ = nowMs;
  if (!armed_) {
    armed_ = true;
    deadlineMs_ = nowMs + ToMs(delaySeconds);
    return true;
  }
  return false;
}

std::int64_t AutoSaveSchedule::DueAt() const {
  // For example, a deadline of 30000 and a last change at 25000 give a due time of 35000.
  return std::max(deadlineMs_, lastChangeMs_ + kQuietMs);
}

AutoSaveAction AutoSaveSchedule::Check(std::int64_t nowMs, double delaySeconds, bool hasFile,
                                       bool fileReadOnly) {
  if (!armed_) return AutoSaveAction::Idle;
  if (!(delaySeconds > 0)) return AutoSaveAction::Wait;
  deadlineMs_ = std::min(deadlineMs_, nowMs + ToMs(delaySeconds));
  if (nowMs < DueAt()) return AutoSaveAction::Wait;
  if (!hasFile) {
    armed_ = false;
    return AutoSaveAction::Stop;
  }
  if (fileReadOnly) return AutoSaveAction::Wait;
  armed_ = false;
  return AutoSaveAction::Save;
}

std::int64_t AutoSaveSchedule::RemainingMs(std::int64_t nowMs) const {
  if (!armed_) return 0;
  return std::max<std::int64_t>(0, DueAt() - nowMs);
}

}  // namespace qlmw
