#pragma once
// Texts and layout of the master window's help box.

#include <optional>
#include <string>
#include <string_view>

namespace qlmw {

// Topic given to windows that cannot describe their controls.
inline constexpr int kHelpTopicNotProgrammed = -438;
// Topic that leaves the help box as it is.
inline constexpr int kHelpTopicKeep = -1;

// The text for the help box.  helpDbPresent: "MWHelp.dtb" exists;
// topicText: the help database's text for a positive topic, nullopt when
// the database lacks it.  Returns nullopt when the box keeps its text
// (topic -1).
std::optional<std::string> HelpMessage(int topic, bool helpDbPresent,
                                       const std::optional<std::string>& topicText);

// The default value in a control's tag: the text after "def=" up to the
// next ":" or the end; empty when the tag has no "def=".
std::string DefaultValueFromTag(std::string_view tag);

// Help box layout for a default value.
struct HelpBoxLayout {
  int BoxHeight = 87;        // pixels
  bool ShowDefault = false;  // the "Default Setting:" label is visible
  std::string DefaultLabel;  // "Default Setting: " + value
};
HelpBoxLayout HelpBoxLayoutFor(std::string_view defaultValue);

// Whether the help timer asks the active window at all: the current editor
// is one of the codes 1..11 and open, and the active window is neither the
// master window nor the Options dialog.
bool ShouldQueryHelp(int currentEditor, bool currentEditorOpen, bool activeIsMasterOrOptions);

}  // namespace qlmw
