#pragma once
// Rules of the Options dialog that need no window: the version lists, the
// auto-save minutes box, the start-window list and browsed folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Project.h"

namespace qlmw {

// Left box of the Versions page: the program build, the file format and
// the section version of every family and table, indented by three blanks.
std::vector<std::string> ProgramVersionLines(int revision);

// Right box of the Versions page for the open project: its creator (when
// known), binary version and the version of every section it holds.  Empty
// when the project has no file.
std::vector<std::string> ProjectVersionLines(const Project& project);

// Title of the right box: the project's file name + " versions:".
std::string ProjectVersionTitle(const Project& project);

// Minutes shown when the auto-save box is switched on: delay / 60, or 5
// when the delay is 0 or less.
std::string AutoSaveMinutesText(double delaySeconds);

// The delay in seconds for a typed number of minutes; nullopt when the text
// is not a number (the delay then stays).
std::optional<double> DelayFromMinutesText(std::string_view text);

// The start window stored for entry index of the "Show ... on startup" list
// (0..9 the codes, the last entry 50), and the entry for a stored value.
int StartWindowForEntry(int entry);
int EntryForStartWindow(int startWindow);

// The folder of a chosen file with a trailing separator: everything up to
// and including the last '/' or '\\'; empty when there is none.
std::string FolderOfChosenFile(std::string_view fullName);

}  // namespace qlmw
