#pragma once
// One sample of every validation message with placeholder names, shown by
// the wizard's debug test so that every title, heading and detail can be
// looked at.

#include "compile/validation/ValidationResult.h"

namespace qlmw {

// Alerts of every code from 1 to 52 (code 1 for ground and air weapons,
// code 12 for three of the research limits, code 47 for both kinds of
// weapon), the closing error 53, no notes. All are marked as about the
// project, so every filter shows them.
ValidationResult SampleOfEveryMessage();

}  // namespace qlmw
