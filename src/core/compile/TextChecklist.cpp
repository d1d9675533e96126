/*
 * Collects the text drawn between Open and Close, and can echo it to a stream under an underlined
 * caption, ending the echo on a fresh line at Close.
 */
#include "compile/TextChecklist.h"

#include <ostream>

#include "base/StringUtil.h"

namespace qlmw {

void TextChecklist::Open(std::string_view caption) {
  open_ = true;
  ++opens_;
  // Each Open discards the text of the previous session.
  text_.clear();
  if (echo_) *echo_ << caption << '\n' << std::string(caption.size(), '-') << '\n';
}

void TextChecklist::DrawText(std::string_view text) {
  text_ += text;
  if (echo_ && !text.empty()) {
    std::string plain = ReplaceAll(text, "\r\n", "\n");
    *echo_ << plain << std::flush;
    // This records whether the echo ended mid-line, so that Close adds exactly one line feed.
    needNewline_ = plain.back() != '\n';
  }
}

void TextChecklist::Close() {
  if (open_ && echo_ && needNewline_) *echo_ << '\n';
  needNewline_ = false;
  open_ = false;
}

}  // namespace qlmw
