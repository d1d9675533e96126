#pragma once
// When to auto-save the project: a deadline on a monotonic clock, armed by
// the first change after a save and never closer than ten seconds to the
// latest change.

#include <cstdint>

namespace qlmw {

// What the periodic auto-save check asks its caller to do.
enum class AutoSaveAction {
  Idle,   // nothing pending (the check timer may stop)
  Wait,   // keep checking
  Save,   // write the project now; the schedule is disarmed
  Stop,   // nothing to save to; the schedule is disarmed
};

class AutoSaveSchedule {
 public:
  // No change is closer to an auto-save than this.
  static constexpr std::int64_t kQuietMs = 10000;

  // Records a change at nowMs.  The first change after a save sets the
  // deadline to now + delaySeconds; later ones only push it out to at least
  // now + 10 s.  Returns true when this change armed the schedule (the
  // caller starts its check timer).
  bool MarkChanged(std::int64_t nowMs, double delaySeconds);

  // The periodic check.  delaySeconds is the current auto-save delay (0 or
  // less: auto-save off, nothing happens).  hasFile: the project was saved
  // to a file before; fileReadOnly: that file exists and is read-only (then
  // the schedule keeps waiting).  The deadline never lies further than the
  // delay from now, so lowering the delay takes effect at once.
  AutoSaveAction Check(std::int64_t nowMs, double delaySeconds, bool hasFile, bool fileReadOnly);

  // Forgets a pending save (after an explicit save or a new project).
  void Disarm() { armed_ = false; }

  bool Armed() const { return armed_; }
  // Milliseconds left until the save is due (0 when due or not armed).
  std::int64_t RemainingMs(std::int64_t nowMs) const;

 private:
  std::int64_t DueAt() const;

  bool armed_ = false;
  std::int64_t deadlineMs_ = 0;
  std::int64_t lastChangeMs_ = 0;
};

}  // namespace qlmw
