#include "compile/CompileError.h"

namespace qlmw {

CompileError CompileError::Of(int number) {
  switch (number) {
    case kErrInvalidArgument: return With(number, "Invalid procedure call or argument");
    case kErrOverflow: return With(number, "Overflow");
    case kErrOutOfRange: return With(number, "Subscript out of range");
    case kErrTypeMismatch: return With(number, "Type mismatch");
    case kErrFileNotFound: return With(number, "File not found");
    case kErrFileAccess: return With(number, "Path/File access error");
    case kErrPathNotFound: return With(number, "Path not found");
    default: return With(number, "Application-defined or object-defined error");
  }
}

CompileError CompileError::With(int number, std::string description) {
  CompileError e;
  e.Number = number;
  e.Description = std::move(description);
  return e;
}

}  // namespace qlmw
