/*
 * Checks that ErrorDescription gives the text for each named error constant, and the generic
 * application-defined text for a number it does not list, as for 7 and for 0.
 */
#include "base/ErrorNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace qlmw {
namespace {

struct ErrorCase {
  int number;
  const char* description;
};

class ErrorNumbersTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorNumbersTest, DescriptionOfNumber) {
  // The number is printed with a failure, so a bad case can be found among the instances.
  EXPECT_EQ(ErrorDescription(GetParam().number), GetParam().description) << "number " << GetParam().number;
}

// Each value becomes its own test, so one wrong text does not hide the others.
INSTANTIATE_TEST_SUITE_P(Registry, ErrorNumbersTest,
                         ::testing::Values(ErrorCase{kErrInvalidArgument, "Invalid procedure call or argument"},
                                           ErrorCase{kErrOverflow, "Overflow"},
                                           ErrorCase{kErrOutOfRange, "Subscript out of range"},
                                           ErrorCase{kErrTypeMismatch, "Type mismatch"},
                                           ErrorCase{kErrFileNotFound, "File not found"},
                                           ErrorCase{kErrPastEnd, "Input past end of file"},
                                           ErrorCase{kErrFileAccess, "Path/File access error"},
                                           ErrorCase{kErrPathNotFound, "Path not found"},
                                           ErrorCase{kErrBadText, "Invalid property value"},
                                           ErrorCase{7, "Application-defined or object-defined error"},
                                           ErrorCase{0, "Application-defined or object-defined error"}));

}  // namespace
}  // namespace qlmw
