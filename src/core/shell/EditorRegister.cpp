/*
 * Maps editor codes to tool-bar keys and back, keeps the open and front state of editor windows in
 * a small array, and opens editors by code through a registry of windows the UI provides.
 * NoteActivated writes the LastWindow value that OpenEditor later resolves code 50 through.
 */
#include "shell/EditorRegister.h"

namespace qlmw {
namespace {

// Index 0 is an empty placeholder so that each editor code 1..9 indexes its own key directly.
constexpr std::string_view kToolKeys[] = {"",      "Weps", "Sys",    "Bodys",  "Units",
                                          "Strux", "WarH", "TerTyp", "Topics", "Funcs"};

}  // namespace

std::string_view EditorToolKey(int code) {
  if (code < 1 || code > 9) return {};
  return kToolKeys[code];
}

int EditorCodeOfToolKey(std::string_view key) {
  for (int code = 1; code <= 9; ++code) {
    if (kToolKeys[code] == key) return code;
  }
  return 0;
}

void EditorRegister::SetOpen(int code, bool open) {
  if (code < 1 || code > 11) return;
  // Open is stored as -1 and closed as 0; IsOpen only tests for nonzero.
  entries_[static_cast<std::size_t>(code)] = open ? -1 : 0;
}

bool EditorRegister::IsOpen(int code) const {
  if (code < 1 || code > 11) return false;
  return entries_[static_cast<std::size_t>(code)] != 0;
}

void EditorRegistry::Register(int code, EditorWindow* window) {
  if (window) {
    windows_[code] = window;
  } else {
    windows_.erase(code);
  }
}

EditorWindow* EditorRegistry::Window(int code) const {
  auto it = windows_.find(code);
  return it == windows_.end() ? nullptr : it->second;
}

void NoteActivated(EditorRegister& editors, std::int16_t& lastWindow, int code) {
  editors.SetFront(code);
  // Activating the File Watcher (11) makes it the front window but leaves lastWindow unchanged.
  if (code >= kEditorWeapons && code <= kEditorFunctions) lastWindow = static_cast<std::int16_t>(code);
}

EditorWindow* OpenEditor(const EditorRegistry& registry, EditorWindow* window, int code,
                         int lastWindow) {
  if (!window) {
    // Example: code 50 with lastWindow 3 opens the Design editor; a lastWindow of 0 or 11 fails
    // the range check and gives nullptr.
    if (code == kEditorLastWindow) code = lastWindow;
    if (code < kEditorWeapons || code > kEditorFunctions) return nullptr;
    window = registry.Window(code);
    if (!window) return nullptr;
  }
  // Each step goes on whatever the previous one reported.
  window->Load();
  window->Initialize();
  window->Show();
  return window;
}

}  // namespace qlmw
