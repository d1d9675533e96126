/*
 * Maps each registered error number to its fixed description with one switch.
 */
#include "base/ErrorNumbers.h"

namespace qlmw {

std::string_view ErrorDescription(int number) {
  switch (number) {
    case kErrInvalidArgument: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrOutOfRange: return "Subscript out of range";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrFileNotFound: return "File not found";
    case kErrPastEnd: return "Input past end of file";
    case kErrFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrBadText: return "Invalid property value";
    case kErrUnsupported: return "Object doesn't support this action";
    // Any other number, including zero or a negative, gets this shared text rather than failing,
    // so a message can quote any number.
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace qlmw
