#pragma once
// The names a compile passes to the packer and to the file system, checked
// before anything is written: the archive name, the mod names on the packer's
// command line, the model-file entries and the WRF list names.

#include <string>
#include <string_view>
#include <vector>

#include "compile/CompileInput.h"

namespace qlmw {

inline constexpr std::string_view kBackupArchiveName = "WeaponMod_old.wdg";
// The mod's own internal name is shorter than the 16 bytes an archive header
// holds; names read from other archives' headers may use all 16.
inline constexpr std::size_t kMaxOwnModNameLength = 13;

class CompileNameRules {
 public:
  // A bare file name ending in ".wdg" or ".qlw" (any case) with something
  // before the ending, free of wildcards, quotes and the characters Windows
  // forbids in names, and not the backup archive's name.
  static bool IsModFileName(std::string_view name);

  // 1 to 16 printable characters without blanks or quotes (the archive
  // header holds 16 bytes and the name travels on the packer's command line).
  static bool IsModName(std::string_view name);

  // The mod's own internal name: as IsModName, but at most 13 characters.
  static bool IsOwnModName(std::string_view name);

  // A relative path inside the staging folder: parts separated by "\" (or
  // "/"), none empty, "." or "..", no drive, no quotes; wildcards allowed.
  static bool IsModelEntry(std::string_view entry);

  // A WRF list name after its level marker is replaced: a bare file name
  // without wildcards or quotes.
  static bool IsWrfListName(std::string_view name);

  // A line of a WRF template that the list form can carry at every level
  // the template's WRF name yields: a switch ("*AC", "*AE", "*T", "**"), a
  // "FOLDER" without quotes or control characters, or a file entry whose
  // type (the tag up to its first "(") is one word without blanks, quotes or
  // control characters and whose name, the level marker replaced, is not
  // blank and holds no quotes or control characters.
  static bool IsWrfTemplateLine(std::string_view line, const std::string& wrfName);

  // Every problem of the input, one message each; empty when the compile may go on.
  static std::vector<std::string> Check(const CompileInput& input);
};

}  // namespace qlmw
