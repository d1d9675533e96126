#include "base/KillPoint.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace qlmw {
namespace {

long KillAt() {
  const char* text = std::getenv("QLMW_KILL_POINT");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  return *end == '\0' && n > 0 ? n : 0;
}

}  // namespace

void KillPoint() {
  static const long at = KillAt();
  static std::atomic<long> reached{0};
  if (at == 0) return;
  if (++reached == at) {
    // A group leader takes its children with it; any other process goes
    // alone, so a stray setting never reaches a shell's job.
    if (::getpgrp() == ::getpid()) ::kill(0, SIGKILL);
    ::raise(SIGKILL);
  }
}

}  // namespace qlmw
