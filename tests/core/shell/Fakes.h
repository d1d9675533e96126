#pragma once
// The shared fakes as the shell tests know them: scripted prompts and a
// clock fixed just before midnight.

#include "support/FakeClock.h"
#include "support/FakePrompter.h"

namespace qlmw {

using test::FakePrompter;
using test::Prompt;

struct FakeClock : test::FakeClock {
  FakeClock() {
    seconds = 3723;
    ms = 1000;
    dateTime = "12/31/2026 23:59:58";
  }
};

}  // namespace qlmw
