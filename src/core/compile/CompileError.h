#pragma once
// An error that stops the compile: an error number in the classic numbering
// (so messages read like the rest of the program) and its description.

#include <string>

#include "base/ErrorNumbers.h"

namespace qlmw {

struct CompileError {
  int Number = 0;            // 0: no error
  std::string Description;   // title of the error message box

  bool Failed() const { return Number != 0; }

  // An error with the standard description of the number.
  static CompileError Of(int number);
  // An error with its own description.
  static CompileError With(int number, std::string description);
};

}  // namespace qlmw
