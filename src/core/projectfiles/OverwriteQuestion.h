#pragma once
// The question asked before a file the program writes replaces an existing
// file that is not a project file of the current version.

#include <filesystem>

#include "base/Interfaces.h"

namespace qlmw {

// True when `target` may be replaced: it does not exist, it starts with the
// current version text, or the user answered Yes to the older-version
// question.
bool ConfirmOverwrite(const std::filesystem::path& target, Prompter& prompter);

// True when `target` exists and nobody may write to it; the read-only
// message has then been shown with the path as its title.
bool RefuseReadOnly(const std::filesystem::path& target, Prompter& prompter);

}  // namespace qlmw
