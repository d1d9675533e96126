#pragma once
// Every message code of the pre-compile analysis with its texts: the title
// of its group, the description shown for the group, and for each alert or
// error its heading (the tree node's text) and its detail (the explanation).
// One table in ValidationTexts.cpp holds all of them.

#include <string>
#include <vector>

#include "compile/validation/ValidationResult.h"

namespace qlmw {

class ValidationTexts {
 public:
  // The code's title; "(Undefined) code N" for a code the table lacks.
  static std::string Title(int code);
  // The code's description; the undefined title for a code the table lacks.
  static std::string Description(int code);
  // The text of one alert's or error's tree node.
  static std::string Heading(const ValidationMessage& message);
  // The explanation of one alert or error.
  static std::string Detail(const ValidationMessage& message);
  // True when the table has the code.
  static bool IsDefined(int code);
  // Every code of the table, in table order.
  static std::vector<int> Codes();
};

}  // namespace qlmw
