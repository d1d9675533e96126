#pragma once
// Editor codes, the register of open editor windows, and opening editors by code.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

namespace qlmw {

// Codes of the editor windows as used by the tool bar, LoadWindow and LastWindow.
enum EditorCode : int {
  kEditorNone = 0,
  kEditorWeapons = 1,
  kEditorSystems = 2,
  kEditorDesign = 3,
  kEditorUnits = 4,
  kEditorStructures = 5,
  kEditorWarheads = 6,
  kEditorTerrainTypes = 7,
  kEditorResearch = 8,
  kEditorFunctions = 9,
  kEditorFileWatcher = 11,
  kEditorLastWindow = 50,  // stands for the LastWindow setting
};

// The tool-bar key of editor code 1..9 ("Weps", "Sys" ...); empty otherwise.
std::string_view EditorToolKey(int code);

// The editor code of a tool-bar key; 0 when unknown.
int EditorCodeOfToolKey(std::string_view key);

// An editor window as the shell sees it (whether or not its window exists
// yet). Implemented by the UI.
class EditorWindow {
 public:
  virtual ~EditorWindow() = default;
  // Creates the window if needed. False: it could not be loaded.
  virtual bool Load() = 0;
  // Fills the window from the current standard and project.
  virtual bool Initialize() = 0;
  // Shows the window modeless.
  virtual bool Show() = 0;
  // Closes and releases the window; does nothing when it is not loaded.
  virtual void Unload() = 0;
};

// Entry 0: code of the editor last brought forward; entries 1..11: whether the
// window with that code is open. Windows set their own entry.
class EditorRegister {
 public:
  // Marks window code as open or closed; codes outside 1..11 are ignored.
  void SetOpen(int code, bool open);
  bool IsOpen(int code) const;
  // Records code as the editor last brought forward.
  void SetFront(int code) { entries_[0] = static_cast<std::int16_t>(code); }
  int Front() const { return entries_[0]; }

 private:
  std::array<std::int16_t, 12> entries_{};
};

// Maps editor codes to the windows the UI provides. The windows are not
// owned; a UI adapter typically creates its real window in Load().
class EditorRegistry {
 public:
  // Registers window for code (nullptr removes the registration).
  void Register(int code, EditorWindow* window);
  // The window of code, or nullptr when none is registered.
  EditorWindow* Window(int code) const;
  // Forgets every registration.
  void Clear() { windows_.clear(); }

 private:
  std::map<int, EditorWindow*> windows_;
};

// Notes that the window with a code became the active window: it is the
// editor brought forward, and, when it is an editor (1..9), the window the
// start window "Last Open Window" opens next time.  Other windows (the File
// Watcher) would make that setting open nothing.
void NoteActivated(EditorRegister& editors, std::int16_t& lastWindow, int code);

// Opens an editor: without a window, code 50 is replaced by lastWindow and
// codes 1..9 pick the registered window; other codes do nothing. The window
// is loaded, initialised and shown, each step's failure ignored. Returns the
// window opened, or nullptr.
EditorWindow* OpenEditor(const EditorRegistry& registry, EditorWindow* window, int code,
                         int lastWindow);

// The shutdown order of the editor windows: Systems, Design, Units,
// Structures, Research, Functions, Warheads, Terrain Types, Weapons.
inline constexpr std::array<int, 9> kEditorUnloadOrder = {
    kEditorSystems,  kEditorDesign,   kEditorUnits,        kEditorStructures, kEditorResearch,
    kEditorFunctions, kEditorWarheads, kEditorTerrainTypes, kEditorWeapons};

}  // namespace qlmw
