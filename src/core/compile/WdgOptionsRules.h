#pragma once
// The rules of the create-mod wizard's first page ("Project Options"), so the
// wizard and the command line check the mod's options the same way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compile/CompileNameRules.h"
#include "compile/WdgHeader.h"
#include "model/Project.h"

namespace qlmw {

inline constexpr std::size_t kMaxModFileNameLength = 32;
inline constexpr std::size_t kMaxInternalNameLength = kMaxOwnModNameLength;
inline constexpr std::size_t kMaxPriorityLength = 10;

enum class CoreqAddResult {
  Added,          // appended to the corequisites
  NotAnArchive,   // another signature (or unreadable): nothing added
  BaseGame,       // the game's own archive: nothing added
  FromStandard,   // one of the standard's base archives: nothing added
  BadName,        // an internal name the packer could not be given
  AlreadyListed,  // a corequisite of the same internal name is listed: nothing added
  OwnArchive,     // the mod's own archive (its file or internal name): nothing added
};

class WdgOptionsRules {
 public:
  // The priority the mod needs before it may be compiled: one more than the
  // largest priority of the standard's base archives and the corequisites
  // that is at least the mod's own; nothing when the mod's priority is enough.
  static std::optional<std::int32_t> RequiredPriority(const WdgOptions& options, const std::vector<WdgRef>& base);

  // "You must assign a higher priority value (at least N) before you can compile a WDG from your project data."
  static std::string PriorityMessage(std::int32_t required);

  // Problems of a file name typed into the file name box (empty when fine):
  // at most 32 characters and a plain name ending in ".wdg" or ".qlw".
  static std::string FileNameProblem(std::string_view name);
  // Problems of an internal name: at most 13 characters, printable, no blanks or quotes.
  static std::string InternalNameProblem(std::string_view name);
  // Problems of a priority text: at most 10 characters and a whole number.
  static std::string PriorityProblem(std::string_view text, std::int32_t* value = nullptr);
  // Problems of a model-file entry: a path inside the staging folder.
  static std::string ModelEntryProblem(std::string_view entry);

  // The name with the ending of the chosen state: a name without ".wdg" (or
  // ".qlw" for inactive) is cut before the other ending and gets this one.
  static std::string WithState(std::string_view name, bool active);

  // Adds the archive whose header was read (file name without folder as its
  // title). The mod itself and an archive already listed are refused. A mod with priority p >= the project's raises the project's
  // priority to the next multiple of ten above p.
  static CoreqAddResult AddCorequisite(WdgOptions& options, const WdgHeader& header, std::string_view fileName,
                                       const std::vector<WdgRef>& base);
};

}  // namespace qlmw
