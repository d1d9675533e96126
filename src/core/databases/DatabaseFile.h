#pragma once
// A database file at any path as the compare and compact tools see it: its
// bytes, its sections and what the loader makes of it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "databases/DtbSectionScan.h"
#include "databases/Standard.h"

namespace qlmw {

// Loads a database (".dtb") or a standard description (".sdb") at path on
// top of what target holds.  False with a message when the file cannot be
// read or is no database.
bool LoadDatabaseFile(const std::filesystem::path& path, Standard& target, std::string& error);

// The database files (".dtb") a standard description names in its "sref="
// lines, in their order, each confined to the description's folder; empty
// when the file cannot be read.
std::vector<std::filesystem::path> DescribedDatabases(const std::filesystem::path& description);

// The families a section fills: one, two for the sections that may also
// hold ECMs or construction turrets, none for the tables.
std::vector<int> FamiliesOfSection(const DtbSectionSpan& section);

// Name of the section that holds a family ("Weps" ...).
std::string_view SectionOfFamily(int family);

}  // namespace qlmw
