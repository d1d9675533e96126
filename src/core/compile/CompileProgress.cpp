/*
 * Prints compile progress on the checklist and remembers whether the last text ended a line, so
 * that Title starts each step on a fresh line.
 */
#include "compile/CompileProgress.h"

namespace qlmw {

void CompileProgress::Print(std::string_view text) {
  if (text.empty()) return;
  if (checklist_) checklist_->DrawText(text);
  lineStart_ = text.size() >= 2 && text.substr(text.size() - 2) == kCrLf;
}

void CompileProgress::Title(std::string_view text) {
  if (!lineStart_) Print(kCrLf);
  Print(text);
}

bool CompileProgress::IsDotRow(long long row) {
  if (row == 0) return true;
  // The expression (row & (row - 1)) == 0 holds only for powers of two; with row 1 excluded, rows
  // 0, 2, 4 and 8 get dots.
  return row >= 2 && (row & (row - 1)) == 0;
}

void CompileProgress::RowDot(long long row) {
  if (IsDotRow(row)) Print(".");
}

void CompileProgress::Done() {
  Print(kCrLf);
  Print("done!");
}

}  // namespace qlmw
