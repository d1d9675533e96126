/*
 * Reads status-bar messages and formats the short texts of the status panels, the captions and the
 * version numbers. A message has the form "[digit|]text[|seconds]". ParseWholeSeconds accepts the
 * seconds part, and ParseStatusText fills the icon, text and duration.
 */
#include "shell/StatusText.h"

#include <cstdio>

namespace qlmw {
namespace {

// Whole decimal number with optional blanks and sign; false for anything else.
bool ParseWholeSeconds(std::string_view s, int& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t digits = 0;
  long long value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Digits keep being consumed once the value reaches a million, but they are no longer added,
    // which keeps the value inside int. For example, "123456789" yields 1234567.
    if (value < 1000000) value = value * 10 + (s[i] - '0');
    ++i;
    ++digits;
  }
  // A fraction is allowed and cut off: "2.5" shows for two seconds.
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  // This rejects an empty number, a lone sign, ".5" and any trailing text other than blanks.
  if (digits == 0 || i != s.size()) return false;
  out = static_cast<int>(negative ? -value : value);
  return true;
}

}  // namespace

StatusMessage ParseStatusText(std::string_view raw) {
  StatusMessage m;
  std::string_view rest = raw;
  // A prefix counts only when the second character is '|'. For example, "3|Saved|4" gives icon 3,
  // text "Saved" and 4 seconds. A non-digit before the bar gives icon 0.
  if (rest.size() >= 2 && rest[1] == '|') {
    char c = rest[0];
    m.Icon = (c >= '0' && c <= '9') ? c - '0' : 0;
    rest.remove_prefix(2);
  }
  std::size_t bar = rest.find('|');
  // With no second bar, the duration fields keep the defaults of StatusMessage.
  if (bar == std::string_view::npos) {
    m.Text = std::string(rest);
    return m;
  }
  m.Text = std::string(rest.substr(0, bar));
  int seconds = 0;
  // A zero, negative or unreadable count leaves the message up with no expiry. For example,
  // "Busy|0" and "Busy|x" both stay.
  if (ParseWholeSeconds(rest.substr(bar + 1), seconds) && seconds > 0) {
    m.Seconds = seconds;
  } else {
    m.Seconds = 0;
    m.Expires = false;
  }
  return m;
}

// Both separator kinds are recognised. A path ending in a separator gives an empty name.
std::string ProjectFileName(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FilePanelText(std::string_view projectPath, bool unsaved) {
  std::string name = ProjectFileName(projectPath);
  if (name.empty()) name = "Untitled QL Mod";
  return name + (unsaved ? " *" : "") + "  ";
}

std::string MasterCaption(bool unsaved) { return unsaved ? "Quarsel Modwright v2.0 *" : "Quarsel Modwright v2.0"; }

std::string EditorFilePanelText(std::string_view projectPath) {
  std::string name = ProjectFileName(projectPath);
  if (name.empty()) return "New Quarsel Mod ";
  return " " + name + " ";
}

std::string ModePanelText(std::string_view standardFileName) {
  return std::string(standardFileName) + "  ";
}

std::string VersionNumberText(int major, int minor, int revision) {
  char buf[64];
  // The fields are zero-padded. For example, 2, 5 and 7 give "2.05.007".
  std::snprintf(buf, sizeof buf, "%d.%02d.%03d", major, minor, revision);
  return buf;
}

std::string VersionPanelText(int major, int minor, int revision) {
  return "QLMW RE v" + VersionNumberText(major, minor, revision);
}

}  // namespace qlmw
