#pragma once
// The auto-save timer as seen by the change marking: the master window owns
// the real timer, tests supply a fake.

namespace qlmw {

struct AutosaveArm {
  virtual ~AutosaveArm() = default;
  // True while the auto-save countdown is running.
  virtual bool IsRunning() const = 0;
  // Seconds left before the next auto-save while running.
  virtual double SecondsLeft() const = 0;
  // The configured auto-save delay in seconds (user setting).
  virtual double ConfiguredDelay() const = 0;
  // Sets the seconds left and starts the countdown.
  virtual void Start(double delaySeconds) = 0;
  // Changes the seconds left of a running countdown.
  virtual void SetSecondsLeft(double seconds) = 0;
};

}  // namespace qlmw
