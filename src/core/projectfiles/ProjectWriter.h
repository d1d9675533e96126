#pragma once
// Builds the bytes of a project file in memory: header, information
// section and every item and table section in their fixed order.
//
// Only listed items are written, and the layouts keep less than a record
// holds.  Loading a saved project gives it back except for:
//  - texts cut to 63 characters, and the case of a ".pie"/".wav" suffix
//    (upper case when the rest of the text has no lower-case letter);
//  - flag bits and parameters a section has no field for: weapon system
//    points; salvo size and reload of a single-fire weapon (size 1 reads 0);
//    ECM Parms 8 and truck Parms 1 and 9; commander factory values when the
//    game sets them; function value kinds (restored from the type when the
//    value count matches it);
//  - values packed into bits: ECM and repair turret reads 1 for any non-zero
//    value; elevations above 90 read 90 and negative ones 0; negative hit
//    chances read 0; flight path, warhead type and automatic research keep 3
//    bits, chassis size and structure armour 2, feature type 4, function
//    type 5; footprint sides outside 1..16;
//  - propulsion graphics for chassis that are missing or excluded, and
//    triples whose two files are "0";
//  - research message line keys holding the message ID (read back empty).
// Sections kept unread from the loaded file (Project::KeptSections) follow
// the project's own, unchanged.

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
