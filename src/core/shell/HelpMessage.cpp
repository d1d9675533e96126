/*
 * Builds the help box text from a topic number, and the box layout that shows a control's default
 * value taken from its tag. HelpMessage checks its cases in a fixed order: keep (-1), a missing
 * database, the not-programmed topic, other negative topics, then a positive topic the database
 * lacks.
 */
#include "shell/HelpMessage.h"

#include <cstdlib>

namespace qlmw {

std::optional<std::string> HelpMessage(int topic, bool helpDbPresent,
                                       const std::optional<std::string>& topicText) {
  if (topic == kHelpTopicKeep) return std::nullopt;
  // A missing database outranks every topic except -1, so even -438 reports the missing file.
  if (!helpDbPresent) {
    return "Forgive me if I cannot help you; I cannot locate my database file.  "
           "Please re-install \"MWHelp.dtb\" and place it in your QLMW directory.";
  }
  if (topic == kHelpTopicNotProgrammed) {
    return "I am sorry; but I have not yet been programmed to describe options for this QLMW "
           "module.  This will be fixed in a future release of QLMW 2.0, so keep an eye out!";
  }
  if (topic < 0) {
    // Example: topic -7 reads "internal error #7"; widening to long long before llabs keeps the
    // most negative int from overflowing.
    return "An internal error #" + std::to_string(std::llabs(static_cast<long long>(topic))) +
           " has occured within my programming.  I don't know what happened, but please inform my "
           "programmer (Merrow of ORV) about this message so he can look into it.";
  }
  if (!topicText) {
    return "Something's wrong... I can't locate this option in my database.  Please inform Merrow "
           "of ORV about this.\r\n\r\nTopic ID: " +
           std::to_string(topic);
  }
  return *topicText;
}

std::string DefaultValueFromTag(std::string_view tag) {
  std::size_t at = tag.find("def=");
  if (at == std::string_view::npos) return {};
  // Skips the four characters of "def=": "x:def=5:y" gives "5", and a tag ending in "def=" gives
  // an empty value.
  std::string_view rest = tag.substr(at + 4);
  return std::string(rest.substr(0, rest.find(':')));
}

HelpBoxLayout HelpBoxLayoutFor(std::string_view defaultValue) {
  HelpBoxLayout l;
  if (!defaultValue.empty()) {
    // A non-empty default shrinks the box from 87 to 73 pixels, making room for the default label.
    l.BoxHeight = 73;
    l.ShowDefault = true;
    l.DefaultLabel = "Default Setting: " + std::string(defaultValue);
  }
  return l;
}

bool ShouldQueryHelp(int currentEditor, bool currentEditorOpen, bool activeIsMasterOrOptions) {
  return currentEditor >= 1 && currentEditor <= 11 && currentEditorOpen && !activeIsMasterOrOptions;
}

}  // namespace qlmw
