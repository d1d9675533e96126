/*
 * Checks how a toolbar click is resolved from whether an editor is open, current and in its normal
 * state, and that the nine toolbar keys map both ways to editor codes 1 to 9.
 */
#include "shell/ToolbarDecision.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(ToolbarDecision, ClickTable) {
  struct Case {
    bool open, current, normal;
    ToolbarAction action;
  } cases[] = {
      {false, false, false, ToolbarAction::Open},  {false, true, true, ToolbarAction::Open},
      {true, true, true, ToolbarAction::Close},    {true, true, false, ToolbarAction::Raise},
      {true, false, true, ToolbarAction::Raise},   {true, false, false, ToolbarAction::Raise},
  };
  // Per the table, a closed editor opens, an open one closes only when it is both current and
  // normal, and the other open states raise it. Streaming the three flags names the failing row.
  for (const auto& c : cases) {
    EXPECT_EQ(DecideToolbarClick(c.open, c.current, c.normal), c.action)
        << c.open << c.current << c.normal;
  }
}

TEST(ToolbarDecision, KeysMapToEditorCodes) {
  const char* keys[] = {"Weps", "Sys", "Bodys", "Units", "Strux", "WarH", "TerTyp", "Topics", "Funcs"};
  for (int code = 1; code <= 9; ++code) {
    EXPECT_EQ(EditorCodeForToolbarKey(keys[code - 1]), code);
    ASSERT_NE(ToolbarButtonForEditor(code), nullptr);
    EXPECT_EQ(ToolbarButtonForEditor(code)->Key, keys[code - 1]);
  }
  // Key lookup is case sensitive, and codes outside 1 to 9 have no button.
  EXPECT_EQ(EditorCodeForToolbarKey("weps"), 0);
  EXPECT_EQ(ToolbarButtonForEditor(11), nullptr);
  EXPECT_EQ(ToolbarButtonForEditor(50), nullptr);
}

}  // namespace
}  // namespace qlmw
