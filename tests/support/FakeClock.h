#pragma once
// The one fixed clock of the tests: every reading is a field the test sets.

#include <cstdint>
#include <string>

#include "base/Interfaces.h"

namespace qlmw::test {

class FakeClock : public Clock {
 public:
  int SecondsSinceMidnight() override {
    const int now = followMs ? static_cast<int>(ms / 1000 % 86400) : seconds;
    if (ticking) ++seconds;
    return now;
  }
  std::int64_t MonotonicMs() override { return ms; }
  std::string DateTimeText() override { return dateTime; }

  // Moves both clocks on by whole seconds.
  void Advance(int s) {
    seconds += s;
    ms += 1000LL * s;
  }
  void AdvanceMs(std::int64_t step) { ms += step; }

  int seconds = 3600;
  std::int64_t ms = 0;
  std::string dateTime = "1/1/2026 01:00:00";
  bool followMs = false;  // the seconds are read from the millisecond count
  bool ticking = false;   // every reading of the seconds moves them on by one
};

}  // namespace qlmw::test
