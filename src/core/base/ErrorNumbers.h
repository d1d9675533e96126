#pragma once
// The one registry of the classic error numbers that messages quote
// ("Internal Error #6 ...", the load error question, compile errors), with
// their standard descriptions.  Every module takes its numbers from here.

#include <string_view>

namespace qlmw {

inline constexpr int kErrInvalidArgument = 5;  // "Invalid procedure call or argument"
inline constexpr int kErrOverflow = 6;         // "Overflow"
inline constexpr int kErrOutOfRange = 9;       // "Subscript out of range"
inline constexpr int kErrTypeMismatch = 13;    // "Type mismatch"
inline constexpr int kErrFileNotFound = 53;    // "File not found"
inline constexpr int kErrPastEnd = 62;         // "Input past end of file"
inline constexpr int kErrFileAccess = 75;      // "Path/File access error"
inline constexpr int kErrPathNotFound = 76;    // "Path not found"
inline constexpr int kErrBadText = 380;        // "Invalid property value"
inline constexpr int kErrUnsupported = 445;    // "Object doesn't support this action"

// The standard description of an error number; numbers outside the
// registry read "Application-defined or object-defined error".
std::string_view ErrorDescription(int number);

}  // namespace qlmw
