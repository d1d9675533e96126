#pragma once
// The master window's editor tool bar: buttons, editor codes and what a
// click does.

#include <array>
#include <string_view>

namespace qlmw {

// One tool-bar button.
struct ToolbarButton {
  int EditorCode;            // 1..9
  std::string_view Key;      // "Weps", "Sys" ...
  std::string_view ToolTip;  // "Systems Editor" ...
  int Family;                // family whose icon the button shows; 15 warheads, 16 terrain
};

// The nine buttons in tool-bar order.
const std::array<ToolbarButton, 9>& ToolbarButtons();

// The button for an editor code; nullptr when the code has none.
const ToolbarButton* ToolbarButtonForEditor(int editorCode);
// The editor code for a button key; 0 when unknown.
int EditorCodeForToolbarKey(std::string_view key);

enum class ToolbarAction {
  Open,   // OpenEditor
  Raise,  // restore to normal state and bring to the front
  Close,  // the editor is current and in normal state: close it
};

// What a click on an editor's button does.  isOpen: the editor window is
// loaded; isCurrent: it is editor register entry 0; isNormalState: it is
// neither minimised nor hidden.  In every case the editor becomes current.
ToolbarAction DecideToolbarClick(bool isOpen, bool isCurrent, bool isNormalState);

}  // namespace qlmw
