#pragma once
// The one scripted prompter of the tests: answers questions from a script
// (then with the default button, or a fixed answer) and remembers every
// question with its title, buttons, icon and default.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/Interfaces.h"

namespace qlmw::test {

struct Prompt {
  std::string text;
  std::string title;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  PromptAnswer defaultAnswer = PromptAnswer::Ok;
};

class FakePrompter : public Prompter {
 public:
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                   PromptAnswer defaultAnswer) override {
    asked.push_back({std::string(text), std::string(title), buttons, icon, defaultAnswer});
    // A runaway retry loop ends instead of hanging the test.
    if (static_cast<int>(asked.size()) > maxQuestions) return PromptAnswer::Cancel;
    if (!answers.empty()) {
      const PromptAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return otherwise ? *otherwise : defaultAnswer;
  }

  // The text of the last question; "" when none was asked.
  std::string LastText() const { return asked.empty() ? std::string() : asked.back().text; }
  int Count() const { return static_cast<int>(asked.size()); }
  // Questions whose text contains `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (const Prompt& p : asked) n += p.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::deque<PromptAnswer> answers;        // given in order
  std::optional<PromptAnswer> otherwise;   // after the script; unset: the default button
  std::vector<Prompt> asked;
  int maxQuestions = 50;
};

}  // namespace qlmw::test
