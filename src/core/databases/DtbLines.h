#pragma once
// The lines of an open database or description file with a read position,
// shared by the line-based readers and the value reader so that a
// description file can hand its remaining lines on to the database loader.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class DtbLines {
 public:
  DtbLines() = default;
  explicit DtbLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Splits raw file bytes into lines (CRLF or LF line ends).
  static DtbLines FromBytes(std::string_view bytes);

  // True when every line has been read.
  bool AtEnd() const { return pos_ >= lines_.size(); }

  // Copies the line at the read position into line and moves past it;
  // false at the end.
  bool Next(std::string& line);

  // Steps back over the line Next returned last, so that it is read again.
  void Back() {
    if (pos_ > 0) --pos_;
  }

  // Zero-based index of the next line to be read.
  std::size_t Position() const { return pos_; }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

}  // namespace qlmw
