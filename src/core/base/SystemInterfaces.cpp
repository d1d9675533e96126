/*
 * Answers the Clock interface from the host: local wall-clock time for the time of day and for
 * timestamps, and steady_clock for elapsed times that do not move when the wall clock is set.
 */
#include "base/SystemInterfaces.h"

#include <chrono>
#include <ctime>

#include "base/Platform.h"

namespace qlmw {

int SystemClock::SecondsSinceMidnight() {
  const std::tm tm = LocalTime(std::time(nullptr));
  // At 13:05:07 this gives 13*3600 + 5*60 + 7 = 47107.
  return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

std::int64_t SystemClock::MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SystemClock::DateTimeText() {
  const std::tm tm = LocalTime(std::time(nullptr));
  char buf[64];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace qlmw
