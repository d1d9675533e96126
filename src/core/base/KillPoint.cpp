/*
 * Reads QLMW_KILL_POINT once, on the first KillPoint() call, and counts every later call in one
 * atomic counter until the chosen call kills the process. In count mode, an exit handler prints
 * the total instead.
 */
#include "base/KillPoint.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Platform.h"

namespace qlmw {
namespace {

constexpr long kCount = -1;  // QLMW_KILL_POINT=count

long KillAt() {
  const char* text = std::getenv("QLMW_KILL_POINT");
  if (text == nullptr || *text == '\0') return 0;
  if (std::strcmp(text, "count") == 0) return kCount;
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  // "12" gives 12, while "12x", "0", "-3" or "abc" give 0, which turns kill points off.
  return *end == '\0' && n > 0 ? n : 0;
}

std::atomic<long> reached{0};

void ReportCount() { std::fprintf(stderr, "QLMW kill points: %ld\n", reached.load()); }

}  // namespace

void KillPoint() {
  static const long at = [] {
    long n = KillAt();
    if (n == kCount) std::atexit(ReportCount);
    return n;
  }();
  if (at == 0) return;
  if (++reached == at) KillThisProcessNow();
}

}  // namespace qlmw
