#pragma once
// Loading a standard from its description file (".sdb") in the program
// folder.
//
// A description file is read line by line; each line is split at its first
// "=" into key and value (blanks around both dropped, keys in any case):
//   id=, name=, note= (one notes line each), nref=
//   preq=<mod name>,<mod number>,<file name>   a mod compiled mods require
//   sref=<file>.dtb      loads that database (unless header-only)
//   add.wrf=<WRF ID>     uses a WRF entry defined earlier
//   wrf=<WRF file name>  defines (or redefines) a WRF entry inline; its body
//                        follows up to a line beginning "End."
//   data                 (as a key) the databases' data follows at the next line
// A line "begin" also ends the description; so does the end of the file.
// Unless header-only, the lines after it are read as database sections.

#include <filesystem>
#include <string>
#include <string_view>

#include "databases/DtbLoader.h"
#include "databases/Standard.h"

namespace qlmw {

// Empties the standard: texts empty, every list emptied to index 0, the
// data set blank.
void ResetStandard(Standard& standard);

// Loads the description file `name` from the program folder into target,
// which is reset first.  Returns kLoadOk, kLoadEmptyName or kLoadNotFound
// (also for a name leading outside the folder).  A database named by "sref"
// that fails to load is left out with a red log line; the others still load.
// When every database named fails and the description carries no data of
// its own, the first failure is the result.
// File names (the description's and its databases') are found by
// FindInsideAnyCase: exact first, then in any letter case.  A name that is a
// number returns kLoadOk at once and leaves target untouched.  With
// headerOnly the keys are read but no database is loaded.  error receives a
// message on failure.
int LoadStandard(const std::filesystem::path& programFolder, std::string_view name, bool headerOnly,
                 Standard& target, std::string* error = nullptr);

// Loads the default standard named in "user.dtb" (see GetDefaultStandard).
// Returns kLoadEmptyName when "user.dtb" names none (the caller then offers
// the choice of a standard), else as LoadStandard.
int LoadDefaultStandard(const std::filesystem::path& programFolder, Standard& target,
                        std::string* error = nullptr);

// Logs a warning for every family list that should begin with a null item
// and does not: an empty list, or one whose slot 1 holds something else.
void CheckNullItems(const DataSet& data);

}  // namespace qlmw
