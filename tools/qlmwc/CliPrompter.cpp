/*
 * Answers each question without a user: the default answer, or with assumeYes a fixed answer for
 * each set of buttons. The question's kind, title and text are written to the error stream with
 * the answer taken, which is returned, and every call adds to the count.
 */
#include "CliPrompter.h"

#include <ostream>

#include "base/Cp1252.h"
#include "base/StringUtil.h"

namespace qlmw {

PromptAnswer CliPrompter::Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                              PromptAnswer defaultAnswer) {
  // Every call is counted, including ones with only an OK button.
  ++count_;
  PromptAnswer a = defaultAnswer;
  if (assumeYes_) {
    switch (buttons) {
      case PromptButtons::Ok: a = PromptAnswer::Ok; break;
      case PromptButtons::OkCancel: a = PromptAnswer::Ok; break;
      case PromptButtons::YesNo: a = PromptAnswer::Yes; break;
      case PromptButtons::YesNoCancel: a = PromptAnswer::Yes; break;
      // RetryCancel gives Cancel and AbortRetryIgnore gives Ignore, so even with --yes no retry is
      // chosen.
      case PromptButtons::RetryCancel: a = PromptAnswer::Cancel; break;
      case PromptButtons::AbortRetryIgnore: a = PromptAnswer::Ignore; break;
    }
  }
  // Critical maps to "error", Warning to "warning", every other icon, Question too, to "message".
  const char* kind = icon == PromptIcon::Critical ? "error" : icon == PromptIcon::Warning ? "warning" : "message";
  const char* answer = a == PromptAnswer::Yes      ? "Yes"
                       : a == PromptAnswer::No     ? "No"
                       : a == PromptAnswer::Cancel ? "Cancel"
                       : a == PromptAnswer::Retry  ? "Retry"
                       : a == PromptAnswer::Abort  ? "Abort"
                       : a == PromptAnswer::Ignore ? "Ignore"
                                                   : "OK";
  // Questions are Windows-1252 text of the core; everything qlmwc prints is
  // UTF-8.
  err_ << kind;
  if (!title.empty()) err_ << " (" << Cp1252ToUtf8(title) << ")";
  // CRLF is folded first so no stray carriage return remains; then each line break gets two
  // spaces, so "a\r\nb" prints as "a", then "  b".
  err_ << ": " << Cp1252ToUtf8(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\n  "));
  // An OK-only box offers no choice, so its answer is not printed.
  if (buttons != PromptButtons::Ok) err_ << "\n  -> answered " << answer;
  err_ << '\n';
  return a;
}

}  // namespace qlmw
