#pragma once
// Builds the bytes of a project file in memory: header, information
// section and every item and table section in their fixed order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Project.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {

// Writes the whole file into `w`.  Returns false when a value did not fit
// its field (w holds the error and the operation).  `versions` receives the
// section versions written, indexed like Project::SectionVersions.
bool WriteProjectImage(const Project& project, WewWriter& w, std::array<std::int16_t, 18>& versions,
                       std::string_view creatorVersion);

}  // namespace qlmw
