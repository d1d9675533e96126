#include "CliPrompter.h"

#include <ostream>

#include "base/StringUtil.h"

namespace qlmw {

PromptAnswer CliPrompter::Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                              PromptAnswer) {
  ++count_;
  PromptAnswer a = PromptAnswer::Ok;
  switch (buttons) {
    case PromptButtons::Ok: a = PromptAnswer::Ok; break;
    case PromptButtons::OkCancel: a = assumeYes_ ? PromptAnswer::Ok : PromptAnswer::Cancel; break;
    case PromptButtons::YesNo: a = assumeYes_ ? PromptAnswer::Yes : PromptAnswer::No; break;
    case PromptButtons::YesNoCancel: a = assumeYes_ ? PromptAnswer::Yes : PromptAnswer::Cancel; break;
    case PromptButtons::RetryCancel: a = PromptAnswer::Cancel; break;
  }
  const char* kind = icon == PromptIcon::Critical ? "error" : icon == PromptIcon::Warning ? "warning" : "message";
  const char* answer = a == PromptAnswer::Yes ? "Yes" : a == PromptAnswer::No ? "No" : a == PromptAnswer::Cancel ? "Cancel" : "OK";
  err_ << kind;
  if (!title.empty()) err_ << " (" << title << ")";
  err_ << ": " << ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\n  ");
  if (buttons != PromptButtons::Ok) err_ << "\n  -> answered " << answer;
  err_ << '\n';
  return a;
}

}  // namespace qlmw
