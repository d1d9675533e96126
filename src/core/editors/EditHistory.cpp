/*
 * Keeps the undo stack as a list of commands with an index of the steps done, plus the index and
 * change stamps captured at the last save. Push runs a command and marks the project, then joins
 * an open group, merges into the top step, or cuts off the redo tail and appends. Undo and Redo
 * move the index and put back the saved stamps when they land on the clean index. sealed_ blocks
 * merging after moves, saves, groups and SealTop. A group collects pushes until the outermost
 * EndGroup.
 */
#include "editors/EditHistory.h"

#include "model/ItemOps.h"

namespace qlmw {

EditHistory::EditHistory(Project& project, Clock& clock, AutosaveArm* autosave, const ProjectEvents* events)
    : project_(project), clock_(clock), autosave_(autosave), events_(events), cleanStamps_(project.Stamps) {}

void EditHistory::Mark(const EditCommand& c) {
  MarkChanged(project_, c.Area(), c.MarkKind(), clock_, autosave_);
}

void EditHistory::Push(std::unique_ptr<EditCommand> command) {
  if (!command) return;
  EditContext ctx{project_, events_};
  command->Redo(ctx);
  Mark(*command);
  if (group_) {
    EditCommand* last = group_->Last();
    // Inside a group, the merge is tried against the group's last command instead of the top step.
    if (!(last && !sealed_ && last->MergeWith(*command))) group_->Add(std::move(command));
    sealed_ = false;
    return;
  }
  const bool atTop = index_ == Count();
  // A merge happens only at the top, never after a seal, and never into the step that leads to the
  // saved state, because changing that step would make the clean point wrong.
  if (atTop && index_ > 0 && index_ != clean_ && !sealed_ && steps_[static_cast<std::size_t>(index_ - 1)]->MergeWith(*command)) {
    Changed.Emit();
    return;
  }
  sealed_ = false;
  // A push after an undo drops the redo tail. If the saved state lay in that tail it can no longer
  // be reached: with index 2 and clean 4, the steps are cut to 2 and clean_ becomes -1.
  steps_.resize(static_cast<std::size_t>(index_));
  if (clean_ > index_) clean_ = -1;
  steps_.push_back(std::move(command));
  ++index_;
  Changed.Emit();
}

bool EditHistory::CanUndo() const { return depth_ == 0 && index_ > 0; }
bool EditHistory::CanRedo() const { return depth_ == 0 && index_ < Count(); }

std::string EditHistory::UndoText() const {
  return CanUndo() ? steps_[static_cast<std::size_t>(index_ - 1)]->Text() : std::string();
}

std::string EditHistory::RedoText() const {
  return CanRedo() ? steps_[static_cast<std::size_t>(index_)]->Text() : std::string();
}

void EditHistory::AfterMove(const EditCommand& c) {
  sealed_ = true;
  // Landing on the saved state puts back its stamps instead of marking the project changed again.
  if (index_ == clean_) {
    project_.Stamps = cleanStamps_;
    // The data changed all the same: whoever read the counter must look again.
    project_.ChangeCounter = NextChangeCount();
  } else {
    Mark(c);
  }
  Changed.Emit();
}

void EditHistory::Undo() {
  if (!CanUndo()) return;
  EditContext ctx{project_, events_};
  --index_;
  EditCommand& c = *steps_[static_cast<std::size_t>(index_)];
  c.Undo(ctx);
  AfterMove(c);
}

void EditHistory::Redo() {
  if (!CanRedo()) return;
  EditContext ctx{project_, events_};
  EditCommand& c = *steps_[static_cast<std::size_t>(index_)];
  c.Redo(ctx);
  ++index_;
  AfterMove(c);
}

void EditHistory::SetClean() {
  clean_ = index_;
  cleanStamps_ = project_.Stamps;
  sealed_ = true;
  Changed.Emit();
}

void EditHistory::Clear() {
  steps_.clear();
  group_.reset();
  depth_ = 0;
  index_ = 0;
  clean_ = 0;
  cleanStamps_ = project_.Stamps;
  sealed_ = false;
  Changed.Emit();
}

void EditHistory::BeginGroup(std::string text) {
  // Only the outermost BeginGroup creates the group; nested calls only count depth, and their text
  // is dropped.
  if (depth_++ == 0) {
    group_ = std::make_unique<GroupCommand>(std::move(text));
    sealed_ = true;
  }
}

void EditHistory::EndGroup() {
  if (depth_ == 0) return;
  if (--depth_ > 0) return;
  std::unique_ptr<GroupCommand> group = std::move(group_);
  sealed_ = true;
  // An empty group adds no step and leaves the redo tail untouched.
  if (!group || group->Empty()) {
    Changed.Emit();
    return;
  }
  steps_.resize(static_cast<std::size_t>(index_));
  if (clean_ > index_) clean_ = -1;
  steps_.push_back(std::move(group));
  ++index_;
  sealed_ = true;
  Changed.Emit();
}

}  // namespace qlmw
