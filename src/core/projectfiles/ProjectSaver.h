#pragma once
// Saving the project as a WEW file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "model/Project.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {

inline constexpr int kSaveDeclined = 0;
inline constexpr int kSaveReadOnly = -1;
inline constexpr int kSaveEmptyPath = -53;

struct SaveOptions {
  std::string_view creatorVersion = kCreatorVersion;
  // When set, the file holds only the header, "[Info]" and these sections.
  const std::vector<std::string>* onlySections = nullptr;
  bool debugMode = false;  // a failed step offers Retry
};

// Saves `project` to `target` (".wew" appended when missing).  The file is
// written completely to a new temporary file in the target's folder and
// only then renamed over the target, after asking when the target is a
// project file of an older or newer version or no project file at all; on
// any failure or refusal the target keeps its bytes.  A target that is a
// symbolic link has the file it points to replaced; the replacement keeps
// the permission bits of the file it replaces.  Returns 1 saved; 0 the user declined to overwrite; -1
// read-only target; -53 empty path; another negative number (minus the
// error number) after a failure, which was shown through `prompter` and is
// described in *error.  On success the project's FilePath, NameCoding,
// FormatVersion and SectionVersions are updated; resetting the change stamps
// (MarkChanged 0/-1) is left to the caller.
int SaveProject(Project& project, const std::filesystem::path& target, Prompter& prompter,
                std::string* error = nullptr, const SaveOptions& options = {});

// The path a save to `target` writes: ".wew" appended unless it ends so.
std::filesystem::path WewTargetPath(const std::filesystem::path& target);

}  // namespace qlmw
