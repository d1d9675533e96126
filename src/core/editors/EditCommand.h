#pragma once
// One undoable step of the project's edit history.  A command is created
// holding the state it will put in place; Redo and Undo exchange that state
// with the project's (so both are the same swap for most commands) and
// tell the windows what changed.

#include <string>

#include "editors/ProjectChange.h"
#include "model/Project.h"

namespace qlmw {

// What a command works on.
struct EditContext {
  Project& project;
  const ProjectEvents* events = nullptr;

  void Notify(const ProjectChange& change) const {
    if (events) events->Emit(change);
  }
};

class EditCommand {
 public:
  virtual ~EditCommand() = default;
  EditCommand(const EditCommand&) = delete;
  EditCommand& operator=(const EditCommand&) = delete;

  virtual void Redo(EditContext& ctx) = 0;
  virtual void Undo(EditContext& ctx) = 0;

  // Absorbs `next`, a command of the same kind that has just run after this
  // one, so that the two undo as one step (typing into one box).  The
  // default absorbs nothing.
  virtual bool MergeWith(const EditCommand& next) {
    (void)next;
    return false;
  }

  // "Long Range of QW-Mortar": shown after "Undo " and "Redo ".
  const std::string& Text() const { return text_; }
  // The change-stamp area (0..16) and kind (1 value, 2 list) of the step.
  virtual int Area() const { return area_; }
  virtual int MarkKind() const { return kind_; }

 protected:
  EditCommand(std::string text, int area, int kind) : text_(std::move(text)), area_(area), kind_(kind) {}

 private:
  std::string text_;
  int area_;
  int kind_;
};

}  // namespace qlmw
