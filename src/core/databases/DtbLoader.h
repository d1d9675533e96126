#pragma once
// Loading text databases (".dtb") into a standard.
//
// A database starts with the line "QLMW 2.#.Text" (or "QLMW.2.#.Text", as
// the database writers put it), # being one digit: the file version is 20 +
// that digit.  Then come sections, each opened by a line
//   New.<Name>[.<version>]   (also Begin.)  empty the list, append records
//   Edit.<Name>[.<version>]  replace records by ID, place new ones
//   Remove.<Name>[.<version>]  read like Edit; nothing is removed
// and closed by "End.<Name>"; "End.File" stops reading.  Lines outside
// sections are ignored.  Values are read as DtbValueReader describes; the
// layout of each section is in SectionReaders.h.  Unknown sections are
// skipped up to the first line that contains "end" in any case.

#include <filesystem>
#include <string>
#include <string_view>

#include "databases/DtbLines.h"
#include "databases/Standard.h"

namespace qlmw {

// Results of the loaders.
inline constexpr int kLoadOk = 0;
inline constexpr int kLoadEmptyName = -1;
inline constexpr int kLoadNotFound = -52;
inline constexpr int kLoadInvalid = -5;

// Loads the database file `name` (relative to the program folder, "\" or
// "/" separated, never outside it; exact name first, then in any letter
// case) into target.  Returns kLoadOk,
// kLoadEmptyName, kLoadNotFound (also for a name leading outside the
// folder or an unreadable file) or kLoadInvalid (wrong first line); error
// receives a message for every failure.
int Load_DTB(const std::filesystem::path& programFolder, std::string_view name, Standard& target,
             std::string* error = nullptr);

// Loads database text already in memory as if it were the file `name`
// (first line checked).  Same results as the file form, without
// kLoadNotFound.
int Load_DTB_Bytes(std::string_view bytes, std::string_view name, Standard& target, std::string* error = nullptr);

// Continues reading an open file at its read position, as file version 0 and
// without a first-line check (the data part of a description file).  When
// name ends in ".sdb", lines outside sections that contain "=" are skipped.
// Always returns kLoadOk.
int Load_DTB(DtbLines& open, std::string_view name, Standard& target);

}  // namespace qlmw
