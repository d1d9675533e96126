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
// - A line holding only blanks gives no value at all; an empty value is
//   written as "", between two commas or after a comma that ends a line
//   ("1,2,3," is four values).  The two tables (terrain, warheads chart),
//   flat lists of values, read a comma at the end of a line as closing it
//   (SetTrailingCommaEndsLine), as the terrain writer ends every row with one.
// - The section ends at the first unquoted value that begins with "end." or
//   equals "end" (any case), i.e. at the line "End." + section name.  A
//   quoted "End" is an ordinary value.  The rest of
//   that line is dropped and the reader reports no further values.
// - A line that opens a known section ("New.Weps", "Edit.SoundFX.201" ...)
//   cannot be data: the section before it has lost its End line.  It ends
//   that section too, and is left unread for the loader to open.

#include <string>
#include <string_view>

#include "databases/DtbLines.h"

namespace qlmw {

class DtbValueReader {
 public:
  explicit DtbValueReader(DtbLines& lines) : lines_(lines) {}

  // Next value of the section; false once the section end or the end of the
  // file has been reached (value is then empty).
  bool Next(std::string& value);
  // The same without a copy: value stays valid until the next call.
  bool NextView(std::string_view& value);

  // How a comma at the very end of a line is read.  By default it is
  // followed by an empty last value ("1,2,3," is four values, the last
  // empty); with ends set, it only closes the line ("1,2,3," is three
  // values), as the terrain writer ends its rows.
  void SetTrailingCommaEndsLine(bool ends) { trailingCommaEndsLine_ = ends; }
  bool TrailingCommaEndsLine() const { return trailingCommaEndsLine_; }

  // True when reading stopped at an end marker (not at the end of the file).
  bool SawEndMarker() const { return sawEnd_; }

  // True once Next has returned false.
  bool Finished() const { return finished_; }

  // The end value that stopped reading ("End.Weps"); empty otherwise.
  const std::string& EndValue() const { return endValue_; }

  // True when reading stopped before a line that opens another section;
  // HeadLine() is that line (trimmed) and HeadLineNumber() its 1-based
  // number among the lines.
  bool StoppedAtSectionHead() const { return headLineNumber_ != 0; }
  const std::string& HeadLine() const { return headLine_; }
  std::size_t HeadLineNumber() const { return headLineNumber_; }

  // 1-based number of the line of the last value Next returned (after the
  // section end: of the line that ended it).
  std::size_t LineNumber() const { return valueLine_; }

  // True when the last value Next returned was the first value of its line.
  bool AtLineStart() const { return lineStart_; }

  // True when the last value was written in double quotes.
  bool Quoted() const { return quoted_; }

  // True when the last value is the empty one after a comma that ends its
  // line.
  bool TrailingEmpty() const { return trailingEmpty_; }

  // True when the line of the last value holds further values.
  bool MoreOnLine() const;

  // A place in the section to read from again.
  struct Mark {
    DtbLines::State lines;
    std::string_view line;
    std::size_t col = 0;
    std::size_t lineNumber = 0;
    bool haveLine = false;
    bool afterComma = false;
  };
  // Where the next value will be read from.
  Mark Here() const;
  // The place at the start of the line of the last value.
  Mark LineStart() const;
  // Reads on from a place taken before (within the same section): the
  // values after it are read again, and an end reached after it is forgotten.
  void Seek(const Mark& mark);

 private:
  bool LoadLine();

  DtbLines& lines_;
  std::string_view line_;
  std::size_t col_ = 0;
  std::size_t lineNumber_ = 0;      // of line_
  std::size_t valueLine_ = 0;
  bool haveLine_ = false;
  bool afterComma_ = false;  // col_ follows a comma: a value is due even at the line end
  bool trailingCommaEndsLine_ = false;
  bool finished_ = false;
  bool sawEnd_ = false;
  bool lineStart_ = false;
  bool quoted_ = false;
  bool trailingEmpty_ = false;
  std::string endValue_;
  std::string headLine_;
  std::size_t headLineNumber_ = 0;
};

// True for a value that ends a section ("end", "End.Weps" ...).
bool IsSectionEndValue(std::string_view value);

// True for a line that opens a section the loader knows: a mode ("New",
// "Begin", "Edit", "Remove"), a point and a section name, optionally a point
// and a version, nothing else (blanks around it aside).
bool IsKnownSectionHead(std::string_view line);

// Skips the rest of a section the loader has no reader for: up to and
// including the first line that contains "end" in any case, or up to a line
// that opens a known section, which is left unread.  True in that last
// case, with the line (as it stands) in *head when given.
bool SkipUnknownSectionLines(DtbLines& lines, std::string* head = nullptr);

}  // namespace qlmw
