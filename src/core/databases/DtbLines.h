#pragma once
// The lines of an open database or description file with a read position,
// shared by the line-based readers and the value reader so that a
// description file can hand its remaining lines on to the database loader.
// The file's bytes are kept once; lines are found as they are read, and a
// line read as a view stays valid as long as the object.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class DtbLines {
 public:
  DtbLines() = default;
  // Lines given one by one (tests).
  explicit DtbLines(const std::vector<std::string>& lines);

  // Raw file bytes with CRLF or LF line ends (copied, or taken over).  A
  // file without a single LF whose lines end in CR alone (as old Mac
  // editors save) is read line by line too; CrOnly() tells.
  static DtbLines FromBytes(std::string_view bytes) { return FromBytes(std::string(bytes)); }
  static DtbLines FromBytes(std::string&& bytes);

  // True when the lines end in CR alone.
  bool CrOnly() const { return eol_ == '\r'; }

  // Where reading stands, to come back to with Restore.
  struct State {
    std::size_t pos = 0;
    std::size_t previous = 0;
    std::size_t line = 0;
  };
  State Save() const { return State{pos_, previous_, line_}; }
  void Restore(const State& state) {
    pos_ = state.pos;
    previous_ = state.previous;
    line_ = state.line;
  }

  // True when every line has been read.
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  // The line at the read position, without its line end; moves past it.
  // False at the end.
  bool Next(std::string& line);
  bool Next(std::string_view& line);

  // Steps back over the line Next returned last, so that it is read again.
  // Only the last line can be stepped back over.
  void Back();

  // Zero-based index of the next line to be read.
  std::size_t Position() const { return line_; }

  // Number of lines from the read position up to the first one that begins
  // (after blanks) with "end" in any case, or to the end of the file: the
  // size of the section that starts here, for reserving room.
  std::size_t LinesToSectionEnd() const;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;       // byte offset of the next line
  std::size_t previous_ = 0;  // byte offset of the line read last
  std::size_t line_ = 0;
  char eol_ = '\n';
};

// File version of a database's first line ("QLMW 2.x.Text" gives 2x), or -1
// when it is not a database header. The loader and the section scan of
// compact and compare both read headers with it, so they agree.
int DtbHeaderVersion(std::string_view line);

// The leading whole number of a text (blanks, sign, digits), 0 when there is
// none or it does not fit in 32 bits: how a section line's version is read.
int DtbLeadingNumber(std::string_view text);

}  // namespace qlmw
