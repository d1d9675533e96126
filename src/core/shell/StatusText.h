#pragma once
// Status-bar texts of the master window: message parsing and panel captions.

#include <string>
#include <string_view>

namespace qlmw {

// A status message split into its parts.  A message may start with an icon
// code and a bar ("3|...") and may end with a bar and a display time in
// seconds ("...|10").
struct StatusMessage {
  int Icon = 0;            // 0 none, 1 done, 2 question, 3 info, 4 warning, 5 error
  std::string Text;        // the message proper
  int Seconds = 4;         // display time; meaningful only when Expires
  bool Expires = true;     // false: the message stays until the next one
};

// Splits a raw status text.  No trailing "|n" gives 4 seconds; a time of 0,
// a negative time or one that is not a number keeps the message until the
// next one.  Icon codes outside 1..5 give no picture but are kept.
StatusMessage ParseStatusText(std::string_view raw);

// The file name part of a project path: the text after the last backslash
// or slash; the whole text when there is none.
std::string ProjectFileName(std::string_view path);

// Caption of the master window's file panel: the project's file name, or
// "Untitled QL Mod" without a file, then " *" when the project has unsaved
// changes, followed by two blanks.
std::string FilePanelText(std::string_view projectPath, bool unsaved = false);

// The master window's caption, "Quarsel Modwright v2.0", with " *" after it
// while the project has unsaved changes.
std::string MasterCaption(bool unsaved);

// Caption of an editor's own file panel: the file name between single
// blanks, or "New Quarsel Mod " when the project has no file yet.
std::string EditorFilePanelText(std::string_view projectPath);

// Caption of the standard panel: the standard's file name and two blanks.
std::string ModePanelText(std::string_view standardFileName);

// "QLMW RE v" + major + "." + minor (two digits) + "." + revision (three
// digits), e.g. "QLMW RE v2.18.155".
std::string VersionPanelText(int major, int minor, int revision);

// The version number alone: "2.00.155".
std::string VersionNumberText(int major, int minor, int revision);

}  // namespace qlmw
