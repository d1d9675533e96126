/*
 * Builds compile errors: Of takes the number's standard description from ErrorDescription, and
 * With takes the caller's own.
 */
#include "compile/CompileError.h"

namespace qlmw {

CompileError CompileError::Of(int number) { return With(number, std::string(ErrorDescription(number))); }

CompileError CompileError::With(int number, std::string description) {
  CompileError e;
  e.Number = number;
  e.Description = std::move(description);
  return e;
}

}  // namespace qlmw
