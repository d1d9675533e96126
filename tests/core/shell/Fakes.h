#pragma once
// Scripted prompts and a fixed clock for shell tests.

#include <deque>
#include <string>
#include <vector>

#include "base/Interfaces.h"

namespace qlmw {

struct Prompt {
  std::string text;
  std::string title;
  PromptButtons buttons;
  PromptIcon icon;
};

class FakePrompter : public Prompter {
 public:
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons,
                   PromptIcon icon, PromptAnswer defaultAnswer) override {
    asked.push_back({std::string(text), std::string(title), buttons, icon});
    // A runaway retry loop ends instead of hanging the test.
    if (asked.size() > 50) return PromptAnswer::Cancel;
    if (answers.empty()) return defaultAnswer;
    PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<PromptAnswer> answers;  // given in order; then the default
  std::vector<Prompt> asked;
};

class FakeClock : public Clock {
 public:
  int SecondsSinceMidnight() override { return 3723; }
  std::int64_t MonotonicMs() override { return 1000; }
  std::string DateTimeText() override { return dateTime; }
  std::string dateTime = "12/31/2026 23:59:58";
};

}  // namespace qlmw
