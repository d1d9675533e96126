#pragma once
// The one fixed clock of the tests: every reading is a field the test sets.

#include <cstdint>
#include <string>

#include "base/Interfaces.h"

namespace qlmw::test {

class FakeClock : public Clock {
 public:
  int SecondsSinceMidnight() override { return seconds; }
  std::int64_t MonotonicMs() override { return ms; }
  std::string DateTimeText() override { return dateTime; }

  // Moves both clocks on.
  void Advance(int s) {
    seconds += s;
    ms += 1000LL * s;
  }

  int seconds = 3600;
  std::int64_t ms = 0;
  std::string dateTime = "1/1/2026 01:00:00";
};

}  // namespace qlmw::test
