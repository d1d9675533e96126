#pragma once
// Completing model file names read from databases with their extension.

#include <string>

namespace qlmw {

// A model name that is neither empty nor "0" and does not contain ".pie"
// (any case) gets ".PIE" when it is all upper case, else ".Pie".
std::string WithModelExtension(std::string name);

// The variant used for the left and right segment models of a propulsion on
// a chassis: a name that is neither empty nor "0" and does not end in ".pie"
// (any case) gets ".PIE" when all upper case, ".pie" when all lower case,
// else ".Pie".
std::string WithSegmentExtension(std::string name);

}  // namespace qlmw
