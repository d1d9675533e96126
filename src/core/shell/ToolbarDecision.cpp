/*
 * Keeps the nine editor buttons in one function-local static table, so the references and pointers
 * handed out stay valid for the whole run. Lookups scan the table linearly in either direction,
 * and a separate rule picks what a click does.
 */
#include "shell/ToolbarDecision.h"

namespace qlmw {

const std::array<ToolbarButton, 9>& ToolbarButtons() {
  // Listed in tool-bar order, which is not code order: codes 8 and 9 come before 6 and 7.
  static const std::array<ToolbarButton, 9> kButtons{{
      {1, "Weps", "Weapons Editor", 1},
      {2, "Sys", "Systems Editor", 2},
      {3, "Bodys", "Design Editor", 8},
      {4, "Units", "Units Editor", 11},
      {5, "Strux", "Structures Editor", 7},
      {8, "Topics", "Research Editor", 12},
      {9, "Funcs", "Functions Editor", 10},
      {6, "WarH", "Warheads Editor", 15},
      {7, "TerTyp", "Terrain Types Editor", 16},
  }};
  return kButtons;
}

const ToolbarButton* ToolbarButtonForEditor(int editorCode) {
  for (const auto& b : ToolbarButtons()) {
    if (b.EditorCode == editorCode) return &b;
  }
  return nullptr;
}

int EditorCodeForToolbarKey(std::string_view key) {
  for (const auto& b : ToolbarButtons()) {
    if (b.Key == key) return b.EditorCode;
  }
  return 0;
}

ToolbarAction DecideToolbarClick(bool isOpen, bool isCurrent, bool isNormalState) {
  // A button whose editor is current and shown closes it; in every other open case the editor is
  // raised.
  if (!isOpen) return ToolbarAction::Open;
  if (isCurrent && isNormalState) return ToolbarAction::Close;
  return ToolbarAction::Raise;
}

}  // namespace qlmw
