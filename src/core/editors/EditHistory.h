#pragma once
// The project's one undo history: every edit runs as a command pushed here,
// Undo and Redo walk it, and the state that was last saved is remembered so
// that undoing back to it clears the project's changed mark.
//
// Any change to the project that does not go through the history must be
// followed by Clear() (a load, a new project, a change of standard), or
// later undo steps would rewind the wrong state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "base/Signal.h"
#include "editors/EditCommand.h"
#include "editors/GroupCommand.h"
#include "model/AutosaveArm.h"

namespace qlmw {

class EditHistory {
 public:
  EditHistory(Project& project, Clock& clock, AutosaveArm* autosave = nullptr, const ProjectEvents* events = nullptr);

  void SetAutosave(AutosaveArm* autosave) { autosave_ = autosave; }
  Project& project() { return project_; }
  const ProjectEvents* events() const { return events_; }

  // Runs the command, marks the project changed and records the step; a
  // command that merges into the step before it (the same box typed again)
  // makes no new step.  Inside a group the command joins the group.
  void Push(std::unique_ptr<EditCommand> command);

  bool CanUndo() const;
  bool CanRedo() const;
  // "Long Range of QW-Mortar"; empty when there is nothing to undo / redo.
  std::string UndoText() const;
  std::string RedoText() const;
  void Undo();
  void Redo();

  // Steps done (0..Count()).
  int Index() const { return index_; }
  int Count() const { return static_cast<int>(steps_.size()); }

  // The current state is the saved one.  Undo or redo back to it restores
  // the change stamps it had, so the project counts as unchanged again.
  void SetClean();
  bool IsClean() const { return index_ == clean_; }
  // Forgets every step; the current state becomes the clean one.
  void Clear();

  // Compound actions: every command pushed until the matching EndGroup
  // becomes one step with the text of the outermost group.  A group that
  // recorded nothing leaves no step.
  void BeginGroup(std::string text);
  void EndGroup();
  bool InGroup() const { return depth_ > 0; }

  // The next command pushed starts a step of its own instead of merging
  // (a box lost the focus).
  void SealTop() { sealed_ = true; }

  // Told after every push, undo, redo, clear and clean mark.
  Signal<> Changed;

 private:
  void Mark(const EditCommand& c);
  void AfterMove(const EditCommand& c);

  Project& project_;
  Clock& clock_;
  AutosaveArm* autosave_;
  const ProjectEvents* events_;
  std::vector<std::unique_ptr<EditCommand>> steps_;
  int index_ = 0;
  int clean_ = 0;  // -1: the saved state can no longer be reached
  ChangeStamps cleanStamps_;
  bool sealed_ = false;
  int depth_ = 0;
  std::unique_ptr<GroupCommand> group_;
};

}  // namespace qlmw
