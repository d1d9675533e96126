#pragma once
// The auto-save countdown as the change marking sees it, for tests.

#include "model/AutosaveArm.h"

namespace qlmw::test {

struct FakeAutosave : AutosaveArm {
  bool running = false;
  double left = 0;
  double delay = 300;
  int starts = 0;
  bool IsRunning() const override { return running; }
  double SecondsLeft() const override { return left; }
  double ConfiguredDelay() const override { return delay; }
  void Start(double s) override {
    running = true;
    left = s;
    ++starts;
  }
  void SetSecondsLeft(double s) override { left = s; }
};

}  // namespace qlmw::test
