#pragma once
// The text files of the first program generation: weapons (formats 100,
// 110 and 130) and chassis.  Both are read against a standard: an item
// becomes a customised project item only when it differs from the
// standard's item of the same ID.

#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/Project.h"

namespace qlmw {

// Reads 1.x weapon text lines into `target`, whose data set already is the
// standard's (or empty when the standard could not be loaded).  Returns
// 0x10 when customised weapons were found, 0 when none, or a negative
// value when the text could not be converted.
int ReadLegacyWeaponsText(const std::vector<std::string>& lines, Project& target, const DataSet* standard);

// Reads 1.x chassis text lines; results as above (0x10 when a chassis differs).
int ReadLegacyChassisText(const std::vector<std::string>& lines, Project& target, const DataSet* standard);

}  // namespace qlmw
