/*
 * Creates the Weapons editor window on demand and manages its life for the editor register. Load
 * builds it once from a fresh environment, refusing when the project, defaults, prompter or clock
 * is missing, and runs its Initialize. Show brings it forward and marks it open and in front. The
 * window deletes itself on close; QPointer then reads null, so the next Load builds a new window.
 */
#include "ui/editors/weapons/WeaponsEditorEntry.h"

#include "ui/editors/weapons/WeaponsEditor.h"

namespace qlmw {

WeaponsEditorEntry::WeaponsEditorEntry(std::function<EditorEnv()> makeEnv, EditorRegister* reg, QWidget* parent)
    : makeEnv_(std::move(makeEnv)), register_(reg), parent_(parent) {}

WeaponsEditorEntry::~WeaponsEditorEntry() { Unload(); }

bool WeaponsEditorEntry::Load() {
  if (window_) return true;
  if (!makeEnv_) return false;
  EditorEnv env = makeEnv_();
  if (!env.project || !env.defaults || !env.prompter || !env.clock) return false;
  window_ = new WeaponsEditor(std::move(env), parent_);
  window_->setAttribute(Qt::WA_DeleteOnClose, true);
  // The lambda captures only the register pointer, not this, so the open flag is cleared however
  // the window dies.
  EditorRegister* reg = register_;
  QObject::connect(window_, &QObject::destroyed, [reg] {
    if (reg) reg->SetOpen(kEditorWeapons, false);
  });
  // Load already initialises the window, so a later Initialize call runs it a second time.
  window_->Initialize();
  return true;
}

bool WeaponsEditorEntry::Initialize() {
  if (!window_) return false;
  window_->Initialize();
  return true;
}

bool WeaponsEditorEntry::Show() {
  if (!window_) return false;
  window_->show();
  window_->raise();
  window_->activateWindow();
  if (register_) {
    register_->SetOpen(kEditorWeapons, true);
    register_->SetFront(kEditorWeapons);
  }
  return true;
}

void WeaponsEditorEntry::Unload() {
  if (!window_) return;
  delete window_.data();
  window_ = nullptr;
  if (register_) register_->SetOpen(kEditorWeapons, false);
}

WeaponsEditor* WeaponsEditorEntry::window() const { return window_.data(); }

void RegisterWeaponsEditor(EditorRegistry& registry, WeaponsEditorEntry& entry) {
  registry.Register(kEditorWeapons, &entry);
}

}  // namespace qlmw
