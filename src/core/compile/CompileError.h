#pragma once
// An error that stops the compile: an error number in the classic numbering
// (so messages read like the rest of the program) and its description.

#include <string>

namespace qlmw {

inline constexpr int kErrInvalidArgument = 5;   // "Invalid procedure call or argument"
inline constexpr int kErrOverflow = 6;          // "Overflow"
inline constexpr int kErrOutOfRange = 9;        // "Subscript out of range"
inline constexpr int kErrTypeMismatch = 13;     // "Type mismatch"
inline constexpr int kErrFileNotFound = 53;     // "File not found"
inline constexpr int kErrFileAccess = 75;       // "Path/File access error"
inline constexpr int kErrPathNotFound = 76;     // "Path not found"

struct CompileError {
  int Number = 0;            // 0: no error
  std::string Description;   // title of the error message box

  bool Failed() const { return Number != 0; }

  // An error with the standard description of the number (see above).
  static CompileError Of(int number);
  // An error with its own description.
  static CompileError With(int number, std::string description);
};

}  // namespace qlmw
