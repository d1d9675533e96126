#pragma once
// The error raised inside the project file module while one section is
// read.  It never leaves the module: the section dispatcher turns it into
// the load error question and a result code.

#include <stdexcept>
#include <string>

namespace qlmw {

// Error numbers in the classic numbering, quoted in the load error question.
inline constexpr int kErrPastEnd = 62;       // "Input past end of file"
inline constexpr int kErrBadText = 380;      // "Invalid property value"
inline constexpr int kErrTooMany = 9;        // "Subscript out of range"
inline constexpr int kErrOverflow = 6;       // "Overflow"
inline constexpr int kErrFileAccess = 75;    // "Path/File access error"

class ReadFault : public std::runtime_error {
 public:
  ReadFault(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace qlmw
