#pragma once
// What a running compile shows: the step in progress (quoted by every error
// report) and the checklist the writers print their progress on.

#include <string>
#include <string_view>

#include "compile/CompileChecklist.h"

namespace qlmw {

inline constexpr std::string_view kCrLf = "\r\n";

class CompileProgress {
 public:
  // checklist may be null (nothing is shown).
  explicit CompileProgress(CompileChecklist* checklist = nullptr) : checklist_(checklist) {}

  // The step in progress, e.g. "CompileWDG: Weapon (MG1Mk1)".
  void SetStep(std::string text) { step_ = std::move(text); }
  const std::string& Step() const { return step_; }

  // Prints text on the checklist as it is.
  void Print(std::string_view text);
  // Prints a step title, on a line of its own.
  void Title(std::string_view text);
  // Prints "." for row 0 and for every row that is a power of two from 2
  // up, so long lists cost only a few prints.
  void RowDot(long long row);
  // Ends a step: CRLF and "done!".
  void Done();

  // True for the rows RowDot marks.
  static bool IsDotRow(long long row);

 private:
  CompileChecklist* checklist_;
  std::string step_;
  bool lineStart_ = true;
};

}  // namespace qlmw
