#pragma once
// The "WDG Compilation Checklist": the small progress window a compile writes
// its steps into. The Qt window and the command line's text form implement it.

#include <string_view>

namespace qlmw {

inline constexpr std::string_view kChecklistCaption = "WDG Compilation Checklist";

class CompileChecklist {
 public:
  virtual ~CompileChecklist() = default;
  // Shows the window with the caption at the top-left corner, in front.
  virtual void Open(std::string_view caption) = 0;
  // Prints text at the current position without ending the line; a text
  // that should start a new line carries its own CRLF. The window grows
  // downwards so the text fits.
  virtual void DrawText(std::string_view text) = 0;
  // Brings the window to the front.
  virtual void BringToFront() {}
  // Closes the window.
  virtual void Close() = 0;
};

}  // namespace qlmw
