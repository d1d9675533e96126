/*
 * Builds each confirmation the family commands show before they act, as a Question value of text,
 * title, buttons, icon and default answer; the window asks it through a Prompter and passes the
 * answer on to the operation.
 */
#include "editors/FamilyQuestions.h"

namespace qlmw {

// The shared wording uses a warning icon and No as its default answer, so the default choice adds
// a copy rather than resetting the listed item.
Question FamilyQuestions::AddExisting() {
  return {"This item already exists in your WEW.  Do you want to reset it to its default values?", "QLMW",
          PromptButtons::YesNoCancel, PromptIcon::Warning, PromptAnswer::No};
}

// An editor's own wording flips both: question icon and Yes as the default answer.
Question FamilyQuestions::AddExisting(std::string_view text) {
  return {std::string(text), "QLMW", PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes};
}

Question FamilyQuestions::Remove(std::string_view name) {
  return {"Remove the " + std::string(name) + " from your mod?", "Confirmation", PromptButtons::YesNo,
          PromptIcon::Question, PromptAnswer::Yes};
}

Question FamilyQuestions::Reset(std::string_view name) {
  return {"Reset " + std::string(name) + " to its default settings?", "Confirmation", PromptButtons::YesNo,
          PromptIcon::Question, PromptAnswer::Yes};
}

Question FamilyQuestions::NoDefaults() {
  return {"This item has no defaults to which it can be reset.", "No Matching Internal ID", PromptButtons::Ok,
          PromptIcon::Information, PromptAnswer::Ok};
}

// Deleting a whole family defaults to No under a warning icon.
Question FamilyQuestions::DeleteAll(std::string_view text) {
  return {std::string(text), "Confirmation", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No};
}

}  // namespace qlmw
