#pragma once
// The questions the family commands ask before they act.  The window asks
// them (core operations never prompt) and passes the answer on.

#include <string>
#include <string_view>

#include "base/Interfaces.h"

namespace qlmw {

struct Question {
  std::string Text;
  std::string Title;
  PromptButtons Buttons = PromptButtons::Ok;
  PromptIcon Icon = PromptIcon::None;
  PromptAnswer Default = PromptAnswer::Ok;

  PromptAnswer Ask(Prompter& prompter) const { return prompter.Ask(Text, Title, Buttons, Icon, Default); }
};

class FamilyQuestions {
 public:
  // "<- Add" on a default item the project already lists: Yes resets it,
  // No adds a copy, Cancel stops.
  static Question AddExisting();
  // The same with an editor's own wording (question icon, Yes first).
  static Question AddExisting(std::string_view text);
  // "Remove ... ->".
  static Question Remove(std::string_view name);
  // "Re&set This Item" on an item with a default.
  static Question Reset(std::string_view name);
  // "Re&set This Item" on an item without one (information only).
  static Question NoDefaults();
  // "Begin &New" > family.
  static Question DeleteAll(std::string_view text);
};

}  // namespace qlmw
