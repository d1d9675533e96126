#pragma once
// Reading a WEW project file (binary, sections) into a project.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // A salvage load: nothing is asked about damage; a section that cannot be
  // read is dropped, damaged bytes are passed over to the next intact
  // section, unknown tags are kept without asking, and everything lost is
  // noted.
  bool salvage = false;
  // Notes every section, also those read without trouble.
  bool noteEverySection = false;
};

// What became of one part of the file.
enum class SectionFate {
  Read,     // read into the project
  Refused,  // a newer layout version: kept unread, written back on save
  Skipped,  // an unknown tag: kept unread, written back on save
  Failed,   // its fields could not be read: dropped
  Damaged,  // bytes that are no section (a broken tag or frame, stray bytes)
  NotRead,  // an intact section after damage that ended reading
};

struct SectionNote {
  SectionFate fate = SectionFate::Read;
  std::size_t offset = 0;  // of the tag, or of the damaged bytes
  std::size_t size = 0;    // bytes from there, frame included
  std::string tag;         // "[Wepn]"; empty for damaged bytes
  int number = 0;          // the section's count in the file (1 for "[Info]"), 0 for damaged bytes
  int version = 0;
  std::string id;          // the item's ID when it could be told
  std::string detail;      // what went wrong (Windows-1252)
};

// Text of a fate for lists: "read", "refused (newer version)" ...
std::string_view SectionFateText(SectionFate fate);

struct ReadOutcome {
  // The standard the project was based on when bit 0x80 is set (defaults and name).
  const DataSet* standard = nullptr;
  std::string standardName;
  // Every part of the file that was not simply read, in file order (with
  // ReadOptions::noteEverySection every section).
  std::vector<SectionNote> notes;
  int announcedItems = -1;  // the item count of "[Info]", -1 when it holds none
  int itemSections = 0;     // item sections met (read, refused, skipped or failed)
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
