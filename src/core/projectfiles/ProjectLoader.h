#pragma once
// Loading a file chosen by the user into a separate project and standard,
// which the caller makes the open ones only when loading succeeded.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/Project.h"
#include "projectfiles/ProjectFormat.h"
#include "projectfiles/ProjectReader.h"

namespace qlmw {

// Option bits of the loaders.
inline constexpr int kLoadRefreshRecent = 0x1;  // for the caller: refresh the recent-files list
inline constexpr int kLoadShowProgress = 0x2;   // status-bar progress texts

struct LoadEnvironment {
  const Standard& current;  // the current standard
  Prompter& prompter;
  // Loads a standard by description file name into `out`; 0 on success
  // (LoadStandard of the program folder in the program).
  std::function<int(std::string_view name, Standard& out)> loadStandard;
  // Receives status-bar texts while progress is shown; may be empty.
  std::function<void(const std::string&)> status{};
  int programRevision = kCreatorRevision;
  // The debug mode: load errors offer Abort, Retry and Ignore.
  bool debugMode = false;
  // The folder the standards are in: a standard a file names is found there
  // in any letter case when the exact name does not exist. Empty: names are
  // used as they stand.
  std::filesystem::path standardsFolder{};
  // A salvage load of a project file: damage asks nothing, every intact
  // section is read and everything lost is noted (ReadOptions::salvage).
  bool salvage = false;
  // Receives what became of the parts of a project file that were not
  // simply read (may be null).
  std::vector<SectionNote>* notes = nullptr;
};

// Reads `path` by its kind into `project` and `standard` (both emptied
// first).  Returns the kind loader's result: bit 0x80 when `standard` was
// loaded and the project based on it, bit 0x10 when customised data was
// found; a negative value when the file was refused (after its message),
// cancelled or failed.
int LoadAnyFile(const std::filesystem::path& path, Project& project, Standard& standard, LoadEnvironment& env,
                int options = 0);

// The whole "Load Project..." procedure.  On a result >= 0, `project` is
// the project to open and `standard` the standard it is based on (a copy
// of the current one or a newly loaded one): the caller replaces the open
// project and current standard with them.  On a negative result nothing
// is to be applied.
int LoadFileByName(const std::filesystem::path& path, LoadEnvironment& env, int options, Project& project,
                   Standard& standard);

}  // namespace qlmw
