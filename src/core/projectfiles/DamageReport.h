#pragma once
// What loading makes of each part of a binary project file, told without
// loading it: which sections read, which cannot be read, where bytes are
// damaged and which intact sections follow the damage.  Shown by Recover
// Data and "qlmwc sections".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "projectfiles/ProjectReader.h"

namespace qlmw {

// Every section of the file and every stretch of damaged bytes, in file
// order, as a salvage load meets them (on no standard, asking nothing, with
// the log silenced).  For bytes SectionViewRefusal accepts.
std::vector<SectionNote> CheckProjectSections(std::string_view bytes, std::string_view name);

// True for a part a load loses: a section that cannot be read (a damaged
// tag among them), damaged bytes, a section after damage.
bool NoteIsDamage(const SectionNote& note);

// For a user, in Windows-1252: "No damage: 6 sections end with the file at
// offset 812." or where the first damage is, how many parts are lost and
// how many intact sections follow it.
std::string DamageSummary(const std::vector<SectionNote>& notes, std::size_t fileSize);

}  // namespace qlmw
