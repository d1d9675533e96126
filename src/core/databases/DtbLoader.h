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
// layout of each section is in DtbSectionReaders.h, and records are read one
// at a time (DtbRecordLoop.h).  Unknown sections are skipped up to the first
// line that contains "end" in any case.  Whatever a load drops or reads
// otherwise than written is reported with ReportLoadWarning, naming the
// file, the line, the section and the record's ID.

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

// A database or description file name as warnings show it: UTF-8 (a name
// from a data file is Windows-1252 text).
std::string DtbDisplayName(std::string_view name);

// The text of a database or description file from its bytes: a file that
// starts with a UTF-8 byte-order mark (as some editors save) is UTF-8 and is
// read as the Windows-1252 text the program keeps, with a warning that says
// so (and which letters the code page lacks, if any).  Other bytes are
// returned as they are.
std::string DtbTextFromBytes(std::string bytes, const std::string& file);

// Open while databases are loaded into one standard.  A propulsion's
// chassis graphics that name a chassis not loaded yet (a "Props" section
// before its "Bodys", or the propulsion database first among the "sref"
// keys) wait until the outermost scope closes, once every database is in;
// then they are matched to their chassis, and those whose chassis is still
// missing are dropped with a warning each.
class DtbLoadScope {
 public:
  explicit DtbLoadScope(Standard& target);
  ~DtbLoadScope();
  DtbLoadScope(const DtbLoadScope&) = delete;
  DtbLoadScope& operator=(const DtbLoadScope&) = delete;

 private:
  bool outermost_;
};

// A chassis graphics triple that waits for its chassis.
struct PendingChassis {
  std::string Propulsion;  // the propulsion's ID
  std::string Chassis;     // the chassis ID as written
  std::string File;
  std::size_t Line = 0;
};
void NotePendingChassis(PendingChassis pending);
// A New section of propulsions drops those read before it.
void ForgetPendingChassis();

}  // namespace qlmw
