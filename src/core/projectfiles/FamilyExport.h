#pragma once
// Project files that hold a single family: the header, the information
// section and that family's sections only, for handing one part of a mod
// to another project.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/Project.h"

namespace qlmw {

enum class ExportFamily { Weapons, Warheads, Structures, Chassis, Propulsions, Repairs, Units };

// The section tags a single-family file of `family` holds besides "[Info]".
std::vector<std::string> ExportFamilyTags(ExportFamily family);

// The project cut down to the family: every other family unlisted, the
// other table's rows not customised, no model file list.  The warheads
// chart is written only when one of its rows is customised.
Project SingleFamilyProject(const Project& project, ExportFamily family);

// Writes the single-family file to `target` (".wew" appended when
// missing) like a save, the older-version question included.  The open
// project is not changed.  Returns 1 written, 0 declined, a negative number
// on failure (shown through `prompter`, described in *error).
int ExportFamilyFile(const Project& project, ExportFamily family, const std::filesystem::path& target,
                     Prompter& prompter, std::string* error = nullptr);

}  // namespace qlmw
