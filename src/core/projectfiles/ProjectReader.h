#pragma once
// Reading a WEW project file (binary, sections) into a project.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/Interfaces.h"
#include "model/DataSet.h"
#include "model/Project.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {

// Where a load finds standards.
struct StandardAccess {
  std::string currentName;                  // file name of the current standard ("Sample.sdb")
  const DataSet* currentDefaults = nullptr;  // its default data set
  // Loads another standard by its file name and returns its default data
  // set (kept alive by the caller), or nullptr when it cannot be loaded.
  std::function<const DataSet*(const std::string& name)> load;
};

struct ReadOptions {
  bool showProgress = false;
  // Receives status-bar texts ("Reading x.wew (50%)...") when showing progress.
  std::function<void(const std::string&)> status;
  int programRevision = kCreatorRevision;
  // The load error question offers Abort, Retry and Ignore.
  bool debugMode = false;
};

struct ReadOutcome {
  // The standard the project was based on when bit 0x80 is set (defaults and name).
  const DataSet* standard = nullptr;
  std::string standardName;
};

// Reads the bytes of a project file (kind 4) into `target`, which the
// caller has emptied.  Every question and refusal goes through `prompter`,
// each at most once per tag or family.  Returns bits 0x80 (the standard the
// file names was loaded and the project reset to it) and 0x10 (customised
// data found), or a negative value when reading was refused, cancelled or
// failed; a negative result means the caller must not apply `target`.
int ReadProjectBytes(std::string_view bytes, const std::string& fileName, Project& target,
                     const StandardAccess& standards, Prompter& prompter, const ReadOptions& options,
                     ReadOutcome* outcome = nullptr);

// ReadProjectBytes on the contents of the file at `path`; -52 when the
// file cannot be read.
int ReadProjectFile(const std::filesystem::path& path, Project& target, const StandardAccess& standards,
                    Prompter& prompter, const ReadOptions& options, ReadOutcome* outcome = nullptr);

}  // namespace qlmw
