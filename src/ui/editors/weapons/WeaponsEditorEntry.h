#pragma once
// The Weapons editor as the shell's editor register sees it (editor code 1):
// loads the window on first use, initialises, shows and unloads it.

#include <QPointer>
#include <functional>

#include "shell/EditorRegister.h"
#include "ui/editors/common/EditorEnv.h"

class QWidget;

namespace qlmw {

class WeaponsEditor;

class WeaponsEditorEntry : public EditorWindow {
 public:
  // makeEnv is asked for the environment each time the window is created;
  // reg (optional) records the window as open or closed.
  WeaponsEditorEntry(std::function<EditorEnv()> makeEnv, EditorRegister* reg = nullptr, QWidget* parent = nullptr);
  ~WeaponsEditorEntry() override;

  bool Load() override;
  bool Initialize() override;
  bool Show() override;
  void Unload() override;

  // The open window, nullptr while unloaded.
  WeaponsEditor* window() const;

 private:
  std::function<EditorEnv()> makeEnv_;
  EditorRegister* register_;
  QWidget* parent_;
  QPointer<WeaponsEditor> window_;
};

// Registers the entry as editor code 1.
void RegisterWeaponsEditor(EditorRegistry& registry, WeaponsEditorEntry& entry);

}  // namespace qlmw
