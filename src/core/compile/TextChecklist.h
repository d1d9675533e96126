#pragma once
// The checklist as plain text, for the command line and for tests.

#include <iosfwd>
#include <string>

#include "compile/CompileChecklist.h"

namespace qlmw {

class TextChecklist : public CompileChecklist {
 public:
  // echo (may be null) receives the text as it is drawn, with CRLF turned
  // into plain line feeds.
  explicit TextChecklist(std::ostream* echo = nullptr) : echo_(echo) {}

  void Open(std::string_view caption) override;
  void DrawText(std::string_view text) override;
  void Close() override;

  // Everything drawn since Open, with CRLF as drawn.
  const std::string& Text() const { return text_; }
  bool IsOpen() const { return open_; }
  int OpenCount() const { return opens_; }

 private:
  std::ostream* echo_;
  std::string text_;
  bool open_ = false;
  bool needNewline_ = false;
  int opens_ = 0;
};

}  // namespace qlmw
