#pragma once
// The question asked before a file the program writes replaces an existing
// file that is not a project file of the current version.

#include <filesystem>
#include <string>

#include "base/Interfaces.h"

namespace qlmw {

// The question to ask before `target` is replaced, or "" for none: a project
// file of an older or of a newer version, or a file that is no project at
// all, each with a question that says so.
std::string OverwriteQuestion(const std::filesystem::path& target);

// True when `target` may be replaced: it does not exist, it is a project
// file of the current version, or the user answered Yes to the question.
bool ConfirmOverwrite(const std::filesystem::path& target, Prompter& prompter);

// True when `target` exists and nobody may write to it; the read-only
// message has then been shown with the path as its title.
bool RefuseReadOnly(const std::filesystem::path& target, Prompter& prompter);

}  // namespace qlmw
