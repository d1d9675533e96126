#pragma once
// Questions on the command line: nobody is there to answer, so each question
// is printed with the answer taken: the question's default (what Enter would
// choose), or with --yes the affirmative one (a retry is never taken, so
// nothing loops).

#include <iosfwd>

#include "base/Interfaces.h"

namespace qlmw {

class CliPrompter : public Prompter {
 public:
  CliPrompter(std::ostream& err, bool assumeYes) : err_(err), assumeYes_(assumeYes) {}
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                   PromptAnswer defaultAnswer) override;
  int Count() const { return count_; }

 private:
  std::ostream& err_;
  bool assumeYes_;
  int count_ = 0;
};

}  // namespace qlmw
