#pragma once
// A text form of a project that loses nothing a project file keeps, for
// reviews and version control: families and items in list order, fields by
// their names from the model's field table, the mod options, the default
// systems, the warheads chart and the terrain table. Keys and arrays keep a
// fixed order, so the same project always gives the same text and a change
// of one value changes one line.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Project.h"

namespace qlmw {

inline constexpr const char* kProjectJsonFormat = "qlmw-project";
inline constexpr int kProjectJsonVersion = 1;

// The project as JSON (texts converted from Windows-1252 to UTF-8).
nlohmann::ordered_json ProjectToJson(const Project& project);

// Rebuilds a project from ProjectToJson's form. False with a message naming
// the place for anything it cannot take; project is then unspecified.
bool ProjectFromJson(const nlohmann::json& json, Project& project, std::string* error);

// Adds the standard's chassis that the project lacks, unlisted, as a project
// loaded from its file has them: a saved propulsion keeps its model entries
// only for chassis the project knows.
void AddStandardChassis(const DataSet& standard, Project& project);

// One difference between two projects: where ("Weapons QW-Mortar", "mod
// options", ...), the field and both values as text ("" for a side that
// has no such item or field).
struct ProjectDifference {
  std::string where;
  std::string field;
  std::string left;
  std::string right;
};

// The differences, item by item: items are matched by ID within their
// family; a changed list order is one difference of the family.
std::vector<ProjectDifference> CompareProjects(const Project& left, const Project& right);

}  // namespace qlmw
