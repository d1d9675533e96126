#pragma once
// Reads the comma-separated values of a database section.
//
// Rules (they are the file format; the sample databases rely on them):
// - A value ends at a comma or at the end of its line, so one record may run
//   over several lines and several records may share a line.
// - Blanks and tabs around an unquoted value are dropped.
// - A value in double quotes may contain commas; the quotes are removed and
//   anything between the closing quote and the next comma is ignored.  A
//   quote left open runs to the end of the line.
// - A line holding only blanks gives no value at all, and a comma at the very
//   end of a line does not start another value ("1,2,3," is three values);
//   an empty value is written as "" or between two commas.
// - The section ends at the first unquoted value that begins with "end." or
//   equals "end" (any case), i.e. at the line "End." + section name.  A
//   quoted "End" is an ordinary value.  The rest of
//   that line is dropped and the reader reports no further values.

#include <string>

#include "databases/DtbLines.h"

namespace qlmw {

class DtbValueReader {
 public:
  explicit DtbValueReader(DtbLines& lines) : lines_(lines) {}

  // Next value of the section; false once the section end or the end of the
  // file has been reached (value is then empty).
  bool Next(std::string& value);

  // True when reading stopped at an end marker (not at the end of the file).
  bool SawEndMarker() const { return sawEnd_; }

  // True once Next has returned false.
  bool Finished() const { return finished_; }

  // True when the last value Next returned was the first value of its line.
  bool AtLineStart() const { return lineStart_; }

 private:
  bool LoadLine();

  DtbLines& lines_;
  std::string line_;
  std::size_t col_ = 0;
  bool haveLine_ = false;
  bool finished_ = false;
  bool sawEnd_ = false;
  bool lineStart_ = false;
};

// True for a value that ends a section ("end", "End.Weps" ...).
bool IsSectionEndValue(const std::string& value);

}  // namespace qlmw
