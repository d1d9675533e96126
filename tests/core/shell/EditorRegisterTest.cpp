/*
 * Checks the editor register. EditorToolKey and EditorCodeOfToolKey map codes 1 to 9 to tool keys
 * and back, matching with case. EditorRegister keeps open flags for codes up to 11 and the code of
 * the front window. OpenEditor finds the registered window for a code and calls Load, Initialize
 * and Show on it. NoteActivated updates the front window and the last open window.
 */
#include "shell/EditorRegister.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

// Load and Initialize report failure so the tests can show that OpenEditor still goes on to Show.
class CountingEditor : public EditorWindow {
 public:
  bool Load() override { ++loads; return false; }  // failures are ignored
  bool Initialize() override { ++inits; return false; }
  bool Show() override { ++shows; return true; }
  void Unload() override {}
  int loads = 0, inits = 0, shows = 0;
};

TEST(EditorRegister, ToolKeysBothWays) {
  const char* keys[] = {"Weps", "Sys", "Bodys", "Units", "Strux", "WarH", "TerTyp", "Topics", "Funcs"};
  for (int code = 1; code <= 9; ++code) {
    EXPECT_EQ(EditorToolKey(code), keys[code - 1]);
    EXPECT_EQ(EditorCodeOfToolKey(keys[code - 1]), code);
  }
  EXPECT_EQ(EditorToolKey(11), "");
  EXPECT_EQ(EditorCodeOfToolKey("weps"), 0);
}

TEST(EditorRegister, OpenFlagsAndFront) {
  EditorRegister r;
  r.SetOpen(3, true);
  r.SetOpen(11, true);
  // Code 12 lies beyond the flags, so setting it leaves nothing open.
  r.SetOpen(12, true);  // ignored
  r.SetFront(3);
  EXPECT_TRUE(r.IsOpen(3));
  EXPECT_TRUE(r.IsOpen(11));
  EXPECT_FALSE(r.IsOpen(12));
  EXPECT_FALSE(r.IsOpen(0));
  EXPECT_EQ(r.Front(), 3);
  r.SetOpen(3, false);
  EXPECT_FALSE(r.IsOpen(3));
}

TEST(EditorRegister, OpenEditorByCode) {
  CountingEditor weapons, design, watcher;
  EditorRegistry reg;
  reg.Register(kEditorWeapons, &weapons);
  reg.Register(kEditorDesign, &design);
  reg.Register(kEditorFileWatcher, &watcher);
  struct Case {
    int code;
    int lastWindow;
    EditorWindow* expected;
  };
  // Code 50 reopens the window given as lastWindow, and gives nothing when that is 0. Codes that
  // are unregistered or out of range give nullptr. Code 11 also gives nothing, and the watcher is
  // never loaded through a code.
  const Case cases[] = {
      {1, 0, &weapons}, {3, 0, &design},  {50, 3, &design}, {50, 0, nullptr},
      {2, 0, nullptr},  {11, 0, nullptr}, {0, 0, nullptr},  {99, 0, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenEditor(reg, nullptr, c.code, c.lastWindow), c.expected) << c.code;
  }
  EXPECT_EQ(weapons.loads, 1);
  EXPECT_EQ(weapons.inits, 1);
  EXPECT_EQ(weapons.shows, 1);
  // The design window is shown twice: once for code 3 and once for code 50 with last window 3.
  EXPECT_EQ(design.shows, 2);
  EXPECT_EQ(watcher.loads, 0);
  // A window given directly is opened whatever the code.
  EXPECT_EQ(OpenEditor(reg, &watcher, 0, 0), &watcher);
  EXPECT_EQ(watcher.shows, 1);
}

TEST(EditorRegister, OnlyEditorsBecomeTheLastOpenWindow) {
  EditorRegister editors;
  std::int16_t last = 3;
  NoteActivated(editors, last, kEditorFunctions);
  EXPECT_EQ(last, kEditorFunctions);
  EXPECT_EQ(editors.Front(), kEditorFunctions);
  // The File Watcher comes to the front but is no start window.
  NoteActivated(editors, last, kEditorFileWatcher);
  EXPECT_EQ(editors.Front(), kEditorFileWatcher);
  EXPECT_EQ(last, kEditorFunctions);
  // Codes that are not editors change neither the last window nor its flag.
  for (int code : {0, 10, 50, -1}) {
    NoteActivated(editors, last, code);
    EXPECT_EQ(last, kEditorFunctions) << code;
  }
  NoteActivated(editors, last, kEditorWeapons);
  EXPECT_EQ(last, kEditorWeapons);
}

}  // namespace
}  // namespace qlmw
