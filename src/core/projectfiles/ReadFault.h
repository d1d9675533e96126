#pragma once
// The error raised inside the project file module while one section is
// read.  It never leaves the module: the section dispatcher turns it into
// the load error question and a result code.

#include <stdexcept>
#include <string>

#include "base/ErrorNumbers.h"

namespace qlmw {

class ReadFault : public std::runtime_error {
 public:
  ReadFault(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace qlmw
